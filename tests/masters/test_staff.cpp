// The staff editor, driven as an operator would: the save's confirmation and tests in their order, names
// and staff numbers unique also when a person is renamed, a person who handled a document kept, the
// pick boxes keeping what they show, the staff file, and the rights.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/tnameform.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kQuestion = u"确定存盘么,一旦存盘就不能修改该条记录了?"_s;
const QString kDeleteQuestion = u"确定要删除吗?"_s;

class Staff : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
        grobalsForm->setOperator(kSuperUserName);
        sql(u"insert into department(department, short) values('销售部', 'XS'), ('采购部', 'CG')"_s);
        sql(u"update base set experience = '本科', dutycall = '工程师' where sex = '男'"_s);
        sql(u"update base set experience = '大专', dutycall = '会计师' where sex = '女'"_s);
    }
    void TearDown() override {
        form.reset();
        AppFixture::TearDown();
    }

    TNameForm& open() {
        form = std::make_unique<TNameForm>();
        form->show();
        return *form;
    }
    void person(const QString& code, const QString& name, const QString& department = u"销售部"_s,
                const QString& sex = u"男"_s) {
        sql(u"insert into name(code, name, department, sex, secu, empowers) values(:c, :n, :d, :s, 'hash', '是')"_s,
            {{u"c"_s, code}, {u"n"_s, name}, {u"d"_s, department}, {u"s"_s, sex}});
    }
    void fill(TNameForm& f, const QString& code, const QString& name, const QString& department,
              const QString& sex) {
        f.setText(u"codeEdit"_s, code);
        f.setText(u"nameEdit"_s, name);
        f.setText(u"departmentBox"_s, department);
        f.setText(u"sexBox"_s, sex);
    }
    QString count() const { return form->findChild<QLabel*>(u"all_numLabel"_s)->text(); }

    std::unique_ptr<TNameForm> form;
};

TEST_F(Staff, ANewPersonIsAskedForThenTestedInOrderThenStoredWithoutPasswordOrLogIn) {
    person(u"E001"_s, u"张三"_s);
    TNameForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"员工资料---Quorvel进销存"_s);
    EXPECT_EQ(f.text(u"nameEdit"_s), u"张三"_s);
    EXPECT_EQ(count(), u"员工总数：1"_s);
    EXPECT_EQ(f.findChild<QLabel*>(u"now_numLabel"_s), nullptr);

    clickButton(&f, u"addBitBtn"_s);
    EXPECT_TRUE(f.isAdding());
    struct Case {
        QString code, name, department, sex, message;
    };
    const Case refused[] = {
        // Only the first failing test speaks.
        {u""_s, u""_s, u""_s, u""_s, u"工号不能为空"_s},
        {u"E002"_s, u""_s, u""_s, u""_s, u"姓名不能为空"_s},
        {u"E002"_s, u"李四"_s, u""_s, u""_s, u"部门不能为空"_s},
        {u"E002"_s, u"李四"_s, u"销售部"_s, u""_s, u"性别不能为空"_s},
        // A stored staff number in another letter case, whatever the name; then a stored name.
        {u"e001"_s, u"李四"_s, u"销售部"_s, u"男"_s, u"工号重复，请输入正确的工号"_s},
        {u"e001"_s, u"张三"_s, u"销售部"_s, u"男"_s, u"工号重复，请输入正确的工号"_s},
        {u"E002"_s, u"张三"_s, u"销售部"_s, u"男"_s, u"姓名重复，请输入正确的姓名"_s},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.message.toStdString());
        fill(f, c.code, c.name, c.department, c.sex);
        dialogs.expectConfirm(kQuestion, ScriptedDialogs::Ok).expectInform(c.message);
        f.okBitBtnClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(f.isAdding());
        EXPECT_EQ(f.text(u"codeEdit"_s), c.code);  // what was typed stays
    }
    EXPECT_EQ(rows(u"name"_s, {u"code"_s}), QStringList{u"E001"_s});

    // Cancel in the question: no test runs, nothing is written.
    fill(f, u"E002"_s, u"李四"_s, u"采购部"_s, u"女"_s);
    f.setText(u"IdcardEdit"_s, u"110101199001011234"_s);
    f.setText(u"CallBox"_s, u"会计师"_s);
    dialogs.expectConfirm(kQuestion, ScriptedDialogs::Cancel);
    f.okBitBtnClick();
    EXPECT_TRUE(f.isAdding());
    EXPECT_EQ(rows(u"name"_s, {u"code"_s}).size(), 1);

    dialogs.expectConfirm(kQuestion, ScriptedDialogs::Ok);
    f.okBitBtnClick();
    EXPECT_FALSE(f.isAdding());
    EXPECT_EQ(rows(u"name"_s, {u"code"_s, u"name"_s, u"department"_s, u"sex"_s, u"idcard"_s, u"call"_s, u"secu"_s,
                               u"empowers"_s}),
              (QStringList{u"E001|张三|销售部|男|||hash|是"_s, u"E002|李四|采购部|女|110101199001011234|会计师||"_s}));
    // After a save the first person is shown, whoever was saved.
    EXPECT_EQ(f.text(u"codeEdit"_s), u"E001"_s);
    EXPECT_EQ(count(), u"员工总数：2"_s);
}

