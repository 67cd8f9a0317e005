#include "sales_fixture.h"

#include "core/launchers.h"
#include "sales/cshow.h"
#include "sales/cshow_cx.h"
#include "support/entry_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace sales_test;
using State = frames::DocumentEntryForm::State;

namespace {

const QString kFirst = u"2403150001"_s;

// The sales slip form on the small firm's data, opened by the super user on 15 March 2024.
class SalesSlip : public SalesFormTest<TshowForm> {
protected:
    // A slip on today's first number: header filled, goods A picked (card discount 86.62), quantity 2.
    void fillSlip(TshowForm& f, const QString& customer = kCustomer) {
        header(customer);
        pickGoods(0, {kGoodsA});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    }
    void storedSlip(const QString& code, const QString& type, const QString& goods, double num, double price) {
        sql("insert into show_name(code, date1, input_date, name1, store, xfdm, department, wz_money, type1) "
            "values(:c, :d, :d, '李娜', :s, 'C00001', '销售部', 0, :t)",
            {{"c", code}, {"d", kToday}, {"s", kStore}, {"t", type}});
        sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, store, type1) "
            "values(:c, :d, :g, :n, :p, 100, :m, :s, :t)",
            {{"c", code}, {"d", kToday}, {"g", goods}, {"n", num}, {"p", price}, {"m", num * price}, {"s", kStore},
             {"t", type}});
    }
    double stock(const QString& goods) {
        return scalar("select coalesce(sum(num),0) from kc_name_all where code1=:c and store=:s",
                      {{"c", goods}, {"s", kStore}}).toDouble();
    }
};

TEST_F(SalesSlip, RoadOfOneSlipFromOpeningToStock) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 10)", {{"c", kGoodsA}, {"s", kStore}});
    TshowForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"销售单---Quorvel进销存"_s);
    EXPECT_EQ(text("CodeEdit"), kFirst);
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"商品名称"_s, u"商品规格"_s, u"单位"_s, u"数量"_s, u"单价"_s,
                                           u"折扣（%）"_s, u"折扣后金额"_s, u"折扣前金额"_s, u"备注"_s}));
    for (const char* name : {"cacu_rateBitBtn", "show_skBitBtn", "kc_numBitBtn", "printBitBtn", "print3BitBtn",
                             "print_eBitBtn", "out_dataBitBtn", "in_dataBitBtn", "reshow_codeBox", "sfkBox",
                             "sk_nameBox", "checkcodeEdit"})
        EXPECT_TRUE(hasControl(QString::fromLatin1(name))) << name;

    // The payment kinds and the staff are listed on entering their boxes.
    enter(ctl("sfkBox"));
    EXPECT_EQ(ctl<QComboBox>("sfkBox")->itemText(0), u"现金"_s);
    enter(ctl("sk_nameBox"));
    EXPECT_EQ(ctl<QComboBox>("sk_nameBox")->count(), 2);

    // The customer by its code on Enter, or picked.
    ctl<QLineEdit>("xfmcEdit")->setText(u"c00003"_s);
    pressKey(ctl("xfmcEdit"), Qt::Key_Return);
    EXPECT_EQ(text("xfmcEdit"), kPlainCustomer);
    header(QString());
    expectCustomerPick(u"C00001"_s);
    clickButton(&f, "NewxfdmBitBtn");
    EXPECT_EQ(text("xfmcEdit"), kCustomer);

    // Both picked lines take the member discount: 87.5 x 99 % = 86.62 (half to even), 95 x 99 % = 94.05.
    pickGoods(0, {kGoodsA, kGoodsB});
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, 5), u"87.5"_s);
    EXPECT_EQ(cell(0, 6), u"86.62"_s);
    EXPECT_EQ(cell(1, 6), u"94.05"_s);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"4"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"3"_s));
    EXPECT_EQ(cell(0, 7), u"303.17"_s);  // 350 x 86.62 %
    EXPECT_EQ(cell(0, 8), u"350"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"359.6"_s);  // + 60 x 94.05 %
    EXPECT_EQ(text("all_money1Edit"), u"410"_s);
    ctl<QComboBox>("sfkBox")->setEditText(u"现金"_s);
    ctl<QLineEdit>("checkcodeEdit")->setText(u"ZP-1"_s);

    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("show_name", {"code", "xfdm", "store", "department", "name1", "sfk", "check_code", "wz_money",
                                 "type1", "input_name"}),
              QStringList{u"2403150001|C00001|总仓|销售部|李娜|现金|ZP-1|359.60|销售|超级用户"_s});
    EXPECT_EQ(rows("show_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "wz_money", "store", "type1"}),
              (QStringList{u"2403150001|电子-00001|4|87.50|86.62|303.17|总仓|销售"_s,
                           u"2403150001|电子-00002|3|20.00|94.05|56.43|总仓|销售"_s}));
    EXPECT_EQ(stock(kGoodsA), 6.0);
    EXPECT_EQ(stock(kGoodsB), -3.0);

    // The header stays for the next slip, which gets the next number and a blank list.
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    EXPECT_EQ(text("xfmcEdit"), kCustomer);
    EXPECT_EQ(ctl<QComboBox>("storeBox")->currentText(), kStore);
    EXPECT_EQ(gridRows(), 0);

    // The stored slip reads back with its amounts, read-only.
    f.firstBitBtnClick();
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(cell(0, 7), u"303.17"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"359.6"_s);
    EXPECT_EQ(ctl<QComboBox>("sfkBox")->currentText(), u"现金"_s);
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn", "deleteBitBtn1"})
        EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;
}

