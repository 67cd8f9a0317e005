/*
 * Sums one partner's document lines over a date range into one row for each goods code, shows the
 * result as a report and prints it. The descriptor is first turned into a report descriptor, whose
 * partner filter and columns drive the form; the fill then has the database group the lines and
 * insert them into the result table. The print form works from that same table and from the labels
 * taken off the query form, so a print shows what the last fill left there.
 */
#include "frames/partner_summary.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace frames {

namespace {

// The printed columns are bound to these names, so a column added to the layout must be added here
// too.
const QStringList kPrintedFields = {u"Wz_code"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s,
                                    u"Wz_num"_s,  u"Wz_price"_s, u"Wz_money"_s};

}  // namespace

ReportDescriptor summaryReport(const SummaryDescriptor& summary) {
    ReportDescriptor d;
    QueryDescriptor& q = d.query;
    q.objectName = summary.objectName;
    q.caption = summary.caption;
    q.kind = summary.kind;
    q.resultTable = summary.resultTable;
    q.rangeTo = u"至"_s;
    q.partner = summary.partner;
    QueryFilter partner = partnerFilter(summary.partner, summary.partnerCaption);
    partner.checkBox.clear();  // the partner always counts
    q.filters = {partner};
    q.columns = summary.columns;
    q.showsToday = true;
    q.print = summary.print;
    q.printsWhenEmpty = true;
    d.totals = {{u"all_moneyEdit"_s, summary.moneyLabel, u"Wz_money"_s, 2}, {u"all_numEdit"_s, u"合计数量"_s, u"Wz_num"_s, -1, ReportTotal::Aggregate::QuantitySum}};
    d.totalsKeptWhenEmpty = summary.totalsKeptWhenEmpty;
    d.progress = ReportProgress{};
    d.sources = summary.sources;
    return d;
}

// The base is built before the member, so the descriptor is still whole when it is read here and
// is moved from only afterwards.
SummaryForm::SummaryForm(SummaryDescriptor summary, QWidget* parent)
    : ReportForm(summaryReport(summary), parent), summary_(std::move(summary)) {}

// Answers the number of rows inserted, 0 without a partner, and a negative number without a
// database or when the insertion fails.
int SummaryForm::fill(const QuerySelection& selection) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return -1;
    step();
    // No partner: nothing is counted (a name no partner has matches no line).
    if (!selection.value(summary_.partner.control)) return 0;
    // The partner's lines of the range, returns negated, each at its amount by its kind's rule.
    db::Selection grouped;
    // The values the lines' conditions bind go into the same selection that later runs, as this
    // text becomes its innermost query. Amounts are rounded line by line before they are summed.
    const QString lines = sourceLines(selection,
                                      {{u"l.wz_code"_s, u"wz_code"_s},
                                       {u"coalesce(l.wz_num,0)"_s, u"num"_s, true},
                                       {u"stored_money(%1)"_s.arg(summary_.amount), u"amount"_s, true}},
                                      grouped.bound);
    // The net quantity as a report rounds it; the average price the amount as saved over it, rounded once
    // to 0.001, and 0 without a quantity.
    const QString quantity = reportQuantitySql(u"coalesce(sum(s.num),0)"_s);
    // Amounts of 10.00 over a net quantity of 3 give 3.333. Five sold and five returned give price
    // 0, and the row stays with whatever amount is left.
    const QString price = u"case when %1<>0 then round_half_even(stored_money(sum(s.amount))/%1,3) else 0 end"_s.arg(quantity);
    // Each goods item's data from the first goods row of its code, found once.
    grouped.columns = {u"t.wz_code"_s, u"t.num"_s, u"t.amount"_s, u"t.price"_s, u"w.name"_s, u"w.shape"_s, u"w.units"_s};
    // Grouping ends inside t before the goods data is joined, so the join cannot disturb the sums.
    // All four texts are put in by one call, so a percent sign inside one is not taken for a
    // placeholder.
    grouped.rest = u"from (select s.wz_code, %1 as num, sum(s.amount) as amount, %2 as price from (%3) s "
                   u"group by s.wz_code) t %4 order by t.wz_code"_s.arg(
                       quantity, price, lines, firstRowJoin(u"wzdm"_s, u"w"_s, u"code"_s, u"t.wz_code"_s));
    // Target columns pair with the selected ones by position, amount to Wz_money and shape to
    // Wz_type: reorder both lists together.
    const int copied = db::insertSelected(*database, summary_.resultTable,
                                          {u"Wz_code"_s, u"Wz_num"_s, u"Wz_money"_s, u"Wz_price"_s, u"Wz_name"_s,
                                           u"Wz_type"_s, u"Wz_unit"_s},
                                          *database, grouped);
    step();
    if (copied < 0) grobalsForm->error_db(descriptor().headerTable() + u".db"_s);
    return copied;
}