TEST_F(Staff, APersonRenamedToAnotherPersonsNameOrNumberIsRefusedTheirOwnIsNot) {
    person(u"E001"_s, u"张三"_s);
    person(u"E002"_s, u"李四"_s);
    TNameForm& f = open();
    clickButton(&f, u"nextBitBtn"_s);
    ASSERT_EQ(f.text(u"nameEdit"_s), u"李四"_s);

    const struct {
        QString code, name, message;
    } refused[] = {{u"E002"_s, u"张三"_s, u"姓名重复，请输入正确的姓名"_s},
                   {u"e001"_s, u"李四"_s, u"工号重复，请输入正确的工号"_s}};
    for (const auto& c : refused) {
        f.setText(u"codeEdit"_s, c.code);
        f.setText(u"nameEdit"_s, c.name);
        dialogs.expectConfirm(kQuestion, ScriptedDialogs::Ok).expectInform(c.message);
        clickButton(&f, u"okBitBtn"_s);
    }
    EXPECT_EQ(rows(u"name"_s, {u"code"_s, u"name"_s}), (QStringList{u"E001|张三"_s, u"E002|李四"_s}));

    // Keeping the own name and number, in another letter case, is no duplicate; the password and the log-in
    // permission stay as they were.
    f.setText(u"codeEdit"_s, u"e002"_s);
    f.setText(u"nameEdit"_s, u"李四"_s);
    f.setText(u"TelEdit"_s, u"010-1234"_s);
    dialogs.expectConfirm(kQuestion, ScriptedDialogs::Ok);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"name"_s, {u"code"_s, u"name"_s, u"tel"_s, u"secu"_s, u"empowers"_s}),
              (QStringList{u"E001|张三||hash|是"_s, u"e002|李四|010-1234|hash|是"_s}));
}

TEST_F(Staff, DeleteActsOnTheStoredPersonAndKeepsOneWhoHandledADocument) {
    person(u"E001"_s, u"张三"_s);
    person(u"E002"_s, u"李四"_s);
    person(u"E003"_s, u"王五"_s);
    person(u"E0031"_s, u"赵六"_s);
    sql(u"insert into in_name(code, name1) values('2601010001', '张三')"_s);
    TNameForm& f = open();

    // 张三 handled an inbound note: kept, and nothing is said.
    EXPECT_FALSE(f.button(u"deleteBitBtn"_s)->isEnabled());
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Ok);
    f.deleteBitBtnClick();
    EXPECT_EQ(rows(u"name"_s, {u"code"_s}).size(), 4);

    // 王五 is shown with another person's number and the name of one in use typed over: the stored 王五
    // goes, alone (not E0031, whose number begins with his), and the person before is shown.
    clickButton(&f, u"nextBitBtn"_s);
    clickButton(&f, u"nextBitBtn"_s);
    ASSERT_EQ(f.text(u"nameEdit"_s), u"王五"_s);
    f.setText(u"codeEdit"_s, u"E002"_s);
    f.setText(u"nameEdit"_s, u"张三"_s);
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Cancel);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"name"_s, {u"code"_s}).size(), 4);
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"name"_s, {u"code"_s}), (QStringList{u"E001"_s, u"E002"_s, u"E0031"_s}));
    EXPECT_EQ(f.text(u"nameEdit"_s), u"李四"_s);
    EXPECT_EQ(count(), u"员工总数：3"_s);

    // A sales document keeps its handler too.
    sql(u"insert into show_name(code, name1) values('2601010001', '李四')"_s);
    clickButton(&f, u"firstBitBtn"_s);
    clickButton(&f, u"nextBitBtn"_s);
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Ok);
    f.deleteBitBtnClick();
    EXPECT_EQ(rows(u"name"_s, {u"code"_s}).size(), 3);
}