TEST_F(SalesSlip, SaveChecksStopInOrderThenTheThreeFurtherOnes) {
    struct Case {
        const char* name;
        std::function<void()> change;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"no number", [this] { ctl<QLineEdit>("CodeEdit")->clear(); },
         {u"销售单号不能为空"_s, u"销售单号长度必须大于4位"_s, u"销售单号最后4位必须为数字"_s}},
        {"number stored, letter case aside",
         [this] { storedSlip(u"X2403150001"_s, u"销售"_s, kGoodsB, 1, 1); ctl<QLineEdit>("CodeEdit")->setText(u"x2403150001"_s); },
         {u"此销售单号已经存在，不能存盘"_s}},
        {"a number another one contains is free", [this] {
             storedSlip(u"ls001-2403150001"_s, u"超市"_s, kGoodsB, 1, 1); }, {}},
        {"no department", [this] { ctl<QComboBox>("departmentBox")->setEditText(QString()); }, {u"销售部门不能为空"_s}},
        {"no salesperson", [this] { ctl<QComboBox>("name1Box")->setEditText(QString()); }, {u"业务员不能为空"_s}},
        {"no warehouse, short number", [this] {
             ctl<QComboBox>("storeBox")->setEditText(QString()); ctl<QLineEdit>("CodeEdit")->setText(u"2001"_s); },
         {u"出仓仓库不能为空"_s, u"销售单号长度必须大于4位"_s}},
        {"no customer", [this] { ctl<QLineEdit>("xfmcEdit")->clear(); },
         {u"客户不能为空"_s, u"不能存盘，请先在客户资料里面输入该客户的资料"_s}},
        {"no line, number not ending in digits", [this] {
             sql("delete from show1"); ctl<QLineEdit>("CodeEdit")->setText(u"24031500A1"_s); },
         {u"没有数据，不能存盘"_s, u"销售单号最后4位必须为数字"_s}},
        {"unknown customer", [this] { ctl<QLineEdit>("xfmcEdit")->setText(u"不存在的客户"_s); },
         {u"不能存盘，请先在客户资料里面输入该客户的资料"_s}},
        {"a customer with lower-case Latin letters is known", [this] {
             ctl<QLineEdit>("xfmcEdit")->setText(kLatinCustomer); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TshowForm& f = open();
        fillSlip(f);
        c.change();
        const int before = scalar("select count(*) from show_name").toInt();
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(scalar("select count(*) from show_name").toInt(), before + (c.messages.isEmpty() ? 1 : 0));
        sql("delete from show_name");
        sql("delete from show_all");
    }
}

TEST_F(SalesSlip, NumbersFollowTheDaysSlipsButNeverACounterSlip) {
    // The day holds a cash slip 0003 and a counter slip whose number sorts after every slip's.
    storedSlip(u"2403150003"_s, u"现款销售"_s, kGoodsB, 1, 20);
    storedSlip(u"ls001-2403150009"_s, u"超市"_s, kGoodsB, 1, 20);
    TshowForm& f = open();
    EXPECT_EQ(text("CodeEdit"), u"2403150004"_s);  // no sales slip on the day yet: after the cash slip
    f.appendBitBtnClick();
    EXPECT_EQ(text("CodeEdit"), u"2403150004"_s);
    EXPECT_TRUE(text("xfmcEdit").isEmpty());
    f.addBitBtnClick();
    fillSlip(f);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(scalar("select count(*) from show_name where code='2403150004' and type1='销售'").toInt(), 1);
    EXPECT_EQ(text("CodeEdit"), u"2403150005"_s);
}

TEST_F(SalesSlip, AnotherKindsSlipLookedUpCanBeNeitherSavedNorDeleted) {
    storedSlip(u"ls001-2403150001"_s, u"超市"_s, kGoodsB, 4, 20);
    TshowForm& f = open();
    ctl<QLineEdit>("CodeEdit")->setText(u"ls001-2403150001"_s);
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(f.state(), State::OtherKind);
    EXPECT_EQ(cell(0, 0), kGoodsB);
    EXPECT_EQ(cell(0, 7), u"80"_s);
    EXPECT_TRUE(text("xfmcEdit").isEmpty());  // the header is not this form's
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn", "deleteBitBtn1"})
        EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;

    // Typed over a new slip, its number is refused by "删除本单" too, told without a question: the counter slip
    // stays whole, the new slip as it was.
    f.appendBitBtnClick();
    fillSlip(f);
    ctl<QLineEdit>("CodeEdit")->setText(u"ls001-2403150001"_s);
    const auto seen = [&] { return entryOnScreen(f) << text("All_MoneyEdit") << text("all_money1Edit"); };
    const QStringList before = seen();
    ASSERT_EQ(gridRows(), 1);
    dialogs.expectInform(u"该单号不是本类单据，不能删除"_s);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(scalar("select count(*) from show_all where code='ls001-2403150001'").toInt(), 1);
    EXPECT_EQ(seen(), before);
    EXPECT_EQ(f.state(), State::Entry);
}

// A day typed over the date box's would give up the new slip with its goods: asked once, as the day typed
// is complete. Cancel puts the date back and keeps the slip; OK opens the day typed.
TEST_F(SalesSlip, ADayTypedAsksBeforeANewSlipWithGoodsIsGivenUp) {
    TshowForm& f = open();
    fillSlip(f);
    const auto seen = [&] { return entryOnScreen(f) << text("All_MoneyEdit") << text("all_money1Edit"); };
    const QStringList before = seen();
    auto* day = ctl<QDateEdit>("DateTimePicker1");
    // A day typed is the form's when the typing is finished: Enter moves on to the next field.
    QApplication::setActiveWindow(&f);
    const auto typeDay = [&](const QString& digits) {
        day->setFocus();
        pressKey(day, Qt::Key_End);
        pressKey(day, Qt::Key_Backspace);
        pressKey(day, Qt::Key_Backspace);
        typeText(day, digits);
        pressKey(day, Qt::Key_Return);
    };
    const QString question = u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s;

    dialogs.expectConfirm(question, ScriptedDialogs::Cancel);
    typeDay(u"14"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(day->date(), kToday);
    EXPECT_EQ(day->text(), u"2024-03-15"_s);
    EXPECT_EQ(seen(), before);
    EXPECT_EQ(f.state(), State::Entry);

    dialogs.expectConfirm(question, ScriptedDialogs::Ok);
    typeDay(u"16"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(f.number(), u"2403160001"_s);
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, 0), QString());
    EXPECT_EQ(scalar("select count(*) from show_name").toInt(), 0);
}

TEST_F(SalesSlip, DeletingAStoredSlipGivesItsStockBackExactly) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 10.25)", {{"c", kGoodsA}, {"s", kStore}});
    storedSlip(u"2403150002"_s, u"现款销售"_s, kGoodsA, 1, 20);  // shares the day, not touched
    TshowForm& f = open();
    const QString number = text("CodeEdit");
    EXPECT_EQ(number, u"2403150003"_s);  // after the cash slip's
    fillSlip(f);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2.5"_s));
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(stock(kGoodsA), 7.75);

    ctl<QLineEdit>("CodeEdit")->setText(number);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Cancel);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(scalar("select count(*) from show_name where code=:c", {{"c", number}}).toInt(), 1);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(scalar("select count(*) from show_name where code=:c", {{"c", number}}).toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from show_all where code=:c", {{"c", number}}).toInt(), 0);
    EXPECT_EQ(stock(kGoodsA), 10.25);
    EXPECT_EQ(scalar("select count(*) from show_all where code='2403150002'").toInt(), 1);
}

