/*
 * Prints the five margin reports from one table of descriptions, so that they differ in data and
 * not in code. A report form first has its total boxes copied into the print values; the
 * constructor then finds the description by id, reads the company record and the result rows, and
 * makes the layout over them. The totals on paper are the texts of the form's boxes and are not
 * added up again from the printed rows. A new report needs an id and a row in the table.
 */
#include "reports/margin_print.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

struct MarginPrintRow {
    MarginPrintId id;
    QString objectName;
    QString caption;
    QString titleWord;
    QString table;
    QString periodCaption;  // before the first day
    std::vector<frames::PrintColumn> columns;
    QString salesWord;   // of the sales total's labels
    bool costInYuanSign;  // the cost total printed with "￥"
    bool signed_;         // the footer line setting after the totals
};

// Columns shared by the reports. rows() copies them at its first call, so that call must come
// after this unit's globals have been built.
const frames::PrintColumn kShow{u"销售金额"_s, u"Wz_show"_s, 22, Qt::AlignRight};
const frames::PrintColumn kCost{u"销售成本"_s, u"Wz_in"_s, 22, Qt::AlignRight};
const frames::PrintColumn kMargin{u"毛利"_s, u"Margin"_s, 22, Qt::AlignRight};
const frames::PrintColumn kRate{u"毛利率"_s, u"Margin_rate"_s, 16, Qt::AlignRight};

const std::vector<MarginPrintRow>& rows() {
    // Built once and kept for the program's life, so references to its rows stay valid.
    // CustomerDetail and Goods read the same result table, margin_xf, with different columns.
    static const std::vector<MarginPrintRow> table = {
        {MarginPrintId::CustomerDetail, u"margin_xf1printForm"_s, u"各客户销售汇总表单"_s, u"各客户销售明细表"_s,
         u"margin_xf"_s, u"统计日期：从"_s,
         {{u"商品代码"_s, u"Wz_code"_s, 24}, {u"商品名称"_s, u"Wz_name"_s, 28}, {u"商品规格"_s, u"Wz_type"_s, 22},
          {u"单位"_s, u"Wz_unit"_s, 10}, kShow, kCost, kMargin, kRate, {u"数量"_s, u"Wz_num"_s, 16, Qt::AlignRight}},
         u"销售金额"_s, false, true},
        {MarginPrintId::Goods, u"margin_xf20printForm"_s, u"商品销售汇总表单"_s, u"商品销售毛利表"_s, u"margin_xf"_s,
         u"统计日期从"_s,
         {{u"商品代码"_s, u"Wz_code"_s, 26}, {u"商品名称"_s, u"Wz_name"_s, 30}, {u"商品规格"_s, u"Wz_type"_s, 24},
          {u"单位"_s, u"Wz_unit"_s, 12}, kShow, kCost, kMargin, kRate},
         u"销售实洋"_s, true, false},
        {MarginPrintId::Document, u"margin_xf21printForm"_s, u"每笔销售毛利表"_s, u"每笔销售单毛利表"_s, u"margin_xf1"_s,
         u"统计日期：从"_s, {{u"销售单号"_s, u"Code"_s, 34}, {u"客户名称"_s, u"Xfmc"_s, 50}, kShow, kCost, kMargin, kRate},
         u"销售实洋"_s, true, true},
        {MarginPrintId::Salesperson, u"margin_xf22printForm"_s, u"业务员销售毛利表"_s, u"业务员销售毛利表"_s,
         u"margin_xf2"_s, u"统计日期：从"_s,
         {{u"业务员"_s, u"Name1"_s, 40}, {u"销售数量"_s, u"Wz_num"_s, 26, Qt::AlignRight}, kShow, kCost, kMargin, kRate},
         u"销售实洋"_s, true, true},
        {MarginPrintId::Customer, u"margin_xf23printForm"_s, u"客户销售毛利表"_s, u"客户销售毛利表"_s, u"margin_xf3"_s,
         u"统计日期：从"_s, {{u"客户名称"_s, u"Xfmc"_s, 70}, kShow, kCost, kMargin, kRate}, u"销售实洋"_s, true, true},
    };
    return table;
}

const MarginPrintRow& rowOf(MarginPrintId id) {
    for (const MarginPrintRow& row : rows())
        if (row.id == id) return row;
    // Each id must have a row above. An id without one arrives here, which is undefined behaviour
    // and not an error that can be caught.
    Q_UNREACHABLE();
}

