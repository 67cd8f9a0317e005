#include "frames/document_entry.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry_grid.h"
#include "frames/document_entry_shared.h"
#include "kinds/stock_posting.h"
#include "platform/db/currency.h"
#include "platform/ui/dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames {

using namespace entry_shared;

// ---------------------------------------------------------------------------------------------------------
// Print routines

namespace {
QHash<QString, PrintRoutine>& printRoutines() {
    static QHash<QString, PrintRoutine> routines;
    return routines;
}
}  // namespace

void registerPrintRoutine(const QString& printForm, PrintRoutine routine) {
    printRoutines().insert(printForm, std::move(routine));
}
void unregisterPrintRoutine(const QString& printForm) { printRoutines().remove(printForm); }
bool hasPrintRoutine(const QString& printForm) {
    const auto it = printRoutines().constFind(printForm);
    return it != printRoutines().constEnd() && *it;
}

// ---------------------------------------------------------------------------------------------------------
// Deleting

void DocumentEntryForm::deleteBitBtn1Click() {
    auto report = reportAction(ActionOutcome::Action::Delete);
    if (!numberDeletable()) {
        report.set(ActionOutcome::Result::Refused);  // told, before the question; the form as it was
        return;
    }
    if (!ui::Dialogs::current().confirm(desc_.texts.deleteQuestion)) {
        report.set(ActionOutcome::Result::Cancelled);
        return;
    }
    const Shown before = shown();
    kinds::OneAction action(scratch_.database());
    const ActionOutcome::Result result = deleteOrDiscard();
    report.set(result);
    if (result != ActionOutcome::Result::Done) {
        // Refused and told: nothing of it stays.
        action.rollback();
        showAgain(before);
        return;
    }
    if (action.commit()) return;
    report.set(ActionOutcome::Result::Refused);
    // Nothing of it stays, on the scratch lines' connection: told, and the document shown as it was, so that
    // a second press deletes it.
    reportSaveFailure({kinds::SaveStatus::Step::Commit, desc_.headerTable()});
    if (scratch_.database() == TgrobalsForm::vaxol()) showAgain(before);
}

DocumentEntryForm::Shown DocumentEntryForm::shown() const {
    Shown s{{}, shownSaved_, state_, dayList_, dayPosition_, currentLine()};
    s.fields.reserve(fields_.size());
    for (const FieldControl& f : fields_)
        s.fields.push_back({f.widget, f.kind == FieldControl::Kind::Day ? QString() : f.text(), f.day()});
    return s;
}

void DocumentEntryForm::Shown::setDay(QWidget* control, const QDate& day) {
    for (ShownField& f : fields)
        if (f.control == control) f.day = day;
}

void DocumentEntryForm::showAgain(const Shown& shown) {
    for (const ShownField& f : shown.fields) {
        // Put back, not typed: the controls' own handlers stay quiet.
        const QSignalBlocker quiet(f.control);
        if (const std::optional<FieldControl> field = FieldControl::of(f.control))
            field->kind == FieldControl::Kind::Day ? field->showDay(f.day) : field->show(f.text);
    }
    shownSaved_ = shown.saved;
    dayList_ = shown.days;
    dayPosition_ = shown.position;
    reopenShared(linesObject_);
    reopenShared(header_);
    setState(shown.state);
    refreshLinesAndTotals();  // the lines are back with the rollback
    setCurrentLine(shown.line);
}

bool DocumentEntryForm::deletionReaches(const QString& number) const {
    switch (desc_.deleteMode) {
    case EntryDescriptor::DeleteMode::DiscardOnly: return false;
    case EntryDescriptor::DeleteMode::DeleteSaved: return true;
    // A number typed over a new document is left alone.
    case EntryDescriptor::DeleteMode::DeleteShownSaved: return !shownSaved_.isEmpty() && shownSaved_ == number;
    }
    return false;
}

