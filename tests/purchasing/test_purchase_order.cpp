// The purchase order form: its road from a blank order to stored rows, its checks, its line rules, its
// files, its closing step, its printout, and an inbound note taking a stored order's lines over.
#include "purchase_fixture.h"

#include "core/launchers.h"
#include "purchasing/cbuy1_store.h"
#include "purchasing/cbuy1print.h"
#include "purchasing/cinstore.h"

#include <QDateEdit>
#include <QTemporaryDir>

using namespace purchase_test;
using State = frames::DocumentEntryForm::State;

namespace {

// The first number of the fixture's day: 240315 for 2024-03-15, then a four-digit count that goes
// on to 2403150002.
const QString kFirst = u"2403150001"_s;

class PurchaseOrder : public DocumentFormTest<Tbuy1Form> {
protected:
    // Works on the form the fixture currently holds. An empty supplier is allowed, for tests that
    // pick one afterwards.
    void header(const QString& department, const QString& buyer, const QString& supplier) {
        ctl<QComboBox>("departmentBox")->setEditText(department);
        ctl<QComboBox>("name1Box")->setEditText(buyer);
        ctl<QLineEdit>("gfmcEdit")->setText(supplier);
    }
    // A whole order on today's first number: header filled, goods A picked, quantity 2.
    void fillOrder(Tbuy1Form& f) {
        // The helpers reach the controls through the fixture, so `f` has to be the form that
        // open() returned last.
        header(u"采购部"_s, u"王强"_s, kSupplier);
        pickGoods(0, {kGoodsA});
        // A failed ASSERT ends this helper only; the calling test goes on.
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    }
    // Writes an order straight into the tables, past the form's checks. The line's `all_money` is
    // stored as 0 on purpose: the right figure is 3 x 10 x 1.17 = 35.1, so a test can see whether
    // it was computed or merely read back.
    void storedOrder(const QString& code, const QDate& day) {
        // `explain` is a keyword in SQLite, hence the quotes around the column name.
        sql("insert into buy1_name(code, date1, input_date, name1, input_name, gfdm, department, \"explain\") "
            "values(:c, :d, :d, '王强', '超级用户', 'C00001', '采购部', '急件')",
            {{"c", code}, {"d", day}});
        sql("insert into buy1_all(code, date1, wz_code, wz_num, wz_price, tax_rate, all_money) "
            "values(:c, :d, :g, 3, 10, 17, 0)",
            {{"c", code}, {"d", day}, {"g", kGoodsA}});
    }
};

TEST_F(PurchaseOrder, RoadOfOneOrderFromOpeningToStoredRows) {
    // Stock of 5 is laid down so that the check after saving can show it untouched.
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 5)", {{"c", kGoodsA}, {"s", kStore}});
    Tbuy1Form& f = open();

