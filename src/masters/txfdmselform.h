#pragma once
// `TxfdmselForm` ("客户选择"): the dialog through which forms pick one customer, the one-pick kind of the
// select dialog over `xfdm`, narrowed by a find text or a region. Made at start-up and kept for the whole
// run; each pick shows it modally.
//
// The caller's side of a pick: `const QStringList codes = xfdmselForm->pick();` and, when it is not empty,
// look the customer up by its one code (also the one line of "code.txt"). A customer added through "增加"
// is picked by opening the dialog again.
#include "frames/select_dialog.h"

class TxfdmselForm : public frames::SelectDialog {
    Q_OBJECT

public:
    explicit TxfdmselForm(QWidget* parent = nullptr);

    // The supplier select dialog's descriptor read for customers.
    static frames::SelectDialogDescriptor descriptor();

    // The select dialog's operations under this dialog's names.
    void regionBoxEnter() { filterBoxEnter(); }
    void regionBoxClick(int index) { filterBoxClick(index); }
};

extern TxfdmselForm* xfdmselForm;
