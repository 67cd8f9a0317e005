/*
 * Checks dialogs that answer from a script. A test queues the boxes it expects, the code under
 * test calls ui::Dialogs::current(), and the call is compared with the next queued entry, answered
 * and recorded. The object makes itself current while it lives and puts the previous dialogs back
 * when destroyed, so it has to exist before anything opens a box. Modal forms pass through the
 * same queue, with a driver function working their controls. Departures from the script are
 * reported as test failures, which EXPECT_NONFATAL_FAILURE catches here.
 */
#include "support/controls.h"
#include "support/scripted_dialogs.h"

#include "platform/ui/form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// A small form to drive: an edit and an OK button that accepts only when the edit holds text. Outside the
// anonymous namespace, so that its class name is plain "TnameForm".
class TnameForm : public ui::Form {
    Q_OBJECT

public:
    TnameForm() {
        setWindowTitle("姓名");
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        // The drivers below find the controls by these object names, so a renamed control breaks
        // them.
        edit->setObjectName("nameEdit");
        auto* ok = new QPushButton("确定", this);
        ok->setObjectName("okBitBtn");
        layout->addWidget(edit);
        layout->addWidget(ok);
        // An empty edit returns before accept(), so the form stays up and a driver can go on with
        // it. The refusal goes through the current dialogs and therefore needs its own entry in
        // the script.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (edit->text().isEmpty()) {
                ui::Dialogs::current().inform("请输入姓名");
                return;
            }
            accept();
        });
    }
    QLineEdit* edit;
};

namespace {

using Kind = ScriptedDialogs::Kind;

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryBox) {
    ScriptedDialogs dialogs;
    dialogs.expectInform("商品代码不能为空")
        .expectConfirm("确定要删除吗?", ScriptedDialogs::Cancel)
        .expectConfirm("确定要删除吗?", ScriptedDialogs::Ok)
        .expectMessage("警告!", "本程序已经在运行，你不能再次运行本程序!")
        .expectSaveFile("/tmp/out.csv")
        .expectOpenFile(std::nullopt)
        .expectAnyInform();

    // The calls come in exactly the scripted order. The two confirmations have the same text, so
    // their different answers can come only from their places in the queue.
    ui::Dialogs& d = ui::Dialogs::current();
    ASSERT_EQ(&dialogs, &d);
    d.inform("商品代码不能为空");
    EXPECT_FALSE(d.confirm("确定要删除吗?"));
    EXPECT_TRUE(d.confirm("确定要删除吗?"));
    d.message("警告!", "本程序已经在运行，你不能再次运行本程序!", ui::BoxIcon::Warning);
    EXPECT_EQ("/tmp/out.csv", d.saveFileName({.filter = "csv file|*.csv"}).value_or(""));
    EXPECT_FALSE(d.openFileName({.filter = "csv file|*.csv"}).has_value());
    d.inform("数据导入完毕");

    EXPECT_EQ(0, dialogs.pending());
    // File choosers are recorded too, with the filter as their text, which makes seven boxes.
    // texts() leaves those two out and gives five.
    ASSERT_EQ(7u, dialogs.boxes().size());
    EXPECT_EQ(Kind::Message, dialogs.boxes()[0].kind);
    EXPECT_EQ("Program Run Once Test", dialogs.boxes()[0].caption);
    EXPECT_EQ("操作提示", dialogs.boxes()[1].caption);
    EXPECT_EQ("警告!", dialogs.boxes()[3].caption);
    EXPECT_EQ(ui::BoxIcon::Warning, dialogs.boxes()[3].icon);
    EXPECT_EQ("csv file|*.csv", dialogs.boxes()[4].text);
    EXPECT_EQ(QStringList({"商品代码不能为空", "确定要删除吗?", "确定要删除吗?",
                           "本程序已经在运行，你不能再次运行本程序!", "数据导入完毕"}),
              dialogs.texts());
}

TEST(ScriptedDialogs, RestoresThePreviousDialogsWhenDestroyed) {
    ui::Dialogs* before = &ui::Dialogs::current();
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&inner, &ui::Dialogs::current());
        }
        EXPECT_EQ(&outer, &ui::Dialogs::current());
    }
    EXPECT_EQ(before, &ui::Dialogs::current());
}