// Another kind of form leaves the total empty, which the layout prints as 0.
SummaryPrintForm::Labels SummaryPrintForm::labelsOf(DocumentQueryForm& form) {
    Labels labels{queryListValues(form, QString()), QString()};
    if (auto* summary = qobject_cast<SummaryForm*>(&form)) labels.total = summary->moneyText();
    return labels;
}

PrintLayout SummaryPrintForm::layout(const SummaryDescriptor& summary, const Labels& labels,
                                     const QHash<QString, QString>& company) {
    // A total not computed yet (no query, or an empty box) prints as 0.
    bool number = false;
    const double total = labels.total.toDouble(&number);
    // The text is printed as the form shows it, "1234.50" keeping its last zero. One flag decides
    // both the figures and the amount in words, so the two agree.
    const QString totalText = number ? labels.total : u"0"_s;
    PrintLayout layout;
    layout.caption = summary.printCaption;
    layout.title = printTitle(summary.printName);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {
        {{u"本单位地址："_s, company.value(u"address"_s), 120}, {u"本单位电话："_s, company.value(u"tel"_s)}},
        {{summary.printPartnerCaption, labels.range.partner, 80}, {u"e-mail："_s, company.value(u"email"_s), 60},
         {u"传真："_s, company.value(u"fax"_s)}},
        {{u"统计日期：从"_s, labels.range.firstDay.toString(u"yyyy-MM-dd"_s), 50},
         {u"到"_s, labels.range.lastDay.toString(u"yyyy-MM-dd"_s)}},
    };
    layout.columns = {
        {u"商品代码"_s, u"Wz_code"_s, 28},
        {u"商品名称"_s, u"Wz_name"_s, 36},
        {u"商品规格"_s, u"Wz_type"_s, 28},
        {u"单位"_s, u"Wz_unit"_s, 14},
        {u"数量"_s, u"Wz_num"_s, 20, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 20, Qt::AlignRight},
        {u"金额"_s, u"Wz_money"_s, 26, Qt::AlignRight},
    };
    layout.totals = {
        {{u"金额合计："_s, u"￥"_s + totalText + u"元"_s, 70}, printDateLine(labels.range).front()},
        {{u"金额合计(大写)："_s, TgrobalsForm::SmallTOBig(number ? total : 0.0)}},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    layout.pageNumberPrefix = u"Page "_s;
    return layout;
}

SummaryPrintForm::SummaryPrintForm(const SummaryDescriptor& summary, const Labels& labels) {
    QHash<QString, QString> company;
    db::Database* database = TgrobalsForm::vaxol();
    const bool companyRead = database && readCompany(*database, company);
    auto rows = std::make_unique<report::MemoryDataSource>();
    // Read even when the company data failed; either failure reaches the form through the last
    // argument.
    const bool rowsRead = readResultRows(summary.resultTable, kPrintedFields, *rows);
    // The form's name with "print" before "Form": "gfdm_mxprintForm".
    make(summary.objectName.chopped(4) + u"printForm"_s, layout(summary, labels, company), std::move(rows),
         companyRead && rowsRead);
}

}  // namespace frames
