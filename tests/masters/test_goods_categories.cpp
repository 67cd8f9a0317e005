// The goods category editor, driven as an operator would.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/twzdmlform.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Drives the category form against the test database. Each test seeds rows with SQL, opens the
// form, presses its buttons and compares both the fields shown and the stored wzdml rows. The
// fixture's dialogs object scripts the answers, so an expected message or file choice has to be
// queued before the click that raises it. The fixture owns the form and sets the operator before
// it is built, because the operator's rights decide which buttons are enabled.
class Categories : public AppFixture {
protected:
    // The base set-up runs first, and the side file and the operator come before any form exists.
    // EnterFollowsTheFieldsOwnPath expects the name 拼音 written here.
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
        grobalsForm->setOperator(kSuperUserName);
    }
    // Destroys the form while the base fixture is still up. Left to the member's own destructor,
    // it would outlive AppFixture::TearDown.
    void TearDown() override {
        form.reset();
        AppFixture::TearDown();
    }

    // The returned reference holds until the next open() or TearDown. Rows that should show on
    // opening must be seeded before this call.
    TwzdmlForm& open() {
        form = std::make_unique<TwzdmlForm>();
        form->show();
        return *form;
    }
    // Writes straight to the table, past the form's own checks, so a test can store a category
    // without the short name the form insists on.
    void category(const QString& code, const QString& name, const QString& unit = {}, const QString& shortName = {}) {
        sql(u"insert into wzdml(code, name, unit, short) values(:c, :n, :u, :s)"_s,
            {{u"c"_s, code}, {u"n"_s, name}, {u"u"_s, unit}, {u"s"_s, shortName}});
    }
    // A line edit counts as locked when it is read-only, a combo box when it is disabled. The name
    // must belong to one of the two kinds.
    static bool locked(TwzdmlForm& f, const QString& control) {
        if (QLineEdit* e = f.lineEdit(control)) return e->isReadOnly();
        return !f.comboBox(control)->isEnabled();
    }
    // Replaces the file's content. The QFile closes on return, so the form can read the file
    // straight afterwards. A failed open marks the test as failed but leaves only this helper; the
    // caller runs on.
    static void writeGbk(const QString& path, const QStringList& lines) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& line : lines) file.write(QStringEncoder("GBK").encode(line + u"\r\n"_s));
    }

    std::unique_ptr<TwzdmlForm> form;
};

TEST_F(Categories, OpensOnTheFirstCategoryLockedWithTheGridBelow) {
    category(u"1001"_s, u"五金"_s, u"个"_s, u"WJ"_s);
    category(u"1002"_s, u"电料"_s, u"米"_s, u"DL"_s);
    TwzdmlForm& f = open();
    EXPECT_EQ(f.objectName(), u"wzdmlForm"_s);
    EXPECT_EQ(f.windowTitle(), u"商品类别---Quorvel进销存"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"1001"_s);
    EXPECT_EQ(f.text(u"unitBox"_s), u"个"_s);
    for (const QString& c : {u"codeEdit"_s, u"nameEdit"_s, u"shortEdit"_s, u"unitBox"_s, u"remarksEdit"_s})
        EXPECT_TRUE(locked(f, c)) << c.toStdString();
    EXPECT_FALSE(f.button(u"okBitBtn"_s)->isEnabled());

    QStringList titles;
    for (int c = 0; c < f.gridModel()->columnCount(); ++c)
        titles << f.gridModel()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{u"代码"_s, u"商品类别"_s, u"计量单位"_s, u"简称"_s, u"备注"_s}));
    EXPECT_EQ(f.gridModel()->rowCount(), 2);
    EXPECT_EQ(f.gridModel()->index(1, 1).data().toString(), u"电料"_s);

    // Clicking a grid row shows that record but does not unlock it.
    f.DBGrid1CellClick(f.gridModel()->index(1, 0));
    EXPECT_EQ(f.text(u"nameEdit"_s), u"电料"_s);
    EXPECT_TRUE(locked(f, u"nameEdit"_s));
}