bool DocumentEntryForm::numberDeletable() {
    const QString word = typeWord();
    const QString n = number();
    if (word.isEmpty() || n.isEmpty() || !deletionReaches(n)) return true;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return true;  // the deletion tells
    const QString table = desc_.headerTable();
    db::Query q(*database, u"select count(*), count(case when type1=:id2 then 1 end) from %1 where code=:id1"_s.arg(
                               db::quotedName(table)));
    q.bind(u"id1"_s, asStored(table, u"code"_s, n)).bind(u"id2"_s, word);
    if (!q.exec() || q.eof()) {
        grobalsForm->error_db(tableFile(table));
        return false;
    }
    // Stored, but only by another kind sharing the tables: its rows and posting are not this form's, even
    // where a number is deleted whatever the type words of its rows.
    if (q.value(0).asInteger() > 0 && q.value(1).asInteger() == 0) {
        ui::Dialogs::current().inform(u"该单号不是本类单据，不能删除"_s);
        return false;
    }
    return true;
}

ActionOutcome::Result DocumentEntryForm::deleteOrDiscard() {
    if (desc_.deleteMode != EntryDescriptor::DeleteMode::DiscardOnly) {
        const QString n = number();
        const bool reachable = deletionReaches(n);
        const bool stored = reachable && locateHeader(n);
        const qint64 at = stored ? header_->rowid() : 0;
        // The stock is given back where the stored document posted it.
        const HeaderField* warehouse = fieldOf(HeaderField::Role::Warehouse);
        const QString storeColumn = warehouse ? warehouse->column : QString();
        const QString postedAt = stored && !storeColumn.isEmpty() ? header_->value(storeColumn).asString() : store();
        if (reachable && !deleteSavedDocument(n, postedAt)) return ActionOutcome::Result::Refused;
        emptyLines();
        refreshLines();
        editfirst();
        reopenShared(linesObject_);
        reopenShared(header_);
        if (header_->isActive() && !header_->isEmpty()) {
            if ((at == 0 || !header_->moveToRowid(at)) && !header_->last() && header_->failed())
                grobalsForm->error_db(tableFile(desc_.headerTable()));
            loadDocument(header_->value(u"code"_s).asString());
            readDayAgain();  // the deleted document is walked no more
        } else {
            daytoalldbfirst(documentDate());
        }
        return ActionOutcome::Result::Done;
    }
    // Only what is being entered goes; the form shows the stored document the shared header table stands on.
    editfirst();
    if (!header_->isActive()) openTold(*header_);
    if (!header_->isActive() || header_->isEmpty()) {
        daytoalldbfirst(documentDate());
    } else {
        loadDocument(header_->value(u"code"_s).asString());
        readDayAgain();
    }
    return ActionOutcome::Result::Done;
}

// ---------------------------------------------------------------------------------------------------------
// Saving

namespace {
bool lineStored(const std::function<bool(const kinds::LineValues&)>& lineSaved, const QString& goodsField,
                const kinds::LineValues& line) {
    return lineSaved ? lineSaved(line) : !line.text(goodsField).isEmpty();
}
}  // namespace

