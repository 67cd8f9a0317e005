/*
 * Runs a find-and-correct dialog over one master table, shaped by its descriptor. The constructor
 * builds the widgets once, and FormActivate then resets the entitlement, the table and the found
 * set for an opening. A search copies the matching rows into matches_; the navigation handlers
 * change only current_, and querytoedit turns that index into field texts, locks and button
 * states. Saving and deleting start from the row id and key in that copy. current_ is -1 or an
 * index into matches_, so code that clears matches_ must reset current_ as well.
 */
#include "finder.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames {

std::vector<MasterField> fieldsInOrder(const std::vector<MasterField>& fields, const QStringList& columns) {
    std::vector<MasterField> out;
    for (const QString& column : columns) {
        const auto f = std::find_if(fields.begin(), fields.end(), [&](const MasterField& m) { return m.column == column; });
        // Column names are compared exactly, letter case included. A name with no field stops a
        // debug build here; with assertions off it is skipped and the result is shorter than the
        // list.
        Q_ASSERT(f != fields.end());
        if (f != fields.end()) out.push_back(*f);
    }
    return out;
}

namespace {

const QString kDbError = u"数据库出错,恢复原来数据库"_s;
const QString kEmptyFind = u"请输入要查找的代码"_s;
const QString kNoMatch = u"没有符合条件的数据"_s;
const QString kFirstRecord = u"这是第一条记录"_s;
const QString kLastRecord = u"这是最后一条记录"_s;
const QString kDeleteQuestion = u"确定要删除吗?"_s;

// Reads the row the table's cursor stands on, so the caller must position it first. Keys are
// lower-cased because showValues looks them up that way; a table without a definition gives an
// empty hash.
QHash<QString, db::Value> currentRow(const db::Table& t) {
    QHash<QString, db::Value> values;
    if (const db::TableDef* def = t.definition())
        for (const db::FieldDef& f : def->fields) values.insert(f.name.toLower(), t.value(f.name));
    return values;
}

}  // namespace

Finder::Finder(FinderDescriptor descriptor, QWidget* parent) : ui::Form(parent), desc_(std::move(descriptor)) {
    if (!desc_.instanceName.isEmpty()) setObjectName(desc_.instanceName);
    setWindowTitle(desc_.caption);
    // desc_ must be filled by now: the widgets built here keep pointers into desc_.fields, so that
    // vector may not grow, shrink or be reassigned afterwards.
    buildForm();
    // Leaving the finder any way drops a write the database refused.
    connect(this, &QDialog::finished, this, [this] {
        if (desc_.tableObject && desc_.tableObject->state() == db::Table::State::Edit) desc_.tableObject->cancel();
    });
}

// Registers the button under its name, which is how button(), control() and bitBtn_status find it
// later. A null handler leaves the click unconnected, for an inert button or for a caller that
// connects it itself.
QPushButton* Finder::makeButton(const QString& name, const QString& caption, void (Finder::*handler)()) {
    QPushButton* b = ui::makeButton(this, name, caption);
    // Buttons in a QDialog are auto-default by default, so Enter in a line edit would press one of
    // them instead of just following the Enter wiring of the fields.
    b->setAutoDefault(false);
    if (handler) connect(b, &QPushButton::clicked, this, handler);
    buttons_.insert(name, b);
    return b;
}

