#include "frames/document_entry.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry_grid.h"
#include "frames/document_entry_shared.h"
#include "kinds/numbering.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames {

using namespace entry_shared;

// ---------------------------------------------------------------------------------------------------------
// Opening, days and documents

void DocumentEntryForm::FormActivate() {
    // The opening reads the settings, the rights and the day in one read of the database.
    kinds::OneAction oneRead(scratch_.database());
    setWindowTitle(TgrobalsForm::withSoftwareName(desc_.caption));
    signer->setText(TgrobalsForm::get_print_label1());
    now_date->setText(os::Clock::today().toString(Qt::ISODate));
    operatorLabel_->setText(grobalsForm->get_Operator());
    entryRight_ = grobalsForm->seek3(entryPerson(), desc_.rightsKey(), u"录入"_s);
    // Without the input method's name (told) the remark keeps the default one.
    if (ExplainEdit) (void)grobalsForm->imefirst(ExplainEdit);
    const QDate today = os::Clock::today();
    if (endAction(oneRead, daytoalldbfirst(today))) holdDay(today);
}

void DocumentEntryForm::editfirst() { clearHeader(false); }

namespace {
// The header fields a stored document's header row fills (fillHeaderFromSaved).
bool filledFromStored(const HeaderField& f) {
    using R = HeaderField::Role;
    return !f.column.isEmpty() && f.role != R::EntryPerson && f.role != R::Total && f.role != R::TypeWord;
}
}  // namespace

void DocumentEntryForm::clearHeader(bool savedFollows) {
    using R = HeaderField::Role;
    for (const HeaderField& f : desc_.headerFields) {
        if (f.keptWhenCleared) continue;
        if (savedFollows && filledFromStored(f)) continue;  // given its stored value right after
        QWidget* w = f.role == R::Partner ? partnerEdit_ : control(f.control);
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (box->isEditable()) showText(box, QString());
            else if (box->currentIndex() != -1) box->setCurrentIndex(-1);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            showText(edit, QString());
        }
    }
    showText(txm_codeEdit, QString());
    if (!savedFollows)
        for (QLineEdit* e : totalEdits_) showText(e, u"0"_s);
    headerCleared();
}

bool DocumentEntryForm::openTold(db::Table& table, bool emptied) {
    if (emptied ? table.openEmptied() : table.open()) return true;
    grobalsForm->error_db(tableFile(table.tableName()));
    return false;
}

void DocumentEntryForm::reopenShared(db::Table* table) {
    if (!table) return;
    // Open and browsing, the table reads its first row anew from the database; an edit is given up by a close.
    if (table->state() == db::Table::State::Browse && (table->first() || !table->failed())) return;
    table->close();
    openTold(*table);
}

bool DocumentEntryForm::Forminit(bool showLines, bool headerLocated) {
    for (db::Table* t : desc_.sharedTables)
        if (t && !t->isActive()) openTold(*t);
    // Reopened so that they hold the latest rows and stand on their first.
    reopenShared(linesObject_);
    // One being edited is given up by the reopening, never written by the locate.
    const bool editing = header_ && (header_->state() == db::Table::State::Edit || header_->state() == db::Table::State::Insert);
    if (!headerLocated || editing) reopenShared(header_);
    showDate(inputDateTimePicker, os::Clock::today());
    return emptyLines(showLines);
}

bool DocumentEntryForm::emptyLines(bool show) {
    // Emptied by the draft's engine, the table object opened again on what is left whether or not that
    // failed (told).
    scratch_.close();
    const kinds::DraftOutcome emptied = draftLines().clear();
    if (!emptied.done() && !emptied.failedTable.isEmpty()) grobalsForm->error_db(emptied.failedTable);
    const bool ok = openTold(scratch_, emptied.done()) && emptied.done();
    if (show) model_->refresh();
    return ok;
}

QString DocumentEntryForm::numberPrefix() { return desc_.numbering.prefix ? desc_.numbering.prefix(*this) : QString(); }

namespace {

kinds::DayNumbering dayNumbering(const EntryDescriptor& d, const QString& prefix, const QString& typeWord) {
    const NumberRule& rule = d.numbering;
    kinds::DayNumbering numbering{d.headerTable(), d.dateColumn, prefix, rule.width};
    numbering.ownKindOnly = rule.ownKindOnly;
    numbering.typeWord = typeWord;
    numbering.ownShapeOnly = rule.ownShapeOnly;
    return numbering;
}

}  // namespace

