/*
 * Finds stored settlements by day and filter, for payments and receipts alike, and prints the
 * resulting list. paymentQuery and receiptQuery each build a SettlementQuerySide, from which the
 * shared form sets up its boxes, grid and total. A search runs fill, which copies the matching
 * rows from the main database into the side's result table in the temporary one. The printout
 * reads that same table and takes the total from the form's box, so it needs a form that has
 * already been filled.
 */
#include "settlements/settlement_query.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "masters/suppliers.h"
#include "masters/customers.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Runs while the base class is being constructed, before side_ exists, so it may use only the side
// passed in. The summed amountColumn must be a field of the result table.
frames::ReportDescriptor reportOf(const SettlementQuerySide& side) {
    frames::ReportDescriptor report;
    report.query = side.query;
    // The computed sum of what was found, in its plain decimal form; never typed over.
    report.totals = {{SettlementQueryForm::kTotal, u"合计收款金额"_s, side.amountColumn}};
    return report;
}

// The cast holds because settlementQuery, the one place that sets this function as the print
// action, serves only the sides of SettlementQueryForm.
void printList(frames::DocumentQueryForm& form) {
    SettlementListPrintout list(static_cast<SettlementQueryForm&>(form));
    if (list.ok()) list.preview(&form);
}

// The settlement query's common values: no empty-result message, figures in their plain form.
frames::QueryDescriptor settlementQuery(const QString& objectName, const QString& caption, const DocumentKind& kind,
                                        const QString& resultTable, const frames::PartnerDescriptor& partner) {
    frames::QueryDescriptor q;
    q.objectName = objectName;
    q.caption = caption;
    // Only the address is kept, so the kind must outlive the descriptor; a temporary would leave
    // it dangling.
    q.kind = &kind;
    q.resultTable = resultTable;
    q.partner = partner;
    q.plainFigures = true;
    q.print = printList;
    return q;
}

}  // namespace

// The base is initialised before side_, so reportOf still reads an intact side; the move empties
// the parameter only afterwards. From there on the body has to use side_.
SettlementQueryForm::SettlementQueryForm(SettlementQuerySide side, QWidget* parent)
    : frames::ReportForm(reportOf(side), parent), side_(std::move(side)) {
    // Grid column i is taken to show query.columns[i], so both must keep the same order. For
    // receipts, "department" is the entry at index 7, and grid column 7 is hidden.
    for (qsizetype i = 0; i < qsizetype(side_.query.columns.size()); ++i)
        if (side_.hiddenColumns.contains(side_.query.columns[size_t(i)].field)) DBGrid1->setColumnHidden(int(i), true);
    for (const frames::QueryFilter& f : side_.query.filters) {
        if (f.control != frames::QueryFilter::Control::Person || side_.pickListsTyped) continue;
        // Still edit boxes, so that their text is what the program sets or the list gives; typing is shut.
        for (const QString& name : {f.departmentControl, f.controlName})
            if (QComboBox* box = comboBox(name)) box->lineEdit()->setReadOnly(true);
    }
    // Lets eventFilter see the partner box's keys before the box handles them.
    if (QLineEdit* partner = lineEdit(side_.query.partner->control)) partner->installEventFilter(this);
}