void Finder::buildForm() {
    auto* page = new QVBoxLayout(this);
    auto* fieldsGrid = new QGridLayout;
    fieldsGrid->setHorizontalSpacing(8);
    // A descriptor value of 0 or less still gives a grid of one column.
    const int columns = std::max(1, desc_.fieldColumns);
    db::Database* database = desc_.tableObject ? desc_.tableObject->database() : nullptr;
    widgets_.reserve(desc_.fields.size());
    for (size_t i = 0; i < desc_.fields.size(); ++i) {
        const MasterField& f = desc_.fields[i];
        const fieldpage::Control c = fieldpage::make(this, f, database, desc_.table, true);
        // The lambda holds a reference to the field inside desc_.fields, not to a loop copy, so it
        // stays valid as long as the form's descriptor does.
        if (QComboBox* box = c.box) pickbox::onEntered(box, [this, box, &f] { pickBoxEntered(box, f); });
        fieldpage::place(this, fieldsGrid, int(i), columns, f, c.widget);
        widgets_.push_back({&f, c});
    }
    page->addLayout(fieldsGrid);

    auto* findRow = new QHBoxLayout;
    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName(kFindEdit);
    findRow->addWidget(ui::makeCaption(this, u"查找"_s, findEdit_));
    findRow->addWidget(findEdit_, 1);
    findRow->addWidget(makeButton(kFind, u"开始查找"_s, &Finder::findBitBtnClick));
    page->addLayout(findRow);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(makeButton(kFirst, u"第一条"_s, &Finder::firstBitBtnClick));
    navigation->addWidget(makeButton(kPrior, u"上一条"_s, &Finder::priorSpeedButtonClick));
    navigation->addWidget(makeButton(kNext, u"下一条"_s, &Finder::nextBitBtnClick));
    navigation->addWidget(makeButton(kLast, u"最后一条"_s, &Finder::lastBitBtnClick));
    // Optional buttons are not created at all, so button() returns null for them and its callers
    // must test the result.
    if (desc_.refreshButton) navigation->addWidget(makeButton(kRefresh, u"刷新"_s, &Finder::refreshBitBtnClick));
    navigation->addStretch(1);
    auto* editing = new QHBoxLayout;
    for (const auto& [name, caption] : desc_.inertButtons) editing->addWidget(makeButton(name, caption, nullptr));
    editing->addWidget(makeButton(kSave, u"存盘"_s, &Finder::okBitBtnClick));
    if (desc_.deleteButton) editing->addWidget(makeButton(kDelete, u"删除"_s, &Finder::deleteBitBtnClick));
    QPushButton* exit = makeButton(kExit, u"退出"_s, nullptr);
    // Closing through reject() emits finished, and with it runs the cancel of a leftover edit
    // connected in the constructor.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    editing->addWidget(exit);
    if (desc_.cancelButton) {
        QPushButton* cancel = makeButton(kCancel, u"取消"_s, nullptr);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        editing->addWidget(cancel);
    }
    editing->addStretch(1);
    page->addLayout(navigation);
    page->addLayout(editing);
    if (!desc_.note.isEmpty()) {
        auto* note = new QLabel(desc_.note, this);
        note->setObjectName(u"noteLabel"_s);
        note->setStyleSheet(u"color: blue"_s);
        page->addWidget(note);
    }

    // Tab order: the fields as listed, the find row, then the buttons.
    QList<QWidget*> chain;
    for (const FieldWidget& w : widgets_) chain << w.control.widget;
    chain << findEdit_ << button(kFind);
    // The button rows are read back from their layouts, so optional buttons join the chain in the
    // order they are seen. Stretch items have no widget and drop out.
    for (QLayout* row : {static_cast<QLayout*>(navigation), static_cast<QLayout*>(editing)})
        for (int i = 0; i < row->count(); ++i)
            if (QWidget* b = row->itemAt(i)->widget()) chain << b;
    // setTabOrder links two widgets at a time: a chain A, B, C takes the calls (A, B) and (B, C),
    // in that order.
    for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
    // Needs a loop of its own after everything is built: an Enter target may be a later field or a
    // button, and control() finds only what already exists.
    for (const FieldWidget& w : widgets_)
        fieldpage::wireEnter(*w.field, w.control.widget,
                             w.field->enter == MasterField::Enter::ToControl ? control(w.field->enterTarget) : nullptr);
}

// ---- Fields ----

