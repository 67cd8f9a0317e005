#pragma once
// `TreshowForm` ("销售订单"): the sales order, what a customer has ordered before the goods leave. It runs on
// the document entry form; what is its own is its descriptor: tables reshow_name, reshow_all and reshow1, the
// order's status and delivery date, the line rule that keeps each line's amount (sales_lines.h), its checks,
// no posting, its printout and file columns.
//
// A saved order stays editable, and saving it again replaces its rows, until its status is "已完成"; then it
// loads read-only and the sales slip no longer offers it. Printing an open order saves it again first, after
// its save checks, so the paper shows what is saved.
//
// Money rule: a line's amount is quantity x price x discount / 100 rounded to 0.01, where a discount of 0 (the
// blank line's) counts as none, as the line is saved. The amount is kept in the line: lines picked, scanned or
// imported keep what they bring (none for picked and scanned goods) until their quantity, price or discount
// is typed. The total is the sum of the kept amounts, saved in the header.
#include "frames/document_entry.h"
#include "kinds/sales_money.h"

#include <QString>
#include <optional>

class TreshowForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit TreshowForm(QWidget* parent = nullptr);

    static frames::EntryDescriptor entryDescriptor();
    // The amount a line keeps (its `Wz_money`), as the grid, the total, the saved line and the printout read it.
    static constexpr const kinds::Amount& keptMoney = kinds::amounts::keptAfterDiscount;

    static inline const QString kPrintForm = QStringLiteral("TreshowprintForm");
    // The one status with a meaning: a completed order.
    static inline const QString kCompleted = QStringLiteral("已完成");

    void toreshow(const QString& number) { loadDocument(number); }

protected:
    // The delivery date is set to today with the other two pickers.
    void activation() override;
};

// Registers the order form and the order query under their launchers' form keys ("reshow", "reshow_cx"), and
// the order's print routine.
void registerSalesOrderLaunchers();
