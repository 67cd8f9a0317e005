/*
 * Runs a modal dialog that adds one record to a table, with its fields, checks and messages taken
 * from a descriptor. The constructor builds the widgets; FormActivate then blanks them, rereads
 * the master table, proposes a code and prepares the scratch row, since the database may not be
 * open at construction. Saving tests the operator's right and the checks, inserts the field texts
 * and notes the new code in one transaction, and accepts. Whichever way the dialog ends, done
 * clears the scratch row.
 */
#include "add_dialog.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enter_moves_on.h"
#include "platform/ui/input_methods.h"
#include "platform/ui/widgets.h"
#include "platform/ui/width_limit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace frames {

namespace {
using Ime = MasterField::InputMethod;

void tell(const QString& text) { ui::Dialogs::current().inform(text); }
}  // namespace

AddDialog::AddDialog(AddDialogDescriptor descriptor, QWidget* parent) : ui::Form(parent), desc_(std::move(descriptor)) {
    setObjectName(desc_.objectName);
    setWindowTitle(desc_.caption);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    int index = 0;
    for (const MasterField& field : desc_.fields) {
        // The widget entry points into desc_.fields, and the pick box handler below holds a
        // reference to the same element, so desc_.fields must stay unchanged while the dialog
        // lives.
        FieldWidget f{&field, nullptr, nullptr, nullptr};
        if (field.kind == MasterField::Kind::Pick) {
            f.box = new QComboBox(this);
            f.box->setEditable(true);
            f.box->setInsertPolicy(QComboBox::NoInsert);
            f.widget = f.box;
            pickbox::onEntered(f.box, [this, box = f.box, &field] { pickBoxEntered(box, field); });
        } else {
            f.edit = new QLineEdit(this);
            f.widget = f.edit;
        }
        f.widget->setObjectName(field.control);
        f.widget->setMinimumWidth(170);
        // When fieldsOpenClosed is set, a Chosen field also starts with its input method off;
        // imefirst repeats this at activation.
        if (field.inputMethod == Ime::Off || (desc_.fieldsOpenClosed && field.inputMethod == Ime::Chosen))
            ui::InputMethods::switchOff(f.widget);
        if (field.inputMethod == Ime::OnChosen) ui::InputMethods::switchOn(f.widget);
        if (field.enter == MasterField::Enter::MovesOn) {
            [[maybe_unused]] const bool oneLine = ui::EnterMovesOn::enable(f.widget);
            Q_ASSERT(oneLine);  // every field is a line edit or an editable box
        }
        widgets_.push_back(f);

        QLabel* label = ui::makeCaption(this, field.label, f.widget);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each field takes two grid columns, caption then widget. With fieldColumns 2, index 3
        // gives row 1 and pair 2, so the caption is in column 2 and the widget in column 3.
        // fieldColumns must not be zero.
        const int row = index / desc_.fieldColumns, pair = (index % desc_.fieldColumns) * 2;
        fields->addWidget(label, row, pair);
        fields->addWidget(f.widget, row, pair + 1);
        fields->setColumnStretch(pair + 1, 1);
        ++index;
    }
    // Connected once every field exists: a handler may read or set any of them.
    for (const FieldWidget& f : widgets_) {
        // The handler keeps a reference to this element of widgets_, so the list is filled
        // completely before this loop and not changed afterwards. The blanking_ test keeps the
        // resets made by editfirst from counting as edits.
        auto edited = [this, &f] {
            if (!blanking_) fieldEdited(*f.field);
        };
        if (f.edit) connect(f.edit, &QLineEdit::textChanged, this, edited);
        if (f.box) connect(f.box, &QComboBox::editTextChanged, this, edited);
        // The target may stand later in the descriptor than the field itself, which is why this
        // waits for the second loop. A target name that matches no field leaves Enter as it was.
        if (f.field->enter == MasterField::Enter::ToControl)
            if (const FieldWidget* target = fieldWidget(f.field->enterTarget)) {
                [[maybe_unused]] const bool oneLine = ui::EnterMovesOn::enable(f.widget, target->widget);
                Q_ASSERT(oneLine);
            }
    }

    QList<QPushButton*> buttons;
    QPushButton* save = ui::makeButton(this, MasterEditor::kSave, u"存盘"_s);
    buttons << save;
    if (desc_.exitButton) {
        QPushButton* exit = ui::makeButton(this, MasterEditor::kExit, u"退出"_s);
        // Exit goes straight to reject without the master reread of the cancel button; reject
        // still passes through done, so the scratch row is cleared.
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        buttons << exit;
    }
    QPushButton* cancel = ui::makeButton(this, MasterEditor::kCancel, u"取消"_s);
    buttons << cancel;
    if (desc_.enterSaves) {
        // Enter in any field saves; Escape cancels.
        setDefaultButton(save);
        setCancelButton(cancel);
    }
    connect(save, &QPushButton::clicked, this, &AddDialog::okBitBtnClick);
    connect(cancel, &QPushButton::clicked, this, &AddDialog::cancelBitBtnClick);

    // Tab order: the fields up to `buttonsAfter`, the buttons, the other fields.
    QList<QWidget*> order;
    for (const FieldWidget& f : widgets_) order << f.widget;
    qsizetype at = order.size();
    // Without a matching buttonsAfter the buttons come last. With three fields and buttonsAfter
    // naming the second, at is 2: save and cancel take places 2 and 3, and the third field moves
    // to 4.
    if (const FieldWidget* after = fieldWidget(desc_.buttonsAfter)) at = order.indexOf(after->widget) + 1;
    for (QPushButton* b : buttons) order.insert(at++, b);
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    auto* bottom = new QHBoxLayout;
    // Without a count title both labels stay unmade, and setCounters takes the null allCount_ as
    // its sign to do nothing.
    if (!desc_.countTitle.isEmpty()) {
        allCount_ = new QLabel(this);
        allCount_->setObjectName(MasterEditor::kAllCount);
        position_ = new QLabel(this);
        position_->setObjectName(MasterEditor::kPosition);
        bottom->addWidget(allCount_);
        bottom->addSpacing(16);
        bottom->addWidget(position_);
    }
    bottom->addStretch();
    for (QPushButton* b : buttons) bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(bottom);
}