const Finder::FieldWidget* Finder::fieldWidget(const QString& control) const {
    // The returned pointer stays good because widgets_ is filled in buildForm and not changed
    // afterwards. The first field with the name wins.
    for (const FieldWidget& w : widgets_)
        if (w.field->control == control) return &w;
    return nullptr;
}

const MasterField* Finder::field(const QString& control) const {
    const FieldWidget* w = fieldWidget(control);
    return w ? w->field : nullptr;
}

QWidget* Finder::control(const QString& name) const {
    // Fields are tried first, then registered buttons, then any child with that object name, which
    // is how the find box and the note label are reached.
    if (const FieldWidget* w = fieldWidget(name)) return w->control.widget;
    if (QPushButton* b = buttons_.value(name)) return b;
    return findChild<QWidget*>(name);
}

QLineEdit* Finder::lineEdit(const QString& control) const {
    if (control == kFindEdit) return findEdit_;
    const FieldWidget* w = fieldWidget(control);
    return w ? w->control.edit : nullptr;
}

QComboBox* Finder::comboBox(const QString& control) const {
    const FieldWidget* w = fieldWidget(control);
    return w ? w->control.box : nullptr;
}

// The find box is not among widgets_, so it is answered separately here and in setText. An unknown
// name reads as empty text, and setText ignores it.
QString Finder::text(const QString& control) const {
    if (control == kFindEdit) return findEdit_->text();
    const FieldWidget* w = fieldWidget(control);
    return w ? fieldpage::text(w->control) : QString();
}

void Finder::setText(const QString& control, const QString& text) {
    if (control == kFindEdit) findEdit_->setText(text);
    else if (const FieldWidget* w = fieldWidget(control)) fieldpage::setText(w->control, text);
}

QPushButton* Finder::button(const QString& name) const { return buttons_.value(name); }

QString Finder::shownKey() const {
    // Covers both -1 and an index beyond the set, so callers may ask at any time. The column is
    // lower-cased to match the keys of Match::values.
    if (current_ < 0 || current_ >= matchCount()) return QString();
    return matches_[size_t(current_)].values.value(desc_.keyColumn.toLower()).asString();
}

void Finder::pickBoxEntered(QComboBox* box, const MasterField& field) {
    // A field without a pick table keeps the list it has.
    if (field.pickTable) pickbox::refill(box, *field.pickTable, field.pickColumn);
}

// ---- Opening ----

void Finder::FormActivate() {
    // Built from the plain caption, not from the current title, so activating the form again does
    // not append the software name twice.
    setWindowTitle(desc_.softwareNameInCaption ? TgrobalsForm::withSoftwareName(desc_.caption) : desc_.caption);
    // Read afresh at each activation and before bitBtn_status, which enables saving and deleting
    // by it.
    entitled_ = launchers::holdsEntryRight(launchers::currentOperator(), desc_.rightsKey);
    imefirst();
    findEdit_->clear();
    if (db::Table* t = desc_.tableObject) {
        // Closing first makes open() read the table anew. If it fails the operator is told, and
        // the form still comes up with blank fields.
        t->close();
        if (!t->open()) ui::Dialogs::current().inform(t->errorText());
    }
    matches_.clear();
    current_ = -1;
    // Order matters: the fields are blanked before the buttons are set, because bitBtn_status
    // looks at the text of the key control as well as at current_.
    editfirst();
    bitBtn_status();
}

void Finder::imefirst() {
    // One unreadable choice file is reported once, not once per field.
    for (const FieldWidget& w : widgets_)
        if (!fieldpage::applyInputMethod(*w.field, w.control.widget)) return;
    // The find box has no entry in the descriptor, so a temporary field describes it to the same
    // helper the other fields use.
    const MasterField findBox{.control = kFindEdit, .label = u"查找"_s, .column = QString(),
                              .inputMethod = MasterField::InputMethod::OnChosen};
    (void)fieldpage::applyInputMethod(findBox, findEdit_);
}

