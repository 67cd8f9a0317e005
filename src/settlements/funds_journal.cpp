/*
 * Lets an operator enter other income and expenses day by day in a work table and carries each
 * save or deletion over to the journal. One form class serves both sides: a FundsJournalSide
 * supplies names and switches, descriptorOf() turns it into the editor's descriptor, and the
 * overridden hooks add number proposal, staff choice and the journal writes. The work table lies
 * in the temporary database and the journal in the main one, so a save copies rows from one
 * connection's tables to the other's.
 */
#include "settlements/funds_journal.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "frames/document_query.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// These control names tie the descriptor's fields to the hooks below, which read and fill the
// boxes by the same names.
const QString kDepartment = u"departmentBox"_s;
const QString kPerson = u"Name1Box"_s;
const QString kBrief = u"briefEdit"_s;
const QString kNumber = u"codeEdit"_s;
const QString kRemarks = u"remarksEdit"_s;

// The columns an entry is kept in, in the work table and the journal alike.
QStringList entryColumns(const FundsJournalSide& side) {
    // recordWritten() uses this one list for both the columns read and the columns written, so
    // each name has to exist in the work table and in the journal.
    return {u"date1"_s, u"department"_s, u"brief"_s, u"code1"_s, side.amountColumn, u"name1"_s, u"remarks"_s};
}

}  // namespace

// The work table a journal form edits: owned by the form, and freed only after the editor is done with it.
class FundsJournalWork : public QObject {
public:
    explicit FundsJournalWork(const QString& table) {
        work.setDatabase(TgrobalsForm::vaxolTemp());
        work.setTableName(table);
    }
    db::Table work;
};

// The descriptor keeps the address of `work` and not a copy, so the table has to outlive the
// editor built from it.
frames::MasterDescriptor FundsJournalForm::descriptorOf(const FundsJournalSide& side, db::Table& work) {
    using K = frames::MasterField::Kind;
    using I = frames::MasterField::InputMethod;
    frames::MasterDescriptor d;
    d.variant = frames::EditorVariant::Grid;
    d.instanceName = side.instanceName;
    d.caption = side.caption;
    d.table = side.workTable;
    d.tableObject = &work;
    d.rightsKey = side.rightsKey;
    d.keyColumn = u"code1"_s;
    d.keyControl = kNumber;
    frames::MasterField department{kDepartment, u"部门"_s, u"department"_s, K::Pick};
    // Without the data module the department box is still made, but gets no table to pick from.
    if (dm1) {
        department.pickTable = &dm1->departmentTable;
        department.pickColumn = u"department"_s;
    }
    frames::MasterField number{kNumber, u"单号"_s, u"code1"_s};
    number.inputMethod = I::Off;
    frames::MasterField amount{side.amountControl, side.amountLabel, side.amountColumn, K::Money};
    amount.inputMethod = I::Off;
    d.fields = {department, {kPerson, u"经手人"_s, u"name1"_s, K::Pick}, {kBrief, u"摘要"_s, u"brief"_s},
                number, amount, {kRemarks, u"备注"_s, u"remarks"_s}};

    // Copied so that the check below owns the name: it runs long after this function has returned,
    // when the reference `side` may no longer be valid.
    const QString journal = side.journal;
    // Held once already, on any day: a second entry of the number is refused.
    const kinds::Check duplicate{u"单号重复,请重新输入一个单号"_s,
                                 [journal](const kinds::Draft& d) {
                                     return grobalsForm->seek11(journal, u"code1"_s, d.storedText(u"code1"_s, kNumber));
                                 },
                                 kNumber};
    namespace checks = kinds::checks;
    d.checks = {
        {kinds::CheckGroup::Run::Always, true,
         {checks::notEmpty(kDepartment, u"部门不能为空"_s), checks::notEmpty(kNumber, u"单号不能为空"_s),
          checks::notEmpty(kBrief, u"摘要不能为空"_s)}},
        {kinds::CheckGroup::Run::Always, false, {duplicate, checks::number(side.amountControl, side.amountRefusal)}},
    };
    d.gridColumns = {{u"date1"_s, u"日期"_s},        {u"department"_s, u"部门"_s}, {u"brief"_s, u"摘要"_s},
                     {u"code1"_s, u"单号"_s},        {side.amountColumn, side.amountLabel},
                     {u"name1"_s, u"经手人"_s},      {u"remarks"_s, u"备注"_s}};
    d.keyChangeRule = true;
    d.dayFilter = frames::DayFilter{journal, entryColumns(side)};
    d.proposeKeyWhenEmpty = true;
    d.note = u"注：可以用enter 键移动光标  每次修改数据时，必须存盘   "_s;
    d.deleteButton = side.deletes;
    d.escapeDeletes = side.deletes;
    // Once an entry is deleted, the day is read again from its first entry.
    d.afterAction = [](frames::MasterEditor& editor, const frames::ActionOutcome& outcome) {
        if (outcome.action == frames::ActionOutcome::Action::Delete && outcome.done() && editor.recordCount() > 0)
            (void)editor.showDay(editor.shownDay());
    };
    return d;
}

