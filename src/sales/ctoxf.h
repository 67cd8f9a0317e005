#pragma once
// `TtoxfForm` ("销售退货退款单"): the sales return, goods a customer brings back with the refund they are
// worth, received into one warehouse. It runs on the document entry form; what is its own is its descriptor:
// tables toxf_name, toxf_all and toxf1, numbers "toxf" + YYMMDD + four digits (14 characters, kept whole in
// every table), its checks, stock sign +1, the return's money rule, scanning without a goods pick, its two
// printouts; and the take-over of one of the customer's sales slips through `show_codeBox`. Its save also
// clears the `in_tk` rows of the number (the kind's further rows), in the save's transaction.
//
// Money rule (one for grid, total, saved lines and paper): a line refunds quantity x price x discount / 100,
// rounded to 0.01, where an empty discount or one of 0 counts as none (100) and is saved so, so that a typed
// price never refunds nothing in silence. Without a quantity or a price a line refunds nothing (0 saved).
// The total is the sum of the unrounded line amounts, rounded once.
#include "frames/document_entry.h"
#include "kinds/sales_money.h"

#include <QString>
#include <optional>

class TtoxfForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit TtoxfForm(QWidget* parent = nullptr);

    static frames::EntryDescriptor entryDescriptor();
    // A line's refund as shown and printed (nothing while quantity or price is empty), and as saved (0 then).
    static constexpr const kinds::Amount& refund = kinds::amounts::salesLineMoney;
    static constexpr const kinds::Amount& savedRefund = kinds::amounts::salesLineMoneyOrZero;

    static inline const QString kPrintForm = QStringLiteral("TtoxfprintForm");    // "打印", A4 landscape
    static inline const QString kPrint3Form = QStringLiteral("Ttoxfprint3Form");  // "打印(22X14)"

    void totoxf(const QString& number) { loadDocument(number); }
};

// Registers the return form and the return query under their launchers' form keys ("toxf", "toxf_cx"), and
// the return's print routines.
void registerSalesReturnLaunchers();
