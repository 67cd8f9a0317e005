#pragma once
// `TshowForm` ("销售单"): the sales slip, goods sold to one customer out of one warehouse. It runs on the
// document entry form; what is its own is its descriptor (tables show_name, show_all and show1 shared with
// the counter till and the cash sales slip, told apart by type1 "销售"; the money rule; the checks; stock
// sign -1; its printouts and file columns) and its additions: the customer's member-card discount on a
// goods pick, "算折扣", taking over an open sales order's lines, the hand-off to the customer receipt form
// and the stock quantity form.
//
// The scratch line keeps its amounts: `All_money` (quantity x price) and `Wz_money` (after discount,
// rounded to 0.01). They are recomputed whenever quantity, price or discount change or lines come in; the
// after-discount amount may be typed over, and then stays until "算折扣" turns it into a discount or the
// line is recomputed. What is stored is always the computed amount, so header, lines and query agree.
#include "frames/document_entry.h"

#include <QString>

class QComboBox;

class TshowForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit TshowForm(QWidget* parent = nullptr);
    ~TshowForm() override;

    // The sales slip as data, on the data module's shared tables when it exists.
    static frames::EntryDescriptor entryDescriptor();
    // Registers the form under the launcher's form key "show".
    static void registerLauncher();

    // Print forms of the three print buttons.
    static inline const QString kPrintForm = QStringLiteral("TshowprintForm");     // "打印", A4
    static inline const QString kPrint3Form = QStringLiteral("Tshowprint3Form");   // "打印(22X14)"
    static inline const QString kPrintEForm = QStringLiteral("Tshow_eprintForm");  // "打印(英文)"
    // The first line of the hand-off file to the customer receipt form.
    static inline const QString kHandOffTitle = QStringLiteral("销售单转销售收款单");
    static inline const QString kRateRefused = QStringLiteral("有数量或单价为0或空的商品，不能算折扣");

    void toshow(const QString& number) { loadDocument(number); }

    // "算折扣": every line's discount from its after-discount amount.
    void cacu_rateBitBtnClick();
    // The customer's open sales orders into the order box's list.
    void reshow_codeBoxEnter();
    // Takes over the lines of the order named in the order box.
    void reshow_codeBoxChange();
    // "销售收款": the hand-off file, then the customer receipt form.
    void show_skBitBtnClick();
    // Writes "code.txt" for the receipt form: the title line, customer, department, receiver, payment kind
    // and cheque number, as the form shows them.
    bool showtoshow_sk();
    // "库存数量": the stock quantity form, for an operator with "查询" on "kc_name".
    void kc_numBitBtnClick();

    // Recomputes `All_money` and `Wz_money` of the lines `where` selects (SQL over show1, `:id1` bound to
    // `value`); false after a failed statement (the error step shown).
    bool recomputeMoney(const QString& where = QString(), const QVariant& value = QVariant());

protected:
    void stateChanged() override;
    void linesImported() override;
    bool goodsPicked(const db::RowidSet& lines) override;
    void lineScanned(qint64 rowid) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool reshow_alltoshow(const QString& order);
    void lineChanged(qint64 rowid, const QString& field);

    QComboBox* reshow_codeBox = nullptr;
};
