#include "core/datamodel1/datamodel1.h"
#include "core/first_run.h"
#include "core/grobals/tgrobals.h"
#include "core/password.h"
#include "core/tmenu_ckform.h"
#include "core/tsecu_ckform.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kSuper = u"超级用户"_s;
const QString kWrong = u"密码错误,无权使用"_s;

QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The log-in form as start-up makes it, with the data module and the main form it shows.
class Login : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Side files live in the current directory: each test gets its own.
        previousDir = QDir::currentPath();
        ASSERT_TRUE(sideFiles.isValid() && QDir::setCurrent(sideFiles.path()));
        module = std::make_unique<Tdm1>();
        dm1 = module.get();
        menu = std::make_unique<Tmenu_ckForm>();
        menu_ckForm = menu.get();
        form = std::make_unique<Tsecu_ckForm>();
        secu_ckForm = form.get();
        QObject::connect(form.get(), &QDialog::finished, [this] { ++closed; });
    }
    void TearDown() override {
        form.reset();
        menu.reset();
        module.reset();
        secu_ckForm = nullptr;
        menu_ckForm = nullptr;
        dm1 = nullptr;
        for (const char* v : {"QUORVEL_FIRM_NAME", "QUORVEL_SUPERUSER_PASSWORD", "QUORVEL_INPUT_METHODS"})
            qunsetenv(v);
        QDir::setCurrent(previousDir);
        AppFixture::TearDown();
    }

    // The settings row of an earlier run, with the super user's stored password.
    void settingsRow(const QString& superSecu) {
        sql("insert into userunit(userunit, superuser, secu) values('本公司', :s, :p)",
            {{"s", kSuper}, {"p", superSecu}});
    }
    void staff(const QString& name, const QString& secu, const QString& empowers = u"是"_s) {
        sql("insert into name(name, secu, empowers) values(:n, :s, :e)", {{"n", name}, {"s", secu}, {"e", empowers}});
    }

    QComboBox* ime() { return findControl<QComboBox>(form.get(), "ComboBox1"); }
    QComboBox* operators() { return findControl<QComboBox>(form.get(), "nameBox"); }
    QLineEdit* secuEdit() { return findControl<QLineEdit>(form.get(), "SecuEdit"); }

    // Moving into the operator box, as Tab or a click does.
    void enterOperatorBox(Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(operators(), &in);
    }
    void pickOperator(const QString& name) {
        enterOperatorBox();
        const int i = operators()->findText(name);
        ASSERT_GE(i, 0) << name.toStdString() << " is not offered";
        operators()->setCurrentIndex(i);
    }
    // Fills the form as the operator does and presses "确定".
    void attempt(const QString& name, const QString& typed, const QString& inputMethod = u"拼音"_s) {
        ime()->setEditText(inputMethod);
        if (!name.isEmpty()) pickOperator(name);
        secuEdit()->setText(typed);
        clickButton(form.get(), "YesBitBtn");
    }
    // The main form's show: what the log-in has recorded by then.
    struct LoggedIn {
        bool shown = false;
        QString operatorInMemory, username;
        QStringList nameFile;
        QByteArray code, code1;
    };
    void expectMainForm(LoggedIn& seen) {
        dialogs.expectModal("Tmenu_ckForm", [this, &seen](QDialog&) {
            seen.shown = true;
            seen.operatorInMemory = grobalsForm->get_Operator();
            seen.username = scalar("select username from userunit").toString();
            seen.nameFile = os::readSideFileLines(os::kNameFile).lines;
            seen.code = fileBytes(os::kCodeFile);
            seen.code1 = fileBytes(os::kCode1File);
        });
    }

    std::unique_ptr<Tdm1> module;
    std::unique_ptr<Tmenu_ckForm> menu;
    std::unique_ptr<Tsecu_ckForm> form;
    int closed = 0;
    QTemporaryDir sideFiles;
    QString previousDir;
};