    EXPECT_EQ(f.windowTitle(), u"进货采购单---Quorvel进销存"_s);
    EXPECT_EQ(text("CodeEdit"), kFirst);
    EXPECT_EQ(f.state(), State::Entry);
    // No warehouse, no discount anywhere, one total.
    EXPECT_FALSE(hasControl(u"storeBox"_s));
    EXPECT_FALSE(hasControl(u"all_money1Edit"_s));
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"商品名称"_s, u"商品规格"_s, u"计量单位"_s, u"数量"_s,
                                           u"单价"_s, u"金额"_s, u"税率(%)"_s, u"税款"_s, u"小计"_s, u"备注"_s}));
    // A new order opens with one blank line that already carries the order's number and a tax rate
    // of 0.
    EXPECT_EQ(rows("buy1", {"Code", "Wz_code", "Tax_rate"}), QStringList{kFirst + u"||0"_s});

    header(u"采购部"_s, u"王强"_s, QString());
    expectSupplierPick(u"C00001"_s);
    clickButton(&f, "selegfdmBitBtn");
    EXPECT_EQ(text("gfmcEdit"), kSupplier);

    // Goods come with their reference price and no tax, whatever their purchase tax.
    pickGoods(0, {kGoodsA, kGoodsB});
    // The first code went onto the blank line and only the second added one, so there are two
    // lines and not three.
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, 1), u"电阻"_s);
    EXPECT_EQ(cell(0, 5), u"10"_s);
    EXPECT_EQ(cell(0, 7), u"0"_s);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Tax_rate"_s, u"13"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"3"_s));
    // The line's figures build on each other: 2 x 10 = 20, tax at 13% is 2.6, and the subtotal is
    // 22.6.
    EXPECT_EQ(cell(0, 6), u"20"_s);
    EXPECT_EQ(cell(0, 8), u"2.6"_s);
    EXPECT_EQ(cell(0, 9), u"22.6"_s);
    // The total adds up the subtotals with tax: 22.6 + 3 x 5.5 = 39.1.
    EXPECT_EQ(text("All_MoneyEdit"), u"39.1"_s);

    clickButton(&f, "okBitBtn");  // no confirmation
    EXPECT_EQ(dialogs.pending(), 0);
    // The last two fields, `status` and `store`, stay empty, because an order has neither a state
    // yet nor a warehouse.
    EXPECT_EQ(rows("buy1_name", {"code", "date1", "input_date", "name1", "input_name", "gfdm", "department", "status",
                                 "store"}),
              QStringList{u"2403150001|2024-03-15|2024-03-15|王强|超级用户|C00001|采购部||"_s});
    EXPECT_EQ(rows("buy1_all", {"code", "date1", "wz_code", "wz_num", "wz_price", "tax_rate", "all_money"}),
              (QStringList{u"2403150001|2024-03-15|电子-00001|2|10.00|13|22.60"_s,
                           u"2403150001|2024-03-15|电子-00002|3|5.50|0|16.50"_s}));
    EXPECT_EQ(rows("kc_name_all", {"code1", "num"}), QStringList{u"电子-00001|5"_s});  // an order moves no stock

    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    // After a save the form moves on to the next number with no line at all, whereas a form just
    // opened starts with a blank one.
    EXPECT_EQ(gridRows(), 0);
    EXPECT_EQ(f.state(), State::Entry);

    // Opening while an order is stored for today shows that order, locked, instead of starting a
    // new one. Tests that need a new order after this have to press the append button.
    Tbuy1Form& again = open();
    EXPECT_EQ(again.state(), State::Saved);
    EXPECT_EQ(text("gfmcEdit"), kSupplier);
    EXPECT_EQ(cell(1, 1), u"电容"_s);
    EXPECT_FALSE(enabled("okBitBtn") || enabled("addBitBtn") || enabled("deleteBitBtn"));
}

