#pragma once
// `TtogfForm` ("进货退货退款单"): the purchase return, goods sent back to a supplier with the refund they are
// worth. It runs on the document entry form; what is its own is the data it gives the form: tables
// togf_name, togf_all and togf1, numbers "togf" + YYMMDD + four digits, its checks, stock sign -1, the
// return's money rule, scanning without a goods pick, its printouts; and the take-over of one of the
// supplier's inbound notes through `in_codeBox`. Its save also clears the `in_tk` rows of the number, in the
// save's transaction.
//
// Money rule: before discount quantity x price x (1 + tax rate/100), an empty tax rate counting as 0; after
// discount that x rate/100, where an empty rate or a rate of 0 counts as 100 (no discount), so a line taken
// from a note stored without a discount, or scanned, is not refunded as nothing while its goods leave the
// stock. Without a quantity or a price a line has no amount.
#include "frames/document_entry.h"
#include "kinds/inbound_money.h"

#include <QString>
#include <optional>

class TtogfForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit TtogfForm(QWidget* parent = nullptr);

    static frames::EntryDescriptor entryDescriptor();
    // A return refunds its lines as the inbound note counts them.
    static constexpr const kinds::Amount& beforeDiscount = kinds::amounts::inboundBeforeDiscount;
    static constexpr const kinds::Amount& afterDiscount = kinds::amounts::inboundAfterDiscount;

    static inline const QString kPrintForm = QStringLiteral("TtogfprintForm");    // "打印", A4
    static inline const QString kPrint3Form = QStringLiteral("Ttogfprint3Form");  // "打印(22X14)"

    void totogf(const QString& number) { loadDocument(number); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Registers the return form and the return query under their launchers' form keys ("togf", "togf_cx"), and
// the return's print routines.
void registerPurchaseReturnLaunchers();
