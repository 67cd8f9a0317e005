#pragma once
// The gross-margin printouts as one layout family: the customer margin detail's (Tmargin_xf1printForm) and the
// four views of the margin analysis (Tmargin_xf20printForm to Tmargin_xf23printForm). Each is a row of
// differences over one layout, A4 portrait: the firm's title and the printout's word on every page, the period
// (and the detail's customer) and the firm's record above the rows of its report table, the three totals in
// figures and in capitals after them, as the form's total boxes show them.
#include "frames/document_print.h"
#include "frames/report_frame.h"

#include <QHash>
#include <QString>

namespace reports {

enum class MarginPrintId { CustomerDetail, Goods, Document, Salesperson, Customer };

struct MarginPrintValues {
    QString customer = {};  // the detail's customer; the analysis prints none
    QString firstDay = {};
    QString lastDay = {};
    // "合计销售金额", "合计成本", "合计毛利" as they stand.
    QString sales = {};
    QString cost = {};
    QString margin = {};
};

// The margin reports' three totals, "合计销售金额", "合计成本" and "合计毛利": each row's value rounded to
// 0.01 before it is added, 0 over an empty list.
std::vector<frames::ReportTotal> marginTotals();
// `values` with the three totals as `form`'s boxes show them.
MarginPrintValues withShownTotals(const frames::ReportForm& form, MarginPrintValues values);

class MarginPrintForm : public frames::PrintForm {
public:
    MarginPrintForm(MarginPrintId id, const MarginPrintValues& values);

    // The report table the printout lists.
    static QString resultTable(MarginPrintId id);
    static frames::PrintLayout layout(MarginPrintId id, const MarginPrintValues& values,
                                      const QHash<QString, QString>& company);
};

}  // namespace reports

class Tmargin_xf1printForm : public reports::MarginPrintForm {
public:
    explicit Tmargin_xf1printForm(const reports::MarginPrintValues& values)
        : reports::MarginPrintForm(reports::MarginPrintId::CustomerDetail, values) {}
};
class Tmargin_xf20printForm : public reports::MarginPrintForm {
public:
    explicit Tmargin_xf20printForm(const reports::MarginPrintValues& values) : reports::MarginPrintForm(reports::MarginPrintId::Goods, values) {}
};
class Tmargin_xf21printForm : public reports::MarginPrintForm {
public:
    explicit Tmargin_xf21printForm(const reports::MarginPrintValues& values) : reports::MarginPrintForm(reports::MarginPrintId::Document, values) {}
};
class Tmargin_xf22printForm : public reports::MarginPrintForm {
public:
    explicit Tmargin_xf22printForm(const reports::MarginPrintValues& values)
        : reports::MarginPrintForm(reports::MarginPrintId::Salesperson, values) {}
};
class Tmargin_xf23printForm : public reports::MarginPrintForm {
public:
    explicit Tmargin_xf23printForm(const reports::MarginPrintValues& values) : reports::MarginPrintForm(reports::MarginPrintId::Customer, values) {}
};

