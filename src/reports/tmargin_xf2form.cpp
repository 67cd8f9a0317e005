/*
 * Builds the margin report by running SQL over work tables. A query goes through fill, which has
 * tj_ini empty the tables and load the range's lines into show_alltemp, and then has
 * inserttomargin_xf group those lines into one of four report tables. The order matters, because
 * the grouping statement reads the lines that tj_ini has just written. kGroupings ties each
 * grouping to its table, key field and printout, and the same enum value also serves as view
 * number and as position in the choice box. print1 reads the filled table and FormClose empties
 * the goods one.
 */
#include "reports/tmargin_xf2form.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/db/collation.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "reports/margin_print.h"
#include "reports/report_sql.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

using Grouping = Tmargin_xf2Form::Grouping;

const QString kSalesLines = u"show_alltemp"_s;
const QString kInboundSums = u"in_alltemp"_s;

// What every report table ends with, and its grid titles.
std::vector<frames::QueryColumn> withFigures(std::vector<frames::QueryColumn> leading, const QString& quantityTitle) {
    // The caller's key columns stay in front and the five figures follow. The field names are the
    // ones inserttomargin_xf appends to its own field list, so a change here has to be made there
    // too.
    leading.insert(leading.end(), {{u"Wz_num"_s, quantityTitle, {}, {}, 8},
                                   {u"Wz_show"_s, u"销售金额"_s, {}, {}, 10},
                                   {u"Wz_in"_s, u"销售成本"_s, {}, {}, 10},
                                   {u"Margin"_s, u"毛利"_s, {}, {}, 10},
                                   {u"Margin_rate"_s, u"毛利率"_s, {}, {}, 7}});
    return leading;
}

struct GroupingRow {
    Grouping grouping;
    QString caption;  // in "查询方式"
    QString table;
    QString key;  // the show_alltemp field grouped by, and the order of the view's rows
    reports::MarginPrintId printout;
    bool keyIsName = false;  // ordered as names are
};

// The rows must stand in the order of the Grouping enum, because rowOf uses the enum value as an
// index. Choice 2 in the box, for example, becomes Salesperson and so selects margin_xf2, grouped
// by name1 and sorted as names are.
const GroupingRow kGroupings[] = {
    {Grouping::Goods, u"按商品名称查询"_s, u"margin_xf"_s, u"wz_code"_s, reports::MarginPrintId::Goods},
    {Grouping::Document, u"按每笔销售单查询"_s, u"margin_xf1"_s, u"code"_s, reports::MarginPrintId::Document},
    {Grouping::Salesperson, u"按业务员查询"_s, u"margin_xf2"_s, u"name1"_s, reports::MarginPrintId::Salesperson, true},
    {Grouping::Customer, u"按客户名称查询"_s, u"margin_xf3"_s, u"xfdm"_s, reports::MarginPrintId::Customer},
};

const GroupingRow& rowOf(Grouping grouping) { return kGroupings[size_t(grouping)]; }

