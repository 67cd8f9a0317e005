/*
 * Edits the records of one table through line edits and pick boxes, as a full page with counters
 * or as a compact form over a read-only grid. Callers move the table object's cursor, then
 * recordtoedit fills the edits and remembers the row's rowid, key and values; saving and deleting
 * go by what was remembered, not by where the cursor stands. Adding keeps an unposted row in the
 * table object, which must be cancelled before the form moves on or closes. FormActivate has to
 * run first, since it reads the right that the handlers test.
 */
#include "master_editor.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "core/tremarksform.h"
#include "platform/db/currency.h"
#include "platform/db/fieldtype.h"
#include "platform/db/gbk.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enter_moves_on.h"
#include "platform/ui/input_methods.h"
#include "platform/ui/widgets.h"
#include "platform/ui/width_limit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames {

// ---- A page of fields ----

namespace fieldpage {

// Exactly one of `edit` and `box` is set, and the helpers below choose by `edit`. Without a
// database no column limit is applied; number and money fields never get one.
Control make(QWidget* parent, const MasterField& f, db::Database* database, const QString& table,
             bool limitToColumn) {
    Control c;
    if (f.kind == MasterField::Kind::Pick) {
        c.box = new QComboBox(parent);
        c.box->setEditable(true);
        // Enter on a typed text must not add it to the list, which is filled from the pick table.
        c.box->setInsertPolicy(QComboBox::NoInsert);
        c.widget = c.box;
    } else {
        c.edit = new QLineEdit(parent);
        c.widget = c.edit;
    }
    if (database && limitToColumn && (f.kind == MasterField::Kind::Text || f.kind == MasterField::Kind::Pick)) {
        if (c.edit) ui::limitToColumn(c.edit, *database, table, f.column);
        else ui::limitToColumn(c.box, *database, table, f.column);
    }
    c.widget->setObjectName(f.control);
    return c;
}

// Each field takes two grid columns, caption and control. With 3 columns, index 4 lands in row 1
// with its caption in grid column 2 and its control in column 3. `columns` must not be 0, as it
// divides.
void place(QWidget* parent, QGridLayout* grid, int index, int columns, const MasterField& f, QWidget* control) {
    QLabel* label = ui::makeCaption(parent, f.required ? f.label + u'*' : f.label, control);
    const int row = index / columns;
    const int col = (index % columns) * 2;
    grid->addWidget(label, row, col, Qt::AlignRight);
    grid->addWidget(control, row, col + 1);
    grid->setColumnStretch(col + 1, 1);
}

QString text(const Control& c) { return c.edit ? c.edit->text() : c.box->currentText(); }

void setText(const Control& c, const QString& text) {
    if (c.edit) c.edit->setText(text);
    else c.box->setEditText(text);
}

// A read-only line edit still lets its text be selected and copied. A combo box has no read-only
// state, so it is disabled as a whole.
void setLocked(const MasterField& f, const Control& c, bool locked) {
    if (c.edit) {
        c.edit->setReadOnly(locked);
        // QLineEdit::setReadOnly turns the input method back on; an "off" field keeps it off.
        if (f.inputMethod == MasterField::InputMethod::Off) ui::InputMethods::switchOff(c.widget);
    } else {
        c.box->setEnabled(!locked);
    }
}

void wireEnter(const MasterField& f, QWidget* control, QWidget* target) {
    // The result goes through a variable so that the enabling still happens in builds where
    // Q_ASSERT expands to nothing.
    bool wired = true;
    switch (f.enter) {
    case MasterField::Enter::MovesOn: wired = ui::EnterMovesOn::enable(control); break;
    case MasterField::Enter::ToControl: wired = ui::EnterMovesOn::enable(control, target); break;
    case MasterField::Enter::Ignored: break;
    }
    // Every field control is a one-line field.
    Q_ASSERT(wired);
    Q_UNUSED(wired);
}

// False comes only from imefirst, and tells the caller to stop going through the fields. OnChosen
// switches the input method on and then applies the operator's choice as well.
bool applyInputMethod(const MasterField& f, QWidget* control) {
    switch (f.inputMethod) {
    case MasterField::InputMethod::Off: ui::InputMethods::switchOff(control); break;
    case MasterField::InputMethod::OnChosen:
        ui::InputMethods::switchOn(control);
        [[fallthrough]];
    case MasterField::InputMethod::Chosen: return grobalsForm->imefirst(control);
    case MasterField::InputMethod::Unchanged: break;
    }
    return true;
}

// A null shows the field's `emptyShows` whatever its kind. A zero does so only in a number or
// money field with `zeroShowsAsEmpty`, and an empty text only in the other kinds.
QString displayText(const MasterField& field, const db::Value& value) {
    const bool number = field.kind == MasterField::Kind::Number || field.kind == MasterField::Kind::Money;
    if (value.isNull() || (number && field.zeroShowsAsEmpty && value.asFloat() == 0)) return field.emptyShows;
    if (value.asString().isEmpty() && !number) return field.emptyShows;
    return csv::valueText(value);
}

// A text that is no number is not refused here: the field's `invalidNumber` is stored in its
// place. A form that wants such a text refused needs a check that runs before the save.
QVariant valueToSave(const MasterField& field, const QString& text) {
    switch (field.kind) {
    case MasterField::Kind::Number:
        return TgrobalsForm::isfloat(text) ? text.trimmed().toDouble() : field.invalidNumber;
    case MasterField::Kind::Money:
        // An amount beyond the range of Currency comes out invalid; edittorecord1 tests the value
        // before setting it.
        return QVariant::fromValue(db::Currency::fromDouble(
            TgrobalsForm::isfloat(text) ? text.trimmed().toDouble() : field.invalidNumber));
    case MasterField::Kind::Text:
    case MasterField::Kind::Pick:
        break;
    }
    return field.storeUpperCase ? TgrobalsForm::toUpperAscii(text) : text;
}

}  // namespace fieldpage

// ---- Construction ----

MasterEditor::MasterEditor(MasterDescriptor descriptor, QWidget* parent) : ui::Form(parent), desc_(std::move(descriptor)) {
    if (!desc_.instanceName.isEmpty()) setObjectName(desc_.instanceName);
    setWindowTitle(desc_.caption);
    // A working copy, because a deletion may put another title in its place until the next save or
    // opening.
    countTitle_ = desc_.countTitle;
    buildForm();
    // Leaving the editor any way drops a record being added.
    connect(this, &QDialog::finished, this, [this] { abandonNewRow(); });
}