bool SettlementQueryForm::eventFilter(QObject* watched, QEvent* event) {
    // Without the look-up, Enter in the partner box only moves on.
    if (!side_.partnerEnterLookup && event->type() == QEvent::KeyPress &&
        watched == lineEdit(side_.query.partner->control)) {
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are
        // checked. Returning true ends the event here: neither the base filter nor the box gets
        // it.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return frames::ReportForm::eventFilter(watched, event);
}

// Returns the number of rows copied, 0 when nothing matches, or a negative value when a database
// is missing or the copy fails. Only the failed copy is reported to the user.
int SettlementQueryForm::fill(const frames::QuerySelection& selection) {
    db::Database* database = TgrobalsForm::vaxol();
    db::Database* result = TgrobalsForm::vaxolTemp();
    if (!database || !result) return -1;
    const frames::PartnerDescriptor& partner = *side_.query.partner;
    db::Selection rows;
    QStringList fields;
    // Target fields and select expressions are appended in the same pass, so the nth field
    // receives the nth expression. A new column needs no change here, only an entry in the side's
    // list.
    for (const frames::QueryColumn& c : side_.query.columns) {
        fields << c.field;
        // The settlement stores the partner's code, so the name is looked up for each row. The
        // subquery keeps one result row per settlement row: a code found twice in the master table
        // gives the name with the lowest rowid, and an unknown code gives null, where a join would
        // repeat or lose the row.
        rows.columns << (c.source == frames::QueryColumn::Source::PartnerName
                             ? u"(select p.%1 from %2 p where p.%3=h.%4 order by p.rowid limit 1)"_s.arg(
                                   partner.nameField, partner.masterTable, partner.codeField, partner.headerField)
                             : u"h."_s + c.headerField);
    }
    // The alias h must match the one in the from clause below. The clause holds placeholders for
    // the values in where.bound, so the two have to be passed on together.
    const frames::BoundClause where = filterClause(selection, u"h."_s + side_.dayColumn);
    rows.rest = u"from %1 h where %2 order by h.rowid"_s.arg(side_.query.headerTable(), where.clause);
    rows.bound = where.bound;
    const int copied = db::insertSelected(*result, side_.query.resultTable, fields, *database, rows);
    if (copied < 0) grobalsForm->error_db(side_.query.errorFile());
    return copied;
}

QString SettlementQueryForm::totalShown() const { return totalText(kTotal); }

// Acts on an exact 0 only; for any other count the box is left as it stands.
void SettlementQueryForm::filled(int copied) {
    // Nothing found sums to 0.
    if (copied == 0)
        if (QLineEdit* total = lineEdit(kTotal)) total->setText(u"0"_s);
}

SettlementQuerySide Tin_fk_cxForm::paymentQuery() {
    using C = frames::QueryColumn;
    using S = C::Source;
    frames::PartnerDescriptor supplier = supplierPartner();
    SettlementQuerySide s;
    s.query = settlementQuery(u"in_fk_cxForm"_s, u"进仓付款单据查询"_s, documentKind(DocumentKindId::InFk),
                              u"in_fk_cx"_s, supplier);
    s.dayColumn = u"fk_date"_s;
    // A typed supplier is taken as its full name, never looked up by code.
    s.partnerEnterLookup = false;
    s.query.filters = {frames::partnerFilter(supplier, u"供货单位"_s), frames::personFilter()};
    // Each entry gives the result field, its title, its source and the header column it is read
    // from. "gfmc" names no header column because fill builds it from the partner descriptor.
    s.query.columns = {
        {u"code"_s, u"付款单号"_s, S::Header, u"code"_s},
        {u"in_code"_s, u"进仓单号"_s, S::Header, u"in_code"_s},
        {u"in_date"_s, u"进货日期"_s, S::Header, u"in_date"_s},
        {u"all_money"_s, u"进货金额"_s, S::Header, u"all_money"_s},
        {u"fk_money"_s, u"本次付款金额"_s, S::Header, u"fk_money"_s},
        {u"fk_date"_s, u"付款日期"_s, S::Header, u"fk_date"_s},
        {u"gfmc"_s, u"付款单位"_s, S::PartnerName},
        {u"department"_s, u"付款部门"_s, S::Header, u"department"_s},
        {u"name1"_s, u"付款人"_s, S::Header, u"name1"_s},
    };
    s.amountColumn = u"fk_money"_s;
    s.printName = u"in_fk_cxprintForm"_s;
    s.printTitle = u"进货付款单据列表"_s;
    // Each field named here must also be among query.columns, since the printout reads the result
    // table and not the settlement table.
    s.printColumns = {
        {u"付款单号"_s, u"code"_s, 28},
        {u"供应商            户"_s, u"gfmc"_s, 70},
        {u"进货单号"_s, u"in_code"_s, 30},
        {u"总金额"_s, u"all_money"_s, 28, Qt::AlignRight},
        {u"本次付款"_s, u"fk_money"_s, 28, Qt::AlignRight},
        {u"付款日期"_s, u"fk_date"_s, 26},
        {u"付款人"_s, u"name1"_s, 24},
    };
    return s;
}

// paymentQuery is static because it has to run before any part of the form exists.
Tin_fk_cxForm::Tin_fk_cxForm(QWidget* parent) : SettlementQueryForm(paymentQuery(), parent) {}

SettlementQuerySide Tshow_sk_cxForm::receiptQuery() {
    using C = frames::QueryColumn;
    using S = C::Source;
    using F = frames::QueryFilter;
    frames::PartnerDescriptor customer = customerPartner();
    SettlementQuerySide s;
    s.query = settlementQuery(u"show_sk_cxForm"_s, u"销售收款单据查询"_s, documentKind(DocumentKindId::ShowSk),
                              u"show_sk_cx"_s, customer);
    s.dayColumn = u"sk_date"_s;
    s.query.captionSuffix = false;
    s.query.showsToday = true;
    // Makes the constructor shut typing in the boxes of both person filters below, the receiver's
    // and the salesperson's.
    s.pickListsTyped = false;
    // Starts from the common person filter and changes only its texts, so its control names and
    // column stay those of the payment query.
    frames::QueryFilter receiver = frames::personFilter();
    receiver.caption = u"收款部门"_s;
    receiver.personLabel = u"收款人"_s;
    const F salesperson{F::Control::Person, u"show_departmentCheckBox"_s, u"销售部门"_s, u"show_nameBox"_s,
                        u"show_name"_s, F::Binding::Equals, u"业务员"_s, u"show_departmentBox"_s};
    // The receiver must stay ahead of the salesperson: the printed heading takes its department
    // from the first person filter.
    s.query.filters = {frames::partnerFilter(customer, u"销售单位"_s), receiver, salesperson};
    s.query.columns = {
        {u"code"_s, u"收款单号"_s, S::Header, u"code"_s},
        {u"show_code"_s, u"销售单号"_s, S::Header, u"show_code"_s},
        {u"show_date"_s, u"销售日期"_s, S::Header, u"show_date"_s},
        {u"all_money"_s, u"销售金额"_s, S::Header, u"all_money"_s},
        {u"sk_money"_s, u"收款金额"_s, S::Header, u"sk_money"_s},
        {u"sk_date"_s, u"收款日期"_s, S::Header, u"sk_date"_s},
        {u"xfmc"_s, u"客户名称"_s, S::PartnerName},
        {u"department"_s, u"收款部门"_s, S::Header, u"department"_s},
        {u"name1"_s, u"收款人"_s, S::Header, u"name1"_s},
        {u"show_name"_s, u"业务员"_s, S::Header, u"show_name"_s},
    };
    // The department is still copied into the result table; only its grid column is hidden, and
    // printColumns leaves it out as well.
    s.hiddenColumns = {u"department"_s};
    s.amountColumn = u"sk_money"_s;
    s.printName = u"show_sk_cxprintForm"_s;
    s.printTitle = u"销售收款单据表"_s;
    s.printColumns = {
        {u"收款单号"_s, u"code"_s, 28},
        {u"客            户"_s, u"xfmc"_s, 60},
        {u"销售单号"_s, u"show_code"_s, 30},
        {u"总金额"_s, u"all_money"_s, 26, Qt::AlignRight},
        {u"本次收款"_s, u"sk_money"_s, 26, Qt::AlignRight},
        {u"收款日期"_s, u"sk_date"_s, 26},
        {u"收款人"_s, u"name1"_s, 22},
        {u"业务员"_s, u"show_name"_s, 22},
    };
    return s;
}

Tshow_sk_cxForm::Tshow_sk_cxForm(QWidget* parent) : SettlementQueryForm(receiptQuery(), parent) {}

frames::PrintLayout SettlementListPrintout::layout(SettlementQueryForm& form) {
    // The department stays empty in the heading when no person filter or no such box exists.
    const frames::QueryListValues labels = frames::queryListValues(form, QString());
    // The heading names the first department and person boxes: the handler's, or the receiver's.
    QString department;
    for (const frames::QueryFilter& f : form.descriptor().filters)
        if (f.control == frames::QueryFilter::Control::Person) {
            if (const QComboBox* box = form.comboBox(f.departmentControl)) department = box->currentText();
            break;
        }
    const QString today = labels.printDate.toString(u"yyyy-MM-dd"_s);
    frames::PrintLayout layout = frames::queryListLayout(
        form.side().printTitle, form.side().printTitle, labels,
        {{u"客户："_s, labels.partner, 90}, {u"部门："_s, department, 60}, {u"经手人："_s, labels.person, 50}, {{}, today}});
    layout.paper = report::Paper::a4Landscape();
    layout.columns = form.side().printColumns;
    // The total as the form computed and shows it.
    layout.totals = {{{u"合计收款金额："_s, form.totalShown() + u"元"_s}}, frames::printDateLine(labels)};
    layout.pageNumberPrefix = u"页码："_s;
    return layout;
}

// Field names come from the same printColumns that layout uses, in the same order, so each printed
// column gets its own data.
SettlementListPrintout::SettlementListPrintout(SettlementQueryForm& form) {
    QStringList fields;
    for (const frames::PrintColumn& c : form.side().printColumns) fields << c.field;
    makeList(form.side().printName, form.descriptor().resultTable, fields, layout(form));
}

// The first key must equal the payment side's queryFormKey, "in_fk_cx", or the payment form could
// not open its query by that key.
void registerSettlementQueryLaunchers() {
    launchers::registerFormClass<Tin_fk_cxForm>(u"in_fk_cx"_s);
    launchers::registerFormClass<Tshow_sk_cxForm>(u"show_sk_cx"_s);
}