TEST_F(Categories, AddingProposesTheNextFreeCodeAndSavingTestsAndStoresIt) {
    category(u"1001"_s, u"五金"_s);
    category(u"1002"_s, u"电料"_s);
    // Clears the units first, so the count checked in the unit box depends on these three alone.
    sql(u"delete from units"_s);
    sql(u"insert into units(units) values('个'), ('箱'), ('米')"_s);
    TwzdmlForm& f = open();

    // 1001 is shown and 1002 is taken, so 1003.
    clickButton(&f, u"addBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"1003"_s);
    EXPECT_EQ(f.focusWidget(), f.control(u"codeEdit"_s));
    EXPECT_FALSE(locked(f, u"nameEdit"_s));
    EXPECT_TRUE(f.button(u"okBitBtn"_s)->isEnabled());

    struct Case {
        QString code, name, shortName;
        QStringList messages;
    };
    const Case refused[] = {
        // Of the required fields only the first missing one speaks; the duplicate and the leading zero
        // speak whatever came before.
        {u""_s, u""_s, u""_s, {u"名称不能为空"_s}},
        {u"1002"_s, u""_s, u""_s, {u"名称不能为空"_s, u"单号重复,请重新输入一个单号"_s}},
        {u"1003"_s, u"机械"_s, u""_s, {u"简称不能为空"_s}},
        {u"0101"_s, u"机械"_s, u"jx"_s, {u"单号第一位不能为0"_s}},
        {u"0101"_s, u""_s, u"jx"_s, {u"名称不能为空"_s, u"单号第一位不能为0"_s}},
    };
    // Every round sets all three fields, since a refused save leaves the form adding with the last
    // input in place. Zero pending dialogs proves each message was given, and two rows prove
    // nothing was stored.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.messages.join(u' ').toStdString());
        f.setText(u"codeEdit"_s, c.code);
        f.setText(u"nameEdit"_s, c.name);
        f.setText(u"shortEdit"_s, c.shortName);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        f.okBitBtnClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(rows(u"wzdml"_s, {u"code"_s}).size(), 2);
    }

    // The unit box offers the units containing its text.
    QComboBox* unit = f.comboBox(u"unitBox"_s);
    // Only 箱 of the three units contains the typed text, so one entry is left, and the text itself
    // survives the refilling of the list.
    unit->setEditText(u"箱"_s);
    f.unitBoxEnter();
    EXPECT_EQ(unit->count(), 1);
    EXPECT_EQ(unit->currentText(), u"箱"_s);

    f.setText(u"codeEdit"_s, u"1003"_s);
    f.setText(u"nameEdit"_s, u"机械"_s);
    f.setText(u"shortEdit"_s, u"jx"_s);
    f.setText(u"remarksEdit"_s, u"机床配件"_s);
    clickButton(&f, u"okBitBtn"_s);
    // The short name typed as jx is stored as JX. Columns without a value read back as empty
    // between the bars.
    EXPECT_EQ(rows(u"wzdml"_s, {u"code"_s, u"name"_s, u"unit"_s, u"short"_s, u"remark"_s}),
              (QStringList{u"1001|五金|||"_s, u"1002|电料|||"_s, u"1003|机械|箱|JX|机床配件"_s}));
    EXPECT_EQ(f.text(u"shortEdit"_s), u"jx"_s);  // the fields keep what was typed
    EXPECT_EQ(f.gridModel()->rowCount(), 3);
}