MasterEditor::~MasterEditor() {
    // Hidden while still whole: a box that loses the focus on hiding reports its text to the editor.
    hide();
    // A dialog destroyed without being finished sends no finished signal, so a started row is
    // dropped here as well.
    if (desc_.tableObject) abandonNewRow();
}

// With autoDefault left on, Enter in a field could press a button of the dialog. A null handler
// leaves the connection to the caller; the name registered here is what button() and
// applyEntitlement look up.
QPushButton* MasterEditor::makeButton(const QString& name, const QString& caption, void (MasterEditor::*handler)()) {
    QPushButton* b = ui::makeButton(this, name, caption);
    b->setAutoDefault(false);
    if (handler) connect(b, &QPushButton::clicked, this, handler);
    buttons_.insert(name, b);
    return b;
}

QPushButton* MasterEditor::addButton(const QString& name, const QString& caption) {
    QPushButton* b = makeButton(name, caption, nullptr);
    memberButtons_->addWidget(b);
    return b;
}

// Runs inside the constructor, when a derived form does not exist yet: a virtual hook called
// directly here would run its default. The lambdas below reach the hooks later, once the form is
// whole.
void MasterEditor::buildForm() {
    auto* page = new QVBoxLayout(this);

    if (desc_.dayFilter) {
        auto* dayRow = new QHBoxLayout;
        dayPicker_ = new ui::DateBox(this, desc_.dayFilter->control, desc_.dayFilter->label);
        dayRow->addWidget(ui::makeCaption(this, desc_.dayFilter->label, dayPicker_));
        dayRow->addWidget(dayPicker_);
        dayRow->addStretch(1);
        page->addLayout(dayRow);
        connect(dayPicker_, &QDateEdit::dateChanged, this, &MasterEditor::DateTimePicker1Change);
    }

    auto* fieldsGrid = new QGridLayout;
    fieldsGrid->setHorizontalSpacing(8);
    // The compact form takes at most three columns: 2 fields give 2, 7 give 3. The floor of 1
    // covers a descriptor without fields, since place divides by this number.
    const int columns = std::max(1, fullPage() ? desc_.fieldColumns : std::min<int>(3, int(desc_.fields.size())));
    widgets_.reserve(desc_.fields.size());
    // A control whose check judges its length gets no limit while typing, because a limit would
    // cut the text before the check could see that it is too long.
    QSet<QString> measured;
    for (const kinds::CheckGroup& group : desc_.checks)
        for (const kinds::Check& check : group.checks)
            if (check.judgesLength) measured.insert(check.control);
    for (size_t i = 0; i < desc_.fields.size(); ++i) {
        const MasterField& f = desc_.fields[i];
        const fieldpage::Control c =
            fieldpage::make(this, f, masterTable().database(), desc_.table, !measured.contains(f.control));
        // The widget entry and the lambdas below keep pointers and references into `desc_.fields`,
        // so that vector must not change once the form is built.
        FieldWidget w{&f, c.widget, c.edit, c.box};
        if (w.box) {
            // textActivated and textEdited report only what the operator does; filling the fields
            // from code does not reach fieldEdited.
            connect(w.box, &QComboBox::textActivated, this, [this, &f] { fieldEdited(f); });
            connect(w.box->lineEdit(), &QLineEdit::textEdited, this, [this, &f] { fieldEdited(f); });
            QComboBox* box = w.box;
            pickbox::onEntered(box, [this, box, &f] { pickBoxEntered(box, f); });
        } else {
            connect(w.edit, &QLineEdit::textEdited, this, [this, &f] { fieldEdited(f); });
        }
        // textChanged, in contrast, also fires when code sets the text. While a whole record is
        // filled in, the flag holds the key rule back, since the other fields still show the
        // previous record; a key set outside such a fill does run the rule.
        if (desc_.keyChangeRule && f.control == desc_.keyControl && w.edit)
            connect(w.edit, &QLineEdit::textChanged, this, [this] {
                if (!fillingEdits_) keyEditChange();
            });
        fieldpage::place(this, fieldsGrid, int(i), columns, f, w.widget);
        widgets_.push_back(w);
    }
    page->addLayout(fieldsGrid);

    auto* navigation = new QHBoxLayout;
    auto* editing = new QHBoxLayout;
    if (desc_.singleRecord) {
        editing->addWidget(makeButton(kSave, u"存盘"_s, &MasterEditor::okBitBtnClick));
    } else {
        navigation->addWidget(makeButton(kFirst, u"第一条"_s, &MasterEditor::firstBitBtnClick));
        navigation->addWidget(makeButton(kPrior, u"上一条"_s, &MasterEditor::priorSpeedButtonClick));
        navigation->addWidget(makeButton(kNext, u"下一条"_s, &MasterEditor::nextBitBtnClick));
        navigation->addWidget(makeButton(kLast, u"最后一条"_s, &MasterEditor::lastBitBtnClick));
        if (fullPage()) {
            editing->addWidget(makeButton(kSave, u"存盘"_s, &MasterEditor::okBitBtnClick));
            editing->addWidget(makeButton(kAdd, u"增加"_s, &MasterEditor::addBitBtnClick));
        } else {
            editing->addWidget(makeButton(kAdd, u"增加"_s, &MasterEditor::addBitBtnClick));
            editing->addWidget(makeButton(kSave, u"存盘"_s, &MasterEditor::okBitBtnClick));
        }
        if (desc_.deleteButton) editing->addWidget(makeButton(kDelete, u"删除"_s, &MasterEditor::deleteBitBtnClick));
        if (desc_.cancelButton) editing->addWidget(makeButton(kCancel, u"取消"_s, &MasterEditor::cancelBitBtnClick));
        if (fullPage()) {
            if (desc_.findButton)
                navigation->addWidget(makeButton(kFind, u"查找"_s, &MasterEditor::seek_cxBitBtnClick));
            navigation->addWidget(makeButton(kRefresh, u"刷新"_s, &MasterEditor::refreshBitBtnClick));
            navigation->addWidget(makeButton(kHelp, u"帮助"_s, &MasterEditor::helpBitBtnClick));
        }
    }
    if (desc_.csv) {
        editing->addWidget(makeButton(kExport, u"导出数据"_s, &MasterEditor::out_dataBitBtnClick));
        editing->addWidget(makeButton(kImport, u"导入数据"_s, &MasterEditor::in_dataBitBtnClick));
    }
    // A nested row placed before "退出": buttons that addButton creates later still appear between
    // the standard ones and the exit.
    memberButtons_ = new QHBoxLayout;
    editing->addLayout(memberButtons_);
    QPushButton* exit = makeButton(kExit, u"退出"_s, nullptr);
    // reject sends finished, whose handler cancels a started row.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    editing->addWidget(exit);
    navigation->addStretch(1);
    editing->addStretch(1);

    if (fullPage()) {
        auto* counters = new QHBoxLayout;
        if (!desc_.singleRecord) {
            allCount_ = new QLabel(this);
            allCount_->setObjectName(kAllCount);
            counters->addWidget(allCount_);
        }
        if (!desc_.singleRecord && desc_.positionCounter) {
            position_ = new QLabel(this);
            position_->setObjectName(kPosition);
            counters->addSpacing(40);
            counters->addWidget(position_);
        }
        counters->addStretch(1);
        page->addLayout(counters);
        page->addLayout(navigation);
        page->addLayout(editing);
        if (!desc_.note.isEmpty()) {
            auto* note = new QLabel(desc_.note, this);
            note->setObjectName(u"noteLabel"_s);
            note->setStyleSheet(u"color: blue"_s);
            page->addWidget(note);
        }
    } else {
        if (!desc_.note.isEmpty()) {
            auto* note = new QLabel(desc_.note, this);
            note->setObjectName(u"noteLabel"_s);
            page->addWidget(note);
        }
        auto* buttons = new QHBoxLayout;
        buttons->addLayout(navigation);
        buttons->addLayout(editing);
        page->addLayout(buttons);
        grid_ = new QTableView(this);
        grid_->setObjectName(kGrid);
        model_ = std::make_unique<ui::TableModel>(masterTable());
        model_->setColumns(desc_.gridColumns);
        // Saved records change only through the edits and their tests.
        model_->setReadOnly(true);
        grid_->setModel(model_.get());
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid_->setSelectionMode(QAbstractItemView::SingleSelection);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->horizontalHeader()->setStretchLastSection(true);
        grid_->verticalHeader()->setDefaultSectionSize(22);
        connect(grid_, &QTableView::clicked, this, &MasterEditor::DBGrid1CellClick);
        grid_->installEventFilter(this);
        page->addWidget(grid_, 1);
    }

    // Tab order: the fields as listed, then the buttons, then the grid.
    QList<QWidget*> chain;
    for (const FieldWidget& w : widgets_) chain << w.widget;
    // Stretches and the nested member row have no widget of their own and are left out of the
    // chain.
    for (QLayout* row : {static_cast<QLayout*>(navigation), static_cast<QLayout*>(editing)})
        for (int i = 0; i < row->count(); ++i)
            if (QWidget* b = row->itemAt(i)->widget()) chain << b;
    if (grid_) chain << grid_;
    for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

    wireEnterMoves();
    // The lookup works only after the buttons are made, and gives null where the descriptor has no
    // delete button.
    if (desc_.escapeDeletes) setCancelButton(button(kDelete));
}