frames::ReportDescriptor analysisReport() {
    frames::ReportDescriptor d;
    frames::QueryDescriptor& q = d.query;
    q.objectName = u"margin_xf2Form"_s;
    q.caption = u"毛利分析表"_s;
    q.period = frames::QueryPeriod::Range;
    q.rangeTo = u"至"_s;
    q.plainFigures = true;
    q.resultTable = rowOf(Grouping::Goods).table;
    q.errorTable = q.resultTable + u".db"_s;
    q.showsToday = true;
    // The printout is of the grouping chosen, which tells an empty table itself.
    q.printsWhenEmpty = true;
    // The routine is handed the base form type, so the cast finds this class again; a form of
    // another class prints nothing.
    q.print = [](frames::DocumentQueryForm& form) {
        if (auto* analysis = qobject_cast<Tmargin_xf2Form*>(&form)) analysis->print1();
    };
    frames::ReportSort sort{u"queryComboBox"_s, u"查询方式"_s};
    // Pushed in table order, so the position chosen in the box can be cast straight to a Grouping,
    // as fill and print1 do.
    for (const GroupingRow& row : kGroupings) sort.choices.push_back({row.caption});
    sort.refusal = u"请选择查询方式"_s;
    sort.rebuiltOnEntry = true;
    d.sort = sort;
    // The alias s in the field is that of show_alltemp in the grouping statement, and only the
    // goods grouping asks for this clause.
    d.keyword = frames::ReportKeyword{u"findEdit"_s, u"查询商品"_s, {u"s.wz_code"_s}, true};
    d.totals = reports::marginTotals();
    d.totalsZeroWhenEmpty = true;
    d.progress = frames::ReportProgress{};
    // Listed in enum order as well, because setView is given the Grouping value as a number.
    d.views = {
        {u"goods"_s, rowOf(Grouping::Goods).table,
         withFigures({{u"Wz_code"_s, u"商品代码"_s, {}, {}, 12}, {u"Wz_name"_s, u"商品名称"_s, {}, {}, 14},
                      {u"Wz_type"_s, u"规格/型号"_s, {}, {}, 12}, {u"Wz_unit"_s, u"计量单位"_s, {}, {}, 6}},
                     u"商品数量"_s)},
        {u"document"_s, rowOf(Grouping::Document).table,
         withFigures({{u"Code"_s, u"销售单号"_s, {}, {}, 14}, {u"Xfmc"_s, u"客户名称"_s, {}, {}, 20}}, u"销售数量"_s)},
        {u"salesperson"_s, rowOf(Grouping::Salesperson).table,
         withFigures({{u"Name1"_s, u"业务员"_s, {}, {}, 10}}, u"销售数量"_s)},
        {u"customer"_s, rowOf(Grouping::Customer).table,
         withFigures({{u"Xfdm"_s, u"客户代码"_s, {}, {}, 10}, {u"Xfmc"_s, u"客户名称"_s, {}, {}, 20}}, u"销售数量"_s)},
    };
    return d;
}

// The customer's name of a customer code (an expression); none for a code no customer has.
QString customerName(const QString& code) {
    // The limit keeps the subselect to one value when several customers share a code; the lowest
    // rowid wins.
    return u"(select x.unitname from xfdm x where x.code=%1 order by x.rowid limit 1)"_s.arg(code);
}

}  // namespace

QString marginAnalysisAveragePrice(const QString& sums) {
    // A null quantity counts as 0, so the zero test catches it before the division. Money of
    // 100.00 over a quantity of 3 gives 33.33.
    return u"(case when %2<>0 then round_half_even(%1.wz_money/%1.wz_num,2) else 0 end)"_s.arg(
        sums, frames::reportQuantitySql(u"coalesce(%1.wz_num,0)"_s.arg(sums)));
}

Tmargin_xf2Form::Tmargin_xf2Form(QWidget* parent) : frames::ReportForm(analysisReport(), parent) {
    auto* choice = new QWidget(this);
    choice->setObjectName(u"costChoice"_s);
    auto* line = new QHBoxLayout(choice);
    line->setContentsMargins(0, 0, 0, 0);
    // Both radio buttons have the same parent, which makes Qt treat them as exclusive: checking
    // one unchecks the other. That is why costFromGoodsMaster needs to look at wzdmButton alone.
    inButton = new QRadioButton(u"按加权平均值计算成本"_s, choice);
    inButton->setObjectName(u"inButton"_s);
    wzdmButton = new QRadioButton(u"按商品资料计算成本"_s, choice);
    wzdmButton->setObjectName(u"wzdmButton"_s);
    inButton->setChecked(true);
    line->addWidget(inButton);
    line->addWidget(wzdmButton);
    line->addStretch(1);
    addFilterControl(QString(), choice);
}

void Tmargin_xf2Form::registerLauncher() { launchers::registerFormClass<Tmargin_xf2Form>(u"margin_xf2"_s); }