TEST_F(Categories, OnAnEmptyTableOrAfterACodeWithoutDigitsNoCodeIsProposed) {
    TwzdmlForm& f = open();
    clickButton(&f, u"addBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u""_s);
    // A code such as A1 may be saved; it only gives no starting point for the next one.
    f.setText(u"codeEdit"_s, u"A1"_s);
    f.setText(u"nameEdit"_s, u"五金"_s);
    f.setText(u"shortEdit"_s, u"wj"_s);
    clickButton(&f, u"okBitBtn"_s);

    // "A1" cannot be continued: the new record starts blank and the operator types its code.
    clickButton(&f, u"addBitBtn"_s);
    EXPECT_TRUE(f.isAdding());
    EXPECT_EQ(f.text(u"codeEdit"_s), u""_s);
    EXPECT_FALSE(locked(f, u"codeEdit"_s));
    EXPECT_EQ(rows(u"wzdml"_s, {u"code"_s, u"short"_s}), QStringList{u"A1|WJ"_s});
}

// Every code "增加" proposes is one "存盘" accepts: after the first category the codes are not typed.
TEST_F(Categories, ProposedCodesFollowTheShownCodesWidthAndAreSavedAsProposed) {
    TwzdmlForm& f = open();
    const QString names[] = {u"五金"_s, u"电料"_s, u"机械"_s};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        clickButton(&f, u"addBitBtn"_s);
        // The empty table proposes nothing, so the first code is typed. The next two must come out
        // as 2 and 3.
        if (name == names[0]) f.setText(u"codeEdit"_s, u"1"_s);
        f.setText(u"nameEdit"_s, name);
        f.setText(u"shortEdit"_s, name);
        clickButton(&f, u"okBitBtn"_s);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(rows(u"wzdml"_s, {u"code"_s, u"name"_s}), (QStringList{u"1|五金"_s, u"2|电料"_s, u"3|机械"_s}));

    // From the code shown, past the stored codes and any code "0" would begin.
    category(u"4"_s, u"四"_s);
    category(u"1000"_s, u"一千"_s);
    struct Case {
        QString shown, proposed;
    };
    // Stored by now are 1, 2, 3, 4 and 1000. From 3, 4 is taken, so 5. From 08, 09 would begin
    // with zero, so 10. From 0101, everything up to 0999 begins with zero and 1000 is taken, so
    // 1001. The last two give a blank field.
    const Case cases[] = {
        {u"3"_s, u"5"_s},      {u"9"_s, u"10"_s},    {u"099"_s, u"100"_s}, {u"08"_s, u"10"_s},
        {u"0101"_s, u"1001"_s}, {u"0A0009"_s, u""_s}, {u"01234"_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // The count starts from the text in the field, stored or not: 9 is no stored code and
        // still leads to 10. Nothing is saved in this loop, so each case meets the same stored
        // codes.
        f.setText(u"codeEdit"_s, c.shown);
        clickButton(&f, u"addBitBtn"_s);
        EXPECT_EQ(f.text(u"codeEdit"_s), c.proposed);
    }
}

TEST_F(Categories, ACategoryTheGoodsUseIsKeptAnUnusedOneGoesAlone) {
    category(u"1001"_s, u"五金"_s);
    // Saved second on purpose: the form steps through the rows as saved, not by code, so "next"
    // from 1001 reaches 100.
    category(u"100"_s, u"电料"_s);
    category(u"1002"_s, u"五金配件"_s);
    // Goods refer to their category by name, not by code, which is why the usage test compares
    // names.
    sql(u"insert into wzdm(code, name, type) values('五金-00001', '螺丝', '五金')"_s);
    TwzdmlForm& f = open();

    // The question comes before the usage test, so the operator confirms first and is refused
    // afterwards.
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok)
        .expectInform(u"该代码已经在商品资料里使用过，不能删除"_s);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"wzdml"_s, {u"code"_s}).size(), 3);

    clickButton(&f, u"nextBitBtn"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Cancel);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"wzdml"_s, {u"code"_s}).size(), 3);
    // 100 goes alone, though 1001 and 1002 begin with it; the row now at its position is shown.
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"wzdml"_s, {u"code"_s}), (QStringList{u"1001"_s, u"1002"_s}));
    EXPECT_EQ(f.text(u"codeEdit"_s), u"1002"_s);
    // Goods of 五金 do not keep 五金配件: the test is on the whole name.
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"wzdml"_s, {u"code"_s}), QStringList{u"1001"_s});
    // 1002 was the last row, so the form steps back to the one that remains.
    EXPECT_EQ(f.text(u"codeEdit"_s), u"1001"_s);
}

TEST_F(Categories, EnterFollowsTheFieldsOwnPath) {
    TwzdmlForm& f = open();
    clickButton(&f, u"addBitBtn"_s);
    // The unit box is not on the path: Enter goes from the short name straight to the remarks.
    const QString path[] = {u"codeEdit"_s, u"nameEdit"_s, u"shortEdit"_s, u"remarksEdit"_s, u"okBitBtn"_s};
    f.control(path[0])->setFocus();
    for (size_t i = 1; i < std::size(path); ++i) {
        // The key goes to whichever widget has the focus, so each step starts where the previous
        // one really ended.
        pressKey(f.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.control(path[i])) << path[i].toStdString();
    }
    EXPECT_EQ(f.control(u"nameEdit"_s)->property("inputMethodName").toString(), u"拼音"_s);
    EXPECT_EQ(f.control(u"remarksEdit"_s)->property("inputMethodName").toString(), u"拼音"_s);
}

