/*
 * Serves the entry form's header: reads and writes its controls, switches between the document
 * kinds the form offers, and looks up partner, user and staff texts in the database. Controls are
 * found by name and cast, so an unknown name or a control of another type gives null. The choice
 * held in kindChoice_ decides what kind(), posting() and chosenText() answer, and changing it
 * reloads the day list. The look-ups that run their own query end quietly without a database,
 * report a failed query through error_db, and then leave the form's texts and lists as they were.
 */
#include "frames/document_entry.h"

#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "frames/document_entry_grid.h"
#include "frames/document_entry_shared.h"
#include "platform/os/sidefiles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace frames {

using namespace entry_shared;

// ---------------------------------------------------------------------------------------------------------
// Accessors

QWidget* DocumentEntryForm::control(const QString& name) const { return controls_.value(name); }
QPushButton* DocumentEntryForm::button(const QString& name) const { return qobject_cast<QPushButton*>(control(name)); }
QLineEdit* DocumentEntryForm::lineEdit(const QString& name) const { return qobject_cast<QLineEdit*>(control(name)); }
QComboBox* DocumentEntryForm::comboBox(const QString& name) const { return qobject_cast<QComboBox*>(control(name)); }
QTableView* DocumentEntryForm::gridView() const { return DBGrid1; }

namespace {
// The null check lets a form built without the control read as empty text.
QString boxText(const QComboBox* box) { return box ? box->currentText() : QString(); }
QString editText(const QLineEdit* edit) { return edit ? edit->text() : QString(); }
}  // namespace

QString DocumentEntryForm::number() const { return CodeEdit->text(); }
void DocumentEntryForm::setNumber(const QString& number) {
    shownSaved_.clear();  // a number set is a new document's until a saved one is shown under it
    showText(CodeEdit, number);
}
QDate DocumentEntryForm::documentDate() const { return DateTimePicker1->date(); }
QDate DocumentEntryForm::inputDate() const { return inputDateTimePicker->date(); }
QString DocumentEntryForm::department() const { return boxText(departmentBox); }
QString DocumentEntryForm::person() const { return boxText(name1Box); }
QString DocumentEntryForm::store() const { return boxText(storeBox); }
QString DocumentEntryForm::partnerName() const { return editText(partnerEdit_); }
QString DocumentEntryForm::explain() const { return editText(ExplainEdit); }

QString DocumentEntryForm::fieldText(const QString& name) const {
    // A name without a field control also reads as empty text, so a caller cannot tell it from a
    // field left blank.
    const std::optional<FieldControl> f = FieldControl::of(control(name));
    return f ? f->text() : QString();
}

void DocumentEntryForm::setFieldText(const QString& name, const QString& text) {
    if (const std::optional<FieldControl> f = FieldControl::of(control(name))) f->show(text);
}

const DocumentKind& DocumentEntryForm::kind() const {
    // A negative choice means the form's own kind. The index is not checked against the list here;
    // it relies on chooseKind refusing one outside it.
    return kindChoice_ >= 0 ? *desc_.kindChoices[size_t(kindChoice_)].kind : *desc_.kind;
}

QString DocumentEntryForm::typeWord() const { return kind().typeWord; }

const DocumentKind* DocumentEntryForm::posting() const {
    // Null stands for a kind that posts no stock, so callers test the pointer before using it. It
    // points into the form's description and is not theirs to delete.
    return kind().posting == StockPosting::None ? nullptr : &kind();
}

int DocumentEntryForm::kindChoice() const { return kindChoice_; }

// The caller names the text by member pointer, and `otherwise` answers both when no kind is chosen
// and when the chosen one leaves that text empty.
QString DocumentEntryForm::chosenText(QString KindChoice::*text, const QString& otherwise) const {
    if (kindChoice_ < 0) return otherwise;
    const QString& own = desc_.kindChoices[size_t(kindChoice_)].*text;
    return own.isEmpty() ? otherwise : own;
}

void DocumentEntryForm::chooseKind(int choice) {
    // With two choices, 0 and 1 are taken while -1 and 2 change nothing, so a choice once made
    // cannot be cleared through here.
    if (choice < 0 || choice >= int(desc_.kindChoices.size())) return;
    // Set before the reload at the end, so that kind() already answers the new choice while the
    // day's documents are read.
    kindChoice_ = choice;
    {
        // Without the blocker, setChecked could emit toggled and run a connected slot halfway
        // through the switch.
        const QSignalBlocker block(kindRadios_[choice]);
        kindRadios_[choice]->setChecked(true);
    }
    const KindChoice& k = desc_.kindChoices[size_t(choice)];
    if (numberLabel_ && !k.numberLabel.isEmpty()) numberLabel_->setText(k.numberLabel);
    if (dateLabel_ && !k.dateLabel.isEmpty()) dateLabel_->setText(k.dateLabel);
    // The day list, the numbers and the loaded lines are the chosen kind's.
    daytoalldbfirst(documentDate());
}