TEST_F(SalesSlip, DeletingASlipLeavesACashSaleOfTheSameNumberWhole) {
    // Each sales kind numbers its own documents, so a cash sale may hold the slip's number in the shared tables.
    const auto rowsOf = [this](const QString& type) {
        return scalar("select count(*) from show_all where code=:c and type1=:t", {{"c", kFirst}, {"t", type}}).toInt() * 10 +
               scalar("select count(*) from show_name where code=:c and type1=:t", {{"c", kFirst}, {"t", type}}).toInt();
    };
    TshowForm& f = open();
    fillSlip(f);
    clickButton(&f, "okBitBtn");
    ASSERT_EQ(rowsOf(u"销售"_s), 11);
    storedSlip(kFirst, u"现款销售"_s, kGoodsB, 3, 20);
    ctl<QLineEdit>("CodeEdit")->setText(kFirst);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(rowsOf(u"销售"_s), 0);
    EXPECT_EQ(rowsOf(u"现款销售"_s), 11);
}

// A line of goods the goods master lacks (deleted there since the file was written) is passed over and told;
// the stock moves only for the goods there are.
TEST_F(SalesSlip, AnImportedLineOfGoodsTheMasterLacksIsPassedOverAndPostsNothing) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 10)", {{"c", kGoodsA}, {"s", kStore}});
    QTemporaryDir dir;
    const QString file = dir.filePath(u"lines.csv"_s);
    purchase_test::writeGbkFile(file, u"商品代码,商品名称,商品规格,计量单位,单价,数量,折扣(％),备注\n"
                                      u"饮料-99999,可乐,,瓶,3,2,,\n"
                                      u"电子-00001,电阻,1K,只,10,2,,\n"_s);
    TshowForm& f = open();
    header(kCustomer);
    dialogs.expectOpenFile(file).expectInform(u"共导入1行数据\n有1行数据的商品代码在商品资料里没有，没有导入：第2行\n第2行的商品代码饮料-99999在商品资料里没有"_s);
    clickButton(&f, "in_dataBitBtn");
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, 0), kGoodsA);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows("show_all", {"wz_code", "wz_num"}), QStringList{kGoodsA + u"|2"_s});
    EXPECT_EQ(rows("kc_name_all", {"code1", "num"}), QStringList{kGoodsA + u"|8"_s});
}

