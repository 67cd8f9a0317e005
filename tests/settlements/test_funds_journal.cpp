// The other income and expense journals as the operator meets them: a day loaded, entries numbered, checked
// and saved, a save that fails leaving the day as it was, the duplicate test over the whole journal, the
// rights of the operator logged in, the income deletion and the expense form's own save.
#include "support/app_fixture.h"
#include "support/controls.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "settlements/funds_journal.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2024, 3, 15);

class FundsJournal : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        os::Clock::setForTest(QDateTime(kToday, QTime(10, 0)));
        ASSERT_TRUE(os::writeSideFile("ime.txt", {"拼音"}));
        grobalsForm->setOperator(kSuperUserName);
        sql("insert into department(department) values('财务部'), ('销售部')");
        sql("insert into name(name, department) values('王会计', '财务部'), ('刘芳', '销售部'), ('李出纳', '财务部')");
    }
    void TearDown() override {
        form.reset();
        os::Clock::reset();
        AppFixture::TearDown();
    }
    template <class F>
    F& open() {
        form.reset();
        auto made = std::make_unique<F>();
        F& f = *made;
        form = std::move(made);
        f.show();
        return f;
    }
    void income(const QString& day, const QString& code, double money, const QString& brief = u"房租"_s) {
        sql("insert into zj2_in_all(date1, department, brief, code1, in_money, name1, remarks) "
            "values(:d, '财务部', :b, :c, :m, '王会计', '')",
            {{"d", day}, {"b", brief}, {"c", code}, {"m", money}});
    }
    void fill(const QString& amountControl, const QString& brief, const QString& amount) {
        form->setText(u"departmentBox"_s, u"财务部"_s);
        form->setText(u"briefEdit"_s, brief);
        form->setText(amountControl, amount);
        form->setText(u"Name1Box"_s, u"王会计"_s);
    }
    bool locked(const QString& control) {
        if (QLineEdit* edit = form->lineEdit(control)) return edit->isReadOnly();
        return !form->comboBox(control)->isEnabled();
    }
    bool enabled(const QString& button) { return form->button(button)->isEnabled(); }
    void click(const QString& button) { clickButton(form.get(), button); }
    static void enter(QWidget* box) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
    }

    std::unique_ptr<frames::MasterEditor> form;
};

TEST_F(FundsJournal, ADayIsSavedChangedAndSavedAgainWithNothingLost) {
    income(u"2024-03-15"_s, u"2403150001"_s, 100);
    income(u"2024-03-14"_s, u"2403140001"_s, 50);
    auto& f = open<Tzj2_inForm>();
    EXPECT_EQ(f.windowTitle(), TgrobalsForm::withSoftwareName(u"其他收入情况"_s));
    // Today's entry is shown, saved and so read-only.
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150001"_s);
    EXPECT_TRUE(locked(u"briefEdit"_s));
    EXPECT_TRUE(locked(u"codeEdit"_s));
    EXPECT_FALSE(enabled(u"okBitBtn"_s));

    // "增加" proposes the next number, writable; an amount of 12.5 is kept as money.
    click(u"addBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150002"_s);
    EXPECT_FALSE(locked(u"briefEdit"_s));
    fill(u"in_moneyEdit"_s, u"利息"_s, u"12.5"_s);
    f.setText(u"remarksEdit"_s, u"银行"_s);
    click(u"okBitBtn"_s);
    // A second entry of the day, saved with the first kept.
    click(u"addBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150003"_s);
    fill(u"in_moneyEdit"_s, u"押金"_s, u"300"_s);
    click(u"okBitBtn"_s);
    EXPECT_EQ(rows(u"zj2_in_all"_s, {u"date1"_s, u"code1"_s, u"brief"_s, u"in_money"_s, u"name1"_s, u"remarks"_s}),
              (QStringList{u"2024-03-14|2403140001|房租|50.00|王会计|"_s, u"2024-03-15|2403150001|房租|100.00|王会计|"_s,
                           u"2024-03-15|2403150002|利息|12.50|王会计|银行"_s,
                           u"2024-03-15|2403150003|押金|300.00|王会计|"_s}));
    // Saving the same entry again is refused as a duplicate.
    dialogs.expectInform(u"单号重复,请重新输入一个单号"_s);
    click(u"okBitBtn"_s);
    EXPECT_EQ(scalar("select count(*) from zj2_in_all").toInt(), 4);

    // Loaded again, the day shows its three entries; the amount shows as typed.
    f.findChild<QDateEdit*>(u"DateTimePicker1"_s)->setDate(kToday.addDays(-1));
    f.findChild<QDateEdit*>(u"DateTimePicker1"_s)->setDate(kToday);
    EXPECT_EQ(rows(u"zj2_in"_s, {u"code1"_s}), (QStringList{u"2403150001"_s, u"2403150002"_s, u"2403150003"_s}));
    click(u"nextBitBtn"_s);
    EXPECT_EQ(f.text(u"in_moneyEdit"_s), u"12.5"_s);
}