namespace {
// The lines to store as one selection of the scratch table on the firm's connection: each saved column's
// value as SQL, giving what the row-by-row path stores for it. Nothing where a column's value needs what only
// the line values give (a kind's own choice of the lines stored, a value converted between column types),
// or for a header kept on every line: those are stored row by row.
std::optional<kinds::SavedDocument::SelectedLines> selectedLines(const EntryDescriptor& desc, db::Database& database,
                                                                const QString& linesTable, const QString& number,
                                                                const QString& store, const QDate& day,
                                                                const QString& word,
                                                                const std::function<QString(const QString&)>& text) {
    using L = SavedLineColumn::Source;
    using T = db::FieldType;
    if (desc.headerOnEveryLine || desc.lineSaved) return std::nullopt;
    const db::TableDef* from = database.tableDef(desc.scratchTable);
    const db::TableDef* to = database.tableDef(linesTable);
    if (!from || !to) return std::nullopt;
    const auto isText = [](T t) { return t == T::Text || t == T::Memo; };
    const db::FieldDef* goods = from->field(desc.goodsField);
    if (!goods || !isText(goods->type)) return std::nullopt;
    kinds::SavedDocument::SelectedLines s;
    s.table = desc.scratchTable;
    // As the line values read it, a goods code is empty for null and for ''.
    s.where = db::quotedName(goods->name) + u"<>''"_s;
    const auto parameter = [&s](const QVariant& value) {
        const QString name = u"id%1"_s.arg(s.bound.size() + 1);
        s.bound << qMakePair(name, value);
        return u":"_s + name;
    };
    for (const SavedLineColumn& c : desc.savedLineColumns) {
        if (c.source == L::Loaded) continue;
        const db::FieldDef* target = to->field(c.column);
        if (!target) return std::nullopt;
        const T type = target->type;
        const bool amountColumn = type == T::Money || type == T::Float;
        QString sql;
        switch (c.source) {
        case L::Number:
        case L::Store:
        case L::Header:
        case L::TypeWord:
            if (!isText(type)) return std::nullopt;
            sql = parameter(c.source == L::Number ? number
                            : c.source == L::Store ? store
                            : c.source == L::TypeWord ? word
                                                      : text(c.scratchField));
            break;
        case L::Date:
            if (type != T::Date) return std::nullopt;
            sql = parameter(day.isValid() ? QVariant(day.toString(Qt::ISODate)) : QVariant());
            break;
        case L::Scratch:
            if (c.amount) {
                if (!amountColumn) return std::nullopt;
                sql = c.amount.over(QString());
            } else {
                const db::FieldDef* field = from->field(c.scratchField);
                if (!field) return std::nullopt;
                const T held = field->type;
                const bool alike = isText(type) ? isText(held)
                                   : amountColumn ? held == T::Float || held == T::Money || held == T::Integer
                                                  : held == type && (type == T::Integer || type == T::Date);
                if (!alike) return std::nullopt;
                // A money field is read as its four decimals.
                sql = held == T::Money ? u"stored_money(%1)"_s.arg(db::quotedName(field->name)) : db::quotedName(field->name);
            }
            break;
        case L::Amount:
            if (!c.amount || !amountColumn) return std::nullopt;
            // Four decimals whatever the column: a money column rounds it once more, to the same.
            sql = type == T::Money ? c.amount.over(QString()) : u"stored_money(%1)"_s.arg(c.amount.over(QString()));
            break;
        case L::Loaded: break;
        }
        s.columns << qMakePair(c.column, sql);
    }
    return s;
}
}  // namespace

bool EntryDescriptor::storesLine(const kinds::LineValues& line) const { return lineStored(lineSaved, goodsField, line); }

std::vector<kinds::CheckGroup> EntryDescriptor::checkGroups() const {
    using Run = kinds::CheckGroup::Run;
    // A kind whose lines store their goods code stores only goods there are.
    std::vector<kinds::Check> goods;
    const auto stored = std::ranges::find_if(savedLineColumns, [this](const SavedLineColumn& c) {
        return c.source == SavedLineColumn::Source::Scratch && !c.amount &&
               c.scratchField.compare(goodsField, Qt::CaseInsensitive) == 0;
    });
    if (stored != savedLineColumns.end())
        goods.push_back(kinds::checks::goodsUnknown(goodsField, linesTable(), stored->column,
                                                    [lineSaved = lineSaved, goodsField = goodsField](const kinds::LineValues& line) {
                                                        return lineStored(lineSaved, goodsField, line);
                                                    },
                                                    // As the line values read it, a goods code is empty for null and for ''.
                                                    lineSaved ? QString() : db::quotedName(goodsField) + u"<>''"_s));
    return {{Run::Always, true, firstChecks, true},
            {Run::Always, true, headerChecks},
            {Run::Always, false, furtherChecks},
            {Run::WhenPassed, true, std::move(goods)},
            {Run::WhenPassed, false, lastChecks}};
}