const HeaderField* DocumentEntryForm::fieldOf(HeaderField::Role role) const {
    for (const HeaderField& f : desc_.headerFields)
        if (f.role == role) return &f;
    // Not every description need have a field of each role, so callers must expect null.
    return nullptr;
}

QString DocumentEntryForm::partnerCode() {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database || desc_.partner.masterTable.isEmpty()) return {};
    // Table and column names cannot be bound in SQL, so they come from the description, while the
    // typed name is bound. When two partners share a name, at rowids 3 and 7 say, the code of
    // rowid 3 is answered.
    db::Query q(*database, u"select %1 from %2 where %3=:id1 order by rowid limit 1"_s.arg(
                               desc_.partner.codeField, desc_.partner.masterTable, desc_.partner.nameField));
    q.bind(u"id1"_s, asStored(desc_.partner.masterTable, desc_.partner.nameField, partnerName()));
    if (!q.exec()) {
        grobalsForm->error_db(desc_.partner.masterTable);
        return {};
    }
    // Empty also means no partner of that name, which, unlike a failed query, is not reported.
    return q.eof() ? QString() : q.value(0).asString();
}

QString DocumentEntryForm::entryPerson() {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return {};
    db::Query q(*database, u"select username from userunit order by rowid limit 1"_s);
    if (!q.exec()) {
        grobalsForm->error_db(u"userunit"_s);
        return {};
    }
    return q.eof() ? QString() : q.value(0).asString();
}

// ---------------------------------------------------------------------------------------------------------
// Partner and pick boxes

void DocumentEntryForm::partnerEditKeyPress() {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database || desc_.partner.masterTable.isEmpty()) return;
    db::Query q(*database, u"select %1 from %2 where %3=:id1 order by rowid limit 1"_s.arg(
                               desc_.partner.nameField, desc_.partner.masterTable, desc_.partner.codeField));
    // The partner box does double duty: its text is taken here as a code and, on an exact match,
    // replaced by the partner's name. Without a match the text stays, so a name typed in full is
    // kept.
    q.bind(u"id1"_s, TgrobalsForm::toUpperAscii(partnerName()));
    if (!q.exec()) {
        grobalsForm->error_db(desc_.partner.masterTable);
        return;
    }
    if (!q.eof()) partnerEdit_->setText(q.value(0).asString());
}

void DocumentEntryForm::selePartnerClick() {
    if (!desc_.partner.pick || !desc_.partner.pick(this)) return;
    // The pick hands its result over as the first line of the code file, so the file is read only
    // after the pick has reported success.
    const os::SideFileLine first = os::readSideFileFirstLine(QLatin1String(os::kCodeFile));
    if (!first.ok() || first.line.isEmpty()) return;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return;
    // Matches codes that begin with the picked line: "A1" finds both "A1" and "A105", and the
    // lowest rowid wins. Comparing by substr keeps % and _ in a code literal, as LIKE would not.
    db::Query q(*database, u"select %1 from %2 where substr(%3,1,length(:id1))=:id1 order by rowid limit 1"_s.arg(
                               desc_.partner.nameField, desc_.partner.masterTable, desc_.partner.codeField));
    q.bind(u"id1"_s, first.line);
    if (!q.exec()) {
        grobalsForm->error_db(desc_.partner.masterTable);
        return;
    }
    if (!q.eof()) partnerEdit_->setText(q.value(0).asString());
}

void DocumentEntryForm::departmentBoxEnter() { pickbox::refill(departmentBox, departmentTable_, u"department"_s); }

void DocumentEntryForm::storeBoxEnter() { pickbox::refill(storeBox, ckTable_, u"storename"_s); }

void DocumentEntryForm::name1BoxEnter() {
    // Staff are listed by department, so without one the box keeps the items it has.
    if (department().isEmpty()) return;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return;
    db::Query q(*database, u"select name from name where department=:id1 order by rowid"_s);
    q.bind(u"id1"_s, department());
    if (!q.exec()) {
        grobalsForm->error_db(u"name"_s);
        return;
    }
    QStringList items;
    const QString text = person();
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) {
        const QString n = q.value(0).asString();
        // Text already in the box narrows the list to names containing it anywhere, case included;
        // an empty box lists the whole department.
        if (text.isEmpty() || n.contains(text)) items << n;
    }
    // A read that breaks off ends the loop just as the last row does; this check keeps a partial
    // list from replacing the one in the box.
    if (q.failed()) {
        grobalsForm->error_db(u"name"_s);
        return;
    }
    pickbox::setItems(name1Box, items);
}

}  // namespace frames
