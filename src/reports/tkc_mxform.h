#pragma once
// `Tkc_mxForm` ("库存明细表"): per goods item, what every stored line of the whole history brought into and
// took out of one warehouse (or all of them together), kind by kind, and the balance, written into the
// report table kc_mx, shown, exported and printed. It reads the documents, never the running stock, so it is
// the account the running stock can be checked against. The operator's choice of a warehouse runs it; the
// box's refilling does not. One instance is made at start-up; the command makes its own.
#include "frames/report_frame.h"
#include "platform/db/table.h"

class QComboBox;
class QLabel;

class Tkc_mxForm : public frames::ReportForm {
    Q_OBJECT

public:
    explicit Tkc_mxForm(QWidget* parent = nullptr);
    ~Tkc_mxForm() override;

    static frames::ReportDescriptor reportDescriptor();
    // Registers the form under the launcher's form key "kc_mx".
    static void registerLauncher();

    void FormActivate();
    // A choice of the operator: the computation.
    void storeBoxChange();
    void FormClose();

protected:
    int fill(const frames::QuerySelection& selection) override;
    void activation() override { FormActivate(); }
    void done(int result) override;

private:
    QComboBox* storeBox = nullptr;
    QLabel* WaitPanel = nullptr;
};

extern Tkc_mxForm* kc_mxForm;
