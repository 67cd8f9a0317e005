#pragma once
// `TgfdmselForm` ("供应商选择 "): the dialog through which forms pick one supplier, the one-pick kind of the
// select dialog over `gfdm`, narrowed by a find text or a region. Made at start-up and kept for the whole
// run; each pick shows it modally.
//
// The caller's side of a pick: `const QStringList codes = gfdmselForm->pick();` and, when it is not empty,
// look the supplier up by its one code (also the one line of "code.txt"). A supplier added through "增加"
// is picked by opening the dialog again.
#include "frames/select_dialog.h"

class TgfdmselForm : public frames::SelectDialog {
    Q_OBJECT

public:
    explicit TgfdmselForm(QWidget* parent = nullptr);

    // The customer select dialog is this descriptor read for customers.
    static frames::SelectDialogDescriptor descriptor();

    // The select dialog's operations under this dialog's names.
    void regionBoxEnter() { filterBoxEnter(); }
    void regionBoxClick(int index) { filterBoxClick(index); }
};

extern TgfdmselForm* gfdmselForm;