// The work table is created before the base class is constructed, since the base needs the table's
// address in its descriptor. Delegating to the private constructor gives the new object a name to
// pass to both.
FundsJournalForm::FundsJournalForm(const FundsJournalSide& side, QWidget* parent)
    : FundsJournalForm(side, new FundsJournalWork(side.workTable), parent) {}

FundsJournalForm::FundsJournalForm(const FundsJournalSide& side, FundsJournalWork* work, QWidget* parent)
    : frames::MasterEditor(descriptorOf(side, work->work), parent), side_(side) {
    // A child outlives the editor's own destructor, which still gives up a started row of the table.
    work->setParent(this);
    if (QPushButton* save = button(kSave)) setDefaultButton(save);
    if (auto* note = findChild<QLabel*>(u"noteLabel"_s)) note->setStyleSheet(u"color: blue"_s);
}

// With no number shown before, the first number for the day is worked out; otherwise the one after
// the number shown. When either step fails the box is left untouched. Example: after N comes N1;
// if the work table already lists N1, the box gets N2, and N2 itself is not looked up.
void FundsJournalForm::proposeKey(const QString& keyShownBefore) {
    QString number;
    if (keyShownBefore.isEmpty()) {
        if (!grobalsForm->cac_codefirst(shownDay(), number)) return;
    } else {
        if (!grobalsForm->codenext(keyShownBefore, number)) return;
        // One step further when the day already lists that number; the save's duplicate test does the rest.
        db::Query listed(*masterTable().database(), u"select 1 from %1 where code1=:id1 limit 1"_s.arg(side_.workTable));
        listed.bind(u"id1"_s, number);
        // A failed lookup is reported, and the number from the first step is still proposed. The
        // second step passes a copy of the number, because codenext() would otherwise read and
        // write the same string.
        if (!listed.exec()) grobalsForm->error_db(side_.workTable);
        else if (!listed.eof() && !grobalsForm->codenext(QString(number), number)) return;
    }
    setText(kNumber, number);
}

void FundsJournalForm::pickBoxEntered(QComboBox* box, const frames::MasterField& field) {
    if (field.control != kPerson) {
        frames::MasterEditor::pickBoxEntered(box, field);
        return;
    }
    // The staff of the department chosen; with none chosen the box stays as it is.
    const QString department = text(kDepartment);
    if (department.isEmpty()) return;
    // Cleared before the refill, so that a name from the department chosen earlier does not stay
    // in the box.
    box->setEditText(QString());
    frames::refillPersonBox(box, department);
}