// A slip stores only lines of goods the goods master holds: a code typed into the grid that no goods item has,
// or goods on the slip deleted in the goods master since, refuse the save by their line and code; nothing is
// stored and the stock stays as it was.
TEST_F(SalesSlip, TheSaveRefusesALineOfGoodsTheGoodsMasterLacks) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 10)", {{"c", kGoodsA}, {"s", kStore}});
    auto nothingStored = [&] {
        EXPECT_EQ(scalar("select count(*) from show_name").toInt() + scalar("select count(*) from show_all").toInt(), 0);
        EXPECT_EQ(rows("kc_name_all", {"code1", "num"}), QStringList{kGoodsA + u"|10"_s});
    };
    TshowForm& f = open();
    fillSlip(f);
    f.addBitBtnClick();
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_code"_s, u"饮料-99999"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"2"_s));
    dialogs.expectInform(u"第2行的商品代码饮料-99999不存在，不能存盘"_s);
    clickButton(&f, "okBitBtn");
    nothingStored();
    EXPECT_EQ(gridRows(), 2);

    // Goods picked onto the slip, then deleted in the goods master.
    pickGoods(1, {kGoodsB});
    sql("delete from wzdm where code=:c", {{"c", kGoodsB}});
    dialogs.expectInform(u"第2行的商品代码电子-00002不存在，不能存盘"_s);
    clickButton(&f, "okBitBtn");
    nothingStored();

    // The line given goods there are, the slip is stored.
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_code"_s, kGoodsA));
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("show_all", {"wz_code", "wz_num"}), (QStringList{kGoodsA + u"|2"_s, kGoodsA + u"|2"_s}));
    EXPECT_EQ(rows("kc_name_all", {"code1", "num"}), QStringList{kGoodsA + u"|6"_s});
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(SalesSlip, ADiscountOfZeroCountsAndIsStoredAsNone) {
    TshowForm& f = open();
    fillSlip(f);
    ASSERT_TRUE(f.typeIntoLine(0, u"Rate"_s, u"0"_s));
    EXPECT_EQ(cell(0, 7), u"175"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"175"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("show_all", {"rate", "wz_money"}), QStringList{u"100|175"_s});
    EXPECT_EQ(rows("show_name", {"wz_money"}), QStringList{u"175.00"_s});

    // Read from a file with an empty discount: none, and the money computed as for a typed quantity.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"lines.csv"_s);
    purchase_test::writeGbkFile(file, u"商品代码,商品名称,商品规格,计量单位,单价,数量,折扣(％),备注\r\n"
                                      u"电子-00002,电容,10uF,只,20,3,,样品\r\n"
                                      u",,,,1,1,1,\r\n"
                                      u"电子-00001,电阻,1K,只,10,2,50,\r\n"_s);
    dialogs.expectOpenFile(file).expectInform(u"共导入2行数据\n有1行数据的商品代码为空，没有导入：第3行"_s);
    clickButton(&f, "in_dataBitBtn");
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, 6), u"100"_s);
    EXPECT_EQ(cell(0, 7), u"60"_s);
    EXPECT_EQ(cell(1, 7), u"10"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"70"_s);

    // Exported with the same title line and columns.
    const QString out = dir.filePath(u"out.csv"_s);
    dialogs.expectSaveFile(out);
    clickButton(&f, "out_dataBitBtn");
    EXPECT_TRUE(purchase_test::readGbkFile(out).startsWith(
        u"商品代码,商品名称,商品规格,计量单位,单价,数量,折扣(％),备注\r\n电子-00002,电容,10uF,只,20,3,100,样品\r\n"_s));
}

