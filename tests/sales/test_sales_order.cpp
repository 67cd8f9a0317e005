// The sales order form: its checks in their order, its save without posting, an open order saved again in
// place until its status completes it, its kept line amounts, printing, "删除本单", its file export and import,
// and the sales slip no longer offering a completed order.
#include "sales_fixture.h"

#include "core/launchers.h"
#include "sales/creshow.h"
#include "sales/cshow.h"
#include "sales/reshowprint.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace sales_test;
using State = frames::DocumentEntryForm::State;
using purchase_test::readGbkFile;
using purchase_test::writeGbkFile;

namespace {

const QString kFirst = u"2403150001"_s;

class SalesOrder : public SalesFormTest<TreshowForm> {
protected:
    void fillHeader(const QString& customer = kCustomer) {
        ctl<QComboBox>("departmentBox")->setEditText(u"销售部"_s);
        ctl<QComboBox>("name1Box")->setEditText(u"李娜"_s);
        ctl<QLineEdit>("xfmcEdit")->setText(customer);
    }
    void status(const QString& text) { ctl<QComboBox>("statusBox")->setEditText(text); }
    // Goods A picked on the blank line (price 87.5, discount 87.5), quantity 2: 153.13 after discount.
    void orderOfGoodsA(TreshowForm& f) {
        fillHeader();
        pickGoods(0, {kGoodsA});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    }
};

TEST_F(SalesOrder, AnOrderIsSavedWithItsStatusAndPostsNothing) {
    sql("insert into kc_name_all(code1, store, num) values(:g, :s, 10)", {{"g", kGoodsA}, {"s", kStore}});
    TreshowForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"销售订单---Quorvel进销存"_s);
    EXPECT_EQ(text("CodeEdit"), kFirst);
    EXPECT_EQ(rows("reshow1", {"Code", "Rate"}), QStringList{kFirst + u"|0"_s});
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"商品名称"_s, u"规格/型号"_s, u"计量单位"_s, u"数量"_s, u"单价"_s,
                                           u"折扣(%)"_s, u"折扣后金额"_s, u"备注"_s, u"单号"_s}));
    EXPECT_EQ(ctl<QDateEdit>("jhDateTimePicker")->date(), kToday);
    EXPECT_EQ(ctl<QLineEdit>("xfmcEdit")->toolTip(), u"输入某个字双击鼠标左键选择客户名称，可以输入关键字模糊查找"_s);
    for (const char* name : {"NewxfdmBitBtn", "statusBox", "helpBitBtn", "printBitBtn", "out_dataBitBtn", "in_dataBitBtn"})
        EXPECT_TRUE(hasControl(QString::fromLatin1(name))) << name;
    for (const char* name : {"storeBox", "all_money1Edit", "print3BitBtn", "kc_numBitBtn"})
        EXPECT_FALSE(hasControl(QString::fromLatin1(name))) << name;
    // The status box lists the pick list's order statuses.
    enter(ctl("statusBox"));
    EXPECT_EQ(ctl<QComboBox>("statusBox")->count(), 2);
    EXPECT_EQ(ctl<QComboBox>("statusBox")->itemText(1), TreshowForm::kCompleted);

    // A picked line has no amount until one of its three values is typed; the total counts it as nothing.
    fillHeader();
    pickGoods(0, {kGoodsA});
    EXPECT_EQ(rows("reshow1", {"Wz_code", "Wz_price", "Rate", "Wz_money"}), QStringList{kGoodsA + u"|87.50|87.5|"_s});
    EXPECT_EQ(text("All_MoneyEdit"), u"0"_s);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    EXPECT_EQ(cell(0, 7), u"153.12"_s);  // 2 x 87.5 x 87.5 / 100 = 153.125, half to even
    // A line of discount 0 is worth its whole price: 3 x 20.
    clickButton(&f, "addBitBtn");
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_code"_s, kGoodsB));
    ASSERT_TRUE(f.typeIntoLine(1, u"Rate"_s, u"0"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"3"_s));
    EXPECT_EQ(cell(1, 7), u"60"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"213.12"_s);
    clickButton(&f, "addBitBtn");  // a blank line, dropped by the save
    clickButton(&f, "addBitBtn");
    EXPECT_EQ(gridRows(), 4);
    status(u"未完成"_s);
    ctl<QLineEdit>("ExplainEdit")->setText(u"月底交货"_s);
    ctl<QDateEdit>("jhDateTimePicker")->setDate(QDate(2024, 3, 30));
    EXPECT_EQ(gridRows(), 4);  // the delivery date changes nothing else

    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("reshow_name", {"code", "date1", "name1", "xfdm", "explain", "department", "wz_money", "jh_date",
                                   "status", "input_name", "store"}),
              QStringList{kFirst + u"|2024-03-15|李娜|C00001|月底交货|销售部|213.12|2024-03-30|未完成|超级用户|"_s});
    EXPECT_EQ(rows("reshow_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "wz_money"}),
              (QStringList{kFirst + u"|"_s + kGoodsA + u"|2|87.50|87.5|153.12"_s,
                           kFirst + u"|"_s + kGoodsB + u"|3|20.00|100|60"_s}));
    EXPECT_EQ(rows("kc_name_all", {"num"}), QStringList{u"10"_s});  // an order moves no stock
    // The header is blanked and the next number proposed.
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    EXPECT_EQ(text("xfmcEdit"), QString());
    EXPECT_EQ(f.fieldText(u"statusBox"_s), QString());
    EXPECT_EQ(text("All_MoneyEdit"), u"0"_s);

    // An order without lines is saved as a header alone.
    fillHeader();
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("reshow_name", {"code", "wz_money"}).last(), u"2403150002|0"_s);
    EXPECT_EQ(scalar("select count(*) from reshow_all where code='2403150002'").toInt(), 0);
}

