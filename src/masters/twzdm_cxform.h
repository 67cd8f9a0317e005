#pragma once
// `TWzdm_cxform` ("商品名称  "): the goods finder, opened by the goods editor's "查找". It corrects the
// goods it finds (all but the processing price) and deletes an item that no inbound or sales line holds,
// closing after the delete.
#include "frames/finder.h"

class TWzdm_cxform : public frames::Finder {
    Q_OBJECT

public:
    explicit TWzdm_cxform(QWidget* parent = nullptr);

    static frames::FinderDescriptor descriptor();

    void wzdmquerytoedit() { querytoedit(); }
    bool edittowzdm1() { return edittorecord1(); }
    void wzdmlBoxEnter();
};
