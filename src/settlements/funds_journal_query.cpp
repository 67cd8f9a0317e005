/*
 * Searches a funds journal by day range and keyword, copies the hits into a result table, and
 * totals and prints that table. A FundsQuerySide describes the income or the expense query, and
 * reportOf() turns it into the report frame's descriptor. A search runs through fill(), which
 * tries one copying statement and falls back to copyEach(), and then filled() adjusts the total.
 * The flag opening_ marks the first search, made by activation(), for both of them. The printout
 * reads the result table again, so it shows what the last search left there.
 */
#include "settlements/funds_journal_query.h"

#include "frames/grid_navigator.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "frames/report_frame.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

const QString kFindEdit = u"findEdit"_s;

frames::ReportDescriptor reportOf(const FundsQuerySide& side) {
    frames::ReportDescriptor d;
    frames::QueryDescriptor& q = d.query;
    q.objectName = side.objectName;
    q.caption = side.caption;
    q.resultTable = side.resultTable;
    q.errorTable = side.journal + u".db"_s;
    // The journal's fields by their own names: the search copies them itself.
    q.columns = side.columns;
    q.plainFigures = true;
    q.print = [](frames::DocumentQueryForm& form) {
        // The cast holds because this descriptor is handed to the frame by FundsQueryForm's
        // constructor and nowhere else.
        FundsListPrintout list(static_cast<FundsQueryForm&>(form));
        if (list.ok()) list.preview(&form);
    };
    d.keyword = frames::ReportKeyword{kFindEdit, u"查询关键字"_s, side.keywordFields};
    d.keyword->inEveryField = side.keywordInEveryField;
    d.totals = {{side.totalControl, side.totalLabel, side.amountColumn}};
    d.totalsZeroWhenEmpty = true;
    return d;
}

}  // namespace

// The base class is initialised before side_, so reportOf() reads `side` while it is still whole,
// and the move comes after.
FundsQueryForm::FundsQueryForm(FundsQuerySide side, QWidget* parent)
    : frames::ReportForm(reportOf(side), parent), side_(std::move(side)) {
    findBitBtn->setText(u"查找 "_s);
    // The print button shows its picture alone.
    printBitBtn->setText(QString());
    printBitBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    printBitBtn->setToolTip(u"打印"_s);
    // The window's close box closes the form.
    quitBitBtn->hide();
    // An empty control name means no second total box. Where there is one, it is read-only and
    // nothing in this class writes to it.
    if (!side_.emptyTotalControl.isEmpty()) {
        auto* empty = new QLineEdit(this);
        empty->setObjectName(side_.emptyTotalControl);
        empty->setReadOnly(true);
        addFilterControl(side_.emptyTotalLabel, empty);
    }
    if (auto* top = qobject_cast<QBoxLayout*>(layout())) {
        QWidget* navigator = frames::makeGridNavigator(this, u"DBNavigator1"_s, DBGrid1);
        const char* buttons[] = {"firstButton", "priorButton", "nextButton", "lastButton"};
        const QString hints[] = {u"第一条记录"_s, u"上一条记录"_s, u"下一条记录"_s, u"最后一条记录"_s};
        // Buttons and hints are paired by position, so the two arrays have to keep the same order
        // and length.
        for (int i = 0; i < 4; ++i)
            if (auto* b = navigator->findChild<QPushButton*>(QLatin1String(buttons[i]))) b->setToolTip(hints[i]);
        // Directly below the grid. Were the grid not in this layout, indexOf() would give -1 and
        // the navigator would land at position 0, the top.
        top->insertWidget(top->indexOf(DBGrid1) + 1, navigator);
    }
}

QLineEdit* FundsQueryForm::findEdit() const { return lineEdit(kFindEdit); }

QString FundsQueryForm::totalShown() const { return totalText(side_.totalControl); }

QString FundsQueryForm::listTotal() { return frames::printText(resultSum(side_.amountColumn).toDouble()); }

void FundsQueryForm::activation() {
    frames::ReportForm::activation();
    // Today's entries, as a search with no keyword lists them.
    opening_ = true;
    findBitBtnClick();
    opening_ = false;
}

// Returns the number of rows copied, or -1 when a database is missing or the journal cannot be
// read. The day range is applied in either case, the keyword only outside the opening. The values
// travel as bound parameters next to the clause, so clause and bound must be passed on together.
int FundsQueryForm::fill(const frames::QuerySelection& selection) {
    db::Database* journal = TgrobalsForm::vaxol();
    db::Database* result = TgrobalsForm::vaxolTemp();
    if (!journal || !result) return -1;
    frames::BoundClause where = filterClause(selection, u"date1"_s);
    if (!opening_) where.add(keywordClause());
    db::Selection entries;
    for (const frames::QueryColumn& c : side_.columns) entries.columns << c.field;
    entries.rest = u"from %1 where %2 order by rowid"_s.arg(side_.journal, where.clause);
    entries.bound = where.bound;
    const int copied = db::insertSelected(*result, side_.resultTable, entries.columns, *journal, entries);
    // Zero rows is a good result and does not lead to the fallback; a negative count does.
    return copied >= 0 ? copied : copyEach(*journal, *result, entries);
}