TEST_F(PurchaseOrder, SaveChecksRefuseInTheirOrderAndWriteNothing) {
    // Dated two weeks back, so the form still opens on a new order, and both counts below stay at
    // 1 as long as nothing is written.
    storedOrder(u"AB24030001"_s, QDate(2024, 3, 1));
    struct Case {
        const char* name;
        std::function<void()> change;
        QStringList messages;
    };
    // The header checks stop at their first failure, while the length and last-four checks of the
    // number each report on their own. An empty department with an empty number therefore gives
    // three messages, one from the header and two about the number. "0001" is too short but ends
    // in four digits, so it gives one message.
    const QList<Case> cases = {
        {"department and number empty: the header's first failure, length, last four",
         [this] {
             ctl<QComboBox>("departmentBox")->setEditText(QString());
             ctl<QLineEdit>("CodeEdit")->clear();
         },
         {u"采购部门空，不能存盘"_s, u"采购单号长度必须大于4位,小于11位"_s, u"采购单号最后4位必须为数字"_s}},
        {"stored number in another letter case", [this] { ctl<QLineEdit>("CodeEdit")->setText(u"ab24030001"_s); },
         {u"此采购单号已经存在，不能存盘"_s}},
        {"no buyer", [this] { ctl<QComboBox>("name1Box")->setEditText(QString()); }, {u"采购人空，不能存盘"_s}},
        {"no entry person", [this] { sql("update userunit set username=null"); }, {u"录单人空，不能存盘"_s}},
        {"no supplier: the unknown-supplier check is a header check and is not reached",
         [this] { ctl<QLineEdit>("gfmcEdit")->clear(); }, {u"供货单位空，不能存盘"_s}},
        {"unknown supplier, 11 characters with a letter in the last four",
         [this] {
             // The trailing blank alone makes this supplier unknown, so the name has to match
             // exactly.
             ctl<QLineEdit>("gfmcEdit")->setText(u"华星电子有限公司 "_s);
             ctl<QLineEdit>("CodeEdit")->setText(u"24031500A01"_s);
         },
         {u"不能存盘，请先在供应商资料里面输入该供应商资料"_s, u"采购单号长度必须大于4位,小于11位"_s,
          u"采购单号最后4位必须为数字"_s}},
        {"four characters", [this] { ctl<QLineEdit>("CodeEdit")->setText(u"0001"_s); },
         {u"采购单号长度必须大于4位,小于11位"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One case sets this name to null. It is put back before every round, or the cases after
        // it would fail for the wrong reason.
        sql("update userunit set username=:u", {{"u", kSuperUserName}});
        Tbuy1Form& f = open();
        fillOrder(f);
        // The order is complete and valid up to here, so each case spoils only what it names. The
        // changes go through ctl() and so reach the form of the current round.
        c.change();
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        // Nothing pending means every message of the case was shown, which the unchanged row
        // counts alone would not prove.
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(scalar("select count(*) from buy1_name").toInt(), 1);
        EXPECT_EQ(scalar("select count(*) from buy1_all").toInt(), 1);
    }

    // Ten characters, and a number that merely contains a stored one, pass; an order without lines is
    // stored as its header alone.
    sql("update userunit set username=:u", {{"u", kSuperUserName}});
    Tbuy1Form& f = open();
    fillOrder(f);
    // This is AB24030001 without its first letter, so the check for an existing number has to
    // compare whole numbers.
    ctl<QLineEdit>("CodeEdit")->setText(u"B24030001"_s);
    EXPECT_TRUE(f.cansave1());
    ctl<QLineEdit>("CodeEdit")->setText(kFirst);
    // `buy1` holds the lines being edited. Emptying it behind the form's back leaves a save with a
    // header and no lines.
    sql("delete from buy1");
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(scalar("select count(*) from buy1_name where code=:c", {{"c", kFirst}}).toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from buy1_all where code=:c", {{"c", kFirst}}).toInt(), 0);
}

TEST_F(PurchaseOrder, EachLineOfOneGoodsItemKeepsItsOwnQuantityPriceAndTax) {
    Tbuy1Form& f = open();
    pickGoods(0, {kGoodsA});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"5"_s));
    // A scan of goods already on the order adds a line of quantity 1; the 5 typed stays.
    scan(kBarcodeA);
    EXPECT_EQ(rows("buy1", {"Wz_code", "Wz_num", "Wz_price", "Tax_rate"}),
              (QStringList{u"电子-00001|5|10.00|0"_s, u"电子-00001|1|10.00|0"_s}));

    // Quantity, price and tax typed on one line are that line's alone.
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"4"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_price"_s, u"8"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Tax_rate"_s, u"10"_s));
    EXPECT_EQ(rows("buy1", {"Wz_num", "Wz_price", "Tax_rate"}), (QStringList{u"5|10.00|10"_s, u"4|8.00|0"_s}));
    EXPECT_EQ(text("All_MoneyEdit"), u"87"_s);  // 5 x 10 x 1.1 + 4 x 8

    // A goods code typed into the grid stays as typed; nothing comes from the goods master.
    clickButton(&f, "addBitBtn");
    ASSERT_TRUE(f.typeIntoLine(2, u"Wz_code"_s, kGoodsB));
    EXPECT_EQ(rows("buy1", {"Wz_code", "Wz_name", "Wz_price"}).last(), kGoodsB + u"||"_s);

    // "增加商品" appends a blank line even beside another blank one; "删除商品" removes the current line only.
    clickButton(&f, "addBitBtn");
    clickButton(&f, "addBitBtn");
    // Two lines of goods A, the line with the typed code and two blank ones.
    EXPECT_EQ(gridRows(), 5);
    f.setCurrentLine(0);
    clickButton(&f, "deleteBitBtn");
    EXPECT_EQ(rows("buy1", {"Wz_code"}), (QStringList{kGoodsA, kGoodsB, QString(), QString()}));
    // The line worth 55 is gone. 4 x 8 = 32 remains, and lines without a quantity add nothing.
    EXPECT_EQ(text("All_MoneyEdit"), u"32"_s);
}