AddDialog::~AddDialog() = default;

bool AddDialog::entitled(const QString& table) {
    return launchers::holdsEntryRight(launchers::currentOperator(), table);
}

// Finds a field by its control name; the first match wins. An unknown name gives nullptr, which
// the optional descriptor names (buttonsAfter, firstFocus, enterTarget) rely on.
const AddDialog::FieldWidget* AddDialog::fieldWidget(const QString& control) const {
    for (const FieldWidget& f : widgets_)
        if (f.field->control == control) return &f;
    return nullptr;
}

// An unknown control reads as an empty string, the same as an empty field.
QString AddDialog::text(const QString& control) const {
    const FieldWidget* f = fieldWidget(control);
    if (!f) return {};
    return f->edit ? f->edit->text() : f->box->currentText();
}

// Unlike the blanking in editfirst, a text changed here reaches fieldEdited just as typing does.
// An unknown control is ignored.
void AddDialog::setText(const QString& control, const QString& text) {
    const FieldWidget* f = fieldWidget(control);
    if (!f) return;
    if (f->edit) f->edit->setText(text);
    else f->box->setEditText(text);
}

QString AddDialog::storedForm(const QString& column, const QString& text) const {
    return draft().storedText(desc_.table, column, text);
}

void AddDialog::limitToColumns() {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return;
    for (const FieldWidget& f : widgets_) {
        if (f.edit) ui::limitToColumn(f.edit, *database, desc_.table, f.field->column);
        else ui::limitToColumn(f.box, *database, desc_.table, f.field->column);
    }
}

void AddDialog::fieldEdited(const MasterField& /*field*/) {}

void AddDialog::pickBoxEntered(QComboBox* box, const MasterField& field) {
    if (field.pickTable) pickbox::refill(box, *field.pickTable, field.pickColumn);
}

void AddDialog::FormActivate() {
    added_.clear();
    setWindowTitle(TgrobalsForm::withSoftwareName(windowTitle()));
    // Start-up makes the dialog before the database is open: the limits are set as it opens.
    limitToColumns();
    // Must come before the code is set further down, as it empties all the fields.
    editfirst();
    if (!grobalsForm) return;
    db::Table* master = desc_.masterObject ? desc_.masterObject() : nullptr;
    // The master is reopened first so that the next code is worked out from a freshly opened
    // table. The empty failure text makes reread show the table's own error.
    reread(master, QString());
    QString code;
    // Without a next code (told) the code field starts empty and the operator types one.
    if (desc_.partnerCode && master && !grobalsForm->codenext_gxfdm(*master, desc_.table, code)) code.clear();
    if (!desc_.scratchTable.isEmpty()) {
        // Without its scratch row (told) the dialog stays usable: the save inserts from the fields.
        scratchHeld_ = true;
        // The held flag is already up, so a row that was made only in part is still cleared by
        // discardScratch.
        makeScratchRow(code);
    }
    imefirst();
    if (desc_.partnerCode) setText(desc_.codeControl, code);
    setCounters(true);
    if (const FieldWidget* first = fieldWidget(desc_.firstFocus)) first->widget->setFocus();
}