TEST_F(Login, FirstRunMakesTheSettingsRowAndTheSuperUserLogsInWithTheEmptyPassword) {
    qputenv("QUORVEL_FIRM_NAME", u"东方贸易公司"_s.toUtf8());
    form->show();
    EXPECT_EQ(form->failureCount(), 1);
    EXPECT_EQ(rows("userunit", {"userunit", "superuser", "username"}), QStringList{u"东方贸易公司|超级用户|"_s});
    const QString first = scalar("select secu from userunit").toString();
    EXPECT_TRUE(password::isStoredForm(first));  // never the clear first password
    EXPECT_TRUE(password::matches("", first));

    // A second show is no first activation: no second row.
    form->hide();
    form->show();
    EXPECT_EQ(scalar("select count(*) from userunit").toInt(), 1);

    LoggedIn seen;
    expectMainForm(seen);
    attempt(kSuper, "");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.operatorInMemory, kSuper);
    EXPECT_EQ(seen.username, kSuper);
    EXPECT_EQ(seen.nameFile, QStringList{kSuper});
    EXPECT_EQ(seen.code, "\r\n");
    EXPECT_EQ(seen.code1, "\r\n");
    EXPECT_EQ(scalar("select secu from userunit").toString(), first);  // already hashed: kept
}

// The database maker writes the settings row as it makes the database: the first start takes it as it
// stands, hashing nothing, and the first password it was made with opens it.
TEST_F(Login, TheMadeSettingsRowIsTakenAsItStandsAndItsFirstPasswordOpensIt) {
    qputenv("QUORVEL_FIRM_NAME", u"东方贸易公司"_s.toUtf8());
    qputenv("QUORVEL_SUPERUSER_PASSWORD", "Start-1");
    ASSERT_TRUE(firstrun::makeRow(database()));
    const QString made = scalar("select secu from userunit").toString();
    EXPECT_TRUE(password::isStoredForm(made));
    EXPECT_FALSE(made.contains("Start-1"));
    qunsetenv("QUORVEL_SUPERUSER_PASSWORD");  // the start reads the setting no more

    form->show();
    EXPECT_EQ(rows("userunit", {"userunit", "superuser", "username"}), QStringList{u"东方贸易公司|超级用户|"_s});
    EXPECT_EQ(scalar("select secu from userunit").toString(), made);
    dialogs.expectInform(kWrong);
    attempt(kSuper, "");
    LoggedIn seen;
    expectMainForm(seen);
    attempt(kSuper, "Start-1");
    EXPECT_TRUE(seen.shown);
}

TEST_F(Login, TheSuperUsersFirstPasswordIsAnInstallationSetting) {
    qputenv("QUORVEL_SUPERUSER_PASSWORD", "Start-1");
    form->show();
    const QString stored = scalar("select secu from userunit").toString();
    EXPECT_TRUE(password::isStoredForm(stored));
    EXPECT_FALSE(stored.contains("Start-1"));

    dialogs.expectInform(kWrong);
    attempt(kSuper, "");  // the note's empty password no longer opens it
    LoggedIn seen;
    expectMainForm(seen);
    attempt(kSuper, "Start-1");
    EXPECT_TRUE(seen.shown);
}