// A pick prices the lines it puts its codes on from the master and clears their tax, a line typed before
// keeps its figures; the first code goes on the line double-clicked; a code no goods row holds makes a line
// of empty names and zeros.
TEST_F(PurchaseOrder, PickedCodesFillTheirLinesFromTheGoodsMaster) {
    Tbuy1Form& f = open();
    pickGoods(0, {kGoodsA});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    // 7 differs from the master's price of 10, so a later pick that priced this line again would
    // be noticed.
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"7"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Tax_rate"_s, u"10"_s));
    clickButton(&f, "addBitBtn");
    pickListed(1, {kGoodsB, kGoneGoods, kGoodsA, kGoodsB});
    EXPECT_EQ(rows("buy1", {"Code", "Wz_code", "Wz_name", "Wz_type", "Wz_unit", "Wz_num", "Wz_price", "Tax_rate"}),
              (QStringList{
                  kFirst + u"|电子-00001|电阻|1K|只|2|7.00|10"_s,
                  kFirst + u"|电子-00002|电容|10uF|只||5.50|0"_s,
                  kFirst + u"|电子-00099|||||0.00|0"_s,
                  kFirst + u"|电子-00001|电阻|1K|只||10.00|0"_s,
                  kFirst + u"|电子-00002|电容|10uF|只||5.50|0"_s,
              }));
    // Only the first line has a quantity: 2 x 7 x 1.1 = 15.4.
    EXPECT_EQ(text("All_MoneyEdit"), u"15.4"_s);
}

TEST_F(PurchaseOrder, ExportAndImportOfTheLines) {
    QTemporaryDir dir;
    Tbuy1Form& f = open();
    pickGoods(0, {kGoodsA});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    clickButton(&f, "addBitBtn");

    // Blank lines go out too, and the form stays as it was.
    const QString exported = dir.filePath(u"order.csv"_s);
    dialogs.expectSaveFile(exported);
    clickButton(&f, "out_dataBitBtn");
    // The file puts the price before the quantity, the reverse of the grid, and its tax title has
    // a full-width percent sign where the grid's has a plain one. Numbers go out without padded
    // decimals, and a blank line still carries its tax rate of 0.
    EXPECT_EQ(readGbkFile(exported), u"商品代码,商品名称,商品规格,计量单位,单价,数量,税率(％),备注\r\n"
                                     u"电子-00001,电阻,1K,只,10,2,0,\r\n"
                                     u",,,,,,0,\r\n"_s);
    EXPECT_EQ(gridRows(), 2);

    // A goods code already among the lines is passed over, so the first of two such lines wins; empty
    // numbers come in as 0; the remark takes the rest of the line.
    const QString file = dir.filePath(u"in.csv"_s);
    writeGbkFile(file, u"商品代码,商品名称,商品规格,计量单位,单价,数量,税率(％),备注\r\n"
                       u"电子-00002,电容,10uF,只,5.5,,,第一,行\r\n"
                       u"电子-00002,电容,10uF,只,9,9,9,第二\r\n"
                       u",空代码,,,1,1,0,\r\n"
                       u"电子-00001,电阻,1K,只,10,2,13,\r\n"_s);
    dialogs.expectOpenFile(file).expectInform(u"共导入2行数据\n有1行数据的商品代码在前面的行里已经有了，没有导入：第3行\n"
                                              u"有1行数据的商品代码为空，没有导入：第4行"_s);
    clickButton(&f, "in_dataBitBtn");
    // The import replaces what was on the order. Otherwise 电子-00001, already there with tax 0,
    // would have been passed over as a repeat and could not show 13 here.
    EXPECT_EQ(rows("buy1", {"Code", "Wz_code", "Wz_name", "Wz_price", "Wz_num", "Tax_rate", "Remark"}),
              (QStringList{kFirst + u"|电子-00002|电容|5.50|0|0|第一,行"_s,
                           kFirst + u"|电子-00001|电阻|10.00|2|13|"_s}));
    // 2 x 10 x 1.13 = 22.6; the other line has quantity 0.
    EXPECT_EQ(text("All_MoneyEdit"), u"22.6"_s);

    // The key title of an order's file is "商品代码".
    const QString wrong = dir.filePath(u"wrong.csv"_s);
    writeGbkFile(wrong, u"商品名称,数量\r\n电阻,1\r\n"_s);
    dialogs.expectOpenFile(wrong).expectInform(u"你导入的文件的格式不正确"_s);
    clickButton(&f, "in_dataBitBtn");
}

