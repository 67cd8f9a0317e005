#pragma once
// `Tgfdm_cxForm` ("供应商资料"): the supplier finder, opened by the supplier editor's "查找". It corrects
// the suppliers it finds and never adds or deletes one.
#include "frames/finder.h"

class Tgfdm_cxForm : public frames::Finder {
    Q_OBJECT

public:
    explicit Tgfdm_cxForm(QWidget* parent = nullptr);

    static frames::FinderDescriptor descriptor();

    void gfdmquerytoedit() { querytoedit(); }
    bool edittogfdm1() { return edittorecord1(); }

protected:
    Tgfdm_cxForm(frames::FinderDescriptor descriptor, QWidget* parent);
};