QString DocumentEntryForm::cac_codefirst(const QDate& day) {
    if (desc_.numbering.first) return desc_.numbering.first(*this, day);
    // A day without documents of this kind still goes on from the numbers of its shape that other kinds
    // sharing the header table saved that day, so the number proposed is never one the save refuses.
    const kinds::DayNumbering numbering = dayNumbering(desc_, numberPrefix(), typeWord());
    db::Database* database = TgrobalsForm::vaxol();
    return database ? kinds::proposedNumberOfDay(*database, numbering, day) : kinds::firstNumberOfDay(numbering, day);
}

QString DocumentEntryForm::nextNumberOfDay() {
    if (desc_.numbering.next) return desc_.numbering.next(*this);
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return {};
    return kinds::nextNumberOfDay(*database, dayNumbering(desc_, numberPrefix(), typeWord()), documentDate());
}

void DocumentEntryForm::setDocumentDate(const QDate& day) {
    settingDate_ = true;
    showDate(DateTimePicker1, day);
    settingDate_ = false;
    dayShown_ = day;
}

bool DocumentEntryForm::daytoalldbfirst(const QDate& day) {
    // The scratch lines are written by many small statements: one commit for them all, not one disk sync each.
    // The day the form showed is put back with the rest when they fail (the date box may already hold the day
    // the operator chose).
    Shown before = shown();
    before.setDay(DateTimePicker1, dayShown_);
    const QDate dayBefore = dayShown_;
    kinds::OneAction scratchWrites(scratch_.database());
    // The day's numbers first, before the lines are emptied: held ones are taken while nothing was written.
    find_date(day);
    const bool showsSaved = !dayList_.isEmpty() && !dayList_.first().isEmpty();
    bool ok = Forminit(false, showsSaved);  // every way on below shows the lines
    setDocumentDate(day);
    if (dayList_.isEmpty()) {
        if (desc_.dayClearsHeader) editfirst();
        setNumber(cac_codefirst(day));
        if (desc_.blankLineWhenEmpty) ok = insertBlankLine() && ok;
        setState(State::Entry);
        newDocumentBegun();
    } else if (dayList_.first().isEmpty()) {
        editfirst();
        refreshLines();  // the emptied lines shown before the box
        ui::Dialogs::current().inform(chosenText(&KindChoice::emptyNumber, desc_.texts.emptyNumber));
    }
    if (dayList_.isEmpty() || dayList_.first().isEmpty()) refreshLinesAndTotals();
    else {
        bool located = false;
        ok = showSaved(dayList_.first(), true, &located) && ok;  // into the lines emptied above, with its header and totals
        if (!located) reopenShared(header_);  // on its first, as where no document is shown
    }
    if (endShowing(scratchWrites, ok, before)) {
        holdDay(day);
        return true;
    }
    dayShown_ = dayBefore;
    return false;
}

void DocumentEntryForm::holdDay(const QDate& day) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!heldDay_ || !database || heldDay_->database != database || heldDay_->day != day) return;
    // Only once nothing can take the opening back: numbers read inside a longer action could be rolled back
    // with it, and a rollback moves no mark. The opening itself writes its own lines alone, never a header.
    if (database->transactionDepth() > 0) return;
    heldDay_->mark = database->writeMark();
}

bool DocumentEntryForm::endShowing(kinds::OneAction& action, bool succeeded, const Shown& before) {
    if (endAction(action, succeeded)) return true;
    // The lines could not be put in place (told): the form shows again what it showed, with its lines.
    showAgain(before);
    return false;
}

