#pragma once
// `TshowForm` ("销售单"): the sales slip, goods sold to one customer out of one warehouse. It runs on the
// document entry form; what is its own is its descriptor (tables show_name, show_all and show1 shared with
// the counter till and the cash sales slip, told apart by type1 "销售"; the money rule; the line rules; the
// checks; stock sign -1; its printouts and file columns) and its additions: the customer's member-card
// discount on a goods pick, "算折扣", taking over an open sales order's lines, the hand-off to the customer
// receipt form and the stock quantity form.
//
// The scratch line keeps its amounts (sales_lines.h); the after-discount amount may be typed over, and then
// stays until "算折扣" turns it into a discount or the line is recomputed. What is stored is always the
// computed amount, so header, lines and query agree.
//
// The slips of the sales tables that are entered as this one is (the cash sales slip) are variants of it:
// their kind and word, whether they take over sales orders and hand off to the receipt form; a receipt row
// written with the slip is its kind's further rows (kinds/extra_rows.h).
#include "frames/document_entry.h"

#include <QString>
#include <functional>

// What tells a slip of the sales slip's form from another.
struct SalesSlipVariant {
    DocumentKindId kind = DocumentKindId::Show;
    QString instanceName = QStringLiteral("showForm");
    // The slip's word before "单" in its caption and messages: "销售" gives "销售单号不能为空".
    QString word = QStringLiteral("销售");
    bool orderImport = true;     // "由销售订单号导入": an open sales order's lines taken over
    bool receiptHandOff = true;  // "销售收款": the hand-off to the customer receipt form
    QString entryRightKey = {};  // the key of the entry right; empty: the kind's own
    bool newSlipBlanksCustomer = true;  // "增加一张单" empties the customer field
    bool emptiedOnClose = false;  // closing the form empties the scratch lines
    // The customer check runs first of the checks that run whatever the header checks gave; false: last.
    bool customerCheckFirst = false;
    QString printForm = QStringLiteral("TshowprintForm");  // the print routine of "打印"
    QString print3Caption = QStringLiteral("打印(22X14)");
};

class TshowForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit TshowForm(QWidget* parent = nullptr);
    TshowForm(const SalesSlipVariant& variant, QWidget* parent);
    ~TshowForm() override;

    // The sales slip as data, on the data module's shared tables when it exists.
    static frames::EntryDescriptor entryDescriptor() { return variantDescriptor(SalesSlipVariant()); }
    // The slip of `variant` as data.
    static frames::EntryDescriptor variantDescriptor(const SalesSlipVariant& variant);
    // Registers the form under the launcher's form key "show".
    static void registerLauncher();

    // Print forms of the three print buttons.
    static inline const QString kPrintForm = QStringLiteral("TshowprintForm");     // "打印", A4
    static inline const QString kPrint3Form = QStringLiteral("Tshowprint3Form");   // "打印(22X14)"
    static inline const QString kPrintEForm = QStringLiteral("Tshow_eprintForm");  // "打印(英文)"
    static inline const QString kRateRefused = QStringLiteral("有数量或单价为0或空的商品，不能算折扣");

    void toshow(const QString& number) { loadDocument(number); }

    // "算折扣": every line's discount from its after-discount amount.
    void cacu_rateBitBtnClick();
    // "销售收款": the hand-off file, then the customer receipt form.
    void show_skBitBtnClick();
    // Writes "code.txt" for the receipt form: the title line, customer, department, receiver, payment kind
    // and cheque number, as the form shows them.
    bool showtoshow_sk();
    // "库存数量": the stock quantity form, for an operator with "查询" on "kc_name".
    void kc_numBitBtnClick();

protected:
    void stateChanged() override;
};