// Puts every field back to its descriptor's blank text and unlocks the identity fields, undoing
// the lock showValues sets for a stored record. It leaves current_ and matches_ alone.
void Finder::editfirst() {
    for (const FieldWidget& w : widgets_) {
        fieldpage::setText(w.control, w.field->blank);
        if (w.field->identity) fieldpage::setLocked(*w.field, w.control, false);
    }
}

void Finder::bitBtn_status() {
    const bool shown = current_ >= 0;
    // Without buttonsFollowKey navigation is enabled even before a search; walk() copes with the
    // empty set. With it, an empty key text disables the navigation buttons, refresh and save
    // together.
    const bool open = !desc_.buttonsFollowKey || !text(desc_.keyControl).isEmpty();
    for (const QString& name : {kFirst, kPrior, kNext, kLast, kRefresh})
        if (QPushButton* b = button(name)) b->setEnabled(open);
    if (QPushButton* save = button(kSave)) save->setEnabled(open && entitled_);
    // The usage test comes last in the condition because it queries other tables: it runs only
    // when the delete button exists, the operator is entitled and a record is shown.
    if (QPushButton* del = button(kDelete))
        del->setEnabled(entitled_ && shown && !isInUse(shownKey()));
}

// ---- Searching and showing ----

bool Finder::querytoset() {
    // The old set goes before anything can fail, so no return path leaves earlier matches behind.
    // A missing database returns false without a message.
    matches_.clear();
    current_ = -1;
    db::Database* database = desc_.tableObject ? desc_.tableObject->database() : nullptr;
    if (!database) return false;
    QStringList tests;
    // Builds one test per column; for code and name the condition becomes two LIKE tests joined by
    // "or". They share the parameter :text, so a single bind serves them all, and the escape
    // clause lets a backslash make the next character literal.
    for (const QString& c : desc_.searchColumns) tests << u"upper(%1) like :text escape '\\'"_s.arg(c);
    // One statement over all columns: a record found in several of them is listed once, in table order.
    db::Query q(*database, u"select rowid as finder_rowid, * from %1 where %2"_s.arg(desc_.table, tests.join(u" or "_s)));
    // The added percent signs turn the text into a "contains" pattern: 12 becomes %12%, which
    // finds 0123. Those two must stay outside likeLiteral to keep working as wildcards.
    q.bind(u"text"_s, u'%' + TgrobalsForm::likeLiteral(TgrobalsForm::toUpperAscii(text(kFindEdit))) + u'%');
    bool ok = q.exec();
    const db::TableDef* def = database->tableDef(desc_.table);
    // exec() already stands on the first row, so the loop starts with an eof test and calls next()
    // only after a row has been copied. Without a table definition no row is read.
    for (bool onRow = ok && def && !q.eof(); onRow; onRow = q.next()) {
        Match m;
        m.rowid = q.value(u"finder_rowid"_s).asInteger();
        for (const db::FieldDef& f : def->fields) m.values.insert(f.name.toLower(), q.value(f.name));
        matches_.push_back(std::move(m));
    }
    // The end of the rows and a failure both stop the loop; only a failure leaves an error.
    if (ok && !q.errorText().isEmpty()) ok = false;
    if (!ok) {
        // Rows read before the failure are dropped, so a partial result is not shown as if it were
        // the whole.
        matches_.clear();
        ui::Dialogs::current().inform(kDbError);
        grobalsForm->error_db(desc_.table);
    }
    return ok;
}

void Finder::showValues(const QHash<QString, db::Value>& values) {
    // Every field is refilled, so text typed but not saved is overwritten. A column absent from
    // the hash is shown from a default value.
    for (const FieldWidget& w : widgets_)
        fieldpage::setText(w.control, fieldpage::displayText(*w.field, values.value(w.field->column.toLower())));
    // Decided from the text now in the key control, so it must follow the first loop. A record
    // with an empty key keeps its identity fields open for typing.
    const bool stored = !text(desc_.keyControl).isEmpty();
    for (const FieldWidget& w : widgets_)
        if (w.field->identity) fieldpage::setLocked(*w.field, w.control, stored);
}