bool DocumentEntryForm::linesAskable() const {
    // The scratch table on the firm's connection, where a statement can join it with the firm's tables.
    return scratch_.database() && scratch_.database() == TgrobalsForm::vaxol();
}

std::optional<kinds::Draft> DocumentEntryForm::draft(bool withLines) {
    kinds::Draft d;
    d.database = TgrobalsForm::vaxol();
    d.table = desc_.headerTable();
    d.adding = shownSaved_.isEmpty();
    d.savedKey = shownSaved_;
    d.number = number();
    d.date = documentDate();
    for (auto it = controls_.constBegin(); it != controls_.constEnd(); ++it) d.fields.insert(it.key(), fieldText(it.key()));
    d.department = department();
    d.person = person();
    d.warehouse = store();
    d.partner = partnerName();
    d.entryPerson = entryPerson();
    d.lineCount = lineCount();
    if (linesAskable()) d.linesSource = desc_.scratchTable;
    if (withLines) {
        std::optional<std::vector<kinds::LineValues>> shown = lines();
        if (!shown) return std::nullopt;
        d.lines = std::move(*shown);
    }
    return d;
}

QString DocumentEntryForm::checkMessage(const kinds::Check& check) const {
    return check.kindWordFirst ? chosenText(&KindChoice::caption, QString()) + check.message : check.message;
}

bool DocumentEntryForm::cansave1() { return passes(desc_.checkGroups()); }

bool DocumentEntryForm::checksPass(std::optional<std::vector<kinds::LineValues>>& read) {
    return passes(desc_.checkGroups(), &read);
}

bool DocumentEntryForm::headerPasses() {
    std::vector<kinds::CheckGroup> groups = desc_.checkGroups();
    for (kinds::CheckGroup& g : groups) std::erase_if(g.checks, [](const kinds::Check& c) { return c.readsLines; });
    return passes(groups);
}

bool DocumentEntryForm::passes(const std::vector<kinds::CheckGroup>& groups,
                               std::optional<std::vector<kinds::LineValues>>* read) {
    // The lines are read only where a check looks at them and cannot ask the scratch table instead.
    const bool withLines = kinds::readLines(groups, linesAskable());
    std::optional<kinds::Draft> document = draft(withLines);
    if (!document) return false;  // told as the lines were read
    const bool passed = kinds::runChecks(
        groups, *document, [this](const kinds::Check& c) { ui::Dialogs::current().inform(checkMessage(c)); });
    if (passed && withLines && read) *read = std::move(document->lines);
    return passed;
}

bool DocumentEntryForm::execOrFail(db::Query& q, const QString& file, bool ownMessage) {
    if (q.exec()) return true;
    if (ownMessage) ui::Dialogs::current().inform(desc_.texts.lineDbError);
    grobalsForm->error_db(file);
    return false;
}

bool DocumentEntryForm::ok1() { return saveShown(std::nullopt); }

bool DocumentEntryForm::saveShown(std::optional<std::vector<kinds::LineValues>> checked) {
    DBGrid1->commitEditing();
    if (!scratch_.isActive()) openTold(scratch_);
    // The totals shown and stored are summed by one statement over the scratch lines, as the opening sums
    // them: the same figures, no line decoded for them.
    if (!All_money11() || !saveDocument(std::move(checked))) {
        refreshLines();
        return false;  // told
    }
    return true;
}

QVariant DocumentEntryForm::headerValue(const HeaderField& f) {
    using R = HeaderField::Role;
    switch (f.role) {
    case R::Number: return number();
    case R::Date: return documentDate();
    case R::InputDate: return inputDate();
    case R::Day:
        if (auto* d = qobject_cast<QDateEdit*>(control(f.control))) return d->date();
        return {};
    case R::Department:
    case R::Person:
    case R::Warehouse:
    case R::Text:
    case R::ListPick:
    case R::Choice: return fieldText(f.control);
    case R::Partner: return partnerCode();
    case R::EntryPerson: return entryPerson();
    // The store writes it as money, or refuses it when out of range.
    case R::Total: return totals_.at(size_t(f.total));
    case R::TypeWord: return typeWord();
    }
    return {};
}

