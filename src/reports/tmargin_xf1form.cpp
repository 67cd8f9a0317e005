/*
 * Builds one customer's margin detail in a single insert made of nested selections: documents of
 * the customer, their lines summed per goods item, a purchase price joined to each, then margin
 * and rate. The period is written to userunit before the insert and read back from there for
 * printing, while the customer is remembered in the form. A query therefore passes through
 * searchAllowed and fill in that order, and print1 relies on what they left behind. Closing the
 * dialog empties the detail.
 */
#include "reports/tmargin_xf1form.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "kinds/inbound_money.h"
#include "kinds/sales_money.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "reports/margin_print.h"
#include "reports/report_sql.h"
#include "masters/customers.h"

#include <QDateTimeEdit>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

const QString kDetail = u"margin_xf"_s;

frames::ReportDescriptor detailReport() {
    frames::ReportDescriptor d;
    frames::QueryDescriptor& q = d.query;
    q.objectName = u"margin_xf1Form"_s;
    q.caption = u"客户请款明细表"_s;
    q.kind = &documentKind(DocumentKindId::Show);  // the customer is the sales documents' own
    q.period = frames::QueryPeriod::Range;
    q.rangeTo = u"至"_s;
    q.plainFigures = true;
    q.resultTable = kDetail;
    q.errorTable = u"margin_xf.db"_s;
    q.partner = customerPartner();
    q.partner->querySelectButton = u"NewxfdmBitBtn"_s;
    q.partner->hint = u"输入某个字双击鼠标左键选择客户名称，可以输入关键字模糊查找"_s;
    frames::QueryFilter customer = frames::partnerFilter(*q.partner, u"客户名称"_s);
    customer.checkBox.clear();  // the customer always counts
    q.filters = {customer};
    q.columns = {{u"Wz_code"_s, u"商品代码"_s, {}, {}, 12}, {u"Wz_name"_s, u"商品名称"_s, {}, {}, 14},
                 {u"Wz_type"_s, u"商品规格"_s, {}, {}, 12}, {u"Wz_unit"_s, u"计量单位"_s, {}, {}, 6},
                 {u"Wz_num"_s, u"商品数量"_s, {}, {}, 8},   {u"Wz_show"_s, u"销售金额"_s, {}, {}, 10},
                 {u"Wz_in"_s, u"销售成本"_s, {}, {}, 10},   {u"Margin"_s, u"毛利"_s, {}, {}, 10},
                 {u"Margin_rate"_s, u"毛利率"_s, {}, {}, 6}};
    q.emptyMessage = u"统计结果，无业务数据"_s;
    q.showsToday = true;
    q.print = [](frames::DocumentQueryForm& form) {
        // The frame hands over its base type; the cast gives null for a form of another class, and
        // then nothing is printed.
        if (auto* detail = qobject_cast<Tmargin_xf1Form*>(&form)) detail->print1();
    };
    d.totals = reports::marginTotals();
    d.totalsZeroWhenEmpty = true;
    return d;
}

}  // namespace

// The average is weighted by quantity: 3 pieces for 30.00 and 1 for 14.00 give 44 / 4 = 11, not
// the 12 that averaging the unit prices 10 and 14 would give. The case guards the division, so
// receipts of 3 and -3 give a price of 0. The text in goods is placed inside an in list and has to
// select exactly one column.
QString marginDetailCostPrices(const QString& goods) {
    return u"select i.wz_code as wz_code, case when %2<>0 then "
           u"stored_money(stored_money(sum(%3))/sum(i.wz_num)) "
           u"else 0 end as price from in_all i where i.wz_code in (%1) group by i.wz_code"_s.arg(
               goods, frames::reportQuantitySql(u"coalesce(sum(i.wz_num),0)"_s), kinds::inboundBeforeDiscountSql(u"i"_s));
}

Tmargin_xf1Form::Tmargin_xf1Form(QWidget* parent) : frames::ReportForm(detailReport(), parent) {}

void Tmargin_xf1Form::registerLauncher() { launchers::registerFormClass<Tmargin_xf1Form>(u"margin_xf1"_s); }

void Tmargin_xf1Form::FormActivate() {
    frames::ReportForm::FormActivate();  // the detail emptied, both pickers on today
    // The customer comes from the select dialog only.
    lineEdit(u"xfmcEdit"_s)->setReadOnly(true);
}

// The update has no where clause and so sets the period in every row of userunit; print1 reads it
// from the first. The database must be open, because the pointer is used without a test.
bool Tmargin_xf1Form::storePeriod() {
    db::Query q(*TgrobalsForm::vaxol(), u"update userunit set date1=:id1, date2=:id2"_s);
    q.bind(u"id1"_s, DateTimePicker1->date()).bind(u"id2"_s, DateTimePicker2->date());
    if (q.exec()) return true;
    grobalsForm->error_db(u"userunit.db"_s);
    return false;
}