// Leaves matches_ and the buttons as they are; a caller other than querytoedit has to run
// bitBtn_status itself.
void Finder::showNone() {
    current_ = -1;
    editfirst();
}

void Finder::querytoedit() {
    // An index outside the set is treated as no record and is reset to -1 by showNone.
    if (current_ < 0 || current_ >= matchCount()) {
        showNone();
    } else {
        showValues(matches_[size_t(current_)].values);
    }
    bitBtn_status();
}

void Finder::findBitBtnClick() {
    if (text(kFindEdit).isEmpty()) {
        ui::Dialogs::current().inform(kEmptyFind);
        return;
    }
    db::Table* t = desc_.tableObject;
    // A closed table is opened here. With no table, a failed opening or no records the search ends
    // silently, and the earlier found set and record stay on the page.
    if (!t || ((!t->isActive() && !t->open()) || t->recordCount() == 0)) return;
    (void)querytoset();
    // The set itself is tested rather than the returned flag, since a failed search leaves it
    // empty too.
    if (matches_.empty()) {
        showNone();
        bitBtn_status();
        ui::Dialogs::current().inform(kNoMatch);
        return;
    }
    current_ = 0;
    querytoedit();
}

// The moves passed in may rely on at least one match, so matchCount() - 1 is a valid index inside
// them.
void Finder::walk(const std::function<void()>& move) {
    if (matches_.empty()) {
        showNone();
        bitBtn_status();
        return;
    }
    move();
}

void Finder::firstBitBtnClick() {
    walk([this] {
        current_ = 0;
        querytoedit();
    });
}

void Finder::priorSpeedButtonClick() {
    walk([this] {
        if (current_ <= 0) {
            // At the first record, or with none shown yet, the first one is displayed before the
            // message, so the page behind the message is already right.
            current_ = 0;
            querytoedit();
            ui::Dialogs::current().inform(kFirstRecord);
            return;
        }
        --current_;
        querytoedit();
    });
}

void Finder::nextBitBtnClick() {
    walk([this] {
        // With 3 matches the indexes run from 0 to 2: from 1 the move goes on to 2, and from 2 it
        // stays and tells. A current_ of -1 is raised to 0 so that a record is shown.
        if (current_ < 0 || current_ >= matchCount() - 1) {
            current_ = std::max(current_, 0);
            querytoedit();
            ui::Dialogs::current().inform(kLastRecord);
            return;
        }
        ++current_;
        querytoedit();
    });
}

void Finder::lastBitBtnClick() {
    walk([this] {
        current_ = matchCount() - 1;
        querytoedit();
    });
}

void Finder::refreshBitBtnClick() { findBitBtnClick(); }

// ---- Saving and deleting ----

kinds::Draft Finder::draft() const {
    kinds::Draft d;
    d.database = desc_.tableObject ? desc_.tableObject->database() : nullptr;
    d.table = desc_.table;
    d.adding = false;
    // okBitBtnClick runs the checks before it tests the position, so a draft may be built with no
    // record shown; rowid then keeps its default and savedKey is empty.
    if (current_ >= 0 && current_ < matchCount()) d.rowid = matches_[size_t(current_)].rowid;
    // The stored key travels beside the typed texts, so a check can tell the record's own key from
    // one typed over it.
    d.savedKey = shownKey();
    for (const FieldWidget& w : widgets_) d.fields.insert(w.field->control, text(w.field->control));
    return d;
}