void DocumentEntryForm::find_date(const QDate& day) {
    dayList_.clear();
    dayPosition_ = -1;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return;
    const QString word = typeWord();
    if (heldDay_ && heldDay_->database == database && heldDay_->epoch == database->epoch() && heldDay_->day == day &&
        heldDay_->typeWord == word && heldDay_->mark.known() && heldDay_->mark == database->writeMark()) {
        dayList_ = heldDay_->numbers;
        if (!dayList_.isEmpty()) dayPosition_ = 0;
        return;
    }
    heldDay_.reset();
    QString sql = u"select code from %1 where (%2=:id1)"_s.arg(desc_.headerTable(), desc_.dateColumn);
    if (!word.isEmpty()) sql += u" and (type1=:id2)"_s;
    db::Query q(*database, sql + u" order by rowid"_s);
    q.bind(u"id1"_s, day);
    if (!word.isEmpty()) q.bind(u"id2"_s, word);
    if (!q.exec()) {
        grobalsForm->error_db(tableFile(desc_.headerTable()));
        return;
    }
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) dayList_ << q.value(0).asString();
    if (q.failed()) {
        // Part of a day is no day list: walking it would skip notes.
        dayList_.clear();
        grobalsForm->error_db(tableFile(desc_.headerTable()));
        return;
    }
    if (!dayList_.isEmpty()) dayPosition_ = 0;
    heldDay_ = HeldDay{database, database->epoch(), {}, day, word, dayList_};
}

void DocumentEntryForm::readDayAgain() {
    find_date(documentDate());
    if (dayList_.isEmpty()) return;
    const qsizetype at = dayList_.indexOf(savedNumber());
    if (at >= 0) dayPosition_ = int(at);
    else standAfterTheDaysDocuments();
}

void DocumentEntryForm::standAfterTheDaysDocuments() {
    if (!dayList_.isEmpty()) dayPosition_ = int(dayList_.size());
}

bool DocumentEntryForm::locateHeader(const QString& number) {
    if (!header_->isActive() && !header_->open()) return false;
    return !number.isEmpty() && header_->locate(u"code"_s, asStored(desc_.headerTable(), u"code"_s, number));
}

QString DocumentEntryForm::asStored(const QString& table, const QString& column, const QString& text) const {
    db::Database* database = TgrobalsForm::vaxol();
    return database ? database->storedText(table, column, text) : text;
}

QString DocumentEntryForm::savedNumber() const { return asStored(desc_.headerTable(), u"code"_s, number()); }

kinds::StoredLines DocumentEntryForm::storedLines() const {
    kinds::StoredLines s;
    s.linesTable = desc_.linesTable();
    // A scratch table without a number field (a payment's notes) takes the stored columns alone.
    // The number as the stored line holds it: the line was chosen by it.
    if (!desc_.numberField.isEmpty()) s.columns.push_back({desc_.numberField, u"l.code"_s});
    for (const SavedLineColumn& c : desc_.savedLineColumns) {
        if (c.source == SavedLineColumn::Source::Loaded) {
            // Computed over stored figures: it may have more decimals than money keeps, or leave its range.
            s.columns.push_back({c.scratchField, c.amount.over(u"l"_s)});
            continue;
        }
        if (c.source != SavedLineColumn::Source::Scratch) continue;
        const QString column = u"l."_s + c.column;
        // The save wrote the field's own stored value (a money field to its four decimals), or an amount
        // that is a figure of its own places where the amount says so; read back another way, or an amount
        // of more places, it is rounded again.
        const bool asStored = c.loadedAs.isEmpty() && (!c.amount || c.amount.moneyForm);
        s.columns.push_back({c.scratchField, c.loadedAs.isEmpty() ? column : c.loadedAs.arg(column), asStored});
        if (c.scratchField.compare(desc_.goodsField, Qt::CaseInsensitive) == 0) s.goodsColumn = column;
    }
    return s;
}

bool DocumentEntryForm::copySavedLines(const QString& number, qsizetype* added) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    const kinds::DraftOutcome loaded = lines_->loadStored(*database, number);
    if (loaded.done()) {
        if (added) *added = qsizetype(loaded.changed.size());
        return true;
    }
    if (!loaded.failedTable.isEmpty()) grobalsForm->error_db(loaded.failedTable);
    return false;
}

