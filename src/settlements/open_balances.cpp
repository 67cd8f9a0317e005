/*
 * Lists what is still open per partner, for suppliers and for customers, with one form class
 * driven by an OpenBalanceSide that names tables, columns and texts. The side is first turned into
 * a report descriptor for the base class. Each run of fill() then computes the result table inside
 * one transaction, through a chain of SQL stages that stops at the first failure. Grid, total
 * boxes and printout all use that same result table, so the printout can only be made while the
 * form and its rows exist. Stages refer to partners by code until a late stage replaces the code
 * with a name.
 */
#include "settlements/open_balances.h"

#include "frames/grid_navigator.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "kind_rows/document_kinds.h"
#include "kinds/document_total.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"

#include <QBoxLayout>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Builds the whole descriptor from the side alone, because it runs before the form exists.
// Whatever needs the form, such as printing, is therefore a callback that gets it as an argument.
frames::ReportDescriptor reportOf(const OpenBalanceSide& side) {
    using F = frames::QueryFilter;
    frames::ReportDescriptor report;
    frames::QueryDescriptor& q = report.query;
    q.objectName = side.objectName;
    q.caption = side.caption;
    q.period = frames::QueryPeriod::None;
    q.captionSuffix = false;  // set at each run
    q.showsToday = true;
    q.plainFigures = true;
    q.resultTable = side.result;
    // The documents summed; their handlers are what the person box would name.
    q.kind = side.document;
    // The department and person boxes only offer their choices: the balances are every partner's.
    q.filters = {{F::Control::Person, u"departmentCheckBox"_s, side.departmentCaption, u"name1Box"_s, u"name1"_s,
                  F::Binding::Equals, side.personLabel, u"departmentBox"_s}};
    // Fields and side.titles are paired by position: partner, all_money, moneyed, unmoney, person.
    // A title list that is too short gives empty captions through value(i) rather than an
    // out-of-range access.
    const QStringList fields{side.partnerColumn, u"all_money"_s, u"moneyed"_s, u"unmoney"_s, side.personColumn};
    for (qsizetype i = 0; i < fields.size(); ++i) q.columns.push_back({fields[i], side.titles.value(i)});
    q.print = [](frames::DocumentQueryForm& form) {
        {
            // The cast holds because this descriptor is passed on only by the OpenBalancesForm
            // constructor. The inner block destroys the printout before the form closes, and with
            // it the clearing of the result table on finished. A printout that is not ok returns
            // early and leaves the form open.
            OpenBalancesPrintout printout(static_cast<OpenBalancesForm&>(form));
            if (!printout.ok()) return;
            printout.preview(&form);
        }
        form.close();
    };
    // The labels run all_money, unmoney, moneyed, which is not the order of the grid columns;
    // swapping two entries would put a correct sum under the wrong caption.
    report.totals = {{OpenBalancesForm::kAllMoney, side.totalLabels.value(0), u"all_money"_s, 2},
                     {OpenBalancesForm::kUnmoney, side.totalLabels.value(1), u"unmoney"_s, 2},
                     {OpenBalancesForm::kMoneyed, side.totalLabels.value(2), u"moneyed"_s, 2}};
    report.progress = frames::ReportProgress{};
    return report;
}

}  // namespace

// The base class is initialized before side_, so reportOf() still reads an intact side and the
// move comes afterwards. Code after the initializer list must use side_, not side.
OpenBalancesForm::OpenBalancesForm(OpenBalanceSide side, QWidget* parent)
    : frames::ReportForm(reportOf(side), parent), side_(std::move(side)) {
    if (auto* top = qobject_cast<QBoxLayout*>(layout()))
        top->insertWidget(top->indexOf(DBGrid1) + 1, frames::makeGridNavigator(this, u"DBNavigator1"_s, DBGrid1));
    // The result lives until the form closes.
    connect(this, &QDialog::finished, this, [this] { (void)clearResult(); });
}

// Returns the number of rows in the list, or -1 when there is no database, a stage fails or the
// commit fails. A failed stage has already shown its message, so only the commit error is reported
// here. The selection is ignored because the balances take no filter.
int OpenBalancesForm::fill(const frames::QuerySelection&) {
    setWindowTitle(TgrobalsForm::withSoftwareName(side_.caption));
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return -1;
    // The stages stand or fall together: after a failure the list stays as emptied.
    db::Transaction stages(*database);
    if (!runStages()) {
        stages.rollback();
        return -1;
    }
    if (!stages.commit()) {
        ui::Dialogs::current().inform(database->sqliteError());
        return -1;
    }
    return resultCount();
}

// Runs one statement of the chain and counts it as a progress step only once it has succeeded. The
// database pointer is not tested here; fill() has done that before any stage runs.
bool OpenBalancesForm::stage(const QString& statement) {
    db::Query q(*TgrobalsForm::vaxol(), statement);
    if (!q.exec()) {
        ui::Dialogs::current().inform(side_.failure);
        return false;
    }
    step();
    return true;
}