bool Finder::runChecks() {
    const std::vector<kinds::CheckGroup> groups{
        {.run = kinds::CheckGroup::Run::Always, .checks = desc_.checks},
        {.run = kinds::CheckGroup::Run::WhenPassed, .firstFailureOnly = true, .checks = desc_.laterChecks},
    };
    // Both groups judge one draft, taken once before the first check runs.
    return kinds::runChecks(groups, draft(), [](const kinds::Check& c) { ui::Dialogs::current().inform(c.message); });
}

bool Finder::edittorecord1() {
    // Requires a table object and a current_ inside the set; okBitBtnClick tests both before
    // calling.
    db::Table& t = *desc_.tableObject;
    const Match& shown = matches_[size_t(current_)];
    const QString key = shownKey();
    // The table object is shared, so an edit or insert may still be open on it. That pending
    // change is dropped before the cursor is moved.
    if (t.state() == db::Table::State::Edit || t.state() == db::Table::State::Insert) t.cancel();
    if (!t.isActive() && !t.open()) {
        ui::Dialogs::current().inform(t.errorText());
        return false;
    }
    // The record shown, as long as it is still stored under its key; otherwise nothing is written.
    if (!t.moveToRowid(shown.rowid) || t.rowid() != shown.rowid || t.value(desc_.keyColumn).asString() != key)
        return false;
    // Once a step fails, ok keeps the remaining setValue calls and the post from running, so the
    // record is posted with all its fields or not at all.
    bool ok = t.edit();
    for (const FieldWidget& w : widgets_)
        if (ok) ok = t.setValue(w.field->column, fieldpage::valueToSave(*w.field, fieldpage::text(w.control)));
    if (ok) ok = t.post();
    if (!ok) {
        // Taken before cancel() and close() run on the same table, so the message tells of the
        // refused write.
        const QString error = t.errorText();
        t.cancel();
        t.close();
        ui::Dialogs::current().inform(desc_.saveFailedMessage.isEmpty() ? error : desc_.saveFailedMessage);
        // The table is left open again for the next search or save; a failure to reopen gets its
        // own message.
        if (!t.open()) ui::Dialogs::current().inform(t.errorText());
        return false;
    }
    return true;
}

void Finder::okBitBtnClick() {
    if (!entitled_ || !desc_.tableObject) return;
    if (!runChecks()) return;
    if (current_ < 0 || current_ >= matchCount()) return;
    if (!edittorecord1()) return;
    if (desc_.showSavedRecord) {
        db::Table& t = *desc_.tableObject;
        // Copied before the table is closed and read again, then used to find the same row.
        const qint64 rowid = matches_[size_t(current_)].rowid;
        t.close();
        // Shows what the database now holds, which can differ from what was typed. If the row is
        // not found again, the typed texts stay on the page.
        if (t.open() && t.moveToRowid(rowid) && t.rowid() == rowid) showValues(currentRow(t));
        bitBtn_status();
    } else if (!desc_.savedMessage.isEmpty()) {
        ui::Dialogs::current().inform(desc_.savedMessage);
    }
}

// One hit in any usage table is enough, and the remaining ones are not searched. With no usage
// tests listed, no key counts as in use.
bool Finder::isInUse(const QString& key) const {
    for (const UsageTest& u : desc_.usage)
        if (grobalsForm->seek11(u.table, u.column, key)) return true;
    return false;
}

void Finder::deleteBitBtnClick() {
    if (!entitled_ || !desc_.deleteButton || !desc_.tableObject) return;
    if (current_ < 0 || current_ >= matchCount()) return;
    if (!ui::Dialogs::current().confirm(kDeleteQuestion)) return;
    // Usage is tested again after the question, because the button's state dates from the last
    // bitBtn_status and other tables may have changed since.
    const QString key = shownKey();
    // A record in use stays, and the finder with it.
    if (isInUse(key)) return;
    // The finder closes only when the deletion reports success; otherwise it stays open on the
    // same record.
    if (grobalsForm->deletefromtable3(desc_.table, desc_.keyColumn, key)) accept();
}

}  // namespace frames