// Each line keeps its own figures beside another line of its goods: a quantity, price or discount typed, a
// scan and "删除商品" change their own line alone, on the screen and as saved.
TEST_F(SalesSlip, FiguresTypedAndLinesDeletedAreTheirLinesOwn) {
    TshowForm& f = open();
    header(kPlainCustomer);  // card 0: the goods' own discount
    scan(kBarcodeA);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    scan(kBarcodeA);  // a line of its own, quantity 1
    ASSERT_EQ(gridRows(), 2);
    ASSERT_TRUE(f.typeIntoLine(1, u"Rate"_s, u"90"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_price"_s, u"80"_s));
    const QString first = u"2|87.50|87.5|153.12"_s;  // 175 x 87.5 % = 153.125, half to even
    EXPECT_EQ(rows("show1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}), (QStringList{first, u"1|80.00|90|72.00"_s}));
    EXPECT_EQ(cell(0, 4), u"2"_s);
    EXPECT_EQ(cell(0, 6), u"87.5"_s);
    EXPECT_EQ(cell(0, 7), u"153.12"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"225.12"_s);

    // Two lines of goods B of one quantity: "删除商品" on the second removes it alone.
    for (int row : {2, 3}) {
        f.addBitBtnClick();
        pickGoods(row, {kGoodsB});
        ASSERT_TRUE(f.typeIntoLine(row, u"Wz_num"_s, u"3"_s));
    }
    ASSERT_EQ(gridRows(), 4);
    f.setCurrentLine(3);
    clickButton(&f, "deleteBitBtn");
    EXPECT_EQ(rows("show1", {"Wz_code", "Wz_num"}),
              (QStringList{kGoodsA + u"|2"_s, kGoodsA + u"|1"_s, kGoodsB + u"|3"_s}));
    EXPECT_EQ(text("All_MoneyEdit"), u"282.12"_s);  // + 3 x 20 x 95 %

    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("show_all", {"wz_code", "wz_num", "wz_price", "rate", "wz_money"}),
              (QStringList{kGoodsA + u"|2|87.50|87.5|153.12"_s, kGoodsA + u"|1|80.00|90|72"_s,
                           kGoodsB + u"|3|20.00|95|57"_s}));
    EXPECT_EQ(rows("show_name", {"wz_money"}), QStringList{u"282.12"_s});
}

// A pick fills the lines it puts its codes on with the sales price and the goods' discount, scaled by the
// customer's member card (rounded half to even); an empty customer is asked for once for each picked code. A
// code the goods table lacks has no discount of its own: 100, scaled by the card. The line typed before the
// pick keeps its figures; a code typed into a line fills it as a pick does.
TEST_F(SalesSlip, PickedCodesTakeTheSalesPriceAndTheCardDiscount) {
    struct Case {
        QString customer;
        int asked;  // "请输入客户" boxes
        QStringList lines;
    };
    const QString typed = u"电子-00001|电阻|2|9.00|50|18.00|9.00"_s;  // as typed before the pick
    const QStringList withoutCard = {typed, u"电子-00002|电容||20.00|95||"_s, u"电子-00099|||0.00|100||"_s,
                                     u"电子-00001|电阻||87.50|87.5||"_s, u"电子-00002|电容||20.00|95||"_s};
    const Case cases[] = {
        {kCustomer, 0,
         {typed, u"电子-00002|电容||20.00|94.05||"_s, u"电子-00099|||0.00|99||"_s, u"电子-00001|电阻||87.50|86.62||"_s,
          u"电子-00002|电容||20.00|94.05||"_s}},
        {kPlainCustomer, 0, withoutCard},
        {u"无此客户"_s, 0, withoutCard},
        {QString(), 4, withoutCard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer.toStdString());
        sql("delete from show1");
        TshowForm& f = open();
        header(kPlainCustomer);
        pickGoods(0, {kGoodsA});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"9"_s));
        ASSERT_TRUE(f.typeIntoLine(0, u"Rate"_s, u"50"_s));
        ctl<QLineEdit>("xfmcEdit")->setText(c.customer);
        f.addBitBtnClick();
        expectListed({kGoodsB, kGoneGoods, kGoodsA, kGoodsB});
        for (int i = 0; i < c.asked; ++i) dialogs.expectInform(u"请输入客户"_s);
        doubleClickLine(1);
        EXPECT_EQ(rows("show1", {"Wz_code", "Wz_name", "Wz_num", "Wz_price", "Rate", "All_money", "Wz_money"}),
                  c.lines);
        // A code typed into a line takes the card discount as the picked ones; they keep theirs.
        f.addBitBtnClick();
        if (c.asked > 0) dialogs.expectInform(u"请输入客户"_s);
        ASSERT_TRUE(f.typeIntoLine(5, u"Wz_code"_s, kGoodsB));
        EXPECT_EQ(dialogs.pending(), 0);
        const QString b = c.lines.at(1).section(u'|', 0, 0) + u'|' + c.lines.at(1).section(u'|', 4, 4);
        EXPECT_EQ(rows("show1", {"Wz_code", "Rate"}).filter(kGoodsB), (QStringList{b, b, b}));
        EXPECT_EQ(rows("show1", {"Wz_code", "Wz_name", "Wz_num", "Wz_price", "Rate", "All_money", "Wz_money"}).mid(0, 5),
                  c.lines);
    }
}

TEST_F(SalesSlip, DiscountFromATypedAmountAndItsRefusal) {
    TshowForm& f = open();
    fillSlip(f);
    pickGoods(0, {kGoodsA, kGoodsB});  // goods B without quantity
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_money"_s, u"140"_s));
    dialogs.expectInform(TshowForm::kRateRefused);
    clickButton(&f, "cacu_rateBitBtn");
    EXPECT_EQ(cell(0, 6), u"86.62"_s);  // nothing changed
    EXPECT_EQ(cell(0, 7), u"140"_s);

    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_money"_s, u"140"_s));
    clickButton(&f, "cacu_rateBitBtn");
    EXPECT_EQ(cell(0, 6), u"80"_s);  // 140 of 175
    EXPECT_EQ(text("All_MoneyEdit"), u"158.81"_s);  // 140 + 20 x 94.05 %

    // An amount typed over and never turned into a discount is not what is stored: the line's own is, so
    // header, lines and query agree.
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_money"_s, u"150"_s));
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("show_all", {"rate", "wz_money"}), (QStringList{u"80|140"_s, u"94.05|18.81"_s}));
    EXPECT_EQ(rows("show_name", {"wz_money"}), QStringList{u"158.81"_s});
}