void DocumentEntryForm::fillHeaderFromSaved(db::Table& header) {
    using R = HeaderField::Role;
    const HeaderColumnsOf of{header.database(), header.database() ? header.database()->epoch() : 0, header.definition()};
    if (!(of == headerColumnsOf_) || !of.definition) {
        headerColumns_.clear();
        for (const HeaderField& f : desc_.headerFields)
            headerColumns_.push_back(f.column.isEmpty() ? -1 : header.fieldIndex(f.column));
        headerColumnsOf_ = of;
    }
    for (size_t i = 0; i < desc_.headerFields.size(); ++i) {
        const HeaderField& f = desc_.headerFields[i];
        if (f.column.isEmpty()) continue;
        const db::Value v = header.value(headerColumns_[i]);
        switch (f.role) {
        case R::Number: setNumber(v.asString()); break;
        case R::Date: setDocumentDate(v.asDate()); break;
        case R::InputDate: showDate(inputDateTimePicker, v.asDate()); break;
        case R::Day:
            if (auto* d = qobject_cast<QDateEdit*>(control(f.control))) showDate(d, v.asDate());
            break;
        case R::Department:
        case R::Person:
        case R::Warehouse:
        case R::Text:
        case R::ListPick:
        case R::Choice: {
            // A stored value shown is no change of the operator's: the control's own handlers stay quiet.
            const QSignalBlocker quiet(control(f.control));
            setFieldText(f.control, v.asString());
            break;
        }
        case R::Partner: {
            QString name;
            if (db::Database* database = TgrobalsForm::vaxol(); database && !desc_.partner.masterTable.isEmpty()) {
                if (partnerNameSql_.isEmpty())
                    partnerNameSql_ = u"select %1 from %2 where %3=:id1 order by rowid limit 1"_s.arg(
                        desc_.partner.nameField, desc_.partner.masterTable, desc_.partner.codeField);
                db::Query q(*database, partnerNameSql_);
                q.bind(u"id1"_s, v.asString());
                if (q.exec() && !q.eof()) name = q.value(0).asString();
            }
            const QSignalBlocker quiet(partnerEdit_);
            showText(partnerEdit_, name);
            break;
        }
        case R::EntryPerson:
        case R::Total:
        case R::TypeWord: break;
        }
    }
    headerLoaded(header);
}

bool DocumentEntryForm::loadDocument(const QString& number) {
    const Shown before = shown();
    kinds::OneAction scratchWrites(scratch_.database());  // one commit for the copied lines
    const bool emptied = emptyLines(false);        // shown once, with the copied lines
    // Lines that cannot be copied are told, and the form shows again what it showed.
    const bool shownWhole = emptied && showSaved(number, true);
    return endShowing(scratchWrites, shownWhole, before);
}

bool DocumentEntryForm::showSaved(const QString& number, bool clearing, bool* located) {
    const bool found = locateHeader(number);
    if (located) *located = found;
    const bool stored = found && ofThisKind(*header_);
    // A number saved under the other kind chosen per document is a new document of this kind: none of its
    // lines come over, and the save refuses the number as saved.
    const bool otherChoice = found && !stored && !desc_.kindChoices.empty();
    // Lines that cannot be copied (told) show nothing of the document: the caller shows again what it showed.
    qsizetype copied = 0;
    if (!otherChoice && !copySavedLines(number, &copied)) return false;
    // What a stored header fills is not emptied first: each field is set once.
    if (clearing) clearHeader(stored);
    setNumber(number);
    if (stored) {
        const bool editable = desc_.savedEditable && desc_.savedEditable(*header_);
        fillHeaderFromSaved(*header_);
        shownSaved_ = this->number();
        setState(editable ? State::Entry : State::Saved);
    } else {
        // Another kind's document is shown, never saved over nor deleted from here.
        setState(found && !otherChoice ? State::OtherKind : State::Entry);
    }
    // Its callers empty the lines first: those copied are all there are.
    if (desc_.blankLineWhenEmpty && copied == 0 && !insertBlankLine()) return false;  // told
    // Shown and summed before the commit, in the same read of the database.
    if (refreshLinesAndTotals()) return true;
    // The totals were left for the stored note's: lines that could not be read sum to nothing shown.
    if (clearing && stored)
        for (QLineEdit* e : totalEdits_) showText(e, u"0"_s);
    return false;
}

bool DocumentEntryForm::ofThisKind(db::Table& header) const {
    return typeWord().isEmpty() || header.value(u"type1"_s).asString() == typeWord();
}

// ---------------------------------------------------------------------------------------------------------
// Walking the day