TEST_F(PurchaseOrder, ClosingRecomputesEveryStoredLineAndEmptiesTheScratchTables) {
    storedOrder(u"2403010001"_s, QDate(2024, 3, 1));
    storedOrder(u"2403020001"_s, QDate(2024, 3, 2));
    // A leftover scratch row, so that finding the table empty after closing proves something.
    sql("insert into buy1_alltemp(code) values('x')");
    Tbuy1Form& f = open();
    pickGoods(0, {kGoodsA});
    // The picked line is a draft the clerk gives up only when asked.
    dialogs.expectConfirm(u"本单尚未存盘，退出将放弃本单，确定吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "quitBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    // Both lines were stored with 0 and now hold 3 x 10 x 1.17 = 35.10. Closing therefore reaches
    // orders of other days, not just the one on the form.
    EXPECT_EQ(rows("buy1_all", {"code", "all_money"}), (QStringList{u"2403010001|35.10"_s, u"2403020001|35.10"_s}));
    EXPECT_EQ(scalar("select count(*) from buy1").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from buy1_alltemp").toInt(), 0);
}

TEST_F(PurchaseOrder, PrintingStoresANewOrderOnceAfterItsChecks) {
    QString printed;
    // Takes the place of the print preview and keeps the text for the checks below. It holds a
    // reference to the local `printed`, so it has to be unregistered before the test ends.
    frames::registerPrintRoutine(Tbuy1Form::kPrintForm, [&](frames::DocumentEntryForm& shown) {
        Tbuy1printForm printout(buy1PrintValues(shown));
        printed = printout.printout().text();
    });
    Tbuy1Form& f = open();
    fillOrder(f);
    ctl<QLineEdit>("ExplainEdit")->setText(u"月底前到货"_s);
    ctl<QLineEdit>("gfmcEdit")->clear();
    dialogs.expectInform(u"供货单位空，不能存盘"_s);
    clickButton(&f, "printBitBtn");
    // Printing a new order runs the checks of a save first, and a refusal stops both the printing
    // and the storing.
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(scalar("select count(*) from buy1_name").toInt(), 0);

    ctl<QLineEdit>("gfmcEdit")->setText(kSupplier);
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    // The order is already stored, so this press prints again without saving, and the counts below
    // stay at 1.
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(scalar("select count(*) from buy1_name").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from buy1_all").toInt(), 1);

    EXPECT_TRUE(hasLines(printed,
                         {u"本公司采购订单"_s,
                          u"本单位地址： 北京路1号 e-mail： sales@example.com"_s,
                          u"采购单号 2403150001 供货单位 华星电子有限公司"_s,
                          u"商品名称 商品规格 单位 数量 单价 税率(%) 金额 备注"_s,
                          u"电阻 1K 只 2 10 0 20"_s,
                          u"金额合计： 20 开单人： 超级用户 经手人： 王强 备注: 月底前到货"_s,
                          u"页码 1"_s}));

    // An operator without the entry right prints a new order without storing it.
    printed.clear();
    grobalsForm->setOperator(u"王强"_s);
    sql("update userunit set username='王强'");
    Tbuy1Form& other = open();
    ASSERT_FALSE(enabled("okBitBtn"));
    // The form opened on the order stored above, so a new one has to be started before it can be
    // filled.
    clickButton(&other, "appendBitBtn");
    fillOrder(other);
    clickButton(&other, "printBitBtn");
    EXPECT_FALSE(printed.isEmpty());
    EXPECT_EQ(scalar("select count(*) from buy1_name").toInt(), 1);
    frames::unregisterPrintRoutine(Tbuy1Form::kPrintForm);
}

TEST_F(PurchaseOrder, TheOrderPrintoutIsLaidOutOn210By140) {
    // Number and day are today's, so open() shows this stored order and the print values come from
    // its fields.
    storedOrder(kFirst, kToday);
    Tbuy1Form& f = open();
    Tbuy1printForm printout(buy1PrintValues(f));
    EXPECT_DOUBLE_EQ(printout.printout().layout().paper.widthMm, 210.0);
    EXPECT_DOUBLE_EQ(printout.printout().layout().paper.heightMm, 140.0);
    // The stored amount is 0, so the printed 35.1 has to come from quantity, price and tax.
    EXPECT_TRUE(hasLines(printout.printout().text(),
                         {u"电阻 1K 只 3 10 17 35.1"_s,
                          u"金额合计： 35.1 开单人： 超级用户 经手人： 王强 备注: 急件"_s}));
}

TEST_F(PurchaseOrder, AnInboundNoteTakesAStoredOrderOver) {
    // Goods A starts with stock and goods B with none, so the takeover has to raise one stock row
    // and create another.
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 5)", {{"c", kGoodsA}, {"s", kStore}});
    {
        Tbuy1Form& order = open();
        fillOrder(order);
        clickButton(&order, "addBitBtn");
        order.setCurrentLine(1);
        pickGoods(1, {kGoodsB});
        ASSERT_TRUE(order.typeIntoLine(1, u"Wz_num"_s, u"4"_s));
        ASSERT_TRUE(order.typeIntoLine(1, u"Tax_rate"_s, u"13"_s));
        clickButton(&order, "okBitBtn");
        ASSERT_EQ(scalar("select count(*) from buy1_all").toInt(), 2);
        clickButton(&order, "quitBitBtn");
        // The order's form is gone before the note opens, so the lines can only come from the
        // stored rows. The block keeps the reference `order` from outliving it.
        form.reset();
    }

    TinForm note;
    note.show();
    findControl<QComboBox>(&note, u"departmentBox"_s)->setEditText(u"采购部"_s);
    findControl<QComboBox>(&note, u"name1Box"_s)->setEditText(u"王强"_s);
    findControl<QComboBox>(&note, u"storeBox"_s)->setEditText(kStore);
    findControl<QLineEdit>(&note, u"gfmcEdit"_s)->setText(kSupplier);
    // Set by hand to differ from the order's number, so the rows below show which of the two each
    // table carries.
    note.setNumber(u"2403150101"_s);
    QComboBox* orders = findControl<QComboBox>(&note, u"buy1_codeBox"_s);
    enter(orders);
    ASSERT_EQ(orders->count(), 1);
    // Putting the listed number into the box is enough to take the lines over; no button is
    // pressed.
    orders->setEditText(orders->itemText(0));
    // While the note is being edited its lines still carry the order's number. Saving puts them
    // under the note's own number, as the check of `in_all` shows.
    EXPECT_EQ(rows("in1", {"Code", "Wz_code", "Wz_num", "Wz_price", "Tax_rate", "Rate"}),
              (QStringList{kFirst + u"|电子-00001|2|10.00|0|100"_s, kFirst + u"|电子-00002|4|5.50|13|100"_s}));

    dialogs.expectConfirm(u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s, ScriptedDialogs::Ok);
    clickButton(&note, "okBitBtn");
    // Amounts include tax: 2 x 10 = 20, and 4 x 5.5 x 1.13 = 24.86.
    EXPECT_EQ(rows("in_all", {"code", "wz_code", "wz_num", "all_money"}),
              (QStringList{u"2403150101|电子-00001|2|20.00"_s, u"2403150101|电子-00002|4|24.86"_s}));
    // Goods A goes from 5 to 5 + 2 = 7, and goods B gets a new row with the 4 received.
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}),
              (QStringList{u"电子-00001|总仓|7"_s, u"电子-00002|总仓|4"_s}));
    // The order stays as stored, open for another takeover.
    EXPECT_EQ(scalar("select count(*) from buy1_all where code=:c", {{"c", kFirst}}).toInt(), 2);
    EXPECT_TRUE(scalar("select status from buy1_name").isNull());
}

