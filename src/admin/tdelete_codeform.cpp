/*
 * Collects a document kind, a number and a reason, and hands them to admin::deleteDocument, which
 * does the deleting. Activation reopens the log and kind tables, empties the number and reason and
 * refills the kind box. The delete button runs its checks in order, asks for confirmation and only
 * then calls delete1. delete1 reads the boxes again instead of receiving values, so the checks
 * hold only while the boxes keep their text.
 */
#include "admin/tdelete_codeform.h"

#include "admin/document_deletion.h"
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
void tell(const QString& text) { ui::Dialogs::current().inform(text); }
}  // namespace

Tdelete_codeForm::Tdelete_codeForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"delete_codeForm"_s);
    setWindowTitle(u"系统维护工具"_s);

    functionBox = new QComboBox(this);
    functionBox->setObjectName(u"functionBox"_s);
    // An editable box can hold text that matches no row, which is why okBitBtnClick looks the kind
    // up before going on. NoInsert keeps such text from joining the list when Enter is pressed.
    functionBox->setEditable(true);
    functionBox->setInsertPolicy(QComboBox::NoInsert);
    pickbox::onEntered(functionBox, [this] { functionBoxEnter(); });
    codeEdit = new QLineEdit(this);
    codeEdit->setObjectName(u"codeEdit"_s);
    remarksEdit = new QLineEdit(this);
    remarksEdit->setObjectName(u"remarksEdit"_s);
    for (QWidget* field : {static_cast<QWidget*>(functionBox), static_cast<QWidget*>(codeEdit),
                           static_cast<QWidget*>(remarksEdit)})
        field->setMinimumWidth(220);
    okBitBtn = ui::makeButton(this, u"okBitBtn"_s, u"执行删除"_s);
    quitBitBtn = ui::makeButton(this, u"quitBitBtn"_s, u"退出"_s);
    setCancelButton(quitBitBtn);

    auto* fields = new QGridLayout;
    fields->addWidget(ui::makeCaption(this, u"单据名称"_s, functionBox), 0, 0);
    fields->addWidget(functionBox, 0, 1);
    fields->addWidget(ui::makeCaption(this, u"单据号"_s, codeEdit), 1, 0);
    fields->addWidget(codeEdit, 1, 1);
    fields->addWidget(ui::makeCaption(this, u"删除原因"_s, remarksEdit), 2, 0);
    fields->addWidget(remarksEdit, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBitBtn);
    buttons->addSpacing(20);
    buttons->addWidget(quitBitBtn);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(u"删除明细账中失败的单据"_s, this));
    layout->addWidget(new QLabel(u"此功能谨慎使用，一旦删除无法恢复"_s, this));
    layout->addLayout(buttons);

    connect(okBitBtn, &QPushButton::clicked, this, &Tdelete_codeForm::okBitBtnClick);
    connect(quitBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void Tdelete_codeForm::FormActivate() {
    for (db::Table* table : {&dm1->delete_mxTable, &dm1->function_nameTable}) {
        // Closing first makes the open read the table anew. A table that fails is reported and the
        // loop still goes on to the other one.
        table->close();
        if (!table->open()) grobalsForm->error_db(table->tableName());
    }
    codeEdit->clear();
    remarksEdit->clear();
    // The box shows the first kind before it is first entered.
    functionBoxEnter();
}

void Tdelete_codeForm::functionBoxEnter() {
    db::Table& names = dm1->function_nameTable;
    // The box can be entered while the table is closed, so it is opened on demand. If that fails,
    // the box keeps its present list and text.
    if (!names.isActive() && !names.open()) {
        grobalsForm->error_db(names.tableName());
        return;
    }
    // The walk below moves the cursor of a table shared through dm1, so its place is noted to be
    // restored. A 0 counts as no current row: no return is tried, and an empty box stays empty.
    const qint64 here = names.rowid();
    QStringList items;
    if (names.first()) {
        // first() already stands on a row, so that row is taken before next() is called; testing
        // next() first would lose it.
        do items << names.value(u"function_name"_s).asString();
        while (names.next());
    }
    // The walk is only for the list. The table's current row gives an empty box its text; a kind already
    // chosen stays, since numbers repeat across kinds and a kind changed behind the operator's back would
    // delete another document.
    const bool back = here != 0 && names.moveToRowid(here);
    // Read before the list is replaced, so the text can be put back whatever the replacement does
    // to the edit line.
    const QString chosen = functionBox->currentText();
    pickbox::setItems(functionBox, items);
    functionBox->setEditText(!chosen.isEmpty() ? chosen : back ? names.value(u"function_name"_s).asString() : QString());
}

void Tdelete_codeForm::okBitBtnClick() {
    if (codeEdit->text().isEmpty()) {
        tell(u"单据号不能为空"_s);
        return;
    }
    if (remarksEdit->text().isEmpty()) {
        tell(u"删除原因不能为空"_s);
        return;
    }
    // The key is the one the rights form stores for its "系统维护工具" box, so the two must stay the
    // same.
    if (!launchers::holdsEntryRight(launchers::currentOperator(), u"delete_code"_s)) {
        tell(u"你无权删除此单"_s);
        return;
    }
    // A kind the list does not hold names no document: refused before the question, not after it.
    const QString kind = functionBox->currentText();
    // Trimming serves this test alone; the lookup and the deletion get the text exactly as it
    // stands in the box.
    if (kind.trimmed().isEmpty()) {
        tell(u"单据名称不能为空"_s);
        return;
    }
    if (kindsNamed(kind).isEmpty()) {
        tell(u"单据名称“%1”不在列表中，请从列表中选择"_s.arg(kind));
        return;
    }
    if (!ui::Dialogs::current().confirm(u"确定要删除吗?"_s)) return;
    delete1();
}

void Tdelete_codeForm::delete1() {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) {
        grobalsForm->error_db(u"delete_mx"_s);
        return;
    }
    // The operator comes from the log-in and the time from the clock at this moment; neither can
    // be entered on the form.
    admin::Deletion deletion{functionBox->currentText(), codeEdit->text(), remarksEdit->text(),
                             launchers::currentOperator(), os::Clock::now()};
    const admin::DeletionResult result = admin::deleteDocument(*database, deletion);
    using Outcome = admin::DeletionResult::Outcome;
    switch (result.outcome) {
    // Silent because okBitBtnClick has already refused an unknown kind with a message. The cases
    // that read result.kind come after this one and rely on it being set.
    case Outcome::NotAKind: return;
    case Outcome::NoSuchDocument:
        tell(result.kind->deletionLogged ? u"无此单据,无法删除"_s : u"此单不存在，不能删除"_s);
        return;
    case Outcome::Failed:
        // The posting has shown its own failure; any other step is shown here. Nothing was changed.
        if (result.status.step != kinds::SaveStatus::Step::Posting) grobalsForm->error_db(result.status.table);
        return;
    case Outcome::Deleted:
        // A kind whose deletions are not logged ends without a message, so silence here is also a
        // success.
        if (result.kind->deletionLogged) tell(u"已经删除此单"_s);
        return;
    }
}