std::optional<kinds::SavedDocument> DocumentEntryForm::savedDocument() {
    const std::optional<std::vector<kinds::LineValues>> shown = lines();
    if (!shown) return std::nullopt;
    return savedDocument(*shown);
}

kinds::SavedDocument DocumentEntryForm::savedDocument(const std::vector<kinds::LineValues>& shown) {
    kinds::SavedDocument doc;
    doc.number = number();
    doc.store = store();
    doc.posting = posting();
    for (const HeaderField& f : desc_.headerFields)
        if (!f.column.isEmpty()) doc.header << qMakePair(f.column, headerValue(f));

    using L = SavedLineColumn::Source;
    const QDate day = documentDate();
    const QString word = typeWord();
    // The header's texts a line column copies, read once for every line.
    QHash<QString, QString> headerTexts;
    for (const SavedLineColumn& c : desc_.savedLineColumns)
        if (c.source == L::Header) headerTexts.insert(c.scratchField, fieldText(c.scratchField));
    doc.lines.reserve(shown.size());
    for (const kinds::LineValues& line : shown) {
        if (!desc_.storesLine(line)) continue;  // by default a line without goods is not stored
        kinds::ColumnValues row;
        row.reserve(qsizetype(desc_.savedLineColumns.size()));
        for (const SavedLineColumn& c : desc_.savedLineColumns) {
            if (c.source == L::Loaded) continue;
            QVariant v;
            switch (c.source) {
            case L::Number: v = doc.number; break;
            case L::Date: v = day; break;
            case L::Store: v = doc.store; break;
            case L::Header: v = headerTexts.value(c.scratchField); break;
            case L::TypeWord: v = word; break;
            case L::Scratch:
                if (!c.amount) v = line.value(c.scratchField).variant();
                else if (const std::optional<double> a = c.amount(line)) v = *a;
                break;
            case L::Amount:
                // As a four-decimal money amount, as the grid shows it, whatever the column's type.
                if (c.amount)
                    if (const std::optional<double> a = c.amount(line)) v = db::Currency::fromDouble(*a).toDouble();
                break;
            case L::Loaded: break;
            }
            row << qMakePair(c.column, v);
        }
        doc.lines.push_back(std::move(row));
    }
    return doc;
}

kinds::DocumentSaver DocumentEntryForm::documentSaver(db::Database& database, bool everyTypeWord) {
    // The chosen kind's tables and further rows, as the deletion tool finds them.
    kinds::DocumentSaver::Tables tables = kinds::kindTables(kind());
    tables.headerOnEveryLine = desc_.headerOnEveryLine;
    if (everyTypeWord) tables.typeWord.clear();
    tables.partOfCallersTransaction = true;  // each save runs in its action, which a failed save rolls back
    return kinds::DocumentSaver(database, std::move(tables), everyTypeWord ? postingOfEveryTypeWord(database) : kinds::stockPosting(database));
}

kinds::DocumentSaver::Posting DocumentEntryForm::postingOfEveryTypeWord(db::Database& database) const {
    // Each type word's lines by its own kind's sign, whatever the kind shown and its own posting rule (a
    // stock-taking kind posts every line of its number).
    std::vector<const DocumentKind*> kinds;
    for (const KindChoice& k : desc_.kindChoices)
        if (std::ranges::none_of(kinds, [&k](const DocumentKind* seen) { return seen->typeWord == k.kind->typeWord; }))
            kinds.push_back(k.kind);
    if (kinds.empty()) kinds.push_back(desc_.kind);
    return [&database, kinds](const DocumentKind&, const QString& number, const QString& store, bool reverse) {
        for (const DocumentKind* k : kinds) {
            if (k->posting == StockPosting::None) continue;
            if (!kinds::postTypeWordLines(database, *k, number, store, reverse)) return false;
        }
        return true;
    };
}