TEST_F(Categories, TheCategoryFileGoesOutAndComesBackWithoutDuplicates) {
    category(u"1001"_s, u"五金"_s, u"个"_s, u"WJ"_s);
    // The helper has no parameter for remarks, so the remark is added here.
    sql(u"update wzdml set remark = '常用' where code = '1001'"_s);
    const QString file = dataRoot() + u"/wzdml.csv"_s;
    TwzdmlForm& f = open();
    dialogs.expectSaveFile(file);
    clickButton(&f, u"out_dataBitBtn"_s);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Comparing raw bytes checks the GBK encoding and the line ends too. In the file the short
    // name stands before the unit, the reverse of the grid.
    EXPECT_EQ(written.readAll(),
              QStringEncoder("GBK").encode(u"商品类别代码,商品类别名称,简称,计量单位,备注\r\n1001,五金,WJ,个,常用\r\n"_s));
    written.close();

    // A new code with a stored name and a stored code with a new name are both passed over; a short name
    // comes in as read; a row the database refuses is told and the next line is read.
    sql(u"create trigger refuse_bad before insert on wzdml when new.code = 'BAD' "
        u"begin select raise(abort, 'refused'); end"_s);
    writeGbk(file, {u"商品类别代码,商品类别名称,简称,计量单位,备注"_s, u"1002,五金,x,,"_s, u"1001,电料,dl,,"_s,
                    u"BAD,坏,h,,"_s, u"1003,机械,jx,台,进口,二类"_s});
    dialogs.expectOpenFile(file)
        .expectInform(u"恢复原来数据库"_s)
        .expectInform(u"共导入1行数据\n有1行数据的商品类别名称已经存在，没有导入：第2行\n"
                      u"有1行数据的商品类别代码已经存在，没有导入：第3行\n有1行数据有错，没有导入：\n"
                      u"第4行未能存入数据库：数据库的规则拒绝了这项修改（refused）"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"wzdml"_s, {u"code"_s, u"name"_s, u"short"_s, u"unit"_s, u"remark"_s}),
              (QStringList{u"1001|五金|WJ|个|常用"_s, u"1003|机械|jx|台|进口,二类"_s}));
    EXPECT_EQ(f.gridModel()->rowCount(), 2);
    // After the import the form stands on the first category again.
    EXPECT_EQ(f.text(u"codeEdit"_s), u"1001"_s);

    // A goods file is not a category file.
    writeGbk(file, {u"商品代码,商品名称,商品类别"_s, u"五金-00001,螺丝,五金"_s});
    dialogs.expectOpenFile(file).expectInform(u"你导入的文件的格式不正确"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"wzdml"_s, {u"code"_s}).size(), 2);
}

TEST_F(Categories, AnOperatorWithoutTheEntryRightBrowsesAndExportsOnly) {
    category(u"1001"_s, u"五金"_s);
    // Grants the query right alone for this form.
    sql(u"insert into empowers(name, menu2, empowers) values('李四', 'wzdml', '查询')"_s);
    // Replaces the operator chosen in SetUp, and must come before the form is opened.
    grobalsForm->setOperator(u"李四"_s);
    TwzdmlForm& f = open();
    // These four buttons lead to changes in the table; the ones checked after them only move,
    // export or close.
    for (const QString& b : {u"addBitBtn"_s, u"okBitBtn"_s, u"deleteBitBtn"_s, u"in_dataBitBtn"_s})
        EXPECT_FALSE(f.button(b)->isEnabled()) << b.toStdString();
    for (const QString& b : {u"firstBitBtn"_s, u"nextBitBtn"_s, u"out_dataBitBtn"_s, u"exitBitBtn"_s})
        EXPECT_TRUE(f.button(b)->isEnabled()) << b.toStdString();
    EXPECT_TRUE(locked(f, u"nameEdit"_s));
}

}  // namespace
