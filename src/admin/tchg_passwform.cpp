/*
 * Changes the password of the operator who is logged in. Activation opens the two operator tables
 * and shows the name. The confirm button then picks the table and key column by whether that
 * operator is the super user, and hands over to `chg_secu`. That method compares the two new
 * entries, verifies the old password, hashes the new one and writes it, in that order, so a
 * refused attempt leaves the stored value as it was. The row it finds is read through the `Query1`
 * shared in `grobalsForm`.
 */
#include "admin/tchg_passwform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/password.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
void tell(const QString& text) { ui::Dialogs::current().inform(text); }

QLineEdit* maskedEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(u"lineedit-password-character: 42;"_s);  // "*"
    edit->setMinimumWidth(180);
    return edit;
}
}  // namespace

Tchg_passwForm::Tchg_passwForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"chg_passwForm"_s);
    setWindowTitle(u"修改口令"_s);

    nameLabel = new QLabel(this);
    nameLabel->setObjectName(u"nameLabel"_s);
    oldpasswEdit = maskedEdit(this, u"oldpasswEdit"_s);
    newpasswEdit = maskedEdit(this, u"newpasswEdit"_s);
    newpasswEdit1 = maskedEdit(this, u"newpasswEdit1"_s);
    yesBitBtn = ui::makeButton(this, u"yesBitBtn"_s, u"确定"_s);
    cancelBitBtn = ui::makeButton(this, u"cancelBitBtn"_s, u"取消"_s);
    setDefaultButton(yesBitBtn);
    setCancelButton(cancelBitBtn);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"用户名称："_s, this), 0, 0);
    fields->addWidget(nameLabel, 0, 1);
    fields->addWidget(ui::makeCaption(this, u"旧密码"_s, oldpasswEdit), 1, 0);
    fields->addWidget(oldpasswEdit, 1, 1);
    fields->addWidget(ui::makeCaption(this, u"新密码"_s, newpasswEdit), 2, 0);
    fields->addWidget(newpasswEdit, 2, 1);
    fields->addWidget(ui::makeCaption(this, u"确认新密码"_s, newpasswEdit1), 3, 0);
    fields->addWidget(newpasswEdit1, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yesBitBtn);
    buttons->addSpacing(20);
    buttons->addWidget(cancelBitBtn);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Confirm goes through the handler, which closes the form itself; cancel rejects directly, so
    // nothing is looked up or written.
    connect(yesBitBtn, &QPushButton::clicked, this, &Tchg_passwForm::yesBitBtnClick);
    connect(cancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void Tchg_passwForm::FormActivate() {
    // A table that is already open is left as it stands. A failed open is reported and the loop
    // goes on, so the name below is still shown.
    for (db::Table* table : {&dm1->nameTable, &dm1->userunitTable})
        if (!table->isActive() && !table->open()) grobalsForm->error_db(table->tableName());
    // The operator whose password changes is the one the log-in admitted.
    nameLabel->setText(launchers::currentOperator());
}

void Tchg_passwForm::yesBitBtnClick() {
    const QString who = launchers::currentOperator();
    // A refusal has been shown; the form closes either way and the operator opens it again to retry.
    if (who == kSuperUserName) (void)chg_secu(u"userunit"_s, u"superuser"_s, newpasswEdit->text(), u"secu"_s, who);
    else (void)chg_secu(u"name"_s, u"name"_s, newpasswEdit->text(), u"secu"_s, who);
    accept();
}

bool Tchg_passwForm::chg_secu(const QString& table, const QString& keyField, const QString& newPassword,
                              const QString& passwordField, const QString& operatorName) {
    // Comparing the two entries needs no database, so a typing slip is told before any row is
    // looked up.
    if (newPassword != newpasswEdit1->text()) {
        tell(u"新口令确定不一致"_s);
        return false;
    }
    // The row is found as the log-in finds it: no row, or two rows of one name, is no operator.
    const bool found = !operatorName.isEmpty() && grobalsForm->seek21(table, keyField, operatorName);
    // The error text tells a failed query from one that found no row. The second case falls
    // through to the message for a wrong password, so a missing name and a wrong password read the
    // same.
    if (!found && !grobalsForm->Query1().errorText().isEmpty()) return false;  // the failure has been shown
    // `!found` is tested first, so `Query1` is read only when it stands on the operator's row. The
    // stored value is a salted hash, which `password::matches` has to check; comparing the texts
    // would not work.
    if (!found || !password::matches(oldpasswEdit->text(), grobalsForm->Query1().value(passwordField).asString())) {
        tell(u"口令不对，请检查"_s);
        return false;
    }
    // An empty result is the sign that hashing failed. It must stop here, or the update would
    // overwrite the stored hash with nothing.
    const QString hashed = password::hash(newPassword);
    if (hashed.isEmpty()) {
        grobalsForm->error_db(table);
        return false;
    }
    // Uses the same table, key column and name as the search above, so the row written is the one
    // whose old password was just checked.
    if (!grobalsForm->update2(table, passwordField, hashed, keyField, operatorName)) return false;
    tell(u"口令修改成功"_s);
    return true;
}
