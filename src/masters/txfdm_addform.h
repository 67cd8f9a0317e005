#pragma once
// `Txfdm_addForm` ("客户资料"): enters one new customer with the next free customer code without leaving the
// document, the supplier add dialog read for customers: `xfdm`, its scratch row in `xfdmtemp`, the code noted
// in `userunit`.`xfdm`. A customer added here has no member card and no stored discount. Made at start-up
// and kept for the whole run; opened only by the customer select dialog's "增加".
#include "frames/add_dialog.h"

class Txfdm_addForm : public frames::AddDialog {
    Q_OBJECT

public:
    explicit Txfdm_addForm(QWidget* parent = nullptr);

    static frames::AddDialogDescriptor descriptor();
};

extern Txfdm_addForm* xfdm_addForm;