// The counterpart of stage() for filling a table from a select, with source and target in the same
// database. Only a negative result is a failure: a selection without rows is a success that
// inserts nothing.
bool OpenBalancesForm::copy(const QString& table, const QStringList& fields, const db::Selection& selection) {
    db::Database& database = *TgrobalsForm::vaxol();
    if (db::insertSelected(database, table, fields, database, selection) < 0) {
        ui::Dialogs::current().inform(side_.failure);
        return false;
    }
    step();
    return true;
}

// Expects the result table to be empty on entry, since the rows are inserted and nothing here
// removes earlier ones. Worked through for one partner: documents of 300 and returns of 50 give
// all_money 250, payments of 100 give moneyed 100, and unmoney becomes 150. A partner who has paid
// the full 250 reaches unmoney 0 and is removed by the last stage.
bool OpenBalancesForm::runStages() {
    const OpenBalanceSide& s = side_;
    const QString& result = s.result;
    const QString& partner = s.partnerColumn;
    // A document's amount is its total as it shows it, signed: the total a receipt or a payment settles, so a
    // document settled in full leaves nothing open. Its partner is that of its own header.
    auto amounts = [&](const DocumentKind& kind, const QString& sign) {
        // In "%2d.amount" the placeholder is %2 and the d belongs to the column, so a sign of "-"
        // yields "-d.amount" and an empty one "d.amount".
        return u"select d.%1 as partner, %2d.amount as amount from (%3) d"_s.arg(
            partner, sign, kinds::documentTotalsSql(kind, {partner}));
    };
    // Per partner: its documents less its returns.
    db::Selection perPartner;
    perPartner.columns = {u"d.partner"_s, u"coalesce(sum(d.amount),0)"_s};
    // It has to be "union all": a plain union would merge equal rows, and two documents of 100 for
    // one partner would count as 100 instead of 200.
    perPartner.rest = u"from (%1 union all %2) d group by d.partner"_s.arg(amounts(*s.document, QString()),
                                                                           amounts(*s.returns, u"-"_s));
    // Paid per document, the partner that of the document paid, then per partner; a partner's payments, those
    // of no partner included, against its row.
    const QString paidPerDocument =
        u"select (select h.%1 from %2 h where h.code=f.%3 order by h.rowid limit 1) as partner, sum(f.%4) as paid "
        u"from %5 f group by f.%3"_s.arg(partner, s.document->headerTable, s.paidDocument, s.paidMoney,
                                         s.settlement->headerTable);
    // The comparison uses "is" and not "=", because null = null is not true in SQL and payments
    // without a partner would then miss the row without a partner. A partner without payments is
    // not touched and keeps moneyed as it was inserted, without a value.
    const QString paid = u"update %1 set moneyed=stored_money(p.paid) from (select d.partner as partner, sum(d.paid) "
                         u"as paid from (%2) d group by d.partner) p where p.partner is %1.%3"_s.arg(
                             result, paidPerDocument, partner);
    // Both operands go through coalesce, as a missing moneyed would otherwise make the whole
    // difference null.
    const QString open = u"update %1 set unmoney=stored_money(coalesce(all_money,0)-coalesce(moneyed,0))"_s.arg(result);
    // The per-document tables of earlier runs are emptied; the sums go straight to the partners' rows.
    return stage(u"delete from %1"_s.arg(s.perDocument)) && stage(u"delete from %1"_s.arg(s.perPaid)) &&
           copy(result, {partner, u"all_money"_s}, perPartner) && stage(paid) && stage(open) &&
           stage(u"update %1 set %2=(select m.unitname from %3 m where trim(m.code)=trim(%1.%2) order by m.rowid "
                 u"limit 1)"_s.arg(result, partner, s.partnerMaster)) &&
           stage(u"delete from %1 where coalesce(all_money,0)=0"_s.arg(result)) &&
           stage(u"update %1 set moneyed=0 where moneyed is null"_s.arg(result)) && stage(open) &&
           stage(u"delete from %1 where unmoney=0"_s.arg(result));
}

// Static, so that the constructor can call it before the object exists. The lists are matched by
// position elsewhere: titles follow the grid columns, while printTitles and printTotals put the
// open amount first.
OpenBalanceSide Tun_fkForm::payables() {
    OpenBalanceSide s;
    s.objectName = u"un_fkForm"_s;
    s.caption = u"未付款查询"_s;
    s.result = u"un_fk"_s;
    s.partnerColumn = u"gfdm"_s;
    s.personColumn = u"in_name"_s;
    s.titles = {u"供应商"_s, u"应付金额"_s, u"已付金额"_s, u"未付金额"_s, u"经手人"_s};
    s.perDocument = u"un_fk1"_s;
    s.perPaid = u"un_fk2"_s;
    s.paidDocument = u"in_code"_s;
    s.paidMoney = u"fk_money"_s;
    s.document = &documentKind(DocumentKindId::In);
    s.returns = &documentKind(DocumentKindId::Togf);
    s.settlement = &documentKind(DocumentKindId::InFk);
    s.partnerMaster = u"gfdm"_s;
    s.totalLabels = {u"应付金额合计"_s, u"未付金额合计"_s, u"已付金额合计"_s};
    s.departmentCaption = u"经手部门"_s;
    s.personLabel = u"经手人"_s;
    s.failure = u"恢复原来数据库"_s;
    s.printName = u"un_fkprintForm"_s;
    s.printTitle = u"未付款金额汇总表"_s;
    s.printTitles = {u"供应商"_s, u"未付金额"_s, u"应付金额"_s, u"已付金额"_s};
    s.printTotals = {u"未付金额合计："_s, u"应付金额合计："_s, u"已付金额合计："_s};
    return s;
}

