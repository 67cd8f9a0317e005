/*
 * Drives the entry of a settlement, a receipt or payment that is spread over a partner's open
 * documents. A SettlementSide is turned into the entry descriptor for the base class, which calls
 * back into this form when the partner, the document or the state changes. Choosing a partner
 * rebuilds the working table with that partner's open documents; the user types only the amount
 * paid per row, and the checks and the saving read those rows. A second grid can take the place of
 * the working one to show the goods lines of a single document.
 */
#include "settlements/settlement_form.h"

#include "core/grobals/tgrobals.h"
#include "kinds/document_total.h"
#include "platform/db/query.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;
using frames::HeaderField;
using kinds::LineValues;
using frames::SavedLineColumn;

namespace {

// The first four name header controls and are used to look up fields; kPaid is different, a column
// of the working table that holds the amount typed in this settlement.
const QString kMethodBox = u"sfk_typeBox"_s;
const QString kSourceBox = u"sfk_sourceBox"_s;
const QString kTypeBox = u"sfk_lxBox"_s;
const QString kCheckEdit = u"checkEdit"_s;
const QString kPaid = u"sfk_money"_s;

// An unchecked cast, valid because the descriptor holding these callbacks is handed to the base
// class only by SettlementForm's own constructor.
SettlementForm& settlement(frames::DocumentEntryForm& form) { return static_cast<SettlementForm&>(form); }

}  // namespace