bool Tmargin_xf2Form::costFromGoodsMaster() const { return wzdmButton->isChecked(); }

void Tmargin_xf2Form::FormActivate() {
    setView(int(Grouping::Goods));
    frames::ReportForm::FormActivate();  // margin_xf emptied, both pickers on today
    // The base activation deals with the goods table only, so the other groupings would still hold
    // rows of an earlier run. A failed delete is reported and the loop goes on with the next
    // table.
    for (const GroupingRow& row : kGroupings) {
        db::Query clear(*TgrobalsForm::vaxolTemp(), u"delete from %1"_s.arg(row.table));
        if (!clear.exec()) grobalsForm->error_db(row.table + u".db"_s);
    }
    (void)reopenResult();
    inButton->setChecked(true);
}

bool Tmargin_xf2Form::searchAllowed() {
    // Refused before anything is emptied: the last result stays with its totals.
    if (DateTimePicker1->date() > DateTimePicker2->date()) {
        // Equal days pass this test, so a single day can be queried.
        ui::Dialogs::current().inform(u"开始日期>截至日期,请重新选择日期"_s);
        return false;
    }
    return frames::ReportForm::searchAllowed();
}

// The steps build on each other: the tables are emptied, the inbound sums are written, and only
// then are the sales lines copied, because their cost price is joined from those sums. The first
// step that fails ends the run with false.
bool Tmargin_xf2Form::tj_ini(const frames::QuerySelection& selection) {
    db::Database& database = *TgrobalsForm::vaxol();
    // The report tables of the groupings not chosen are emptied too, so none of them keeps figures
    // of a previous range.
    for (const QString& table : {kSalesLines, kInboundSums, rowOf(Grouping::Goods).table, rowOf(Grouping::Document).table,
                                 rowOf(Grouping::Salesperson).table, rowOf(Grouping::Customer).table}) {
        db::Query clear(database, u"delete from %1"_s.arg(table));
        if (!clear.exec()) {
            grobalsForm->error_db(table + u".db"_s);
            return false;
        }
    }
    step();
    // The clause names its column through the alias l, so each sales and returns table it is put
    // into below must carry that alias.
    const frames::BoundClause days = filterClause(selection, u"l.date1"_s);

    // The inbound sums of every goods item sold or returned in the range, over its lines with an amount from
    // 61 days before the range to 1 day after it; each inbound line counted once.
    db::Selection sums;
    sums.columns = {u"i.wz_code"_s, u"sum(i.wz_num)"_s, u"sum(i.all_money)"_s};
    // The test on all_money also drops lines whose amount is null, since a comparison with null is
    // not true in SQL. The union brings in goods that were only returned in the range.
    sums.rest = u"from in_all i where (i.date1>=:windowFrom) and (i.date1<:windowAfter) and (i.all_money<>0) and "
                u"i.wz_code in (select l.wz_code from show_all l where %1 union select l.wz_code from toxf_all l "
                u"where %1) group by i.wz_code order by i.wz_code"_s.arg(days.clause);
    sums.bound = days.bound;
    // The upper bound is exclusive, hence two days added for a window that ends one day after the
    // range. For 10 to 20 March in a non-leap year the window runs from 8 January to the end of 21
    // March.
    sums.bound += {{u"windowFrom"_s, selection.firstDay.addDays(-61)}, {u"windowAfter"_s, selection.lastDay.addDays(2)}};
    // Only a negative result is an error; no rows at all is a valid outcome and the run continues.
    if (db::insertSelected(database, kInboundSums, {u"wz_code"_s, u"wz_num"_s, u"wz_money"_s}, database, sums) < 0) {
        grobalsForm->error_db(kInboundSums + u".db"_s);
        return false;
    }
    step(2);

    // The range's lines of every kind with their document's customer and salesperson, then the returns
    // negated, which have no header; each with its goods' cost price, none for goods without inbound sums.
    const QString price = costFromGoodsMaster()
                              ? u"coalesce((select w.ck_inprice from wzdm w where w.code=a.wz_code order by w.rowid limit 1),0)"_s
                              : marginAnalysisAveragePrice(u"a"_s);
    db::Selection lines;
    // The null test applies to both ways of costing: goods without a row in in_alltemp get no cost
    // price even when the goods master is chosen. Such lines drop out of the cost sum later and so
    // count as cost 0.
    lines.columns = {u"s.code"_s, u"s.wz_code"_s, u"s.wz_num"_s, u"s.wz_price"_s, u"s.rate"_s, u"s.wz_money"_s,
                     u"s.xfdm"_s, u"s.name1"_s, u"case when a.wz_code is null then null else %1 end"_s.arg(price)};
    // Joining only the first header by rowid keeps a line from being doubled when two headers
    // share its number. Returns carry a null document, customer and salesperson, so those three
    // groupings gather them under one null key. By goods they offset the sales: 5 sold and 2
    // returned leave 3.
    lines.rest = u"from (select l.code as code, l.wz_code as wz_code, l.wz_num as wz_num, l.wz_price as wz_price, "
                 u"l.rate as rate, l.wz_money as wz_money, h.xfdm as xfdm, h.name1 as name1 from show_all l "
                 u"left join show_name h on h.rowid=(select n.rowid from show_name n where n.code=l.code order by n.rowid limit 1) "
                 u"where %1 union all select null, l.wz_code, -l.wz_num, null, null, -coalesce(l.all_money,0), null, null "
                 u"from toxf_all l where %1) s left join in_alltemp a on a.wz_code=s.wz_code"_s.arg(days.clause);
    lines.bound = days.bound;
    const int copied = db::insertSelected(database, kSalesLines,
                                          {u"code"_s, u"wz_code"_s, u"wz_num"_s, u"wz_price"_s, u"rate"_s, u"wz_money"_s,
                                           u"xfdm"_s, u"name1"_s, u"in_price"_s},
                                          database, lines);
    if (copied < 0) {
        grobalsForm->error_db(kSalesLines + u".db"_s);
        return false;
    }
    step(2);
    // An empty range is told but is not a failure, so fill still goes on to the grouping.
    if (copied == 0) ui::Dialogs::current().inform(u"统计结果，无业务数据"_s);
    return true;
}