// Works in two passes: it first collects the row ids of the hits in list order, then copies them
// one at a time. Example: of five hits the third is refused; the operator is told once, the fourth
// and fifth are still copied, and 4 is returned.
int FundsQueryForm::copyEach(db::Database& journal, db::Database& result, const db::Selection& entries) {
    db::Query found(journal, u"select rowid "_s + entries.rest);
    for (const auto& [name, value] : entries.bound) found.bind(name, value);
    std::vector<qint64> rowids;
    bool read = found.exec();
    for (bool onRow = read && !found.eof(); onRow; onRow = found.next()) rowids.push_back(found.value(0).asInteger());
    // next() also ends the loop when reading breaks off, so failed() tells that from the real end.
    // A list cut short counts as unread, and nothing is copied from it.
    read = read && !found.failed();
    found.close();
    if (!read) {
        ui::Dialogs::current().inform(u"恢复原来数据库"_s);
        grobalsForm->error_db(side_.journal);
        return -1;
    }
    int copied = 0;
    for (const qint64 rowid : rowids) {
        // The row id replaces the whole search condition, so this selection binds its own id and
        // none of the search's values.
        const db::Selection one{entries.columns, u"from %1 where rowid=:id1"_s.arg(side_.journal), {{u"id1"_s, rowid}}};
        if (db::insertSelected(result, side_.resultTable, entries.columns, journal, one) >= 0) ++copied;
        else ui::Dialogs::current().inform(u"数据重复,恢复原来数据库"_s);
    }
    return copied;
}

void FundsQueryForm::filled(int copied) {
    // The opening shows no total for no entries; a search shows 0.
    if (opening_ && copied == 0) lineEdit(side_.totalControl)->clear();
}

FundsQuerySide Tzj2_in_cxForm::incomeQuery() {
    FundsQuerySide s;
    s.objectName = u"zj2_in_cxForm"_s;
    s.caption = u"其它收入情况查询"_s;
    s.journal = u"zj2_in_all"_s;
    // The income entry form edits a table of this name in the same temporary database, so its
    // columns have to suit both forms.
    s.resultTable = u"zj2_in"_s;
    s.amountColumn = u"in_money"_s;
    // fill() copies these columns by name and in this order, so each must exist in the journal and
    // in the result table.
    s.columns = {{u"date1"_s, u"日期"_s},       {u"brief"_s, u"摘要"_s},
                 {u"code1"_s, u"单号"_s},       {u"in_money"_s, u"收入"_s},
                 {u"department"_s, u"部门"_s}, {u"name1"_s, u"经手人"_s},
                 {u"remarks"_s, u"备注"_s}};
    s.totalControl = u"all_inEdit"_s;
    s.totalLabel = u"合计收入"_s;
    s.emptyTotalControl = u"all_outEdit"_s;
    s.emptyTotalLabel = u"合计支出"_s;
    s.keywordFields = {u"brief"_s, u"remarks"_s};
    s.keywordInEveryField = true;
    s.printName = u"zj2_in_cxprintForm"_s;
    s.printTitle = u"其他收入表"_s;
    s.amountTitle = u"收入金额"_s;
    s.totalCaption = u"收入合计："_s;
    return s;
}

Tzj2_in_cxForm::Tzj2_in_cxForm(QWidget* parent) : FundsQueryForm(incomeQuery(), parent) {}

FundsQuerySide Tzj2_out_cxForm::expenseQuery() {
    FundsQuerySide s;
    s.objectName = u"zj2_out_cxForm"_s;
    s.caption = u"其它支出情况查询"_s;
    s.journal = u"zj2_out_all"_s;
    s.resultTable = u"zj2_out"_s;
    s.amountColumn = u"out_money"_s;
    s.columns = {{u"date1"_s, u"日期"_s},       {u"brief"_s, u"摘要"_s},
                 {u"code1"_s, u"单号"_s},       {u"department"_s, u"部门"_s},
                 {u"out_money"_s, u"支出金额"_s}, {u"name1"_s, u"经手人"_s},
                 {u"remarks"_s, u"备注"_s}};
    s.totalControl = u"all_outEdit"_s;
    s.totalLabel = u"合计支出"_s;
    s.keywordFields = {u"code1"_s, u"brief"_s};
    s.keywordInEveryField = false;
    s.printName = u"zj2_out_cxprintForm"_s;
    s.printTitle = u"其它支出表"_s;
    s.amountTitle = u"支出金额"_s;
    s.totalCaption = u"支出合计："_s;
    return s;
}

Tzj2_out_cxForm::Tzj2_out_cxForm(QWidget* parent) : FundsQueryForm(expenseQuery(), parent) {}

// The remarks are listed on the screen but have no column here. The total is summed from the
// result table and not from the rows printed, and both come from the same search as long as no
// other has run between.
FundsListPrintout::FundsListPrintout(FundsQueryForm& form) {
    const FundsQuerySide& s = form.side();
    frames::PrintLayout layout;
    layout.caption = s.printTitle;
    layout.title = frames::printTitle(s.printTitle);
    layout.header = {{{u"打印日期："_s, os::Clock::today().toString(u"yyyy-MM-dd"_s)}}};
    layout.columns = {{u"日期"_s, u"date1"_s, 26},       {u"摘要"_s, u"brief"_s, 50},
                      {u"单号"_s, u"code1"_s, 32},       {u"部门"_s, u"department"_s, 28},
                      {s.amountTitle, s.amountColumn, 26, Qt::AlignRight}, {u"经手人"_s, u"name1"_s, 24}};
    // The sum as the list holds it, no currency sign.
    layout.totals = {{{s.totalCaption, form.listTotal() + u"元"_s}}};
    layout.signer = TgrobalsForm::get_print_label1();
    QStringList fields;
    // Collected before the layout is moved into makeList(), so that the fields read match the
    // columns printed.
    for (const frames::PrintColumn& c : layout.columns) fields << c.field;
    makeList(s.printName, s.resultTable, fields, std::move(layout));
}

void registerFundsQueryLaunchers() {
    launchers::registerFormClass<Tzj2_in_cxForm>(u"zj2_in_cx"_s);
    launchers::registerFormClass<Tzj2_out_cxForm>(u"zj2_out_cx"_s);
}