void DocumentEntryForm::reportSaveFailure(const kinds::SaveStatus& status) {
    using Step = kinds::SaveStatus::Step;
    switch (status.step) {
    case Step::Done:
    case Step::Posting: return;  // the posting has shown its error step
    case Step::MoneyRange: ui::Dialogs::current().inform(kinds::moneyOutOfRangeMessage()); return;
    case Step::Line: ui::Dialogs::current().inform(desc_.texts.lineDbError); break;
    case Step::NoTransaction:
    case Step::RemoveOld:
    case Step::Header:
    case Step::ExtraRows:
    case Step::Remove: break;
    case Step::Commit:
        if (db::Database* database = TgrobalsForm::vaxol())
            ui::Dialogs::current().inform(u"数据库出错,未能提交:\n"_s + database->lastError());
        break;
    }
    grobalsForm->error_db(tableFile(status.table));
}

bool DocumentEntryForm::saveDocument(std::optional<std::vector<kinds::LineValues>> shown) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) {
        grobalsForm->error_db(tableFile(desc_.headerTable()));
        return false;
    }
    // Lines kept on the firm's connection are stored by one statement straight from the scratch table.
    std::optional<kinds::SavedDocument::SelectedLines> selected;
    if (scratch_.database() == database)
        selected = selectedLines(desc_, *database, kinds::kindTables(kind()).lines, number(), store(), documentDate(),
                                 typeWord(), [this](const QString& control) { return fieldText(control); });
    // The line values are read only where something needs them: lines stored row by row, or the kind's step
    // after the save; once, or not at all where the checks have just read them.
    if (!shown && (!selected || desc_.afterSave)) {
        shown = lines(selected ? desc_.afterSaveFields : QStringList());
        if (!shown) return false;  // told as the lines were read
    }
    static const std::vector<kinds::LineValues> none;
    kinds::SavedDocument document = savedDocument(selected || !shown ? none : *shown);
    document.selectedLines = std::move(selected);
    // A number deleted whatever its type word is saved over the same way: the rows it replaces go with their
    // posting reversed each by its own kind.
    const kinds::SaveStatus status = documentSaver(*database, desc_.deleteWhateverTypeWord).save(document);
    reportSaveFailure(status);
    if (status && desc_.afterSave) lastSaved_ = Saved{std::move(document), std::move(*shown)};
    return bool(status);
}

DocumentEntryForm::SaveOutcome DocumentEntryForm::saveAsOneAction(bool thenEmpty,
                                                                  std::optional<std::vector<kinds::LineValues>> checked) {
    kinds::OneAction action(scratch_.database());
    if (!saveShown(std::move(checked))) {
        action.rollback();
        return SaveOutcome::NotSaved;
    }
    // Emptied quietly: whether the document was stored is known only after the commit.
    bool emptied = true;
    if (thenEmpty) {
        scratch_.close();
        emptied = draftLines().clear().done();
    }
    const bool committed = action.commit();
    if (thenEmpty) openTold(scratch_);
    // Scratch lines kept in the firm's database share its connection, so the action's commit is the save's.
    if (!committed && scratch_.database() == TgrobalsForm::vaxol()) {
        reportSaveFailure({kinds::SaveStatus::Step::Commit, desc_.headerTable()});
        refreshLinesAndTotals();  // the lines are back with the rollback
        return SaveOutcome::NotSaved;
    }
    readDayAgain();  // the day's walk reaches the document just saved
    if (thenEmpty && (!emptied || !committed)) {
        ui::Dialogs::current().inform(u"单据已存盘，但录入行未能清空"_s);
        return SaveOutcome::SavedLinesKept;
    }
    return SaveOutcome::Saved;
}