// Opens no transaction itself: it counts on the caller's to undo the delete when the insert after
// it fails, which is what returning false reports. Example: the day holds A and B, and C is
// entered. The replacing save deletes A and B and inserts A, B and C; the adding save finds A and
// B in the journal and inserts C alone.
bool FundsJournalForm::recordWritten() {
    db::Database* journal = TgrobalsForm::vaxol();
    db::Database* work = masterTable().database();
    if (!journal || !work) return false;
    const QStringList columns = entryColumns(side_);
    db::Selection entries;
    entries.columns = columns;
    if (side_.replacesDay) {
        // The day's rows give way to the work table's, which holds them all and the entry just written.
        db::Query day(*journal, u"delete from %1 where date1=:id1"_s.arg(side_.journal));
        day.bind(u"id1"_s, shownDay());
        entries.rest = u"from %1 order by rowid"_s.arg(side_.workTable);
        if (!day.exec() || db::insertSelected(*journal, side_.journal, columns, *work, entries) < 0) {
            grobalsForm->error_db(side_.journal);
            return false;
        }
        return true;
    }
    // The entries of the work table the journal does not hold yet.
    entries.rest = u"from %1 w where not exists (select 1 from %2 j where j.code1=w.code1) order by w.rowid"_s.arg(
        side_.workTable, side_.journal);
    entries.columns.clear();
    for (const QString& c : columns) entries.columns << u"w."_s + c;
    if (db::insertSelected(*journal, side_.journal, columns, *work, entries) < 0) {
        grobalsForm->error_db(side_.journal);
        return false;
    }
    return true;
}

bool FundsJournalForm::recordDeleted(const QString& key) {
    db::Database* journal = TgrobalsForm::vaxol();
    if (!journal) return false;
    // The number alone picks the row, with no date, which is enough because a number is held once
    // over the whole journal.
    db::Query q(*journal, u"delete from %1 where code1=:id1"_s.arg(side_.journal));
    q.bind(u"id1"_s, key);
    if (q.exec()) return true;
    ui::Dialogs::current().inform(u"恢复原来数据库"_s);
    grobalsForm->error_db(side_.journal);
    return false;
}

// Leaves replacesDay and deletes at their default of true, so a save rewrites the day and entries
// can be removed.
FundsJournalSide Tzj2_inForm::income() {
    FundsJournalSide s;
    s.instanceName = u"zj2_inForm"_s;
    s.caption = u"其他收入情况"_s;
    s.rightsKey = u"zj2_in"_s;
    s.workTable = u"zj2_in"_s;
    s.journal = u"zj2_in_all"_s;
    s.amountColumn = u"in_money"_s;
    s.amountControl = u"in_moneyEdit"_s;
    s.amountLabel = u"收入金额"_s;
    s.amountRefusal = u"收入金额错误,请重新输入"_s;
    return s;
}

Tzj2_inForm::Tzj2_inForm(QWidget* parent) : FundsJournalForm(income(), parent) {}

FundsJournalSide Tzj2_outForm::expense() {
    FundsJournalSide s;
    s.instanceName = u"zj2_outForm"_s;
    s.caption = u"其他支出情况"_s;
    s.rightsKey = u"zj2_out"_s;
    s.workTable = u"zj2_out"_s;
    s.journal = u"zj2_out_all"_s;
    s.amountColumn = u"out_money"_s;
    s.amountControl = u"out_moneyEdit"_s;
    s.amountLabel = u"支出金额"_s;
    s.amountRefusal = u"支出金额错误,请重新输入"_s;
    // With both switches off, this form adds to the journal but neither rewrites nor removes what
    // it already holds.
    s.replacesDay = false;
    s.deletes = false;
    return s;
}

Tzj2_outForm::Tzj2_outForm(QWidget* parent) : FundsJournalForm(expense(), parent) {}

void registerFundsJournalLaunchers() {
    launchers::registerFormClass<Tzj2_inForm>(u"zj2_in"_s);
    launchers::registerFormClass<Tzj2_outForm>(u"zj2_out"_s);
}