void DocumentEntryForm::DateTimePicker1Change() {
    // A change the form makes, or none (the date box finishing an edit of the day shown), opens nothing.
    if (settingDate_ || documentDate() == dayShown_) return;
    auto report = reportAction(ActionOutcome::Action::Walk);
    if (unsavedEntryShown() &&
        !ui::Dialogs::current().confirm(u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s)) {
        report.set(ActionOutcome::Result::Cancelled);
        setDocumentDate(dayShown_);  // put back as the form sets it: no second change
        return;
    }
    daytoalldbfirst(documentDate());
}

bool DocumentEntryForm::unsavedEntryShown() {
    if (state_ != State::Entry || !shownSaved_.isEmpty()) return false;
    const std::optional<std::vector<kinds::LineValues>> shown = lines();
    if (!shown) return true;  // told; lines unread may hold what was typed
    return std::ranges::any_of(*shown, [this](const kinds::LineValues& line) {
        return desc_.lineTyped ? desc_.lineTyped(line) : !line.text(desc_.goodsField).trimmed().isEmpty();
    });
}

void DocumentEntryForm::firstBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::Walk);
    if (!daytoalldbfirst(documentDate())) report.set(ActionOutcome::Result::Refused);
}

void DocumentEntryForm::priorSpeedButtonClick() {
    auto report = reportAction(ActionOutcome::Action::Walk);
    if (dayList_.isEmpty()) {
        ui::Dialogs::current().inform(desc_.texts.firstDocument);
        report.set(ActionOutcome::Result::Refused);
        return;
    }
    if (dayPosition_ <= 0) {
        dayPosition_ = 0;
        ui::Dialogs::current().inform(desc_.texts.firstDocument);
        report.set(ActionOutcome::Result::Refused);  // the first shown again
    } else {
        --dayPosition_;
    }
    loadDocument(dayList_[dayPosition_]);
}

void DocumentEntryForm::nextBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::Walk);
    if (dayList_.isEmpty()) {
        ui::Dialogs::current().inform(desc_.texts.noDocuments);
        report.set(ActionOutcome::Result::Refused);
        return;
    }
    if (dayPosition_ >= dayList_.size() - 1) {
        ui::Dialogs::current().inform(desc_.texts.lastDocument);
        report.set(ActionOutcome::Result::Refused);
        return;
    }
    ++dayPosition_;
    loadDocument(dayList_[dayPosition_]);
}

void DocumentEntryForm::lastBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::Walk);
    if (dayList_.isEmpty()) {
        ui::Dialogs::current().inform(desc_.texts.noDocumentsLast.isEmpty() ? desc_.texts.noDocuments
                                                                            : desc_.texts.noDocumentsLast);
        report.set(ActionOutcome::Result::Refused);
        return;
    }
    dayPosition_ = int(dayList_.size()) - 1;
    loadDocument(dayList_[dayPosition_]);
}

void DocumentEntryForm::appendBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::New);
    const Shown before = shown();
    kinds::OneAction action(scratch_.database());
    setState(State::Entry);
    if (!emptyLines()) {
        report.set(ActionOutcome::Result::Refused);
        (void)endShowing(action, false, before);
        return;
    }
    refreshLines();
    standAfterTheDaysDocuments();
    setNumber(nextNumberOfDay());
    if (desc_.newDocumentBlanksPartner) partnerEdit_->clear();
    All_money11();
    newDocumentBegun();
    endAction(action, true);
}

void DocumentEntryForm::findBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::Walk);
    const Shown before = shown();
    kinds::OneAction action(scratch_.database());
    const QString n = savedNumber();
    if (locateHeader(n)) {
        if (!loadDocument(n)) report.set(ActionOutcome::Result::Refused);
        // A load that failed (told) takes the whole look-up back: the form shows again what it showed.
        (void)endShowing(action, true, before);
        return;
    }
    report.set(ActionOutcome::Result::Refused);
    if (const QString notFound = chosenText(&KindChoice::notFound, desc_.texts.notFound); !notFound.isEmpty())
        ui::Dialogs::current().inform(notFound);
    editfirst();
    const bool emptied = emptyLines();
    refreshLines();
    setState(State::Blank);
    (void)endShowing(action, emptied, before);
}

}  // namespace frames
