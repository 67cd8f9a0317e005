#pragma once
// `Tshow_lsForm` ("前台零售"): the counter till. The cashier sets the header up once (till number, department,
// warehouse, customer, the receipt's kind, method and account), then scans goods one after another; each scan
// adds a line of quantity 1 at the sales price with the till's discount. Beside the grid the current line is
// shown in the line controls, with the amount received and the change; Enter walks the fields up to the
// checkout panel and "存盘". A save stores the slip in the sales tables under type1 "超市" with its receipt row
// (kinds/receipt_rows.h) and its posting in one transaction, prints the receipt (till_receipt.h) and proposes
// the till's next number. The next slip keeps the till's set-up (till number, department, warehouse, salesperson,
// remark) and forgets the shopper: card, customer and the receipt's kind, method and account.
//
// It is a kind of the document entry form: its descriptor, its line controls and its keyboard flow.
//  - A code is looked up when it is complete (Enter, the scanner's terminator), never at each keystroke, so a
//    short barcode that begins a longer one does not sell the wrong goods.
//  - Every line filled for a customer with a member card carries the member's discount (sales_lines.h), as
//    on the sales slip: a scan, goods picked on the grid, a goods code typed into a line.
//  - The line controls show the current line: the one clicked, picked, scanned or typed into in the grid.
//  - A quantity, price or discount typed into the line controls changes the current line only, as in the
//    grid.
//  - The number proposed is the one after the highest stored number of the till and day, read when it is
//    proposed, so a proposal is never a number already stored.
#include "frames/document_entry.h"
#include "sales/till_receipt.h"

#include <QHash>
#include <QString>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;

class Tshow_lsForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit Tshow_lsForm(QWidget* parent = nullptr);
    ~Tshow_lsForm() override;

    static frames::EntryDescriptor entryDescriptor();
    // Registers the form under the launcher's form key "show_ls".
    static void registerLauncher();
    static inline const QString kTypeMessage = QStringLiteral("请输入数字");
    static inline const QString kTillTooLong = QStringLiteral("收款台编号必须为数字，不得超过3位");

    // "ls" + the till number padded to three digits + "-"; empty while the till number is not one to three
    // digits.
    QString tillPrefix() const;
    // The number proposed for `day`: the one after the highest stored number of the till and day, or the
    // day's first; empty without a till number.
    QString proposedNumber(const QDate& day);

    // ---- Handlers ----
    void tableEditChange();
    // Enter in the barcode field (or a scanner's terminator): the header is validated, then the code or
    // barcode looked up and a line added.
    void txm_codeEditChange();
    void wz_numEditChange() { lineFieldChanged(QStringLiteral("wz_numEdit")); }
    void wz_priceEditChange() { lineFieldChanged(QStringLiteral("wz_priceEdit")); }
    void show_rateEditChange() { lineFieldChanged(QStringLiteral("show_rateEdit")); }
    // The line controls into the current line alone; amount, subtotal, change.
    void cacu1();
    void sk_moneyEditChange();
    void cardEditChange();
    // The current line into the line controls; received and change "0".
    void dbgridtoedit();
    // "增加商品" has added a blank line: shown in the line controls, the barcode field ready.
    void lineAdded();
    // The current line into the line controls, received and change left as they are.
    void showCurrentLine() { showLine(false); }
    // The line controls' defaults.
    void editfirst1();
    // As an action of the frame begins: the checkout hidden; before "删除本单" the line controls kept for a
    // slip that is not deleted.
    void actionBegun(frames::ActionOutcome::Action action);
    // After an action of the frame: the line controls and the focus as the action came out.
    void actionEnded(const frames::ActionOutcome& outcome);
    void printBitBtnClick();
    // Prints the receipt of the slip on screen with `lines`.
    void p_show(const std::vector<kinds::LineValues>& lines);
    // The receipt as the form shows the slip with `lines`.
    TillReceipt receipt(const std::vector<kinds::LineValues>& lines);
    void skPanelClick();
    void showCheckout();
    void hideCheckout();
    bool checkoutShown() const;

protected:
    void activation() override;
    // A stored slip shown takes no figure into its line controls, as its grid takes none.
    void stateChanged() override;
    void newDocumentBegun() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLineControls();
    void lineFieldChanged(const QString& control);
    // The current line's values and rowid (0: none).
    std::optional<kinds::LineValues> currentLineValues(qint64& rowid);
    // Shows the current line in the line controls (none: the controls emptied) and returns it.
    std::optional<kinds::LineValues> showLine(bool resetMoney);
    // The line's own controls (name, quantity, price, discount, amount) from `line`, their defaults without.
    void showLineFigures(const std::optional<kinds::LineValues>& line);
    // The current line into its controls as the grid moves or its lines change.
    void followCurrentLine();
    // The line a scan filled, current now, as a scan shows it.
    void showScannedLine();
    void setLineControl(const QString& name, const QString& text);
    double subtotal() const { return total(0); }
    void recomputeChange();
    void focusLineField(const QString& name);

    QLineEdit* tableEdit = nullptr;
    QLineEdit* cardEdit = nullptr;
    QLineEdit* txm_codeEdit = nullptr;
    QLineEdit* sk_moneyEdit = nullptr;
    QLineEdit* rest_moneyEdit = nullptr;
    QWidget* linePanel_ = nullptr;
    QFrame* skPanel = nullptr;
    bool showingLine_ = false;  // the form fills the line controls: no change of the operator's
    bool typingLine_ = false;   // a figure typed into the line controls goes to the current line
    QHash<QString, QLineEdit*> lineControls_;              // by name
    QHash<QString, QString> lineControlsBeforeDeletion_;  // by name, as "删除本单" began
};