// The customer is checked before the dates, so only one refusal is shown at a time. Equal dates
// pass, which makes a single day a valid range.
bool Tmargin_xf1Form::searchAllowed() {
    QString refusal;
    if (partnerText().isEmpty()) refusal = u"客户名称不能为空，请选择客户名称"_s;
    else if (DateTimePicker1->date() > DateTimePicker2->date()) refusal = u"请重新选择日期"_s;
    if (!refusal.isEmpty()) {
        // The period asked for is kept even so; a query that runs keeps it in its own commit.
        (void)storePeriod();
        ui::Dialogs::current().inform(refusal);
        return false;
    }
    return frames::ReportForm::searchAllowed();
}

int Tmargin_xf1Form::fill(const frames::QuerySelection& selection) {
    db::Database* database = TgrobalsForm::vaxol();
    // The database test has to come first, since storePeriod uses the same connection unchecked.
    // If the period cannot be stored, the query stops here with the old detail untouched by this
    // method.
    if (!database || !storePeriod()) return -1;
    // Kept for the printout, which must name the customer the rows were computed for even if the
    // box has changed since.
    lastCustomer_ = partnerText();
    // The customer's documents of the range: a name no customer has gives no code and matches none.
    const frames::BoundClause documents = filterClause(selection, u"h.date1"_s);
    // A copy of the selection with each filter value blanked but their number kept, so that the
    // second clause limits the days alone. The document clause tests the date and customer of the
    // header, this one the date of the line itself.
    frames::QuerySelection daysOnly = selection;
    daysOnly.values.assign(daysOnly.values.size(), std::nullopt);
    const frames::BoundClause days = filterClause(daysOnly, u"l.date1"_s);
    // Their lines of the range per goods item: the value after the discount (rounded to 0.01) to four decimals.
    // The documents' numbers, each once, lead: a number's lines are read through their index.
    const QString sales =
        u"select l.wz_code as wz_code, sum(l.wz_num) as num, "
        u"stored_money(sum(%3)) as show "
        u"from (select distinct h.code as code from show_name h where %2) d join show_all l on l.code=d.code "
        u"where %1 group by l.wz_code"_s.arg(days.clause, documents.clause, kinds::salesAfterDiscountSql(u"l"_s, {}, 2));
    // Each goods item priced once, its inbound lines read through their index.
    const QString costed =
        u"select s.wz_code as wz_code, s.num as num, s.show as show, "
        u"stored_money(coalesce(s.num,0)*coalesce(p.price,0)) as cost from (%1) s left join (%2) p on p.wz_code=s.wz_code"_s
            .arg(sales, marginDetailCostPrices(u"select wz_code from (%1)"_s.arg(sales)));
    db::Selection detail;
    // For example, 4 pieces sold for 60.00 at an average price of 11 cost 44, leave a margin of 16
    // and give a rate of 16 / 60 * 100 = 26.67, shown without decimals. The columns are unnamed
    // expressions matched by position with the field list of the insert below, so both must be
    // changed together.
    detail.columns = {u"g.wz_code"_s,
                      reports::goodsText(u"g.wz_code"_s, u"name"_s),
                      reports::goodsText(u"g.wz_code"_s, u"shape"_s),
                      reports::goodsText(u"g.wz_code"_s, u"units"_s),
                      frames::reportQuantitySql(u"g.num"_s),
                      u"g.show"_s,
                      u"g.cost"_s,
                      u"stored_money(coalesce(g.show,0)-g.cost)"_s,
                      reports::percentText(u"(g.show-g.cost)/g.show*100"_s, u"g.show"_s, 0)};
    detail.rest = u"from (%1) g order by g.wz_code"_s.arg(costed);
    detail.bound = days.bound + documents.bound;
    const int copied = db::insertSelected(*database, kDetail,
                                          {u"Wz_code"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Wz_num"_s,
                                           u"Wz_show"_s, u"Wz_in"_s, u"Margin"_s, u"Margin_rate"_s},
                                          *database, detail);
    if (copied < 0) ui::Dialogs::current().inform(u"数据库出错，恢复原来数据库"_s);
    return copied;
}

// Totals are taken as the form shows them and the days from userunit, not from the pickers. If the
// period cannot be read, nothing is printed.
void Tmargin_xf1Form::print1() {
    reports::MarginPrintValues values = reports::withShownTotals(*this, {lastCustomer_});
    db::Query period(*TgrobalsForm::vaxol(), u"select date1, date2 from userunit order by rowid limit 1"_s);
    if (!period.exec()) {
        grobalsForm->error_db(u"userunit.db"_s);
        return;
    }
    // With no row in userunit the days stay blank and the printout is still made.
    if (!period.eof()) {
        values.firstDay = period.value(0).asDate().toString(u"yyyy-MM-dd"_s);
        values.lastDay = period.value(1).asDate().toString(u"yyyy-MM-dd"_s);
    }
    Tmargin_xf1printForm printout(values);
    if (printout.ok()) printout.preview(this);
}

void Tmargin_xf1Form::FormClose() {
    if (!clearResult()) grobalsForm->error_db(u"margin_xf.db"_s);
}

// Accepting, rejecting and closing the window all end here, so the detail is emptied on each of
// them before the dialog finishes.
void Tmargin_xf1Form::done(int result) {
    FormClose();
    frames::ReportForm::done(result);
}