// Comes after all fields and buttons exist, because an Enter target is found by name and may be a
// later field or a button.
void MasterEditor::wireEnterMoves() {
    for (const FieldWidget& w : widgets_)
        fieldpage::wireEnter(*w.field, w.widget,
                             w.field->enter == MasterField::Enter::ToControl ? control(w.field->enterTarget) : nullptr);
}

// The focus event is only noted and then passed on, so the grid still handles it.
bool MasterEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (grid_ && watched == grid_) DBGrid1Enter();
    }
    return ui::Form::eventFilter(watched, event);
}

// ---- Fields ----

const MasterEditor::FieldWidget* MasterEditor::fieldWidget(const QString& control) const {
    for (const FieldWidget& w : widgets_)
        if (w.field->control == control) return &w;
    return nullptr;
}

const MasterField* MasterEditor::field(const QString& control) const {
    const FieldWidget* w = fieldWidget(control);
    return w ? w->field : nullptr;
}

// Fields come first, then registered buttons, then any child with that object name; null when
// nothing matches.
QWidget* MasterEditor::control(const QString& name) const {
    if (const FieldWidget* w = fieldWidget(name)) return w->widget;
    if (QPushButton* b = buttons_.value(name)) return b;
    return findChild<QWidget*>(name);
}

QLineEdit* MasterEditor::lineEdit(const QString& control) const {
    const FieldWidget* w = fieldWidget(control);
    return w ? w->edit : nullptr;
}

QComboBox* MasterEditor::comboBox(const QString& control) const {
    const FieldWidget* w = fieldWidget(control);
    return w ? w->box : nullptr;
}

QPushButton* MasterEditor::button(const QString& name) const { return buttons_.value(name); }

QString MasterEditor::storedText(const QString& column, const QString& control) const {
    return draft().storedText(column, control);
}

// A fresh snapshot on each call, on which the checks run. While a record is being added
// `savedRowid_` still names the record shown before, so the draft gets rowid 0 instead and is not
// taken for that record.
kinds::Draft MasterEditor::draft() const {
    kinds::Draft d;
    d.database = masterTable().database();
    d.table = desc_.table;
    d.adding = adding_;
    d.rowid = adding_ ? 0 : savedRowid_;
    d.savedKey = showsSavedRecord() ? savedKey_ : QString();
    for (const FieldWidget& w : widgets_) d.fields.insert(w.field->control, text(w.field->control));
    return d;
}

QString MasterEditor::text(const QString& control) const {
    const FieldWidget* w = fieldWidget(control);
    return w ? fieldpage::text({w->widget, w->edit, w->box}) : QString();
}

void MasterEditor::setFieldText(const FieldWidget& f, const QString& text) {
    fieldpage::setText({f.widget, f.edit, f.box}, text);
}

void MasterEditor::setText(const QString& control, const QString& text) {
    if (const FieldWidget* w = fieldWidget(control)) setFieldText(*w, text);
}

void MasterEditor::setLocked(const FieldWidget& f, bool locked) {
    fieldpage::setLocked(*f.field, {f.widget, f.edit, f.box}, locked);
}

// Identity fields are locked on a stored record of the full page and opened again by editfirst.
// Usage tests and the deletion go by the key as it was read, so it should not be retyped under
// them.
void MasterEditor::lockIdentity(bool locked) {
    for (const FieldWidget& w : widgets_)
        if (w.field->identity) setLocked(w, locked);
}

void MasterEditor::canwrite() {
    for (const FieldWidget& w : widgets_) setLocked(w, false);
}

void MasterEditor::cannotwrite() {
    for (const FieldWidget& w : widgets_) setLocked(w, true);
}