TEST_F(SalesOrder, TheChecksInTheirOrder) {
    TreshowForm& f = open();
    const QString unknown = u"不能存盘，请先在客户资料里面输入该客户的资料"_s;
    struct Case {
        const char* what;
        QString number, department, person, customer;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"number first", {}, {}, {}, {},
         {u"销售订单号不能为空"_s, u"销售订单号长度必须大于4位"_s, u"销售订单号最后4位必须为数字"_s, unknown}},
        {"department", u"24031"_s, {}, u"李娜"_s, kCustomer, {u"销售部门不能为空"_s}},
        {"salesperson", u"2403x001"_s, u"销售部"_s, {}, kCustomer, {u"业务员不能为空"_s, u"销售订单号最后4位必须为数字"_s}},
        {"customer", u"2403"_s, u"销售部"_s, u"李娜"_s, {}, {u"客户不能为空"_s, u"销售订单号长度必须大于4位"_s, unknown}},
        // The name as typed: upper-cased, the lower-case Latin letters name no customer.
        {"unknown customer", kFirst, u"销售部"_s, u"李娜"_s, u"ABC商行"_s, {unknown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.setNumber(c.number);
        ctl<QComboBox>("departmentBox")->setEditText(c.department);
        ctl<QComboBox>("name1Box")->setEditText(c.person);
        ctl<QLineEdit>("xfmcEdit")->setText(c.customer);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(scalar("select count(*) from reshow_name").toInt(), 0);
    ctl<QLineEdit>("xfmcEdit")->setText(kLatinCustomer);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("reshow_name", {"code", "xfdm"}), QStringList{kFirst + u"|C00002"_s});
}

TEST_F(SalesOrder, AnOpenOrderIsSavedAgainInPlaceUntilItIsCompleted) {
    TreshowForm& f = open();
    orderOfGoodsA(f);
    clickButton(&f, "okBitBtn");

    // Loaded again it takes changes: two lines of one goods item, each with its own quantity and amount.
    f.setNumber(kFirst);
    f.findBitBtnClick();
    EXPECT_EQ(f.state(), State::Entry);
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn", "deleteBitBtn1"})
        EXPECT_TRUE(enabled(QString::fromLatin1(name))) << name;
    EXPECT_EQ(text("All_MoneyEdit"), u"153.12"_s);
    clickButton(&f, "addBitBtn");
    pickGoods(1, {kGoodsA});
    EXPECT_EQ(rows("reshow1", {"Wz_num", "Wz_money"}), (QStringList{u"2|153.12"_s, u"|"_s}));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"4"_s));
    EXPECT_EQ(rows("reshow1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}),
              (QStringList{u"2|87.50|87.5|153.12"_s, u"4|87.50|87.5|306.25"_s}));
    // A scan adds the goods without a quantity or an amount.
    scan(kBarcodeA);
    EXPECT_EQ(rows("reshow1", {"Code", "Wz_num", "Wz_money"}).last(), kFirst + u"||"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("reshow_all", {"wz_num", "wz_money"}), (QStringList{u"2|153.12"_s, u"4|306.25"_s, u"|"_s}));
    EXPECT_EQ(rows("reshow_name", {"code", "wz_money"}), QStringList{kFirst + u"|459.37"_s});

    // Completed, it loads read-only, and the customer's slip no longer offers it.
    f.setNumber(kFirst);
    f.findBitBtnClick();
    status(TreshowForm::kCompleted);
    clickButton(&f, "okBitBtn");
    f.setNumber(kFirst);
    f.findBitBtnClick();
    EXPECT_EQ(f.state(), State::Saved);
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn", "deleteBitBtn1"})
        EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(f.typeIntoLine(0, u"Wz_num"_s, u"1"_s));
    f.appendBitBtnClick();
    fillHeader();
    status(u"未完成"_s);  // a new order keeps the header shown
    clickButton(&f, "okBitBtn");

    TshowForm slip;
    slip.show();
    slip.lineEdit(u"xfmcEdit"_s)->setText(kCustomer);
    QComboBox* orders = slip.comboBox(u"reshow_codeBox"_s);
    enter(orders);
    ASSERT_EQ(orders->count(), 1);
    EXPECT_EQ(orders->itemText(0), u"2403150002"_s);
}