// Runs while the base class is still being constructed, so it may use the side but no member of
// the form. Everything that needs the form is stored as a callback that receives it later.
EntryDescriptor SettlementForm::entryDescriptor(const SettlementSide& side) {
    EntryDescriptor s;
    s.instanceName = side.instanceName;
    s.caption = side.caption;
    s.kind = side.kind;
    s.headerOnEveryLine = true;
    s.scratchTable = side.workTable;
    s.dateColumn = side.dateColumn;
    s.numbering.next = [](frames::DocumentEntryForm& form) { return settlement(form).nextNumber(); };
    s.partner = side.partner;
    s.partner.label = side.partnerLabel;
    s.barcodeEntry = false;
    s.blankLineWhenEmpty = false;
    s.goodsPick = false;
    s.numberField.clear();  // the working table's code is the paid document's number

    using R = HeaderField::Role;
    // Prefixes the labels and messages, so one layout serves both directions: a word of "收款" would
    // give "收款部门" and "收款单号".
    const QString& w = side.word;
    s.headerFields = {
        {side.partner.headerField, side.partner.control, side.partnerLabel, R::Partner},
        {side.dateColumn, u"DateTimePicker1"_s, u"日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"department"_s, u"departmentBox"_s, w + u"部门"_s, R::Department},
        {u"name1"_s, u"name1Box"_s, u"经手人"_s, R::Person},
        {u"code"_s, u"CodeEdit"_s, w + u"单号"_s, R::Number},
        {side.checkColumn, kCheckEdit, u"支票号"_s, R::Text},
        {side.methodColumn, kMethodBox, w + u"方式"_s, R::ListPick, {}, 0, {u"sfk"_s, u"sfk_name"_s}},
        {side.sourceColumn, kSourceBox, w + u"来源"_s, R::ListPick, {}, 0, {u"sfk"_s, u"bank_name"_s}},
        {side.typeColumn, kTypeBox, w + u"类型"_s, R::ListPick, {}, 0, {u"base"_s, side.typeList}},
        {u"remark"_s, side.remarkControl, side.remarkLabel, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
    };

    const QStringList fields{u"code"_s, u"date1"_s, u"all_money"_s, u"moneyed"_s, u"unmoney"_s, kPaid,
                             side.documentPersonColumn};
    // Without personShown the seventh column is only left out of the grid; the person is still
    // listed in the working table and saved with the line.
    const int shown = side.personShown ? 7 : 6;
    // A number column wide enough for a return's or a till slip's number.
    for (int i = 0; i < shown; ++i) s.columns.push_back({fields[i], side.workTitles.value(i), i == 0 ? 18 : 11});

    using L = SavedLineColumn::Source;
    // The name code changes its meaning here: in the saved line it is the settlement's own number,
    // while the working table's code, the number of the paid document, goes to documentColumn. The
    // moneyed and unmoney columns are not saved, as they are computed anew for each listing.
    s.savedLineColumns = {
        {u"code"_s, L::Number},
        {side.documentColumn, L::Scratch, u"code"_s},
        {side.documentDateColumn, L::Scratch, u"date1"_s},
        {u"all_money"_s, L::Scratch, u"all_money"_s},
        {side.moneyColumn, L::Scratch, kPaid},
        {side.documentPersonColumn, L::Scratch, side.documentPersonColumn},
    };
    // Typed and saved are two different tests. A row with "0" counts as typed but is not stored; a
    // row left blank is neither.
    s.lineSaved = [](const LineValues& line) { return line.number(kPaid).value_or(0.0) > 0; };
    // The listed documents are the partner's; only an amount of this settlement is typed.
    s.lineTyped = [](const LineValues& line) { return !line.text(kPaid).trimmed().isEmpty(); };

    namespace checks = kinds::checks;
    // The last entry ties two fields together: a cheque number is demanded only when the method is
    // exactly "支票", so other methods may leave it blank.
    s.headerChecks = {
        checks::departmentEmpty(w + u"部门空，不能存盘"_s),
        checks::personEmpty(u"经手人空，不能存盘"_s),
        checks::numberEmpty(w + u"单号空，不能存盘"_s),
        checks::partnerEmpty(u"客户名称空，不能存盘"_s),
        checks::notEmpty(kTypeBox, w + u"类型空，不能存盘"_s),
        checks::notEmpty(kMethodBox, w + u"方式空，不能存盘"_s),
        checks::notEmpty(kSourceBox, w + u"来源空，不能存盘"_s),
        checks::numberSaved(checks::NumberMatch::ContainsIgnoringCase, u"此"_s + w + u"单号已经存在，不能存盘"_s),
        {.message = u"支票号空，不能存盘"_s,
         .fails = [](const kinds::Draft& d) { return d.field(kMethodBox) == u"支票"_s && d.field(kCheckEdit).isEmpty(); },
         .control = kCheckEdit},
    };
    // The checks marked readsLines look at the rows of the draft, the others only at its header.
    // Together the last two let a settlement through only if no row is overpaid and at least one
    // row is paid.
    s.furtherChecks = {
        checks::numberLength(5, 0, w + u"单号长度必须大于4位"_s),
        checks::numberLastFourDigits(w + u"单号最后4位必须为数字"_s),
        checks::numberSaved(checks::NumberMatch::ContainsIgnoringCase, u"此单号已经存在，不能存盘"_s),
        {.message = side.overpaid, .fails = SettlementForm::anyRowOverpaid, .readsLines = true},
        // A settlement that pays nothing stores nothing: refused, so its number is not passed over.
        {.message = side.nothingPaid,
         .fails = [](const kinds::Draft& d) { return !SettlementForm::anyRowPaid(d); },
         .readsLines = true},
    };
    s.texts.saveQuestion = u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s;
    s.texts.noDocuments = side.noDocuments;
    s.texts.noDocumentsLast = side.noDocumentsLast;
    s.texts.notFound.clear();
    s.blankHeaderAfterSave = true;
    s.emptiedOnClose = {side.workTable, side.viewTable};
    s.queryFormKey = side.queryFormKey;
    // The position in this list is the index given to printButtonClick() by the buttons below, 0
    // for the plain form and 1 for the 22X14 one. Reordering one without the other would print the
    // wrong form.
    s.printButtons = {
        {u"printBitBtn"_s, u"打印"_s, side.printForm, 0},
        // Laid out for a 22 x 14 sheet, printed on the printer's paper as it is set.
        {u"print1BitBtn"_s, u"打印(22X14)"_s, side.print22x14Form, 0},
    };

    using F = frames::DocumentEntryForm;
    using B = frames::EntryButton::Row;
    // Wraps a handler of the base class as a button callback. The inner lambda copies the member
    // pointer, because it outlives this call and a reference to the parameter would dangle.
    auto call = [](void (F::*handler)()) { return [handler](F& form) { (form.*handler)(); }; };
    s.buttons = {
        {u"firstBitBtn"_s, u"第一张单"_s, call(&F::firstBitBtnClick), B::Documents},
        {u"priorSpeedButton"_s, u"上一张单"_s, call(&F::priorSpeedButtonClick), B::Documents},
        {u"nextBitBtn"_s, u"下一张单"_s, call(&F::nextBitBtnClick), B::Documents},
        {u"lastBitBtn"_s, u"最后一张单"_s, call(&F::lastBitBtnClick), B::Documents},
        {u"appendBitBtn"_s, u"增加一张单"_s, call(&F::appendBitBtnClick), B::Documents},
        {side.viewButton, side.viewCaption, [](F& form) { settlement(form).viewDocumentClick(); }, B::Documents},
        {u"findBitBtn"_s, u"查找单号"_s, call(&F::findBitBtnClick), B::Documents},
        {u"seek_cxBitBtn"_s, u"查找单据"_s, call(&F::seek_cxBitBtnClick), B::Documents},
        {u"okBitBtn"_s, u"存盘"_s, call(&F::okBitBtnClick), B::Actions},
        {u"printBitBtn"_s, u"打印"_s, [](F& form) { form.printButtonClick(0); }, B::Actions},
        {u"print1BitBtn"_s, u"打印(22X14)"_s, [](F& form) { form.printButtonClick(1); }, B::Actions},
        {u"quitBitBtn"_s, u"退出"_s, call(&F::quitBitBtnClick), B::Actions},
    };
    return s;
}

// entryDescriptor(side) is evaluated for the base class before side is moved into side_, so the
// order is sound; the body has to use side_.
SettlementForm::SettlementForm(SettlementSide side, QWidget* parent)
    : frames::DocumentEntryForm(entryDescriptor(side), parent), side_(std::move(side)) {
    // Only this settlement's amount is typed; the rest of a row is computed.
    for (const frames::LineColumn& c : descriptor().columns)
        if (c.field != kPaid) setColumnEditable(c.field, false);

    // The goods lines of one document, shown in place of the working table.
    view_.setDatabase(TgrobalsForm::vaxolTemp());
    // Three objects share the view table: viewLines_ writes the rows, view_ reads them and
    // viewModel_ presents view_ to the grid. After each write view_ must be opened again and the
    // model reloaded, as viewDocumentClick() does.
    view_.setTableName(side_.viewTable);
    kinds::DraftKind viewKind;
    viewKind.scratchTable = side_.viewTable;
    viewLines_ = std::make_unique<kinds::DraftLines>(std::move(viewKind), TgrobalsForm::vaxolTemp());
    viewGrid_ = new QTableView(this);
    viewGrid_->setObjectName(u"viewGrid"_s);
    viewModel_ = std::make_unique<ui::TableModel>(view_);
    viewModel_->setColumns(side_.viewColumns);
    viewModel_->setReadOnly(true);
    // A Qt view does not take ownership of its model, so viewModel_ keeps it alive, while the grid
    // itself belongs to the form as its parent.
    viewGrid_->setModel(viewModel_.get());
    viewGrid_->horizontalHeader()->setStretchLastSection(true);
    viewGrid_->hide();
    if (auto* outer = qobject_cast<QBoxLayout*>(layout())) {
        // The view grid goes right below the working grid and the note below both, so the note
        // stays in place whichever grid is shown.
        const int at = outer->indexOf(gridView());
        outer->insertWidget(at + 1, viewGrid_, 1);
        if (!side_.gridNote.isEmpty()) outer->insertWidget(at + 2, new QLabel(side_.gridNote, this));
    }

    // A partner chosen through "选择" stays for as long as the form is open.
    if (QPushButton* select = button(side_.partner.selectButton))
        connect(select, &QPushButton::clicked, this, [this] {
            // The box is locked only when a name is there; after a choice that left it empty the
            // partner can still be entered.
            if (!partnerName().isEmpty()) lineEdit(side_.partner.control)->setReadOnly(true);
        });
}

SettlementForm::~SettlementForm() = default;

void SettlementForm::activation() {
    // The base goes first, because the hand-off may begin a new document and then overwrites
    // header fields.
    frames::DocumentEntryForm::activation();
    readHandOff();
}

// Translates the partner name in the header into its code. Without a database or a name, after a
// failed query or for an unknown name the result is empty, which rebuild() takes as no partner. Of
// several partners with the same name the one stored first, by rowid, is used.
QString SettlementForm::partnerCodeShown() {
    db::Database* database = TgrobalsForm::vaxol();
    const QString name = partnerName();
    if (!database || name.isEmpty()) return {};
    db::Query q(*database, u"select %1 from %2 where %3=:id1 order by rowid limit 1"_s.arg(
                               side_.partner.codeField, side_.partner.masterTable, side_.partner.nameField));
    q.bind(u"id1"_s, name);
    if (!q.exec()) {
        grobalsForm->error_db(side_.partner.masterTable);
        return {};
    }
    return q.eof() ? QString() : q.value(0).asString();
}

// Fills the working table with the partner's open documents in one query: signed amounts of
// documents and returns are grouped by kind and code, the payments so far are subtracted, and rows
// with a difference are kept. Amounts typed before are lost, since the rows are replaced. Returns
// false without a database, otherwise what tell() makes of the outcome.
bool SettlementForm::rebuild() {
    db::Database* database = TgrobalsForm::vaxol();
    db::Database* temp = TgrobalsForm::vaxolTemp();
    if (!database || !temp) return false;
    // Keeps partnerChanged() from starting a second rebuild while this one is running. Nothing
    // returns between here and the reset below; an added early return would have to clear the
    // flag, or later partner changes would be ignored.
    rebuilding_ = true;
    const QString code = partnerCodeShown();
    kinds::DraftOutcome listed;
    if (code.isEmpty()) {
        listed = draftLines().clear();
    } else {
        // Each document and each return counts at its total over its lines, as the open balances count it;
        // amounts are summed as whole ten-thousandths, so that "open" and "settled" are exact.
        const QString cents = u"cast(round(coalesce(%1,0)*10000) as integer)"_s;
        const QString& partner = side_.partner.headerField;
        auto totals = [&](const DocumentKind& kind, const QStringList& columns) {
            // Restricts the totals to this partner's headers inside the subquery, through the same
            // :id1 that the outer conditions use.
            return kinds::documentTotalsSql(
                kind, columns, u"select h.code from %1 h where h.%2=:id1"_s.arg(kind.headerTable, partner));
        };
        // A return linked to a document takes on that document's kind and code and so lowers its
        // amount in the grouping; one without a link becomes a row of its own with a negative
        // amount. For a document of 100 with a linked return of 20 the group holds 1000000 -
        // 200000 = 800000. With 30 already paid the row shows 80, 30 and 50.
        const QString union_ =
            u"select :dk as kind, d.code as code, %1 as amount from (%2) d where d.%3=:id1 "
            u"union all select case when coalesce(r.%4,'')='' then :rk else :dk end, "
            u"case when coalesce(r.%4,'')='' then r.code else r.%4 end, -%5 from (%6) r where r.%3=:id1"_s.arg(
                cents.arg(u"d.amount"_s), totals(*side_.document, {partner}), partner, side_.returnLink,
                cents.arg(u"r.amount"_s), totals(*side_.returns, {partner, side_.returnLink}));
        // Only documents collect payments by their code. A return's own row has 0 paid, so a
        // return that happens to share a number with a document does not pick up its payments.
        const QString paid = u"case when g.kind=:dk then coalesce((select sum(%1) from %2 f where f.%3=g.code),0) "
                             u"else 0 end"_s.arg(cents.arg(u"f."_s + side_.moneyColumn), side_.table(), side_.documentColumn);
        // Date and person come from the document's header; for a return's own row the case has no
        // else branch and gives null.
        const QString ofDocument = u"case when t.kind=:dk then (select d.%1 from %2 d where d.code=t.code "
                                   u"order by d.rowid limit 1) end"_s;
        db::Selection open;
        // Divided by 10000.0 and not 10000, as integer division would cut the decimals: 12345 has
        // to become 1.2345, not 1. The order of the columns must match the list in into.
        open.columns = {u"t.code"_s, ofDocument.arg(u"date1"_s, side_.documentTable()), u"t.amount/10000.0"_s,
                        u"t.paid/10000.0"_s, u"(t.amount-t.paid)/10000.0"_s,
                        ofDocument.arg(u"name1"_s, side_.documentTable()), u"t.kind"_s};
        // The test is "<>" and not ">", so rows with a negative open amount, such as unlinked
        // returns, are listed too.
        open.rest = u"from (select g.kind, g.code, g.amount, %1 as paid from (select s.kind, s.code, sum(s.amount) "
                    u"as amount from (%2) s group by s.kind, s.code) g) t where t.amount<>t.paid "
                    u"order by t.code, t.kind"_s.arg(paid, union_);
        open.bound = {{u"id1"_s, code}, {u"dk"_s, side_.documentKind}, {u"rk"_s, side_.returnKind}};
        const QStringList into{u"code"_s, u"date1"_s, u"all_money"_s, u"moneyed"_s, u"unmoney"_s,
                               side_.documentPersonColumn, u"kind"_s};
        // A list that could not be made is left empty: never part of it, nor the partner's shown before.
        listed = draftLines().listRows(*database, into, open);
        // Shown only if the failure has changed the rows on screen; what else there is to say
        // about the outcome is left to tell().
        if (listed.result == kinds::DraftOutcome::Result::Failed && listed.linesChanged)
            ui::Dialogs::current().inform(u"恢复原来数据库"_s);
    }
    showWorkTable();
    const bool ok = tell(listed);
    rebuilding_ = false;
    return ok;
}

// Changes that arrive during a rebuild are dropped, since the list is already being made for the
// partner shown.
void SettlementForm::partnerChanged() {
    if (!rebuilding_) rebuild();
}

void SettlementForm::newDocumentBegun() {
    // A new settlement lists the open documents of the partner still shown.
    if (!partnerName().isEmpty()) rebuild();
    // Needed for the case without a partner, where rebuild() has not run and the goods view could
    // still be in front.
    showWorkTable();
}

// Each change of state brings the working grid back, so goods lines opened earlier do not stay in
// front of it.
void SettlementForm::stateChanged() { showWorkTable(); }

void SettlementForm::headerLoaded(db::Table& header) {
    Q_UNUSED(header);
    // A stored settlement shows what it paid as paid so far. Part of the showing: when it fails (told), the
    // form shows again what it showed before.
    kinds::DraftLines::PaidColumns columns;
    // Only the name of the paid column is set here; the other members keep their defaults.
    columns.paid = kPaid;
    tell(draftLines().showPaidAsSettled(columns, side_.documentKind));
}

bool SettlementForm::anyRowOverpaid(const kinds::Draft& draft) {
    // Compared to the ten-thousandth, as a money column keeps them. A row paid nothing is never over-paid,
    // even when its open amount is below zero (a return).
    for (const LineValues& line : draft.lines) {
        const qint64 paid = qRound64(line.number(kPaid).value_or(0) * 10000);
        if (paid != 0 && paid > qRound64(line.number(u"unmoney"_s).value_or(0) * 10000)) return true;
    }
    return false;
}

// Uses the same condition as lineSaved, so a draft that passes has at least one line that will be
// stored.
bool SettlementForm::anyRowPaid(const kinds::Draft& draft) {
    for (const LineValues& line : draft.lines)
        if (line.number(kPaid).value_or(0) > 0) return true;
    return false;
}

// Adds up in the currency type rather than in doubles, so the sum gathers no binary rounding
// error.
db::Currency SettlementForm::paidTotal() {
    db::Currency total;
    // Lines that cannot be read are told by lines() and add nothing.
    for (const LineValues& line : lines().value_or(std::vector<LineValues>{}))
        total = total + line.value(kPaid).asCurrency();
    return total;
}

// Tries three sources in turn: the highest number stored for the document date, then the number
// shown, then the first number of that date. A query that fails is reported and does not end the
// search; likewise a number that codenext() cannot continue falls through to the next source.
QString SettlementForm::nextNumber() {
    // After the day's last stored number, so that a new settlement never proposes a stored one; on a day
    // without settlements, after the number shown.
    QString next;
    if (db::Database* database = TgrobalsForm::vaxol()) {
        db::Query q(*database, u"select code from %1 where %2=:id1 order by code desc limit 1"_s.arg(side_.table(), side_.dateColumn));
        q.bind(u"id1"_s, documentDate());
        if (!q.exec()) grobalsForm->error_db(side_.table());
        else if (!q.eof() && grobalsForm->codenext(q.value(0).asString(), next)) return next;
    }
    if (grobalsForm->codenext(number(), next)) return next;
    return cac_codefirst(documentDate());
}

// Takes over header data left in a side file by another part of the program. True means the fields
// were filled; a file that is missing, unreadable, empty or headed by a different title gives
// false and leaves the form as it was.
bool SettlementForm::readHandOff() {
    const QString file = QLatin1String(os::kCodeFile);
    const os::SideFileLines read = os::readSideFileLines(file);
    if (read.status == os::SideFileStatus::Missing) {
        // The empty file made here spares later activations this branch; it has no lines, so they
        // stop at the next test.
        const os::Status made = os::createEmptySideFile(file);
        if (!made) ui::Dialogs::current().inform(made.error);
        return false;
    }
    if (!read.ok() || read.lines.isEmpty() || !read.lines.first().contains(side_.handOffTitle)) return false;
    // A hand-off begins a settlement of its own, never one already stored.
    if (state() != State::Entry) appendBitBtnClick();
    // The number is read before editfirst() and set again after it, so the settlement keeps the
    // number it was given whatever that call does to the header.
    const QString shown = number();
    editfirst();
    setNumber(shown);
    const QStringList& lines = read.lines;
    for (qsizetype at = 1; at < lines.size(); at += 5) {
        // The partner is set first, so the list is made before the remaining header fields are
        // filled.
        lineEdit(side_.partner.control)->setText(lines.value(at));  // rebuilds
        setFieldText(u"departmentBox"_s, lines.value(at + 1));
        setFieldText(u"name1Box"_s, lines.value(at + 2));
        setFieldText(kMethodBox, lines.value(at + 3));
        setFieldText(kCheckEdit, lines.value(at + 4));
    }
    return true;
}

void SettlementForm::showWorkTable() {
    viewGrid_->hide();
    gridView()->show();
}

// isVisible() is false for every child while the form itself is not on screen. The second test
// asks instead whether the working grid was hidden within the form, which also answers correctly
// then.
bool SettlementForm::viewShown() const { return viewGrid_->isVisible() || !gridView()->isVisibleTo(this); }

// Copies the goods lines of the document in the current row into the view table and swaps the
// grids. The row index of the grid is used directly on lines(), so both have to be in the same
// order.
void SettlementForm::viewDocumentClick() {
    db::Database* database = TgrobalsForm::vaxol();
    db::Database* temp = TgrobalsForm::vaxolTemp();
    const int row = currentLine();
    if (!database || !temp || row < 0) return;
    const std::vector<LineValues> all = lines().value_or(std::vector<LineValues>{});  // unread: told
    // Also covers lines that could not be read: the list is then empty and no row lies within it.
    if (size_t(row) >= all.size()) return;
    const LineValues& line = all[size_t(row)];
    // A return's own row has no goods lines of a document.
    kinds::DraftOutcome shown;
    if (line.text(u"kind"_s) == side_.documentKind) {
        QStringList into;
        db::Selection selection;
        // The into and columns lists grow in step, one entry each per field, because values are
        // assigned by position.
        for (const auto& [field, expression] : side_.viewFields) {
            into << field;
            selection.columns << expression;
        }
        // The goods data are fetched by subqueries and not by a join, so a line whose goods code
        // is unknown is still shown, with these fields empty.
        for (const TgrobalsForm::ShownGoodsField& f : TgrobalsForm::shownGoodsFields()) {
            into << f.lineField;
            selection.columns << u"(select w.%1 from wzdm w where w.code=l.wz_code order by w.rowid limit 1)"_s.arg(f.goodsField);
        }
        selection.rest = u"from %1 l where l.code=:id1 order by l.rowid"_s.arg(side_.linesTable());
        selection.bound = {{u"id1"_s, line.text(u"code"_s)}};
        // Lines that could not all be read are shown as none, never as part of the document's.
        shown = viewLines_->listRows(*database, into, selection, side_.linesTable());
    } else {
        // Emptying the table keeps the lines of a document viewed earlier from appearing under the
        // return.
        shown = viewLines_->clear();
    }
    if (!shown.done() && !shown.failedTable.isEmpty()) grobalsForm->error_db(shown.failedTable);
    // If the old rows could not be removed they belong to another document, so the grids are not
    // swapped.
    if (shown.result == kinds::DraftOutcome::Result::Failed && !shown.linesChanged) return;  // not emptied
    // Closed and opened again so that view_ reads the new rows, and the model is reloaded before
    // the grid is shown, so the previous contents do not appear.
    view_.close();
    if (!view_.open()) grobalsForm->error_db(side_.viewTable);
    viewModel_->reload();
    gridView()->hide();
    viewGrid_->show();
}