// ---- Hooks' defaults ----

void MasterEditor::proposeKey(const QString&) {}

// Looks for the values read when the record was shown, not for what is typed now. The first table
// that holds one ends the search; a test without a master column uses the key.
bool MasterEditor::isInUse() {
    for (const UsageTest& u : desc_.usage) {
        const QString column = u.masterColumn.isEmpty() ? desc_.keyColumn : u.masterColumn;
        if (grobalsForm->seek11(u.table, u.column, savedValue(column).asString())) return true;
    }
    return false;
}

QString MasterEditor::displayText(const MasterField& field, const db::Value& value) const {
    return fieldpage::displayText(field, value);
}

QVariant MasterEditor::valueToSave(const MasterField& field, const QString& text) const {
    return fieldpage::valueToSave(field, text);
}

void MasterEditor::fieldEdited(const MasterField&) {}

// The list is read again each time the box is entered, so values added elsewhere in the meantime
// appear. A field without a pick table keeps its list as it is.
void MasterEditor::pickBoxEntered(QComboBox* box, const MasterField& field) {
    if (field.pickTable) pickbox::refill(box, *field.pickTable, field.pickColumn);
}

std::unique_ptr<ui::Form> MasterEditor::makeFinder() { return nullptr; }

// A derived form that returns false has the whole save rolled back, the record included.
bool MasterEditor::recordWritten() { return true; }

bool MasterEditor::recordDeleted(const QString&) { return true; }

// Numbers are tested first, then values already stored, and only then is the row inserted, so a
// refused row has written nothing. The caller wraps each row in a transaction of its own.
csv::RowVerdict MasterEditor::importRow(const QStringList& values) {
    const MasterCsv& file = *desc_.csv;
    db::Database* database = masterTable().database();
    if (!database) return csv::RowOutcome::Failed;
    // A text in a numeric column would be stored as 0: the row is refused and counted instead. Columns read
    // and not stored are held to it too, since such a text is a value moved over by a comma.
    const db::TableDef* def = database->tableDef(desc_.table);
    // Values are matched by their place in the file. A line too short gives empty texts for the
    // missing places, and an empty text passes the number tests.
    for (int i = 0; def && i < file.format.columnCount(); ++i) {
        const db::FieldDef* f = def->field(file.format.columns[size_t(i)].field);
        const bool numeric = f && (f->type == db::FieldType::Float || f->type == db::FieldType::Money ||
                                   f->type == db::FieldType::Integer);
        const QString text = values.value(i);
        if (numeric && !text.trimmed().isEmpty() && !TgrobalsForm::isfloat(text))
            return {csv::RowOutcome::Failed, i, u"不是数字"_s};
        // An amount no money column can hold is named by the file's title, not by the column it would go to.
        if (f && f->type == db::FieldType::Money && !text.trimmed().isEmpty() &&
            !db::Currency::fromDouble(text.trimmed().toDouble()).isValid())
            return {csv::RowOutcome::Failed, i, db::moneyOutOfRangeText()};
    }
    // One listed column that already holds the row's value is enough to pass the row over. The
    // value is sought in the form storedText gives for the column, not as the file spells it.
    for (int i : file.passOverWhenSaved) {
        const QString& column = file.format.columns[size_t(i)].field;
        const QString stored = database->storedText(desc_.table, column, values.value(i));
        if (file.passOverIgnoresCase
                ? grobalsForm->seek_upper21(desc_.table, column, TgrobalsForm::toUpperAscii(stored))
                : grobalsForm->seek11(desc_.table, column, stored))
            return {csv::RowOutcome::PassedOver, i, u"已经存在"_s};
    }

    // An empty list stands for all columns of the file. Markers keep the file's index: a list of 0
    // and 2 inserts :v0 and :v2, bound from values 0 and 2.
    std::vector<int> inserted = file.inserted;
    if (inserted.empty())
        for (int i = 0; i < file.format.columnCount(); ++i) inserted.push_back(i);
    QStringList columns, marks;
    for (int i : inserted) {
        columns << db::quotedName(file.format.columns[size_t(i)].field);
        marks << u":v%1"_s.arg(i);
    }
    db::Query insert(*database, u"insert into %1(%2) values(%3)"_s.arg(db::quotedName(desc_.table), columns.join(u','),
                                                                      marks.join(u',')));
    for (int i : inserted) insert.bind(u"v%1"_s.arg(i), values.value(i));
    if (insert.exec()) return csv::RowOutcome::Saved;
    return {csv::RowOutcome::Failed, -1, u"未能存入数据库：%1"_s.arg(insert.errorText())};
}

// ---- Table object ----

int MasterEditor::recordCount() const {
    // A closed table is opened on demand; one that cannot be opened counts as 0, without a
    // message.
    db::Table& t = masterTable();
    if (!t.isActive() && !t.open()) return 0;
    return t.recordCount();
}

// The cursor's place counted from 1 in rowid order: with rowids 2, 5 and 9 and the cursor on 5 the
// answer is 2. 0 means that there is no place to tell.
int MasterEditor::position() const {
    db::Table& t = masterTable();
    if (!t.isActive() || t.isEmpty() || !t.definition()) return 0;
    db::Query q(*t.database(), u"select count(*) from %1 where rowid <= :r"_s.arg(db::quotedName(t.definition()->name)));
    q.bind(u"r"_s, t.rowid());
    return q.exec() && !q.eof() ? int(q.value(0).asInteger()) : 0;
}

// The inverse of position: with rowids 2, 5 and 9, position 3 skips two rows and lands on 9. A
// position below 1 goes to the first row, one past the end to the last.
bool MasterEditor::moveToPosition(int position) {
    db::Table& t = masterTable();
    if (position < 1 || !t.definition()) return t.first();
    db::Query q(*t.database(),
                u"select rowid from %1 order by rowid limit 1 offset :n"_s.arg(db::quotedName(t.definition()->name)));
    q.bind(u"n"_s, position - 1);
    if (!q.exec() || q.eof()) return t.last();
    return t.moveToRowid(q.value(0).asInteger());
}

// The rowid is compared after the move, so true means the cursor is on that very record. 0 stands
// for no saved record.
bool MasterEditor::moveToSaved() {
    db::Table& t = masterTable();
    return savedRowid_ != 0 && t.moveToRowid(savedRowid_) && t.rowid() == savedRowid_;
}