TEST_F(SalesSlip, ACancelledCustomerPickChangesNothing) {
    TshowForm& f = open();
    ASSERT_TRUE(os::writeSideFile(QLatin1String(os::kCodeFile), {u"C00001"_s}).ok);  // an earlier pick
    ctl<QLineEdit>("xfmcEdit")->setText(kPlainCustomer);
    expectCustomerCancel();
    clickButton(&f, "NewxfdmBitBtn");
    EXPECT_EQ(text("xfmcEdit"), kPlainCustomer);

    // A pick without customer tells it once for each goods item, and keeps the goods' discount.
    ctl<QLineEdit>("xfmcEdit")->clear();
    expectGoodsPick({kGoodsA, kGoodsB});
    dialogs.expectInform(u"请输入客户"_s).expectInform(u"请输入客户"_s);
    doubleClickLine(0);
    EXPECT_EQ(cell(0, 6), u"87.5"_s);
    EXPECT_EQ(cell(1, 6), u"95"_s);
}

TEST_F(SalesSlip, AnOpenSalesOrderIsTakenOverAndLeftAsItWas) {
    sql("insert into reshow_name(code, xfdm, status) values('R001', 'C00001', null)");
    sql("insert into reshow_name(code, xfdm, status) values('R002', 'C00001', '已完成')");
    sql("insert into reshow_name(code, xfdm, status) values('R003', 'C00003', '')");
    sql("insert into reshow_name(code, xfdm, status) values('R004', 'C00001', '部分发货')");
    sql("insert into reshow_all(code, wz_code, wz_num, wz_price, rate, wz_money, remark) "
        "values('R001', :a, 4, 12.5, 90, 45, '先发'), ('R001', :b, 1, 20, 100, 20, null)",
        {{"a", kGoodsA}, {"b", kGoodsB}});
    TshowForm& f = open();
    header(kCustomer);
    QComboBox* orders = ctl<QComboBox>("reshow_codeBox");
    orders->setEditText(u"typed"_s);
    enter(orders);
    ASSERT_EQ(orders->count(), 2);
    EXPECT_EQ(orders->itemText(0), u"R001"_s);
    EXPECT_EQ(orders->itemText(1), u"R004"_s);
    EXPECT_TRUE(orders->currentText().isEmpty());

    orders->setCurrentIndex(0);
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, 1), u"电阻"_s);
    EXPECT_EQ(cell(0, 4), u"4"_s);
    EXPECT_EQ(cell(0, 6), u"90"_s);
    EXPECT_EQ(cell(0, 9), u"先发"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"65"_s);
    EXPECT_EQ(rows("show1", {"Code"}), (QStringList{kFirst, kFirst}));
    EXPECT_FALSE(f.typeIntoLine(0, u"Wz_price"_s, u"1"_s));  // the order's prices stand
    EXPECT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("show_all", {"wz_num", "wz_price", "rate", "wz_money"}),
              (QStringList{u"3|12.50|90|33.75"_s, u"1|20.00|100|20"_s}));
    EXPECT_EQ(rows("reshow_name", {"code", "status"}),
              (QStringList{u"R001|"_s, u"R002|已完成"_s, u"R003|"_s, u"R004|部分发货"_s}));
    EXPECT_FALSE(f.columnEditable(u"Wz_price"_s));  // until the form closes
}