// Line edits get the descriptor's blank text, while boxes lose both their list and their text;
// pick lists are filled again when the box is entered. Fields that a handler locked become
// editable again.
void AddDialog::editfirst() {
    blanking_ = true;
    for (const FieldWidget& f : widgets_) {
        if (f.edit) {
            f.edit->setText(f.field->blank);
            f.edit->setReadOnly(false);
        } else {
            // Blanking is no choice from the list.
            const QSignalBlocker quiet(f.box);
            f.box->clear();
            f.box->clearEditText();
            f.box->setEnabled(true);
        }
    }
    // Left set, this would silence fieldEdited for everything the operator types.
    blanking_ = false;
}

void AddDialog::imefirst() {
    if (!grobalsForm) return;
    for (const FieldWidget& f : widgets_) {
        switch (f.field->inputMethod) {
        case Ime::Off: ui::InputMethods::switchOff(f.widget); break;
        case Ime::OnChosen:
            // Switched on first, then handed to the operator's chosen method by the shared case
            // below.
            ui::InputMethods::switchOn(f.widget);
            [[fallthrough]];
        case Ime::Chosen:
            if (desc_.fieldsOpenClosed && f.field->inputMethod == Ime::Chosen) ui::InputMethods::switchOff(f.widget);
            // One unreadable choice file is reported once, not once per field.
            if (!grobalsForm->imefirst(f.widget)) return;
            break;
        case Ime::Unchanged: break;
        }
    }
}

// Shows the number of records and the current position. With 5 stored, adding shows 5 and 6; after
// the save the count is 6 and adding is false, so both show 6. A count that fails is taken as 0.
void AddDialog::setCounters(bool adding) {
    if (!allCount_ || !grobalsForm) return;
    int count = 0;
    if (!grobalsForm->all_num(desc_.table, count)) count = 0;
    allCount_->setText(desc_.countTitle + QString::number(count));
    // The record being added takes the place after the last one.
    position_->setText(MasterEditor::kPositionTitle + QString::number(adding ? count + 1 : count));
}

// A snapshot of the current texts, keyed by control name and not by column. The database pointer
// may be null, so users of the draft must allow for that.
kinds::Draft AddDialog::draft() const {
    kinds::Draft d;
    d.database = TgrobalsForm::vaxol();
    d.table = desc_.table;
    for (const FieldWidget& f : widgets_) d.fields.insert(f.field->control, text(f.field->control));
    return d;
}

bool AddDialog::runChecks() {
    return kinds::runChecks(desc_.checks, draft(), [](const kinds::Check& c) { tell(c.message); });
}

bool AddDialog::insertRecord() {
    db::Database* database = TgrobalsForm::vaxol();
    bool inserted = false;
    QString engineError;
    if (database) {
        QStringList columns, params;
        for (const FieldWidget& f : widgets_) {
            columns << f.field->column;
            // Column names double as parameter names: fields on code and name give "(code,name)
            // values (:code,:name)". Two fields of one dialog therefore must not share a column.
            // Table and column names come from the descriptor and go into the statement text; what
            // the operator typed is bound.
            params << u":"_s + f.field->column;
        }
        db::Query q(*database,
                    u"insert into %1 (%2) values (%3)"_s.arg(desc_.table, columns.join(u','), params.join(u',')));
        // Texts are bound as typed: the layer stores them as their columns say (cut, empty as null).
        for (const FieldWidget& f : widgets_) {
            const QString typed = f.edit ? f.edit->text() : f.box->currentText();
            const MasterField& field = *f.field;
            if (field.kind != MasterField::Kind::Number && field.kind != MasterField::Kind::Money) {
                q.bind(field.column, typed);
                continue;
            }
            // Text that is no number does not stop the insert: the field's invalidNumber is stored
            // in its place. A check in the descriptor has to refuse such text beforehand if it
            // matters.
            const double number = TgrobalsForm::isfloat(typed) ? typed.trimmed().toDouble() : field.invalidNumber;
            if (field.kind == MasterField::Kind::Money) q.bind(field.column, db::Currency::fromDouble(number));
            else q.bind(field.column, number);
        }
        // Success means exactly one row; a statement that runs but adds nothing counts as a
        // failure.
        inserted = q.exec() && q.rowsAffected() == 1;
        engineError = q.errorText();
    }
    if (inserted) return true;
    if (!desc_.insertFailure.isEmpty()) {
        tell(desc_.insertFailure);
        grobalsForm->error_db(desc_.table);
    } else {
        // The general message also covers a missing database, where no engine text exists.
        tell(engineError.isEmpty() ? u"数据表 %1 未能写入"_s.arg(desc_.table) : engineError);
    }
    return false;
}