void DocumentEntryForm::beginNextDocument() {
    reopenShared(linesObject_);
    reopenShared(header_);
    if (number().isEmpty()) return;
    if (desc_.blankHeaderAfterSave) editfirst();
    setNumber(nextNumberOfDay());
    standAfterTheDaysDocuments();
    refreshLines();
    setState(State::Entry);
    All_money11();
    newDocumentBegun();
}

void DocumentEntryForm::okBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::Save);
    DBGrid1->commitEditing();
    std::optional<std::vector<kinds::LineValues>> checked;
    if (!checksPass(checked)) {
        report.set(ActionOutcome::Result::Refused);
        return;
    }
    if (!desc_.texts.saveQuestion.isEmpty() && !ui::Dialogs::current().confirm(desc_.texts.saveQuestion)) {
        report.set(ActionOutcome::Result::Cancelled);
        return;
    }
    // The save and the emptying of its lines after it: one commit. The lines the checks passed are the ones
    // stored: nothing writes them while the question is open.
    lastSaved_.reset();
    switch (saveAsOneAction(!number().isEmpty(), std::move(checked))) {
    case SaveOutcome::NotSaved:
        report.set(ActionOutcome::Result::Refused);
        return;
    case SaveOutcome::SavedLinesKept:
        runAfterSave();
        // Its lines cannot be cleared for the next document: it stays on the form as stored.
        reopenShared(linesObject_);
        reopenShared(header_);
        setState(State::Saved);
        refreshLinesAndTotals();
        return;
    case SaveOutcome::Saved:
        runAfterSave();
        beginNextDocument();
        return;
    }
}

void DocumentEntryForm::runAfterSave() {
    // What the kind does after a save reaches beyond the database (a printed receipt): only for a document
    // committed, which the save's action has done by now, with the emptying of its lines.
    if (!desc_.afterSave || !lastSaved_) return;
    const Saved saved = std::move(*lastSaved_);
    lastSaved_.reset();
    desc_.afterSave(*this, saved.document, saved.lines);
}

bool DocumentEntryForm::deleteSavedDocument(const QString& number, const QString& store) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    const kinds::SaveStatus status =
        documentSaver(*database, desc_.deleteWhateverTypeWord).remove(number, store, posting());
    reportSaveFailure(status);
    return bool(status);
}

// ---------------------------------------------------------------------------------------------------------
// Printing

void DocumentEntryForm::printButtonClick(int which) {
    if (which < 0 || which >= int(desc_.printButtons.size())) return;
    DBGrid1->commitEditing();
    const PrintButton& b = desc_.printButtons[size_t(which)];
    if (lineCount() == 0) {
        ui::Dialogs::current().inform(b.nothingToPrint.isEmpty() ? desc_.texts.nothingToPrint : b.nothingToPrint);
        return;
    }
    if (!hasPrintRoutine(b.printForm)) return;
    QPushButton* save = button(u"okBitBtn"_s);
    // A saved document that stays editable (an open order) is saved again, so that the paper shows what is saved.
    const auto editable = [this] { return desc_.savedEditable && desc_.savedEditable(*header_); };
    if (b.savesFirst && state_ == State::Entry && save && save->isEnabled()) {
        // Printed means stored: only a document the save accepts, a number stored already refused as the
        // save refuses it.
        std::optional<std::vector<kinds::LineValues>> checked;
        if (!checksPass(checked)) return;
        if (saveAsOneAction(false, std::move(checked)) != SaveOutcome::Saved) return;
        reopenShared(linesObject_);
        reopenShared(header_);
        const bool located = locateHeader(number());
        if (!located) grobalsForm->error_db(tableFile(desc_.headerTable()));
        else shownSaved_ = number();
        setState(located && editable() ? State::Entry : State::Saved);
    }
    if (b.paperHeightMm > 0) TgrobalsForm::SetPaperHeight(b.paperHeightMm);
    const PrintRoutine routine = printRoutines().value(b.printForm);
    routine(*this);
}

}  // namespace frames