TEST(ScriptedDialogs, FailsOnABoxNobodyExpected) {
    // Starts as true so that the false checked below must have come from confirm().
    bool answer = true;
    // The macro wants exactly one non-fatal failure containing the given text. The dialogs are
    // created and destroyed inside the statement, so a second complaint from the destructor would
    // fail this test too.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            answer = ui::Dialogs::current().confirm("确定要删除吗?");
        },
        "unexpected confirmation \"操作提示\": \"确定要删除吗?\"");
    EXPECT_FALSE(answer);  // the safe answer
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            ui::Dialogs::current().inform("密码错误,无权使用");
        },
        "unexpected message box \"Program Run Once Test\": \"密码错误,无权使用\"");
}

TEST(ScriptedDialogs, FailsOnAMismatchAndGivesTheSafeAnswer) {
    bool answer = true;
    // The mismatched entry must count as used up: if it stayed in the queue, the destructor would
    // report it as never having come, a second failure the macro does not accept.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
            answer = ui::Dialogs::current().confirm("确定要清空吗?");
        },
        "but got confirmation \"操作提示\": \"确定要清空吗?\"");
    EXPECT_FALSE(answer);
    // The text agrees here and the caption does not, so matching text is not enough.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectInform("数据导入完毕");
            ui::Dialogs::current().message("警告!", "数据导入完毕", ui::BoxIcon::Warning);
        },
        "but got message box \"警告!\"");
    // Same text again, but a confirmation where a message box was scripted: the kind is compared
    // as well.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectInform("数据导入完毕");
            EXPECT_FALSE(ui::Dialogs::current().confirm("数据导入完毕"));
        },
        "but got confirmation");
}

TEST(ScriptedDialogs, FailsAtDestructionOnScriptLeftUnused) {
    // No box is opened at all; the failure is raised as the block ends and the destructor finds
    // the entry still queued.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectInform("请选择操作员");
        },
        "scripted message box \"Program Run Once Test\": \"请选择操作员\" never came");
}

TEST(ScriptedDialogs, DrivesAModalFormByItsControls) {
    ScriptedDialogs dialogs;
    TnameForm form;
    // Differs from the class name, so the script can address the form by either one.
    form.setObjectName("nameForm");
    // This driver returns nothing, so the result is the one the form sets itself: the first click
    // is refused, the second reaches accept() and showModal() gives Accepted.
    dialogs.expectModal("TnameForm", [](QDialog& f) {
        clickButton(&f, "okBitBtn");  // refused: the edit is empty
        findControl<QLineEdit>(&f, "nameEdit")->setText("张三");
        clickButton(&f, "okBitBtn");
    });
    dialogs.expectInform("请输入姓名");  // shown while the driver runs, so scripted after the modal
    // Matching by object name; an int driver decides the result.
    dialogs.expectModal("nameForm", [](QDialog&) { return 7; });
    // No driver: the form is closed by its frame.
    dialogs.expectModal("TnameForm");

    EXPECT_EQ(QDialog::Accepted, form.showModal());
    EXPECT_EQ("张三", form.edit->text());
    EXPECT_FALSE(form.isVisible());
    // The second show takes the second modal entry, and the driver's 7 becomes the result although
    // no button was clicked.
    EXPECT_EQ(7, form.showModal());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QDialog::Rejected, form.showModal());
    // Three modal shows and the one refusal. The modal is recorded before its driver runs, so it
    // comes ahead of the box opened from inside it.
    ASSERT_EQ(4u, dialogs.boxes().size());
    EXPECT_EQ(Kind::Modal, dialogs.boxes()[0].kind);
    EXPECT_EQ("姓名", dialogs.boxes()[0].caption);
    EXPECT_EQ("TnameForm", dialogs.boxes()[0].text);
}

TEST(ScriptedDialogs, AMissingControlFailsTheTestAndEndsOnlyTheDriver) {
    // A value no dialog result here uses, so Rejected must have come from showModal(). The driver
    // stops at the missing button, yet the form still returns and the test goes on.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            TnameForm form;
            dialogs.expectModal("TnameForm", [](QDialog& f) { clickButton(&f, "cancelBitBtn"); });
            result = form.showModal();
        },
        "no QAbstractButton named \"cancelBitBtn\" under TnameForm");
    EXPECT_EQ(QDialog::Rejected, result);
}

}  // namespace

#include "scripted_dialogs_test.moc"