void AddDialog::makeScratchRow(const QString& code) {
    db::Table* scratch = desc_.scratchObject ? desc_.scratchObject() : nullptr;
    db::Database* database = TgrobalsForm::vaxolTemp();
    if (!scratch || !database) return;
    // Emptying the table and adding the row belong to one transaction on the temporary database;
    // the early returns below leave it without a commit.
    db::Transaction oneCommit(*database);
    if (!grobalsForm->db_clear(*scratch, desc_.scratchTable)) return;
    // The steps stop at the first failure, and cancel then gives up the row begun by append.
    if (!(scratch->open() && scratch->append() && scratch->setValue(u"code"_s, code) && scratch->post())) {
        tell(scratch->errorText());
        scratch->cancel();
        return;
    }
    if (!oneCommit.commit()) tell(database->sqliteError());
}

void AddDialog::discardScratch() {
    if (!scratchHeld_ || !grobalsForm) return;
    // Lowered before the clearing, so the call from done after a save finds nothing left to do.
    scratchHeld_ = false;
    // A scratch row that cannot be removed is told by db_clear; the next opening empties the table again.
    if (db::Table* scratch = desc_.scratchObject ? desc_.scratchObject() : nullptr)
        (void)grobalsForm->db_clear(*scratch, desc_.scratchTable);
}

// Closes and reopens the table so that it shows the stored rows. A null table is skipped, and a
// caller's failure text replaces the table's own error.
void AddDialog::reread(db::Table* table, const QString& failure) {
    if (!table) return;
    table->close();
    if (!table->open()) tell(failure.isEmpty() ? table->errorText() : failure);
}

void AddDialog::okBitBtnClick() {
    if (!grobalsForm) return;
    // The right is tested at the moment of saving, before any check runs or anything is written.
    if (!entitled(desc_.table)) return tell(u"对不起,你无权使用"_s);
    if (!runChecks()) return;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return;
    const FieldWidget* codeField = fieldWidget(desc_.codeControl);
    Q_ASSERT(codeField);
    // Taken as the column stores it, which may differ from what was typed, so that the code noted
    // in userunit and kept in added_ matches the record.
    const QString code = storedForm(codeField->field->column, text(desc_.codeControl));
    {
        // The record, the emptied scratch row and the noted code: one commit.
        db::Transaction save(*database);
        // A record that was not inserted is no addition: the dialog stays open and nothing is recorded.
        if (!insertRecord()) return;
        // Reopened after the insert so that the master includes the new record.
        reread(desc_.masterObject ? desc_.masterObject() : nullptr, desc_.rereadFailure);
        discardScratch();
        // The record is stored; a failure to note its code is told by the update and changes nothing more.
        (void)grobalsForm->update1(u"userunit"_s, desc_.userunitColumn, code);
        // On a failed commit the dialog stays open, and added_ stays empty.
        if (!save.commit()) return tell(database->sqliteError());
    }
    // The update went to the database directly, so the open userunit table is read again to show
    // the new code.
    if (dm1) reread(&dm1->userunitTable, QString());
    setCounters(false);
    // Must be set before accept, because done asserts that an accepted dialog has a code.
    added_ = code;
    accept();
}

void AddDialog::cancelBitBtnClick() {
    // Reading the master again gives up any row it had started.
    reread(desc_.masterObject ? desc_.masterObject() : nullptr, QString());
    reject();
}

// Accept and reject both end here, as does closing the window, which makes this the one place
// where clearing the scratch row covers them all.
void AddDialog::done(int result) {
    discardScratch();
    Q_ASSERT(result != QDialog::Accepted || !added_.isEmpty());
    ui::Form::done(result);
}

}  // namespace frames