TEST_F(FundsJournal, ASaveThatFailsLeavesTheDayAsItWas) {
    income(u"2024-03-15"_s, u"2403150001"_s, 100);
    income(u"2024-03-15"_s, u"2403150002"_s, 200);
    auto& f = open<Tzj2_inForm>();
    click(u"addBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150003"_s);
    fill(u"in_moneyEdit"_s, u"利息"_s, u"7"_s);
    // The journal refuses the new entry after the day's rows were deleted.
    sql("create trigger refuse after insert on zj2_in_all when new.code1='2403150003' "
        "begin select raise(abort, 'disk full'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    click(u"okBitBtn"_s);
    EXPECT_EQ(rows(u"zj2_in_all"_s, {u"code1"_s, u"in_money"_s}), (QStringList{u"2403150001|100.00"_s, u"2403150002|200.00"_s}));
    // The typed entry is still there and saves once the journal takes it.
    sql("drop trigger refuse");
    click(u"okBitBtn"_s);
    EXPECT_EQ(rows(u"zj2_in_all"_s, {u"code1"_s}), (QStringList{u"2403150001"_s, u"2403150002"_s, u"2403150003"_s}));
}

TEST_F(FundsJournal, TheChecksRunInOrderAndADuplicateIsAnyEntryOfTheJournal) {
    income(u"2024-03-01"_s, u"2403160001"_s, 10);  // numbered for another day, saved on the 1st
    auto& f = open<Tzj2_inForm>();
    // A day without entries proposes its first number, open for typing.
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150001"_s);
    EXPECT_TRUE(enabled(u"okBitBtn"_s));
    EXPECT_EQ(scalar("select count(*) from zj2_in").toInt(), 0);

    f.setText(u"codeEdit"_s, QString());
    // Only the first of the three empty tests speaks; the amount's test speaks as well.
    dialogs.expectInform(u"部门不能为空"_s).expectInform(u"收入金额错误,请重新输入"_s);
    click(u"okBitBtn"_s);
    fill(u"in_moneyEdit"_s, u"利息"_s, u"12,5"_s);
    f.setText(u"codeEdit"_s, u"2403150001"_s);
    dialogs.expectInform(u"收入金额错误,请重新输入"_s);
    click(u"okBitBtn"_s);
    EXPECT_EQ(scalar("select count(*) from zj2_in_all").toInt(), 1);

    // A number saved on another day locks the entry, and a save of it is refused.
    f.setText(u"codeEdit"_s, u"2403160001"_s);
    EXPECT_FALSE(enabled(u"okBitBtn"_s));
    EXPECT_TRUE(locked(u"briefEdit"_s));
    // While adding, a number already held closes "存盘" and leaves the number open to be corrected.
    click(u"addBitBtn"_s);
    f.setText(u"codeEdit"_s, u"2403160001"_s);
    EXPECT_FALSE(enabled(u"okBitBtn"_s));
    EXPECT_FALSE(locked(u"codeEdit"_s));
}

TEST_F(FundsJournal, AddSkipsANumberTheDayListsAlready) {
    income(u"2024-03-15"_s, u"2403150003"_s, 30);
    income(u"2024-03-15"_s, u"2403150004"_s, 40);
    auto& f = open<Tzj2_inForm>();
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150003"_s);
    click(u"addBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150005"_s);
    EXPECT_TRUE(enabled(u"okBitBtn"_s));
}

TEST_F(FundsJournal, AnOperatorWithoutTheEntryRightOnlyWalksTheDay) {
    income(u"2024-03-15"_s, u"2403150001"_s, 100);
    income(u"2024-03-15"_s, u"2403150002"_s, 200);
    sql("insert into empowers(name, menu2, empowers) values('刘芳', 'zj2_in', '查询'), ('刘芳', 'zj2_out', '录入')");
    grobalsForm->setOperator(u"刘芳"_s);
    // "name.txt" naming the super user gives no right: the log-in does.
    ASSERT_TRUE(os::writeSideFile("name.txt", {kSuperUserName}));
    auto& f = open<Tzj2_inForm>();
    for (const QString& b : {u"okBitBtn"_s, u"addBitBtn"_s, u"deleteBitBtn"_s}) EXPECT_FALSE(enabled(b)) << b.toStdString();
    click(u"nextBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150002"_s);
    dialogs.expectInform(u"这是最后一条记录"_s);
    click(u"nextBitBtn"_s);
    f.addBitBtnClick();
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150002"_s);
    EXPECT_TRUE(locked(u"briefEdit"_s));
}

TEST_F(FundsJournal, DeletingAnIncomeEntryRemovesItFromTheJournal) {
    income(u"2024-03-15"_s, u"2403150001"_s, 100);
    income(u"2024-03-14"_s, u"2403140001"_s, 50);
    auto& f = open<Tzj2_inForm>();
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Cancel);
    click(u"deleteBitBtn"_s);
    EXPECT_EQ(scalar("select count(*) from zj2_in_all").toInt(), 2);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    click(u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"zj2_in_all"_s, {u"code1"_s}), QStringList{u"2403140001"_s});
    EXPECT_EQ(scalar("select count(*) from zj2_in").toInt(), 0);
    // The only entry gone, the boxes are empty.
    EXPECT_EQ(f.text(u"briefEdit"_s), QString());
}