// A take-over of an order that fails at any of its statements (the order's lines copied, their amounts kept,
// their names filled) is told once and leaves the slip as it was: its own lines, the member's discount on them.
TEST_F(SalesSlip, AnOrderTakeOverThatFailsLeavesTheSlipAsItWas) {
    sql("insert into reshow_name(code, xfdm, status) values('R001', 'C00001', null)");
    sql("insert into reshow_all(code, wz_code, wz_num, wz_price, rate, wz_money) values('R001', :a, 4, 12.5, 90, 45)",
        {{"a", kGoodsA}});
    const char* const triggers[] = {
        "create trigger refuse before insert on show1 begin select raise(abort, 'x'); end",
        "create trigger refuse before update of All_money on show1 begin select raise(abort, 'x'); end",
        // The names come with the copy.
        "create trigger refuse before insert on show1 when new.Wz_name is not null begin select raise(abort, 'x'); end",
    };
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        TshowForm& f = open();
        header(kCustomer);
        pickGoods(0, {kGoodsB});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
        const QStringList lines = rows("show1", {"Wz_code", "Wz_name", "Wz_num", "Wz_price", "Rate", "Wz_money", "All_money"});
        ASSERT_EQ(lines, QStringList{kGoodsB + u"|电容|3|20.00|94.05|56.43|60.00"_s});
        const QStringList before = entryOnScreen(f);
        sql(QString::fromUtf8(trigger));
        QComboBox* orders = ctl<QComboBox>("reshow_codeBox");
        enter(orders);
        ASSERT_EQ(orders->count(), 1);
        dialogs.expectInform(u"恢复原来数据库"_s);
        orders->setCurrentIndex(0);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(rows("show1", {"Wz_code", "Wz_name", "Wz_num", "Wz_price", "Rate", "Wz_money", "All_money"}), lines);
        EXPECT_EQ(entryOnScreen(f), before);
        EXPECT_EQ(text("All_MoneyEdit"), u"56.43"_s);
        EXPECT_TRUE(f.columnEditable(u"Wz_price"_s));  // no order's prices came over
        sql("drop trigger refuse");
    }
}

TEST_F(SalesSlip, HandOffStockAndQueryOpenOnlyWithTheirRights) {
    QStringList shown;
    const auto fake = [&](const QString& key) {
        launchers::registerForm(key, [&shown, key](QWidget* parent) -> std::unique_ptr<QDialog> {
            shown << key;
            if (key == u"show_sk"_s) {
                EXPECT_EQ(os::readSideFileLines(QLatin1String(os::kCodeFile)).lines,
                          (QStringList{u"销售单转销售收款单"_s, kCustomer, u"销售部"_s, QString(), u"现金"_s, QString()}));
            }
            auto form = std::make_unique<QDialog>(parent);
            form->setObjectName(key + u"Form"_s);
            return form;
        });
    };
    for (const char* key : {"show_sk", "kc_name", "show_cx"}) fake(QString::fromLatin1(key));
    TshowForm& f = open();
    header(kCustomer);
    ctl<QComboBox>("sfkBox")->setEditText(u"现金"_s);
    dialogs.expectModal(u"show_skForm"_s).expectModal(u"kc_nameForm"_s).expectModal(u"show_cxForm"_s);
    clickButton(&f, "show_skBitBtn");
    clickButton(&f, "kc_numBitBtn");
    clickButton(&f, "seek_cxBitBtn");
    EXPECT_EQ(shown, (QStringList{u"show_sk"_s, u"kc_name"_s, u"show_cx"_s}));

    // An operator with the slip's entry right alone is refused all three, and no hand-off is written.
    sql("insert into empowers(name, menu2, empowers) values('张三', 'show', '录入')");
    sql("update userunit set username='张三'");
    grobalsForm->setOperator(u"张三"_s);
    ASSERT_TRUE(os::removeSideFile(QLatin1String(os::kCodeFile)));
    TshowForm& g = open();
    EXPECT_TRUE(g.hasEntryRight());
    dialogs.expectInform(u"对不起,你无权使用"_s).expectInform(u"对不起,你无权使用"_s).expectInform(u"对不起,你无权使用"_s);
    clickButton(&g, "show_skBitBtn");
    clickButton(&g, "kc_numBitBtn");
    clickButton(&g, "seek_cxBitBtn");
    EXPECT_EQ(shown.size(), 3);
    EXPECT_FALSE(QFile::exists(QLatin1String(os::kCodeFile)));
    for (const char* key : {"show_sk", "kc_name", "show_cx"}) launchers::unregisterForm(QString::fromLatin1(key));

}