TEST_F(Staff, EachBoxListsEveryValueOfItsSourceKeepsItsTextAndTakesAPickByMouseOrKeyboard) {
    sql(u"insert into name(code, name, sex, department, exprience, call) "
        u"values('E001', '张三', '女', '采购部', '大专', '会计师')"_s);
    sql(u"insert into base(area) values('华北')"_s);  // a row of another list: empty in the four columns
    TNameForm& f = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const struct {
        QString box, shown;
        QStringList listed;  // every value of the source, in table order, empty ones too
    } boxes[] = {{u"sexBox"_s, u"女"_s, {u"男"_s, u"女"_s, {}}},
                 {u"departmentBox"_s, u"采购部"_s, {u"销售部"_s, u"采购部"_s}},
                 {u"carlendarBox"_s, u"大专"_s, {u"本科"_s, u"大专"_s, {}}},
                 {u"CallBox"_s, u"会计师"_s, {u"工程师"_s, u"会计师"_s, {}}}};
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "keyboard");
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.box.toStdString());
            QComboBox* box = f.comboBox(b.box);
            EXPECT_EQ(box->currentText(), b.shown);
            // Entered as the operator enters it: a click into its text, or Tab from the control before it.
            QWidget* before = box->previousInFocusChain();
            before->setFocus(Qt::OtherFocusReason);
            if (mouse) QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, box->lineEdit()->rect().center());
            else QTest::keyClick(before, Qt::Key_Tab);
            ASSERT_TRUE(box->hasFocus());
            EXPECT_EQ(box->currentText(), b.shown);
            QStringList listed;
            for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
            EXPECT_EQ(listed, b.listed);

            // The other value is picked from the opened list; coming back from the list reads nothing again.
            const int other = b.listed.indexOf(b.shown) == 0 ? 1 : 0;
            box->showPopup();
            QAbstractItemView* list = box->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
            if (mouse) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(box->model()->index(other, 0)).center());
            } else {
                list->setCurrentIndex(box->model()->index(b.listed.indexOf(b.shown), 0));
                QTest::keyClick(list, other == 0 ? Qt::Key_Up : Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
            }
            QApplication::processEvents();
            EXPECT_FALSE(list->window()->isVisible());
            EXPECT_EQ(box->currentText(), b.listed[other]);
            box->setEditText(b.shown);
        }
    }

    // What a box shows is what "存盘" stores.
    f.comboBox(u"departmentBox"_s)->setEditText(u"销售部"_s);
    dialogs.expectConfirm(kQuestion, ScriptedDialogs::Ok);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"name"_s, {u"sex"_s, u"department"_s, u"exprience"_s, u"call"_s}),
              QStringList{u"女|销售部|大专|会计师"_s});
}

TEST_F(Staff, TheStaffFileGoesOutWithoutPasswordsAndComesBackSkippingStoredPeople) {
    sql(u"insert into name(name, code, sex, department, duty, post, exprience, special, tel, mobil, email, native, "
        u"call, idcard, address, workdate, remark, secu, empowers) values('张三', 'E001', '男', '销售部', '经理', "
        u"'销售', '本科', '市场', '010-1', '139', 'z@x.cn', '北京', '工程师', '11010', '朝阳', '2020-01-01', "
        u"'老员工', 'hash', '是')"_s);
    const QString file = dataRoot() + u"/name.csv"_s;
    const QString title = u"姓名,工号,性别,部门,职务,岗位,学历,专业,电话,移动电话,电子邮件,籍贯,职称,身份证,住址,入职时间,备注"_s;
    TNameForm& f = open();
    dialogs.expectSaveFile(file);
    clickButton(&f, u"out_dataBitBtn"_s);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QStringDecoder("GBK").decode(written.readAll()),
              title + u"\r\n张三,E001,男,销售部,经理,销售,本科,市场,010-1,139,z@x.cn,北京,工程师,11010,朝阳,2020-01-01,老员工\r\n"_s);
    written.close();

    // A stored name with a new number and a stored number with a new name, in any letter case, are skipped.
    ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& line : {title, u"张三,E009,男,销售部"_s, u"王五,E001,男,销售部"_s, u"赵六,e001,男,销售部"_s,
                                u"李四,E002,女,采购部,,,大专,,,,,,会计师,220102,,,"_s})
        written.write(QStringEncoder("GBK").encode(line + u"\r\n"_s));
    written.close();
    dialogs.expectOpenFile(file).expectInform(u"数据导入完毕\n共导入1行数据\n有1行数据的姓名已经存在，没有导入：第2行\n"
                                              u"有2行数据的工号已经存在，没有导入：第3、4行"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"name"_s, {u"name"_s, u"code"_s, u"exprience"_s, u"call"_s, u"idcard"_s, u"secu"_s, u"empowers"_s}),
              (QStringList{u"张三|E001|本科|工程师|11010|hash|是"_s, u"李四|E002|大专|会计师|220102||"_s}));
    EXPECT_EQ(count(), u"员工总数：2"_s);

    // A cancelled dialog imports nothing and says nothing.
    dialogs.expectOpenFile(std::nullopt);
    clickButton(&f, u"in_dataBitBtn"_s);
}