// Finding no row to move to is no error and stays silent; only a failed table is told. The result
// is passed through for the caller to act on.
bool MasterEditor::toldMove(bool moved) {
    if (!moved && masterTable().failed()) ui::Dialogs::current().inform(masterTable().errorText());
    return moved;
}

void MasterEditor::reopenAlso() {
    for (db::Table* t : desc_.alsoReopened) {
        t->close();
        if (!t->open()) ui::Dialogs::current().inform(t->errorText());
    }
}

// The cursor is not put back after the reading, so a caller that wants the same record has to move
// there by rowid or position. The grid's model is reloaded last, from the reopened table.
void MasterEditor::reopenMaster() {
    db::Table& t = masterTable();
    t.close();
    if (!t.open()) ui::Dialogs::current().inform(t.errorText());
    if (model_) model_->reload();
}

// Can be called at any time, since only a pending insert or edit is cancelled. `adding_` is left
// alone; clearing it is up to the caller.
void MasterEditor::abandonNewRow() {
    db::Table& t = masterTable();
    if (t.state() == db::Table::State::Insert || t.state() == db::Table::State::Edit) t.cancel();
    Q_ASSERT(t.state() != db::Table::State::Insert);  // no started row outlives the adding
}

// The values are copied, so that the usage tests and the deletion keep to the record as it was
// shown even when the cursor has moved since.
void MasterEditor::captureSavedRow() {
    db::Table& t = masterTable();
    savedRowid_ = t.rowid();
    savedValues_.clear();
    if (const db::TableDef* def = t.definition())
        for (const db::FieldDef& f : def->fields) savedValues_.insert(f.name.toLower(), t.value(f.name));
    savedKey_ = savedValue(desc_.keyColumn).asString();
}

void MasterEditor::syncGrid() {
    if (!grid_) return;
    const int row = model_->currentRow();
    // Selecting a row from code does not send clicked, so this does not lead back into
    // DBGrid1CellClick.
    if (row >= 0) grid_->selectRow(row);
}

// ---- Opening ----

void MasterEditor::FormActivate() {
    setWindowTitle(TgrobalsForm::withSoftwareName(desc_.caption));
    // Asked at every activation, so a refresh, an import or a search also picks up a changed
    // right.
    entitled_ = launchers::holdsEntryRight(launchers::currentOperator(), desc_.rightsKey);
    // What was remembered of an earlier record goes before the table is read; a leftover rowid
    // would let a save or deletion act on a record no longer shown.
    adding_ = false;
    savedRowid_ = 0;
    savedKey_.clear();
    savedValues_.clear();
    shownInUse_ = false;
    countTitle_ = desc_.countTitle;

    if (fullPage()) {
        editfirst();
        reopenAlso();
        reopenMaster();
        if (desc_.singleRecord && recordCount() == 0) makeFirstRecord();
        if (recordCount() > 0) recordtoedit();
        else if (desc_.proposeKeyWhenEmpty) proposeKey(QString());
        imefirst();
        updateCounters();
        // Comes last, because the delete button depends on `shownInUse_`, which recordtoedit sets.
        applyEntitlement();
    } else {
        // Here it comes first, because it opens the fields for an entitled operator.
        applyEntitlement();
        imefirst();
        reopenAlso();
        if (desc_.dayFilter) {
            // The day's record shown decides, as the key-change rule says, what may be typed.
            showDay(os::Clock::today());
            return;
        }
        reopenMaster();
        editfirst();
        if (recordCount() > 0) recordtoedit();
        // Has the last word over the calls above: the fields start locked, and "增加" opens them.
        cannotwrite();
    }
}

// ---- Day filter ----

QDate MasterEditor::shownDay() const { return dayPicker_ ? dayPicker_->date() : QDate(); }

// True tells the handler to stop: the work table was not filled for the picked day, so there is
// nothing a save or deletion could rightly act on.
bool MasterEditor::dayUnread() {
    if (!desc_.dayFilter || dayRead_) return false;
    ui::Dialogs::current().inform(desc_.dayFilter->unreadRefusal);
    return true;
}

void MasterEditor::DateTimePicker1Change() {
    if (!fillingEdits_) showDay(shownDay());
}

bool MasterEditor::showDay(const QDate& day) {
    Q_ASSERT(desc_.dayFilter);
    const DayFilter& filter = *desc_.dayFilter;
    // Setting the date sends dateChanged, whose handler calls this method; the flag breaks that
    // circle.
    fillingEdits_ = true;
    dayPicker_->setDate(day);
    fillingEdits_ = false;
    abandonNewRow();
    adding_ = false;
    db::Table& t = masterTable();
    db::Database* work = t.database();
    db::Database* journal = TgrobalsForm::vaxol();
    bool read = work && journal;
    if (read) {
        // The work table holds this day's rows or none: emptied and filled in one commit.
        t.close();
        db::Transaction fill(*work);
        db::Query empty(*work, u"delete from %1"_s.arg(db::quotedName(desc_.table)));
        QStringList columns;
        // The same names serve as the columns selected from the journal and as those filled in the
        // work table, so both tables must have them.
        for (const QString& c : filter.columns) columns << db::quotedName(c);
        db::Selection ofDay{columns, u"from %1 where %2=:id1 order by rowid"_s.arg(db::quotedName(filter.journal),
                                                                                   db::quotedName(filter.column)),
                            {{u"id1"_s, day}}};
        // Each step runs only if the one before it succeeded. A negative count is a failure, while
        // 0 copied rows is simply a day without records and is committed.
        read = fill.isActive() && empty.exec() && db::insertSelected(*work, desc_.table, filter.columns, *journal, ofDay) >= 0;
        if (read) read = fill.commit();
        else fill.rollback();
    }
    if (!read) {
        grobalsForm->error_db(filter.journal);
        // Nothing of the day shown before stays under the day picked.
        if (work) {
            db::Query empty(*work, u"delete from %1"_s.arg(db::quotedName(desc_.table)));
            (void)empty.exec();
        }
    }
    dayRead_ = read;
    reopenMaster();
    editfirst();
    if (recordCount() > 0) {
        toldMove(t.first());
        recordtoedit();
    } else {
        recordtoedit();  // blank: no record of the day is shown
        if (desc_.proposeKeyWhenEmpty) proposeKey(QString());
    }
    return read;
}


