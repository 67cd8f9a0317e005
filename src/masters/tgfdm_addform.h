#pragma once
// `Tgfdm_addForm` ("供应商资料"): enters one new supplier with the next free supplier code without leaving the
// document, the supplier kind of the add dialog over `gfdm`, with the scratch row in `gfdmtemp`. Made at
// start-up and kept for the whole run; opened only by the supplier select dialog's "增加". Enter in any
// field presses "存盘", Escape "取消".
#include "frames/add_dialog.h"

class Tgfdm_addForm : public frames::AddDialog {
    Q_OBJECT

public:
    explicit Tgfdm_addForm(QWidget* parent = nullptr);

    // The customer add dialog is this descriptor read for customers.
    static frames::AddDialogDescriptor descriptor();
};

extern Tgfdm_addForm* gfdm_addForm;