// The day is read again after a deletion and shows its first entry, whichever was deleted.
TEST_F(FundsJournal, DeletingTheMiddleEntryShowsTheDaysFirst) {
    income(u"2024-03-15"_s, u"2403150001"_s, 100);
    income(u"2024-03-15"_s, u"2403150002"_s, 200);
    income(u"2024-03-15"_s, u"2403150003"_s, 300);
    income(u"2024-03-14"_s, u"2403140001"_s, 50);
    auto& f = open<Tzj2_inForm>();
    click(u"nextBitBtn"_s);
    ASSERT_EQ(f.text(u"codeEdit"_s), u"2403150002"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    click(u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"zj2_in_all"_s, {u"code1"_s}), (QStringList{u"2403150001"_s, u"2403150003"_s, u"2403140001"_s}));
    EXPECT_EQ(rows(u"zj2_in"_s, {u"code1"_s}), (QStringList{u"2403150001"_s, u"2403150003"_s}));
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150001"_s);
    EXPECT_EQ(f.text(u"in_moneyEdit"_s), u"100"_s);
    EXPECT_TRUE(locked(u"briefEdit"_s));
    // Walking on from there reaches the day's last entry.
    click(u"nextBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150003"_s);
}

// Only an entry deleted reads the day again: after a Cancel, or a deletion the journal refuses (told, nothing
// of it kept), the entry shown stays shown and the day keeps every entry.
TEST_F(FundsJournal, TheDayIsReadAgainOnlyAfterAnEntryDeleted) {
    income(u"2024-03-15"_s, u"2403150001"_s, 100);
    income(u"2024-03-15"_s, u"2403150002"_s, 200);
    income(u"2024-03-15"_s, u"2403150003"_s, 300);
    const QStringList day{u"2403150001"_s, u"2403150002"_s, u"2403150003"_s};
    auto& f = open<Tzj2_inForm>();
    click(u"nextBitBtn"_s);
    ASSERT_EQ(f.text(u"codeEdit"_s), u"2403150002"_s);

    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Cancel);
    click(u"deleteBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150002"_s);
    EXPECT_EQ(rows(u"zj2_in"_s, {u"code1"_s}), day);

    sql("create trigger refuse before delete on zj2_in_all begin select raise(abort, 'disk full'); end");
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok).expectInform(u"恢复原来数据库"_s).expectInform(u"恢复原来数据库"_s);
    click(u"deleteBitBtn"_s);
    sql("drop trigger refuse");
    EXPECT_EQ(rows(u"zj2_in_all"_s, {u"code1"_s}), day);
    EXPECT_EQ(rows(u"zj2_in"_s, {u"code1"_s}), day);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150002"_s);
    EXPECT_EQ(f.text(u"in_moneyEdit"_s), u"200"_s);

    // Deleted, the day is read again from its first entry.
    click(u"lastBitBtn"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    click(u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"zj2_in"_s, {u"code1"_s}), (QStringList{u"2403150001"_s, u"2403150002"_s}));
    EXPECT_EQ(f.text(u"codeEdit"_s), u"2403150001"_s);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(FundsJournal, TheExpenseSaveAddsOnlyTheEntriesTheJournalLacks) {
    sql("insert into zj2_out_all(date1, department, brief, code1, out_money) values('2024-03-15', '财务部', '邮费', "
        "'2403150001', 8)");
    auto& f = open<Tzj2_outForm>();
    EXPECT_EQ(f.windowTitle(), TgrobalsForm::withSoftwareName(u"其他支出情况"_s));
    EXPECT_EQ(f.findChild<QPushButton*>(u"deleteBitBtn"_s), nullptr);  // an expense is not deleted here
    click(u"addBitBtn"_s);
    fill(u"out_moneyEdit"_s, u"快递"_s, u"十元"_s);
    // An amount that is no number stores nothing, and says so.
    dialogs.expectInform(u"支出金额错误,请重新输入"_s);
    click(u"okBitBtn"_s);
    EXPECT_EQ(scalar("select count(*) from zj2_out_all").toInt(), 1);
    f.setText(u"out_moneyEdit"_s, u"10.25"_s);
    click(u"okBitBtn"_s);
    EXPECT_EQ(rows(u"zj2_out_all"_s, {u"date1"_s, u"code1"_s, u"brief"_s, u"out_money"_s}),
              (QStringList{u"2024-03-15|2403150001|邮费|8.00"_s, u"2024-03-15|2403150002|快递|10.25"_s}));
}

TEST_F(FundsJournal, ThePersonBoxOffersTheStaffOfTheDepartment) {
    auto& f = open<Tzj2_inForm>();
    QComboBox* department = f.comboBox(u"departmentBox"_s);
    enter(department);
    EXPECT_EQ(department->count(), 2);
    department->setEditText(u"财务部"_s);
    QComboBox* person = f.comboBox(u"Name1Box"_s);
    person->setEditText(u"刘芳"_s);
    enter(person);
    EXPECT_EQ(person->currentText(), QString());
    QStringList listed;
    for (int i = 0; i < person->count(); ++i) listed << person->itemText(i);
    EXPECT_EQ(listed, (QStringList{u"王会计"_s, u"李出纳"_s}));
}

TEST_F(FundsJournal, TheLaunchersOpenBothForms) {
    registerFundsJournalLaunchers();
    for (const QString& key : {u"zj2_in"_s, u"zj2_out"_s}) {
        std::unique_ptr<QDialog> made = launchers::makeForm(key);
        ASSERT_NE(made, nullptr) << key.toStdString();
        EXPECT_EQ(made->objectName(), key + u"Form"_s);
        launchers::unregisterForm(key);
    }
}

}  // namespace