// Gives a single-record form the row it edits. The first value that cannot be set stops the rest,
// and a failure cancels the appended row, so the table stays empty rather than half filled.
void MasterEditor::makeFirstRecord() {
    db::Table& t = masterTable();
    if (!t.isActive()) return;
    bool written = t.append();
    for (const auto& [column, value] : desc_.firstRecord) written = written && t.setValue(column, value);
    if (!written || !t.post()) {
        ui::Dialogs::current().inform(t.errorText());
        abandonNewRow();
        return;
    }
    if (!t.first()) ui::Dialogs::current().inform(t.errorText());
}

void MasterEditor::applyEntitlement() {
    auto enable = [this](const QString& name, bool on) {
        // Buttons that the descriptor left out are skipped, so the same calls serve all layouts.
        if (QPushButton* b = button(name)) b->setEnabled(on);
    };
    enable(kAdd, entitled_);
    enable(kSave, entitled_);
    enable(kImport, entitled_);
    if (desc_.exportNeedsEntryRight) enable(kExport, entitled_);
    if (desc_.findRights) enable(kFind, mayFind());
    if (fullPage()) {
        // The full page shows beforehand that a record in use cannot be deleted; the compact form
        // finds out at the click.
        enable(kDelete, entitled_ && !shownInUse_);
    } else {
        enable(kDelete, entitled_);
        if (entitled_) canwrite();
        else cannotwrite();
    }
}

void MasterEditor::imefirst() {
    // One unreadable choice file is reported once, not once per field.
    for (const FieldWidget& w : widgets_)
        if (!fieldpage::applyInputMethod(*w.field, w.widget)) return;
}

void MasterEditor::updateCounters() {
    // The position label is never made without this one, so leaving here skips nothing.
    if (!allCount_) return;
    int count = 0;
    // A count that cannot be read is told by all_num and shows as 0.
    (void)grobalsForm->all_num(desc_.table, count);
    allCount_->setText(countTitle_ + QString::number(count));
    updatePosition();
}

void MasterEditor::updatePosition() {
    if (position_) position_->setText(kPositionTitle + QString::number(position()));
}

// ---- Showing and blanking ----

void MasterEditor::editfirst() {
    // The key rule is held back while the blanks go in one by one, and runs once at the end on the
    // complete set.
    fillingEdits_ = true;
    for (const FieldWidget& w : widgets_) setFieldText(w, w.field->blank);
    fillingEdits_ = false;
    if (fullPage()) lockIdentity(false);
    if (desc_.keyChangeRule) keyEditChange();
}

// Shows the row the table's cursor is on, so the caller moves first. It also decides what may be
// typed: the full page locks the identity, the compact form either follows the key rule or locks
// all fields.
void MasterEditor::recordtoedit() {
    db::Table& t = masterTable();
    if (!fullPage())
        if (QPushButton* save = button(kSave)) save->setEnabled(desc_.keyChangeRule || entitled_);
    if (!t.isActive() || t.isEmpty()) {
        // With no record to show, the memory of the last one is cleared too; the next save then
        // counts as an add.
        savedRowid_ = 0;
        savedKey_.clear();
        savedValues_.clear();
        shownInUse_ = false;
        editfirst();
        return;
    }
    captureSavedRow();
    fillingEdits_ = true;
    for (const FieldWidget& w : widgets_) setFieldText(w, displayText(*w.field, savedValue(w.field->column)));
    fillingEdits_ = false;

    if (fullPage()) {
        // Only a record that has a key is locked by it.
        if (!text(desc_.keyControl).isEmpty()) lockIdentity(true);
        // The usage tests read the captured values, so this has to follow captureSavedRow.
        shownInUse_ = isInUse();
        if (QPushButton* del = button(kDelete)) del->setEnabled(entitled_ && !shownInUse_);
    } else if (desc_.keyChangeRule) {
        keyEditChange();
    } else {
        cannotwrite();
    }
    syncGrid();
}

// Lets the operator save only under a key that is not stored yet, so typing cannot overwrite a
// stored record. With A1 stored, typing A leaves the form open and going on to A1 closes it.
// Without the entry right it stays closed whatever is typed.
void MasterEditor::keyEditChange() {
    QPushButton* save = button(kSave);
    bool open = false;
    // A day filter's key is stored when the journal holds it, on any day.
    const QString& stored = desc_.dayFilter ? desc_.dayFilter->journal : desc_.table;
    if (entitled_) open = !grobalsForm->seek11(stored, desc_.keyColumn, text(desc_.keyControl));
    if (save) save->setEnabled(open);
    if (open) {
        canwrite();
    } else {
        cannotwrite();
        // While adding, the key itself stays open so that a key already taken can be corrected.
        if (adding_ && entitled_)
            if (const FieldWidget* key = fieldWidget(desc_.keyControl)) setLocked(*key, false);
    }
}

// ---- Saving ----

bool MasterEditor::runChecks() {
    return kinds::runChecks(desc_.checks, draft(),
                            [](const kinds::Check& c) { ui::Dialogs::current().inform(c.message); });
}

// Writes the edits into the table object and posts them; the transaction belongs to the caller.
// When a value is refused, the edit of a stored record is cancelled, but a started new row stays
// open, so the operator can correct the text and save again into the same row.
bool MasterEditor::edittorecord1() {
    db::Table& t = masterTable();
    if (!t.isActive() && !t.open()) {
        ui::Dialogs::current().inform(t.errorText());
        return false;
    }
    // A remembered rowid of 0 covers the table without records, where the operator types without
    // pressing "增加" first.
    const bool newRow = adding_ || t.state() == db::Table::State::Insert || savedRowid_ == 0;
    if (newRow) {
        if (t.state() != db::Table::State::Insert && !t.append()) {
            ui::Dialogs::current().inform(t.errorText());
            return false;
        }
    } else {
        // The cursor may have moved since the record was shown, so any pending change is dropped
        // and the row found again by rowid before it is edited.
        abandonNewRow();
        if (!moveToSaved() || !t.edit()) {
            ui::Dialogs::current().inform(t.errorText());
            return false;
        }
    }
    // The picked day is written along with the fields, which ties the record to the day on show.
    bool set = !desc_.dayFilter || t.setValue(desc_.dayFilter->column, shownDay());
    for (const FieldWidget& w : widgets_) {
        if (!set) break;
        const QVariant value = valueToSave(*w.field, text(w.field->control));
        // A figure the column cannot hold is told by the field's caption, as the operator knows the field.
        const db::FieldDef* column = t.definition() ? t.definition()->field(w.field->column) : nullptr;
        if (const QString why = db::refusedStorage(column ? db::toStorage(*column, value) : value, w.field->label);
            !why.isEmpty()) {
            ui::Dialogs::current().inform(why);
            if (!newRow) t.cancel();
            return false;
        }
        set = t.setValue(w.field->column, value);
    }
    if (!set || !t.post()) {
        ui::Dialogs::current().inform(t.errorText());
        if (!newRow) t.cancel();
        return false;
    }
    return true;
}