// Works in two levels: the inner select sums show_alltemp per key, and the outer one adds the
// descriptive texts, margin and rate to each group. An amount of 100 with a cost of 80 gives a
// margin of 20 and a rate of 20 percent.
int Tmargin_xf2Form::inserttomargin_xf(Grouping grouping) {
    const GroupingRow& row = rowOf(grouping);
    db::Database& database = *TgrobalsForm::vaxol();
    frames::BoundClause where;
    if (grouping == Grouping::Goods) where = keywordClause();  // the goods whose code holds the keyword
    // Cost is summed first and rounded once per group. At a cost price of 33.33, 3 sold and 1
    // returned give 99.99 - 33.33 = 66.66. The smallest rowid is kept so that the document view
    // can look up its customer.
    QString grouped = u"select s.%1 as key, sum(s.wz_num) as num, stored_money(sum(s.wz_money)) as show, "
                      u"round_half_even(coalesce(sum(s.in_price*s.wz_num),0),2) as cost, min(s.rowid) as first "
                      u"from show_alltemp s"_s.arg(row.key);
    if (!where.clause.isEmpty()) grouped += u" where "_s + where.clause;
    grouped += u" group by s.%1"_s.arg(row.key);

    db::Selection view;
    QStringList fields;
    switch (grouping) {
    case Grouping::Goods:
        view.columns = {u"g.key"_s, reports::goodsText(u"g.key"_s, u"name"_s), reports::goodsText(u"g.key"_s, u"shape"_s),
                        reports::goodsText(u"g.key"_s, u"units"_s)};
        fields = {u"Wz_code"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s};
        break;
    case Grouping::Document:
        // The customer of the document's first line.
        view.columns = {u"g.key"_s, customerName(u"(select t.xfdm from show_alltemp t where t.rowid=g.first)"_s)};
        fields = {u"Code"_s, u"Xfmc"_s};
        break;
    case Grouping::Salesperson:
        view.columns = {u"g.key"_s};
        fields = {u"Name1"_s};
        break;
    case Grouping::Customer:
        view.columns = {u"g.key"_s, customerName(u"g.key"_s)};
        fields = {u"Xfdm"_s, u"Xfmc"_s};
        break;
    }
    // Columns and fields are matched by position, so anything added must go at the same place in
    // both lists.
    view.columns << frames::reportQuantitySql(u"g.num"_s) << u"g.show"_s << u"g.cost"_s << u"stored_money(coalesce(g.show,0)-g.cost)"_s
                 << reports::percentText(u"(g.show-g.cost)*100/g.show"_s, u"g.show"_s, 2);
    fields << u"Wz_num"_s << u"Wz_show"_s << u"Wz_in"_s << u"Margin"_s << u"Margin_rate"_s;
    // Both arguments are filled in by one call, so a percent sign inside the grouped statement is
    // not taken for a placeholder.
    view.rest = u"from (%1) g order by %2"_s.arg(grouped, row.keyIsName ? db::byName(u"g.key"_s) : u"g.key"_s);
    view.bound = where.bound;
    const int copied = db::insertSelected(database, row.table, fields, database, view);
    if (copied < 0) grobalsForm->error_db(row.table + u".db"_s);
    return copied;
}

