#pragma once
// The partner summary: what one partner bought or sold over a range of whole days, per goods item in code
// order: the lines of the partner's documents less the lines of the partner's returns, the net quantity
// and amount and the average price (the amount over the quantity, rounded once to 0.001; 0 without a
// quantity), with the totals. The supplier purchase summary and the customer sales summary are this form
// given their SummaryDescriptor; the summary is one statement into the result table.
//
// Every line is valued by its kind's amount rule, a return's negated, whatever else the range holds, so a
// line is worth here what it is worth on its document. An empty partner box, or a name no partner has,
// summarises nothing.
#include "frames/document_print.h"
#include "frames/report_frame.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace frames {

struct SummaryDescriptor {
    QString objectName;  // "xfdm_mxForm"
    QString caption;     // "客户销售明细表"
    const DocumentKind* kind = nullptr;  // the kind summarised (its returns come after it)
    QString resultTable;  // "xfdm_mx", with Wz_code, Wz_name, Wz_type, Wz_unit, Wz_num, Wz_price, Wz_money
    PartnerDescriptor partner;  // its querySelectButton is the summary's "选择"
    QString partnerCaption;     // "客户"
    std::vector<QueryColumn> columns;  // the grid's, in order
    QString moneyLabel;                // "合计销售金额"
    bool totalsKeptWhenEmpty = false;  // a summary without a row leaves the totals as they were
    // The lines of the kind, then those of its returns (negated).
    std::vector<ReportSource> sources;
    QString amount;  // a line's amount, over `l`
    // The printout, printed whether or not the summary has rows.
    std::function<void(DocumentQueryForm&)> print;
    QString printCaption;         // "客户请款明细表": the preview's
    QString printName;            // after the firm's print title: "销售明细表"
    QString printPartnerCaption;  // "客户:"
};

ReportDescriptor summaryReport(const SummaryDescriptor& summary);

class SummaryForm : public ReportForm {
    Q_OBJECT

public:
    explicit SummaryForm(SummaryDescriptor summary, QWidget* parent = nullptr);

    const SummaryDescriptor& summary() const { return summary_; }
    // The totals as shown: the amount rounded to 0.01, the quantity as summed.
    QString moneyText() const { return totalText(QStringLiteral("all_moneyEdit")); }
    QString quantityText() const { return totalText(QStringLiteral("all_numEdit")); }

protected:
    int fill(const QuerySelection& selection) override;

private:
    SummaryDescriptor summary_;
};

// The printed summary, A4 portrait: the firm's record, the partner and the range above the rows, the total
// in figures and in capitals after them. A total not computed yet prints as 0.
class SummaryPrintForm : public PrintForm {
public:
    struct Labels {
        QueryListValues range;
        QString total;  // the form's total box as it shows
    };
    SummaryPrintForm(const SummaryDescriptor& summary, const Labels& labels);

    static Labels labelsOf(DocumentQueryForm& form);
    static PrintLayout layout(const SummaryDescriptor& summary, const Labels& labels,
                              const QHash<QString, QString>& company);
};

}  // namespace frames