// A price typed on a line stays beside the amount it gives when the same goods are picked again on another
// line: the new line gets the list price, the first keeps 80 and 140, on the screen, as saved and as a slip
// taking the order over computes it.
TEST_F(SalesOrder, APickOfTheSameGoodsLeavesAnotherLinesTypedPrice) {
    TreshowForm& f = open();
    orderOfGoodsA(f);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"80"_s));
    ASSERT_EQ(rows("reshow1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}), QStringList{u"2|80.00|87.5|140"_s});
    clickButton(&f, "addBitBtn");
    pickGoods(1, {kGoodsA});
    EXPECT_EQ(cell(0, 5), u"80"_s);
    EXPECT_EQ(cell(0, 7), u"140"_s);
    EXPECT_EQ(rows("reshow1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}),
              (QStringList{u"2|80.00|87.5|140"_s, u"|87.50|87.5|"_s}));
    EXPECT_EQ(text("All_MoneyEdit"), u"140"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("reshow_all", {"wz_num", "wz_price", "wz_money"}), (QStringList{u"2|80.00|140"_s, u"|87.50|"_s}));

    // The customer's slip takes the order over at the price typed.
    form.reset();
    auto slip = std::make_unique<TshowForm>();
    slip->show();
    slip->findChild<QLineEdit*>(u"xfmcEdit"_s)->setText(kCustomer);
    QComboBox* orders = slip->comboBox(u"reshow_codeBox"_s);
    enter(orders);
    ASSERT_EQ(orders->count(), 1);
    orders->setCurrentIndex(0);
    EXPECT_EQ(rows("show1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}).first(), u"2|80.00|87.5|140.00"_s);
}

// Other goods put on a line that holds a typed quantity, by a pick, a typed code or a scan, give the line the
// amount of its new price and discount; a line without a quantity keeps none.
TEST_F(SalesOrder, OtherGoodsOnALineWithAQuantityGiveItTheirAmount) {
    TreshowForm& f = open();
    orderOfGoodsA(f);
    ASSERT_EQ(rows("reshow1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}), QStringList{u"2|87.50|87.5|153.12"_s});
    pickGoods(0, {kGoodsB});  // 20 at 95 %
    EXPECT_EQ(rows("reshow1", {"Wz_code", "Wz_num", "Wz_price", "Rate", "Wz_money"}), QStringList{kGoodsB + u"|2|20.00|95|38"_s});
    EXPECT_EQ(text("All_MoneyEdit"), u"38"_s);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, kGoodsA));
    EXPECT_EQ(rows("reshow1", {"Wz_code", "Wz_num", "Wz_money"}), QStringList{kGoodsA + u"|2|153.12"_s});
    clickButton(&f, "addBitBtn");
    pickGoods(1, {kGoodsB});
    EXPECT_EQ(rows("reshow1", {"Wz_num", "Wz_money"}), (QStringList{u"2|153.12"_s, u"|"_s}));
    EXPECT_EQ(text("All_MoneyEdit"), u"153.12"_s);
}

// A figure typed is one action with the amount it gives: when the amount cannot be recomputed the error is
// told and the line stays as it was before the figure was typed, on the screen and in the lines saved.
TEST_F(SalesOrder, AFigureWhoseAmountCannotBeRecomputedIsNotKept) {
    TreshowForm& f = open();
    orderOfGoodsA(f);
    const QStringList before{u"2|87.50|87.5|153.12"_s};
    ASSERT_EQ(rows("reshow1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}), before);
    sql("create trigger refuse before update of Wz_money on reshow1 begin select raise(abort, 'x'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    EXPECT_FALSE(f.typeIntoLine(0, u"Wz_num"_s, u"5"_s));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows("reshow1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}), before);
    EXPECT_EQ(cell(0, 4), u"2"_s);
    EXPECT_EQ(cell(0, 7), u"153.12"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"153.12"_s);
    sql("drop trigger refuse");
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("reshow_all", {"wz_num", "wz_money"}), QStringList{u"2|153.12"_s});
}

TEST_F(SalesOrder, PrintingSavesAfterTheChecksAndAgainForAnOpenOrder) {
    QStringList printed;
    frames::registerPrintRoutine(TreshowForm::kPrintForm, [&](frames::DocumentEntryForm& shown) {
        TreshowprintForm printout(orderPrintValues(shown));
        printed << printout.printout().text();
    });
    TreshowForm& f = open();
    orderOfGoodsA(f);
    ctl<QLineEdit>("xfmcEdit")->setText(QString());
    dialogs.expectInform(u"客户不能为空"_s).expectInform(u"不能存盘，请先在客户资料里面输入该客户的资料"_s);
    clickButton(&f, "printBitBtn");
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(scalar("select count(*) from reshow_name").toInt(), 0);

    fillHeader();
    status(u"未完成"_s);
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(f.state(), State::Entry);  // saved and still open
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"1"_s));
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(rows("reshow_all", {"code", "wz_num", "wz_money"}), QStringList{kFirst + u"|1|76.56"_s});
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(hasLines(printed[1],
                         {u"本公司销售订单"_s,
                          u"销售单号： 2403150001 销售日期： 2024-03-15 业务员： 李娜 交货时间： 2024-03-15"_s,
                          u"客户单位: 华南商贸有限公司 客户地址: 广州路8号 订单状况： 未完成"_s,
                          u"电话传真: 020-8888/020-9999 联系人: 陈经理 开单人： 超级用户"_s,
                          u"商品名称 商品规格 单位 数量 单价 折扣(%) 金额 备注"_s,
                          u"电阻 1K 只 1 87.5 87.5 76.56"_s,
                          u"大写金额： 柒拾陆元伍角陆分 金额合计： ￥76.56元"_s,
                          u"本单位地址： 北京路1号 本单位电话： 020-1234"_s,
                          u"e-mail： sales@example.com 传真： 020-5678"_s}));
    frames::unregisterPrintRoutine(TreshowForm::kPrintForm);

    // A customer without a fax shows the telephone alone.
    sql("insert into reshow_name(code, xfdm) values('2403159998', 'C00002')");
    OrderPrintValues values;
    values.number = u"2403159998"_s;
    EXPECT_TRUE(hasLines(TreshowprintForm(values).printout().text(),
                         {u"电话传真: 010-1111 联系人: 开单人："_s}));
}

TEST_F(SalesOrder, DeletingRemovesTheSavedOrderShownOnly) {
    TreshowForm& f = open();
    orderOfGoodsA(f);
    clickButton(&f, "okBitBtn");
    fillHeader();
    clickButton(&f, "okBitBtn");  // 2403150002, a header alone
    // A saved number typed over a new order is not that order's to delete.
    f.setNumber(kFirst);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(rows("reshow_name", {"code"}), (QStringList{kFirst, u"2403150002"_s}));
    EXPECT_EQ(scalar("select count(*) from reshow_all").toInt(), 1);
    // The saved order shown goes, and the order at its place is shown.
    f.setNumber(kFirst);
    f.findBitBtnClick();
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(rows("reshow_name", {"code"}), QStringList{u"2403150002"_s});
    EXPECT_EQ(scalar("select count(*) from reshow_all").toInt(), 0);
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    // On a day without orders both walking buttons say so.
    ctl<QDateEdit>("DateTimePicker1")->setDate(QDate(2024, 3, 1));
    dialogs.expectInform(u"没有销售订单"_s).expectInform(u"没有销售订单"_s);
    clickButton(&f, "nextBitBtn");
    clickButton(&f, "lastBitBtn");
}

TEST_F(SalesOrder, ExportAndImportOfTheLines) {
    QTemporaryDir dir;
    TreshowForm& f = open();
    orderOfGoodsA(f);
    const QString exported = dir.filePath(u"order.csv"_s);
    dialogs.expectSaveFile(exported).expectInform(u"数据导出完毕"_s);
    clickButton(&f, "out_dataBitBtn");
    EXPECT_EQ(readGbkFile(exported), u"商品代码,商品名称,商品规格,计量单位,单价,数量,折扣(％),金额,备注\r\n"
                                     u"电子-00001,电阻,1K,只,87.5,2,87.5,153.12,\r\n"_s);

    // Amounts come in as they stand; empty numbers as 0; a line whose amount is no number is passed over.
    const QString file = dir.filePath(u"in.csv"_s);
    writeGbkFile(file, u"商品代码,商品名称,商品规格,计量单位,单价,数量,折扣(％),金额,备注\r\n"
                       u"电子-00002,电容,10uF,只,20,3,,99,第一,行\r\n"
                       u"电子-00001,电阻,1K,只,10,1,90,九,\r\n"_s);
    dialogs.expectOpenFile(file).expectInform(u"数据导入完毕\n共导入1行数据\n有1行数据有错，没有导入：\n第3行的金额“九”不是数字"_s);
    clickButton(&f, "in_dataBitBtn");
    EXPECT_EQ(rows("reshow1", {"Code", "Wz_code", "Wz_price", "Wz_num", "Rate", "Wz_money", "Remark"}),
              QStringList{kFirst + u"|电子-00002|20.00|3|0|99|第一,行"_s});
    EXPECT_EQ(text("All_MoneyEdit"), u"99"_s);

    const QString wrong = dir.filePath(u"wrong.csv"_s);
    writeGbkFile(wrong, u"商品名称,数量\r\n电阻,1\r\n"_s);
    dialogs.expectOpenFile(wrong).expectInform(u"你导入的文件的格式不正确"_s).expectInform(u"数据导入完毕"_s);
    clickButton(&f, "in_dataBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(SalesOrder, FindingDocumentsOpensTheOrderQuery) {
    registerSalesOrderLaunchers();
    for (const char* key : {"reshow", "reshow_cx"}) EXPECT_TRUE(launchers::hasForm(QString::fromLatin1(key)));
    TreshowForm& f = open();
    dialogs.expectModal(u"reshow_cxForm"_s);
    clickButton(&f, "seek_cxBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    for (const char* key : {"reshow", "reshow_cx"}) launchers::unregisterForm(QString::fromLatin1(key));
    frames::unregisterPrintRoutine(TreshowForm::kPrintForm);
}

}  // namespace
