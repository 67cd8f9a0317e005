#pragma once
// `TWzdm_addform` ("商品名称  "): enters one new goods item without leaving the document being edited, the
// goods kind of the add dialog: the goods editor's page of fields with "存盘", "退出" and "取消" and the two
// record counters. Made at start-up and kept for the whole run; opened only by the "增加" button of the goods
// select dialog. Picking a category proposes the category's next goods code.
#include "frames/add_dialog.h"

class TWzdm_addform : public frames::AddDialog {
    Q_OBJECT

public:
    explicit TWzdm_addform(QWidget* parent = nullptr);

    static frames::AddDialogDescriptor descriptor();

    // Category box: entered (its list refilled, its text kept) and changed by picking or typing: an empty
    // unit and short name are filled from the first category containing the text, and the code field gets
    // the category's next code.
    void wzdmlBoxEnter();
    void wzdmlBoxChange(const QString& text);

protected:
    void fieldEdited(const frames::MasterField& field) override;
    void pickBoxEntered(QComboBox* box, const frames::MasterField& field) override;
};

extern TWzdm_addform* Wzdm_addform;
