#pragma once
// `Tgfdm_mxForm` ("购货明细汇总表"): what was bought from one supplier over a range of days, per goods item in
// code order: the inbound lines less the purchase-return lines, their net quantity and amount and the
// average price, with the totals. Every line is valued by the inbound note's money rule, a return's
// negated, so a line is worth here what it is worth on its note. It is a report form; the summary itself
// is one statement into `gfdm_mx`. `Tgfdm_mxprintForm` ("购货明细表") prints it.
#include "frames/document_print.h"
#include "frames/report_frame.h"

#include <QString>

frames::QueryDescriptor gfdm_mxDescriptor();
frames::ReportDescriptor gfdm_mxReport();

class Tgfdm_mxForm : public frames::ReportForm {
    Q_OBJECT

public:
    explicit Tgfdm_mxForm(QWidget* parent = nullptr);
    static void registerLauncher();

    // The totals as shown: the amount rounded to 0.01, the quantity as summed.
    QString moneyText() const { return totalText(QStringLiteral("all_moneyEdit")); }
    QString quantityText() const { return totalText(QStringLiteral("all_numEdit")); }

protected:
    int fill(const frames::QuerySelection& selection) override;
};

// The printed summary, A4 portrait: the firm's record, the supplier and the range above the rows, the total
// in figures and in capitals after them. A total not computed yet prints as 0.
class Tgfdm_mxprintForm : public frames::PrintForm {
public:
    struct Labels {
        frames::QueryListValues range;
        QString total;  // the form's total box as it shows
    };
    explicit Tgfdm_mxprintForm(const Labels& labels);

    static Labels labelsOf(frames::DocumentQueryForm& form);
    static frames::PrintLayout layout(const Labels& labels, const QHash<QString, QString>& company);
};
