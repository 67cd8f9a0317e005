#pragma once
// `Tbuy1_lszForm` ("进货订单流水账"): the purchase-order journal. Every stored order line of a range of days
// with its order's supplier, optionally of one supplier and of goods whose code, name or specification holds
// a text, listed into `buy1_lsz` by date and goods code, with the sum of money and of quantity; exported as
// comma-separated text and printed through `Tbuy1_lszprintForm`. It is a report form: the selection of
// lines is its own.
#include "frames/document_print.h"
#include "frames/report_frame.h"
#include "purchasing/purchase_print.h"

#include <QDate>
#include <QString>
#include <memory>

frames::QueryDescriptor buy1_lszDescriptor();
frames::ReportDescriptor buy1_lszReport();

class Tbuy1_lszForm : public frames::ReportForm {
    Q_OBJECT

public:
    explicit Tbuy1_lszForm(QWidget* parent = nullptr);

    QString goodsText() const { return keyword(); }
    // The sums the journal last showed; empty after a search that found nothing.
    QString moneyText() const { return totalText(QStringLiteral("All_MoneyEdit")); }
    QString quantityText() const { return totalText(QStringLiteral("all_numEdit")); }

protected:
    int fill(const frames::QuerySelection& selection) override;
};

// `Tbuy1_lszprintForm`: the printed journal, A4 portrait, with the range and supplier above the lines and
// the sum of money in figures and in capitals after them.
class Tbuy1_lszprintForm : public frames::PrintForm {
public:
    using Labels = frames::QueryListValues;  // its total: the sum of `buy1_lsz`.`All_money`
    explicit Tbuy1_lszprintForm(const Labels& labels);

    static Labels labelsOf(frames::DocumentQueryForm& form);
    static frames::PrintLayout layout(const Labels& labels);
};