// A first password that cannot be stored leaves no settings row: a row without it would admit the super
// user with an empty password.
TEST_F(Login, AFirstPasswordThatCannotBeStoredLeavesNoRowBehind) {
    qputenv("QUORVEL_SUPERUSER_PASSWORD", "Start-1");
    sql("create trigger no_secu before update of secu on userunit "
        "begin select raise(abort, 'refused'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    form->show();
    EXPECT_EQ(scalar("select count(*) from userunit").toInt(), 0);
}

TEST_F(Login, ChecksInputMethodThenOperatorBeforeThePassword) {
    settingsRow(password::hash("right"));
    form->show();
    struct Case {
        QString inputMethod, name, typed, message;
    };
    const Case cases[] = {
        {"", kSuper, "right", u"请选择输入法"_s},  // even with the right password
        {"", "", "right", u"请选择输入法"_s},
        {u"拼音"_s, "", "right", u"请选择操作员"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ime()->setEditText(c.inputMethod);
        if (c.name.isEmpty()) enterOperatorBox();  // entering clears the choice
        else pickOperator(c.name);
        secuEdit()->setText(c.typed);
        dialogs.expectInform(c.message);
        clickButton(form.get(), "YesBitBtn");
    }
    EXPECT_EQ(form->failureCount(), 1);  // no password was tested
    EXPECT_FALSE(QFile::exists(os::kNameFile));
    EXPECT_EQ(scalar("select username from userunit").toString(), "");
    EXPECT_EQ(closed, 0);
}

TEST_F(Login, TheThirdFailedAttemptEndsTheProgramAndBoxesDoNotResetTheCount) {
    settingsRow(password::hash("right"));
    form->show();
    for (int failed = 1; failed <= 2; ++failed) {
        dialogs.expectInform(kWrong);
        attempt(kSuper, "wrong");
        EXPECT_EQ(form->failureCount(), failed + 1);
        EXPECT_EQ(secuEdit()->text(), "wrong");  // the typed password stays
        EXPECT_EQ(operators()->currentText(), kSuper);
    }
    // The about box closing over the form is no activation either.
    dialogs.expectModal("TAbout_ckBox");
    clickButton(form.get(), "aboutBitBtn");
    EXPECT_EQ(form->failureCount(), 3);
    EXPECT_EQ(closed, 0);

    dialogs.expectInform(kWrong);
    attempt(kSuper, "wrong");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(form->isVisible());
    // Nothing of a failed log-in is recorded.
    EXPECT_FALSE(QFile::exists(os::kNameFile));
    EXPECT_FALSE(QFile::exists(os::kCodeFile));
    EXPECT_FALSE(QFile::exists(os::kCode1File));
    EXPECT_EQ(scalar("select username from userunit").toString(), "");
    EXPECT_EQ(grobalsForm->get_Operator(), "");
}

TEST_F(Login, TwoFailuresThenTheRightPasswordLogIn) {
    settingsRow(password::hash("right"));
    staff(u"李四"_s, password::hash("pw4"));
    form->show();
    dialogs.expectInform(kWrong).expectInform(kWrong);
    attempt(u"李四"_s, "PW4");  // letter case counts
    attempt(u"李四"_s, "right");  // the super user's password is not his
    LoggedIn seen;
    expectMainForm(seen);
    attempt(u"李四"_s, "pw4");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.operatorInMemory, u"李四"_s);
    EXPECT_EQ(seen.nameFile, QStringList{u"李四"_s});
}

TEST_F(Login, OffersTheSuperUserAndGrantedStaffOnlyAndEnteringClearsTheChoice) {
    settingsRow(password::hash(""));
    staff(u"张三"_s, "", u"是"_s);
    staff(u"王五"_s, "", u"否"_s);
    staff(u"赵六"_s, "", "");
    staff(u"李四"_s, "", u"是"_s);
    form->show();
    enterOperatorBox();
    QStringList offered;
    for (int i = 0; i < operators()->count(); ++i) offered << operators()->itemText(i);
    EXPECT_EQ(offered, QStringList({kSuper, u"张三"_s, u"李四"_s}));
    EXPECT_EQ(operators()->currentText(), "");

    operators()->setCurrentIndex(1);
    // Back from the box's own drop-down, or from a message box over the form: not entering it.
    for (Qt::FocusReason back : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        enterOperatorBox(back);
        EXPECT_EQ(operators()->currentText(), u"张三"_s);
    }
    enterOperatorBox(Qt::MouseFocusReason);
    EXPECT_EQ(operators()->currentText(), "");
}

TEST_F(Login, AStaffNameHeldByTwoRowsNeverLogsIn) {
    settingsRow(password::hash(""));
    staff(u"张三"_s, "123");
    staff(u"张三"_s, "123");
    form->show();
    dialogs.expectInform(kWrong);
    attempt(u"张三"_s, "123");
    EXPECT_EQ(form->failureCount(), 2);
    EXPECT_FALSE(QFile::exists(os::kNameFile));
}

TEST_F(Login, AClearStoredPasswordIsAcceptedOnceAndReplacedByItsHash) {
    struct Case {
        QString name, typed;
    };
    // A staff member with a clear password, and the super user of an old row with none.
    for (const Case& c : {Case{u"王五"_s, "abc"}, Case{kSuper, ""}}) {
        SCOPED_TRACE(c.name.toStdString());
        sql("delete from userunit");
        sql("delete from name");
        settingsRow(QString());
        staff(u"王五"_s, "abc");
        staff(u"钱七"_s, "xyz");
        Tsecu_ckForm login;
        secu_ckForm = &login;
        login.show();
        auto* box = findControl<QComboBox>(&login, "nameBox");
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        box->setCurrentIndex(box->findText(c.name));
        findControl<QLineEdit>(&login, "SecuEdit")->setText(c.typed);
        findControl<QComboBox>(&login, "ComboBox1")->setEditText(u"拼音"_s);
        LoggedIn seen;
        expectMainForm(seen);
        clickButton(&login, "YesBitBtn");
        EXPECT_TRUE(seen.shown);

        const QString stored = c.name == kSuper ? scalar("select secu from userunit").toString()
                                                : scalar("select secu from name where name=:n", {{"n", c.name}}).toString();
        EXPECT_TRUE(password::isStoredForm(stored));
        EXPECT_TRUE(password::matches(c.typed, stored));
        // Only that row changed.
        EXPECT_EQ(scalar("select secu from name where name=:n", {{"n", u"钱七"_s}}).toString(), "xyz");
        if (c.name != kSuper) {
            EXPECT_EQ(scalar("select secu from userunit").toString(), "");
        }
        secu_ckForm = form.get();
    }
}

TEST_F(Login, TheRightsCheckTrustsTheLogInNotTheNameFile) {
    settingsRow(password::hash("root"));
    staff(u"李四"_s, password::hash("pw4"));
    // Nobody has logged in: a name file that claims the super user admits nobody.
    ASSERT_TRUE(os::writeSideFile(os::kNameFile, {kSuper}));
    EXPECT_EQ(grobalsForm->get_Operator(), "");
    EXPECT_FALSE(grobalsForm->seek3(grobalsForm->get_Operator(), "in", u"录入"_s));

    form->show();
    dialogs.expectModal("Tmenu_ckForm", [&](QDialog&) {
        // Rewriting the file while logged in changes nobody's rights either.
        ASSERT_TRUE(os::writeSideFile(os::kNameFile, {kSuper}));
        EXPECT_EQ(grobalsForm->get_Operator(), u"李四"_s);
        EXPECT_FALSE(grobalsForm->seek3(grobalsForm->get_Operator(), "in", u"录入"_s));
    });
    attempt(u"李四"_s, "pw4");
}

TEST_F(Login, ASideFileThatCannotBeWrittenKeepsTheMainFormClosed) {
    settingsRow(password::hash(""));
    form->show();
    ASSERT_TRUE(QDir().mkdir(os::kNameFile));  // a folder where the file should be
    dialogs.expectAnyInform();
    attempt(kSuper, "");  // no main form is expected
    EXPECT_EQ(grobalsForm->get_Operator(), "");
    EXPECT_EQ(form->failureCount(), 1);  // the password was right
}

TEST_F(Login, TheInputMethodBoxListsTheSystemsMethodsAndRecordsAnyText) {
    qputenv("QUORVEL_INPUT_METHODS", u"拼音;五笔字型"_s.toUtf8());
    settingsRow(password::hash(""));
    form->show();
    QStringList listed;
    for (int i = 0; i < ime()->count(); ++i) listed << ime()->itemText(i);
    EXPECT_EQ(listed, QStringList({u"拼音"_s, u"五笔字型"_s}));
    EXPECT_EQ(ime()->currentText(), "");
    EXPECT_FALSE(QFile::exists(os::kImeFile));  // filling the list chooses nothing

    ime()->setCurrentIndex(1);
    EXPECT_EQ(os::readSideFileLines(os::kImeFile).lines, QStringList{u"五笔字型"_s});
    ime()->setEditText(u"仓颉"_s);  // not a method of this system: still recorded
    EXPECT_EQ(os::readSideFileLines(os::kImeFile).lines, QStringList{u"仓颉"_s});
}

}  // namespace