// Right, day, question and checks all come before the first write, so leaving at any of them
// changes nothing. Only a declined question is reported as cancelled; the other early exits stay
// refused.
void MasterEditor::okBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::Save);
    report.set(ActionOutcome::Result::Refused);  // until the save is committed
    if (!entitled_) return;
    if (dayUnread()) return;
    if (!desc_.saveQuestion.isEmpty() && !ui::Dialogs::current().confirm(desc_.saveQuestion)) {
        report.set(ActionOutcome::Result::Cancelled);
        return;
    }
    if (!runChecks()) return;
    // Taken before the write, since `adding_` and `savedRowid_` are changed afterwards and the
    // full page still needs to know whether the record was new.
    const bool wasAdding = adding_ || savedRowid_ == 0;
    db::Table& t = masterTable();
    if (!t.database()) return;
    {
        // The record and whatever the member writes with it stay together or not at all.
        db::Transaction save(*t.database());
        if (!edittorecord1()) return;
        if (!recordWritten()) {
            save.rollback();
            reopenMaster();
            // With neither the old record nor a first one to stand on, the rowid is cleared and
            // the next save is an add.
            if (!moveToSaved() && !t.first()) savedRowid_ = 0;
            return;
        }
        if (!save.commit()) {
            ui::Dialogs::current().inform(t.database()->sqliteError());
            reopenMaster();
            return;
        }
    }
    report.set(ActionOutcome::Result::Done);

    if (fullPage()) {
        // An edited record is shown again; after an add the first record is.
        const qint64 saved = wasAdding || desc_.showFirstAfterSave ? 0 : savedRowid_;
        reopenMaster();
        if (saved != 0) {
            savedRowid_ = saved;
            // Should the record be gone by now, the first one is shown instead.
            if (!moveToSaved()) toldMove(t.first());
        }
        adding_ = false;
        recordtoedit();
        countTitle_ = desc_.countTitle;
        updateCounters();
    } else {
        // The typed values stay; the record written is the one the edits now stand for.
        adding_ = false;
        // After an add this takes over the rowid of the row just posted, so pressing "存盘" again
        // changes that record instead of adding a second one.
        captureSavedRow();
        model_->reload();
        syncGrid();
    }
}

// ---- Adding ----

void MasterEditor::addBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::New);
    report.set(ActionOutcome::Result::Refused);  // until the new row is started
    if (!entitled_) return;
    db::Table& t = masterTable();
    // Read before editfirst blanks the edits; proposeKey is given the key that was on show.
    const QString keyShownBefore = text(desc_.keyControl);
    if (fullPage()) {
        t.close();
        if (!t.open()) {
            ui::Dialogs::current().inform(t.errorText());
            return;
        }
    } else {
        // Pressing "增加" twice must not leave the first blank row pending under the second.
        abandonNewRow();
        if (!t.isActive() && !t.open()) {
            ui::Dialogs::current().inform(t.errorText());
            return;
        }
    }
    // An empty table has no last row but has not failed, so the add goes on. A real error has
    // already been told by toldMove.
    if (!toldMove(t.last()) && t.failed()) return;
    if (!t.append()) {
        ui::Dialogs::current().inform(t.errorText());
        return;
    }
    report.set(ActionOutcome::Result::Done);
    // Set before editfirst, because the key rule it runs keeps the key field open only while a
    // record is being added.
    adding_ = true;
    editfirst();
    if (!fullPage())
        if (QWidget* key = control(desc_.keyControl)) key->setFocus(Qt::OtherFocusReason);
    proposeKey(keyShownBefore);
    if (!fullPage()) {
        // Overrides what the key rule made of the blank or proposed key: an add in the compact
        // form begins with all fields open.
        if (QPushButton* save = button(kSave)) save->setEnabled(entitled_);
        canwrite();
    }
}

// ---- Deleting ----

void MasterEditor::deleteBitBtnClick() {
    if (!button(kDelete)) return;  // no deletion here
    auto report = reportAction(ActionOutcome::Action::Delete);
    report.set(ActionOutcome::Result::Refused);  // until the deletion is committed
    if (!entitled_) return;
    if (dayUnread()) return;
    if (recordCount() == 0) return;
    if (adding_ || masterTable().state() == db::Table::State::Insert) {
        // The edits hold a record not yet stored: the record to delete is the stored one, shown again
        // before the question is asked.
        abandonNewRow();
        adding_ = false;
        if (!moveToSaved()) toldMove(masterTable().first());
        recordtoedit();
        updatePosition();
    }
    if (savedRowid_ == 0) return;
    if (!ui::Dialogs::current().confirm(desc_.deleteQuestion)) {
        report.set(ActionOutcome::Result::Cancelled);
        return;
    }
    // Asked again instead of relying on `shownInUse_`, since another table may have begun to use
    // the record after it was shown.
    if (isInUse()) {
        if (!desc_.inUseMessage.isEmpty()) ui::Dialogs::current().inform(desc_.inUseMessage);
        return;
    }
    // Taken before the deletion, while the record still has a place; 1 when it can no longer be
    // found.
    const int at = moveToSaved() ? position() : 1;
    // A failed delete is told (by deletefromtable3, by the member's hook, or the refused commit here) and
    // leaves nothing of it; whether it went through or not, the table is shown as it now stands.
    if (db::Database* database = masterTable().database()) {
        // The record and what the member removes with it: one commit.
        db::Transaction deletion(*database);
        // The record goes by the key as it was read, not as typed. recordDeleted runs only after
        // the record itself was deleted, and either failure undoes both. Without an active
        // transaction there is nothing to commit and the deletion counts as done.
        if (!grobalsForm->deletefromtable3(desc_.table, desc_.keyColumn, savedKey_) || !recordDeleted(savedKey_))
            deletion.rollback();
        else if (!deletion.isActive() || deletion.commit())
            report.set(ActionOutcome::Result::Done);
        else
            ui::Dialogs::current().inform(database->sqliteError());
    }

    reopenMaster();
    const int left = recordCount();
    if (left == 0) {
        recordtoedit();
    } else {
        // Deleting the 3rd of 5 records leaves 4 and shows the new 3rd, or the 2nd with
        // `afterDeleteShowsPrior`. Deleting the 5th gives 5, which the limit below brings down to
        // 4, the new last record.
        const int shown = desc_.afterDeleteShowsPrior ? std::max(1, at - 1) : at;
        toldMove(moveToPosition(std::min(shown, left)));
        recordtoedit();
    }
    if (fullPage()) {
        if (!desc_.countTitleAfterDelete.isEmpty()) countTitle_ = desc_.countTitleAfterDelete;
        updateCounters();
    }
}