TEST_F(SalesSlip, TheMainFormsLaunchersOpenTheSlipAndItsQuery) {
    TshowForm::registerLauncher();
    Tshow_cxForm::registerLauncher();
    dialogs.expectModal(u"showForm"_s, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"销售单---Quorvel进销存"_s);
        EXPECT_EQ(findControl<QLineEdit>(&d, u"CodeEdit"_s)->text(), kFirst);
    });
    dialogs.expectModal(u"show_cxForm"_s);
    EXPECT_EQ(launchers::run(u"show1"_s, nullptr), launchers::Outcome::Shown);
    EXPECT_EQ(launchers::run(u"show_cx1"_s, nullptr), launchers::Outcome::Shown);
    launchers::unregisterForm(u"show"_s);
    launchers::unregisterForm(u"show_cx"_s);
}

// A scanner sends each code key by key and ends it with Enter: the code is looked up then, and a code found
// empties the field for the next, so a stored code that begins a longer one is never taken on the way.
TEST_F(SalesSlip, CodesScannedOneAfterAnotherAddALineEach) {
    sql("update wzdm set txm_code='6901234567890' where code=:c", {{"c", kGoodsA}});
    sql("update wzdm set txm_code='690123' where code=:c", {{"c", kGoodsB}});
    open();
    header(kCustomer);
    QLineEdit* barcode = ctl<QLineEdit>("txm_codeEdit");
    for (const QString& code : {u"6901234567890"_s, u"690123"_s}) {
        QTest::keyClicks(barcode, code);
        QTest::keyClick(barcode, Qt::Key_Return);
        EXPECT_TRUE(barcode->text().isEmpty()) << code.toStdString();
    }
    EXPECT_EQ(rows("show1", {"Wz_code", "Wz_num"}), (QStringList{kGoodsA + u"|1"_s, kGoodsB + u"|1"_s}));
}

// A label longer than the barcode column is looked up whole: a goods item whose barcode only begins it is
// not taken, and the label stays to be corrected.
TEST_F(SalesSlip, ALabelLongerThanTheBarcodeColumnFindsNothing) {
    sql("update wzdm set txm_code='12345678901234567890' where code=:c", {{"c", kGoodsA}});
    open();
    header(kCustomer);
    scan(u"1234567890123456789012"_s);
    EXPECT_EQ(text("txm_codeEdit"), u"1234567890123456789012"_s);
    EXPECT_EQ(rows("show1", {"Wz_code"}), QStringList{QString()});
    scan(u"12345678901234567890"_s);
    EXPECT_TRUE(text("txm_codeEdit").isEmpty());
    EXPECT_EQ(rows("show1", {"Wz_code", "Wz_num"}), QStringList{kGoodsA + u"|1"_s});
}

// Slips saved on a day that had none are walked at once, from the next slip back to each; a slip deleted is
// walked no more.
TEST_F(SalesSlip, TheDaysWalkKnowsTheSlipsJustSavedAndDeleted) {
    TshowForm& f = open();
    for (int i = 0; i < 2; ++i) {
        fillSlip(f);
        clickButton(&f, "okBitBtn");
    }
    walkBackFromTheThirdOfTheDay(f);

    // The first deleted from a new slip: the second is shown, and the walk finds only it.
    clickButton(&f, "appendBitBtn");
    ctl<QLineEdit>("CodeEdit")->setText(kFirst);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    ASSERT_EQ(f.number(), u"2403150002"_s);
    dialogs.expectInform(u"这是第一张单"_s).expectInform(u"这是最后一张单"_s);
    clickButton(&f, "priorSpeedButton");
    clickButton(&f, "nextBitBtn");
    EXPECT_EQ(f.number(), u"2403150002"_s);
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(f.dayList(), QStringList{u"2403150002"_s});
}

}  // namespace
