#pragma once
// The ground of the operator and rights tests: the program's objects on a fresh database with a settings row
// whose super user has the password "root", and the operator's way through the log-in form.
#include "core/grobals/tgrobals.h"
#include "core/password.h"
#include "core/tsecu_ckform.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <functional>

namespace admin_test {

using namespace Qt::StringLiterals;

class AdminFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        sql("insert into userunit(userunit, superuser, secu) values('本公司', :s, :p)",
            {{"s", kSuperUserName}, {"p", password::hash(u"root"_s)}});
    }

    // A staff member, with the stored form of `clear` as password (an empty `clear` stores no password).
    void staff(const QString& code, const QString& name, const QString& clear, const QString& empowers = u"是"_s) {
        sql("insert into name(code, name, secu, empowers) values(:c, :n, :s, :e)",
            {{"c", code}, {"n", name}, {"s", clear.isEmpty() ? QString() : password::hash(clear)}, {"e", empowers}});
    }
    QString secuOf(const QString& name) {
        return name == kSuperUserName ? scalar("select secu from userunit").toString()
                                      : scalar("select secu from name where name=:n", {{"n", name}}).toString();
    }

    // The operator picks the input method and the name, types the password and confirms; the main form the
    // log-in then shows is handed to `session` (an attempt that fails shows no main form).
    void logIn(const QString& name, const QString& typed, std::function<void(QDialog&)> session) {
        Tsecu_ckForm* login = secu_ckForm;
        login->show();
        findControl<QComboBox>(login, u"ComboBox1"_s)->setEditText(u"拼音"_s);
        QComboBox* operators = findControl<QComboBox>(login, u"nameBox"_s);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(operators, &in);
        const int at = operators->findText(name);
        ASSERT_GE(at, 0) << name.toStdString() << " is not offered";
        operators->setCurrentIndex(at);
        findControl<QLineEdit>(login, u"SecuEdit"_s)->setText(typed);
        if (session) dialogs.expectModal(u"Tmenu_ckForm"_s, [session](QDialog& main) { session(main); });
        else dialogs.expectInform(u"密码错误,无权使用"_s);
        clickButton(login, u"YesBitBtn"_s);
    }
};

}  // namespace admin_test