// ---- Navigation ----

void MasterEditor::navigate(const std::function<ActionOutcome::Result(db::Table& table, int count)>& move) {
    auto report = reportAction(ActionOutcome::Action::Walk);
    // A pending row is cancelled before counting and moving, so neither takes it for a record.
    // What was typed and not saved is dropped without a question.
    abandonNewRow();
    adding_ = false;
    const int count = recordCount();
    if (count == 0) {
        if (fullPage()) editfirst();
        report.set(ActionOutcome::Result::Refused);
    } else {
        report.set(move(masterTable(), count));
    }
    updatePosition();
}

void MasterEditor::firstBitBtnClick() {
    navigate([this](db::Table& t, int) {
        toldMove(t.first());
        recordtoedit();
        return ActionOutcome::Result::Done;
    });
}

void MasterEditor::priorSpeedButtonClick() {
    navigate([this](db::Table& t, int count) {
        // A place of 0, when position cannot tell it, also stops here. The fields are filled again
        // before the message, so that after an abandoned add a stored record is on show.
        if (count == 1 || position() <= 1) {
            recordtoedit();
            ui::Dialogs::current().inform(desc_.firstRecordMessage);
            return ActionOutcome::Result::Refused;
        }
        toldMove(t.prior());
        recordtoedit();
        return ActionOutcome::Result::Done;
    });
}

void MasterEditor::nextBitBtnClick() {
    navigate([this](db::Table& t, int count) {
        // With 5 records, position 5 stops here and position 4 still moves on.
        if (count == 1 || position() >= count) {
            recordtoedit();
            ui::Dialogs::current().inform(desc_.lastRecordMessage);
            return ActionOutcome::Result::Refused;
        }
        toldMove(t.next());
        recordtoedit();
        return ActionOutcome::Result::Done;
    });
}

void MasterEditor::lastBitBtnClick() {
    navigate([this](db::Table& t, int) {
        toldMove(t.last());
        recordtoedit();
        return ActionOutcome::Result::Done;
    });
}

// A click leaves the adding and drops what was typed, unlike reaching the grid by keyboard.
void MasterEditor::DBGrid1CellClick(const QModelIndex& index) {
    if (!model_ || recordCount() == 0) return;
    abandonNewRow();
    adding_ = false;
    // A row the table no longer holds: the grid is read again and the fields show the record the table is on.
    if (!model_->moveCursorTo(index.isValid() ? index.row() : model_->currentRow())) model_->reload();
    recordtoedit();
}

void MasterEditor::DBGrid1Enter() {
    // Tabbing into the grid while a record is being added keeps what has been typed.
    if (adding_ || !model_ || recordCount() == 0) return;
    recordtoedit();
}

// ---- Other buttons ----

void MasterEditor::cancelBitBtnClick() {
    // Reading the table again discards the unposted row before the form closes.
    reopenMaster();
    adding_ = false;
    reject();
}

// FormActivate forgets the shown record, so a refresh does not return to it, and unsaved text is
// lost.
void MasterEditor::refreshBitBtnClick() {
    reopenMaster();
    FormActivate();
}

// Without find rights in the descriptor anyone may search. With them the operator needs the entry
// right on this form's own key and on `enableKey`.
bool MasterEditor::mayFind() const {
    return !desc_.findRights ||
           (entitled_ && launchers::holdsEntryRight(launchers::currentOperator(), desc_.findRights->enableKey));
}

void MasterEditor::seek_cxBitBtnClick() {
    if (!mayFind()) return;
    // A second right, tested only at the click: the button may be enabled and the search still be
    // refused with a message.
    if (desc_.findRights &&
        !grobalsForm->seek3(launchers::currentOperator(), desc_.findRights->openKey, u"查询"_s)) {
        ui::Dialogs::current().inform(desc_.findRights->refusal);
        return;
    }
    // The finder is destroyed at the end of this block, before the table is read again. With the
    // default makeFinder there is none, and the click only activates the form afresh.
    if (std::unique_ptr<ui::Form> finder = makeFinder()) {
        finder->showModal();
        finder->hide();
    }
    FormActivate();
}

void MasterEditor::helpBitBtnClick() { TremarksForm::openModal(); }

void MasterEditor::out_dataBitBtnClick() {
    if (!desc_.csv || recordCount() == 0) return;
    if (desc_.exportNeedsEntryRight && !entitled_) return;
    db::Database* database = masterTable().database();
    if (!database) return;
    // The export reads the database table, so text typed but not yet saved is not in the file.
    csv::exportTable(*database, desc_.table, desc_.csv->format);
}

void MasterEditor::in_dataBitBtnClick() {
    if (!entitled_ || !desc_.csv) return;
    db::Database* database = masterTable().database();
    if (!database) return;
    // The whole file is one commit, begun at its first row. Each row is stored whole or not at all, and a
    // refused row leaves the rows around it stored.
    std::optional<db::Transaction> file;
    const csv::ImportResult result = csv::importFile(desc_.csv->format, [&](const QStringList& values) -> csv::RowVerdict {
        if (!file) file.emplace(*database);
        // Lies within the file's transaction, so rolling it back undoes this row alone.
        db::Transaction row(*database);
        const csv::RowVerdict verdict = importRow(values);
        // A row passed over is no failure: it goes on to the commit below and keeps its own
        // verdict.
        if (verdict.outcome == csv::RowOutcome::Failed) {
            row.rollback();
            return verdict;
        }
        if (row.commit()) return verdict;
        return {csv::RowOutcome::Failed, -1, u"未能存入数据库：%1"_s.arg(database->sqliteError())};
    });
    bool stored = true;
    // A file that gave no rows never began a transaction, and there is nothing to commit.
    if (file && file->isActive() && !file->commit()) {
        ui::Dialogs::current().inform(database->sqliteError());
        stored = false;
    }
    reopenMaster();
    // The result was counted row by row before the final commit. If that commit is refused none of
    // those rows are kept, so their count is not announced.
    if (stored && result.completed()) ui::Dialogs::current().inform(csv::importReport(result, desc_.csv->doneMessage));
    FormActivate();
}

}  // namespace frames