TEST_F(PurchaseOrder, FindingDocumentsOpensTheOrderQuery) {
    registerPurchaseOrderLaunchers();
    for (const char* key : {"buy1", "buy1_cx", "buy1_lsz"}) EXPECT_TRUE(launchers::hasForm(QString::fromLatin1(key)));
    Tbuy1Form& f = open();
    dialogs.expectModal(u"buy1_cxForm"_s);
    clickButton(&f, "seek_cxBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    // Registrations outlive the form, so all three keys are removed again for the tests that
    // follow.
    for (const char* key : {"buy1", "buy1_cx", "buy1_lsz"}) launchers::unregisterForm(QString::fromLatin1(key));
}

}  // namespace

TEST_F(PurchaseOrder, ALineWithoutATaxRateHasNoAmountOnTheFormNorWhenClosingRecomputesIt) {
    storedOrder(u"2403150001"_s, kToday);
    sql("update buy1_all set tax_rate=null");  // as an older file may hold it
    Tbuy1Form& f = open();
    // Column 9 is the subtotal. A missing rate leaves it blank and is not read as 0, which would
    // have given 3 x 10 = 30.
    EXPECT_EQ(cell(0, 9), QString());
    // No confirmation is scripted, because a stored order is not a draft that closing would lose.
    clickButton(&f, "quitBitBtn");
    // The amount was stored as 0 and ends up empty, so closing did rewrite the line and did not
    // skip it.
    EXPECT_EQ(rows("buy1_all", {"code", "all_money"}), QStringList{u"2403150001|"_s});
}