Tun_fkForm::Tun_fkForm(QWidget* parent) : OpenBalancesForm(payables(), parent) {}

// Has to fill the same fields as payables(), in the same list orders, since the shared code reads
// both sides alike. Only the tables, columns and wording differ.
OpenBalanceSide Tun_skForm::receivables() {
    OpenBalanceSide s;
    s.objectName = u"un_skForm"_s;
    s.caption = u"未收款查询"_s;
    s.result = u"un_sk"_s;
    s.partnerColumn = u"xfdm"_s;
    s.personColumn = u"show_name"_s;
    s.titles = {u"客户"_s, u"应收金额"_s, u"已收金额"_s, u"未收金额"_s, u"业务员"_s};
    s.perDocument = u"un_sk1"_s;
    s.perPaid = u"un_sk2"_s;
    s.paidDocument = u"show_code"_s;
    s.paidMoney = u"sk_money"_s;
    s.document = &documentKind(DocumentKindId::Show);  // every type: slips, counter and cash sales
    s.returns = &documentKind(DocumentKindId::Toxf);
    s.settlement = &documentKind(DocumentKindId::ShowSk);
    s.partnerMaster = u"xfdm"_s;
    s.totalLabels = {u"应收金额合计"_s, u"未收金额合计"_s, u"已收金额合计"_s};
    s.departmentCaption = u"销售部门"_s;
    s.personLabel = u"业务员"_s;
    s.failure = u"数据库出错，恢复原来数据库"_s;
    s.printName = u"un_skprintForm"_s;
    s.printTitle = u"未收款金额汇总表"_s;
    s.printTitles = {u"客户名称"_s, u"未收金额"_s, u"应收金额"_s, u"已收金额"_s};
    s.printTotals = {u"未收金额合计："_s, u"应收金额合计："_s, u"已收金额合计："_s};
    return s;
}

Tun_skForm::Tun_skForm(QWidget* parent) : OpenBalancesForm(receivables(), parent) {}

OpenBalancesPrintout::OpenBalancesPrintout(OpenBalancesForm& form) {
    const OpenBalanceSide& s = form.side();
    QHash<QString, QString> company;
    // The && keeps the null database from being dereferenced; read then also tells whether the
    // list can be printed at all.
    const bool read = TgrobalsForm::vaxol() && frames::readCompany(*TgrobalsForm::vaxol(), company);
    frames::PrintLayout layout;
    layout.caption = s.printTitle;
    layout.title = frames::printTitle(s.printTitle);
    layout.header = {{{u"本单位地址："_s, company.value(u"address"_s), 110}, {u"本单位电话："_s, company.value(u"tel"_s)}},
                     {{u"e-mail："_s, company.value(u"email"_s), 110}, {u"传真："_s, company.value(u"fax"_s)}},
                     {{u"打印日期："_s, os::Clock::today().toString(u"yyyy-MM-dd"_s)}}};
    const QStringList fields{s.partnerColumn, u"unmoney"_s, u"all_money"_s, u"moneyed"_s};
    for (qsizetype i = 0; i < fields.size(); ++i)
        layout.columns.push_back({s.printTitles.value(i), fields[i], i == 0 ? 80.0 : 36.0,
                                  i == 0 ? Qt::AlignLeft : Qt::AlignRight});
    // Same order as printTotals: open, total, settled. The texts come from the form's boxes and
    // are not summed again, so paper and screen cannot differ by a rounding.
    const QString boxes[] = {OpenBalancesForm::kUnmoney, OpenBalancesForm::kAllMoney, OpenBalancesForm::kMoneyed};
    for (int i = 0; i < 3; ++i)
        layout.totals.push_back({{s.printTotals.value(i), u"￥"_s + form.totalText(boxes[i]) + u"元"_s}});
    layout.signer = TgrobalsForm::get_print_label1();
    // Without the company data the form is made from the field names alone and the result table is
    // not read.
    if (!read) {
        make(s.printName, std::move(layout), std::make_unique<report::MemoryDataSource>(fields), false);
        return;
    }
    makeList(s.printName, s.result, fields, std::move(layout));
}

void registerOpenBalanceLaunchers() {
    launchers::registerFormClass<Tun_fkForm>(u"un_fk"_s);
    launchers::registerFormClass<Tun_skForm>(u"un_sk"_s);
}