int Tmargin_xf2Form::fill(const frames::QuerySelection& selection) {
    // The grid is painted once, when the run is over.
    DBGrid1->setUpdatesEnabled(false);
    // Needs a grouping to be chosen already, since the choice is dereferenced without a test;
    // print1 can run without one and therefore tests it.
    const Grouping grouping = Grouping(*sortChoice());
    if (!tj_ini(selection)) return -1;
    // Switched only after the work tables are ready, so a failed preparation leaves the view as it
    // was.
    setView(int(grouping));
    const int copied = inserttomargin_xf(grouping);
    step(2);
    return copied;
}

void Tmargin_xf2Form::filled(int copied) {
    Q_UNUSED(copied);
    // Counterpart of the switch-off in fill. The count is ignored because painting has to come
    // back however the run ended.
    DBGrid1->setUpdatesEnabled(true);
}

void Tmargin_xf2Form::print1() {
    const Grouping grouping = sortChoice() ? Grouping(*sortChoice()) : Grouping(view());
    const GroupingRow& row = rowOf(grouping);
    db::Query count(*TgrobalsForm::vaxolTemp(), u"select count(*) from %1"_s.arg(row.table));
    if (!count.exec()) {
        grobalsForm->error_db(row.table + u".db"_s);
        return;
    }
    if (count.value(0).asInteger() == 0) {
        ui::Dialogs::current().inform(u"没有数据，不能打印"_s);
        return;
    }
    const reports::MarginPrintValues values = reports::withShownTotals(
        *this, {QString(), DateTimePicker1->date().toString(u"yyyy-MM-dd"_s), DateTimePicker2->date().toString(u"yyyy-MM-dd"_s)});
    reports::MarginPrintForm printout(row.printout, values);
    if (printout.ok()) printout.preview(this);
}

void Tmargin_xf2Form::FormClose() {
    // Only the goods table is emptied here; the other three are cleared by the next activation or
    // query.
    db::Query clear(*TgrobalsForm::vaxolTemp(), u"delete from %1"_s.arg(rowOf(Grouping::Goods).table));
    if (!clear.exec()) grobalsForm->error_db(u"margin_xf.db"_s);
}

void Tmargin_xf2Form::done(int result) {
    FormClose();
    frames::ReportForm::done(result);
}