// A total box's amount in capitals; a box that holds no number as 0.
QString inCapitals(const QString& total) {
    bool number = false;
    const double amount = total.toDouble(&number);
    return TgrobalsForm::SmallTOBig(number ? amount : 0.0);
}

}  // namespace

std::vector<frames::ReportTotal> marginTotals() {
    using A = frames::ReportTotal::Aggregate;
    // The box names are the keys withShownTotals reads, so change both together. Rows are rounded
    // to two decimals before they are added, so the total agrees with the rows as shown: two rows
    // of 1.004 give 1.00 + 1.00 = 2.00, where rounding their sum of 2.008 would give 2.01.
    return {{u"all_moneyEdit"_s, u"合计销售金额"_s, u"Wz_show"_s, 2, A::SumOfRoundedRows},
            {u"all_inEdit"_s, u"合计成本"_s, u"Wz_in"_s, 2, A::SumOfRoundedRows},
            {u"all_marginEdit"_s, u"合计毛利"_s, u"Margin"_s, 2, A::SumOfRoundedRows}};
}

// Works on its own copy of the values and replaces only the three totals; the days and the
// customer stay as the caller set them.
MarginPrintValues withShownTotals(const frames::ReportForm& form, MarginPrintValues values) {
    values.sales = form.totalText(u"all_moneyEdit"_s);
    values.cost = form.totalText(u"all_inEdit"_s);
    values.margin = form.totalText(u"all_marginEdit"_s);
    return values;
}

QString MarginPrintForm::resultTable(MarginPrintId id) { return rowOf(id).table; }

frames::PrintLayout MarginPrintForm::layout(MarginPrintId id, const MarginPrintValues& values,
                                            const QHash<QString, QString>& company) {
    const MarginPrintRow& row = rowOf(id);
    frames::PrintLayout layout;
    layout.caption = row.caption;
    layout.title = frames::printTitle(row.titleWord);
    layout.paper = report::Paper::a4Portrait();
    // Only this report is about a single customer, so only it names one above the range.
    if (id == MarginPrintId::CustomerDetail) layout.header.push_back({{u"客户名称:"_s, values.customer}});
    layout.header.push_back({{row.periodCaption, values.firstDay, 60}, {u"到"_s, values.lastDay}});
    layout.header.push_back({{u"本单位地址："_s, company.value(u"address"_s), 110}, {u"本单位电话："_s, company.value(u"tel"_s)}});
    layout.header.push_back({{u"e-mail："_s, company.value(u"email"_s), 110}, {u"传真："_s, company.value(u"fax"_s)}});
    layout.columns = row.columns;
    const QString yuan = u"￥"_s;
    // Sales, margin and cost come first in figures, then sales, cost and margin in capitals. With
    // a cost of 12.50 the cost line reads ￥12.50元, or 12.50元 where the report's row leaves the
    // sign out. The figures are the box texts unchanged, so an empty box prints just the signs,
    // while its line in capitals is made from 0.
    layout.totals = {
        {{row.salesWord + u"合计："_s, yuan + values.sales + u"元"_s}},
        {{u"毛利合计："_s, yuan + values.margin + u"元"_s}},
        {{u"成本合计："_s, (row.costInYuanSign ? yuan : QString()) + values.cost + u"元"_s}},
        {{row.salesWord + u"合计(大写)："_s, inCapitals(values.sales)}},
        {{u"成本合计(大写)："_s, inCapitals(values.cost)}},
        {{u"毛利合计(大写)："_s, inCapitals(values.margin)}},
    };
    if (row.signed_) layout.signer = TgrobalsForm::get_print_label1();
    return layout;
}

MarginPrintForm::MarginPrintForm(MarginPrintId id, const MarginPrintValues& values) {
    const MarginPrintRow& row = rowOf(id);
    QHash<QString, QString> company;
    db::Database* database = TgrobalsForm::vaxol();
    // Without a database the company is not read and its header lines stay blank.
    const bool companyRead = database && frames::readCompany(*database, company);
    QStringList fields;
    // The fields to read are taken from the printed columns, so a column added to a report's row
    // is read as well, provided the result table has that field.
    for (const frames::PrintColumn& column : row.columns) fields << column.field;
    auto lines = std::make_unique<report::MemoryDataSource>();
    // Read even if the company record failed, and the printout is still made; the two results are
    // joined only in the flag passed on, so either failure marks it.
    const bool rowsRead = frames::readResultRows(row.table, fields, *lines);
    make(row.objectName, layout(id, values, company), std::move(lines), companyRead && rowsRead);
}

}  // namespace reports