// A staff sheet kept beside the program may carry the log-in columns: their values are stored nowhere (a
// password never lands in clear in the remark) and the report names them; a sheet that lacks columns stores
// them empty and names them, and its values go by their titles whatever their order.
TEST_F(Staff, ASheetsColumnsTheStaffTableLacksAreLeftOutAndNamedAndItsMissingColumnsNamed) {
    const QString full = u"姓名,工号,性别,部门,职务,岗位,学历,专业,电话,移动电话,电子邮件,籍贯,职称,身份证,住址,入职时间,备注"_s;
    struct Case {
        const char* what;
        QStringList lines;
        QString told;
    };
    const Case cases[] = {
        {"the staff file and the log-in columns after it",
         {full + u",密码,是否授权"_s, u"王五,E003,男,销售部,,,,,,,,,,,,,老员工,mima123,是"_s},
         u"数据导入完毕\n共导入1行数据\n文件中的“密码”、“是否授权”列在资料中没有对应的栏目，没有导入"_s},
        {"a few columns in an order of its own",
         {u"工号,密码,姓名,备注,部门"_s, u"E003,mima123,王五,老员工,销售部"_s},
         u"数据导入完毕\n共导入1行数据\n文件中的“密码”列在资料中没有对应的栏目，没有导入\n"
         u"文件中没有“性别”、“职务”、“岗位”、“学历”、“专业”、“电话”、“移动电话”、“电子邮件”、“籍贯”、“职称”等13列，"
         u"导入的数据里这些栏目都是空的"_s},
    };
    const QString file = dataRoot() + u"/name.csv"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql(u"delete from name"_s);
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(QStringEncoder("GBK").encode(c.lines.join(u"\r\n"_s) + u"\r\n"_s));
        written.close();
        TNameForm& f = open();
        dialogs.expectOpenFile(file).expectInform(c.told);
        clickButton(&f, u"in_dataBitBtn"_s);
        EXPECT_EQ(rows(u"name"_s, {u"name"_s, u"code"_s, u"department"_s, u"remark"_s, u"secu"_s, u"empowers"_s}),
                  QStringList{u"王五|E003|销售部|老员工||"_s});
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

TEST_F(Staff, AnOperatorHoldingOnlyTheQueryRightBrowsesAndExports) {
    person(u"E001"_s, u"张三"_s);
    sql(u"insert into empowers(name, menu2, empowers) values('张三', 'name', '查询')"_s);
    grobalsForm->setOperator(u"张三"_s);
    TNameForm& f = open();
    for (const QString& b : {u"addBitBtn"_s, u"okBitBtn"_s, u"deleteBitBtn"_s, u"in_dataBitBtn"_s})
        EXPECT_FALSE(f.button(b)->isEnabled()) << b.toStdString();
    for (const QString& b : {u"firstBitBtn"_s, u"refreshBitBtn"_s, u"out_dataBitBtn"_s, u"helpBitBtn"_s})
        EXPECT_TRUE(f.button(b)->isEnabled()) << b.toStdString();
    // Pressed anyway, "存盘" writes nothing.
    f.setText(u"nameEdit"_s, u"改名"_s);
    f.okBitBtnClick();
    EXPECT_EQ(rows(u"name"_s, {u"name"_s}), QStringList{u"张三"_s});
}

TEST_F(Staff, EnterMovesThroughTheEditsInTabOrder) {
    TNameForm& f = open();
    const QString path[] = {u"nameEdit"_s,   u"codeEdit"_s,    u"DutyEdit"_s,   u"postEdit"_s,
                            u"specialEdit"_s, u"TelEdit"_s,     u"MobilEdit"_s,  u"EmailEdit"_s,
                            u"NativeEdit"_s,  u"IdcardEdit"_s,  u"AddressEdit"_s, u"WorkdateEdit"_s,
                            u"RemarkEdit"_s};
    f.control(path[0])->setFocus();
    for (size_t i = 1; i < std::size(path); ++i) {
        pressKey(f.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.control(path[i])) << path[i].toStdString();
    }
    EXPECT_EQ(f.control(u"nameEdit"_s)->property("inputMethodName").toString(), u"拼音"_s);
}

}  // namespace
