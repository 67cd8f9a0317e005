// The cash sales slip: the sales slip under its own type word with its receipt row, its own texts, right and
// titles, its barcode field, its numbers among the day's slips, its export and its deletion.
#include "sales_fixture.h"

#include "core/launchers.h"
#include "sales/cshow_xk.h"
#include "sales/showprint.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace sales_test;
using State = frames::DocumentEntryForm::State;

namespace {

// The number a new slip takes on kToday when no slip is stored: 240315 for the day, then the
// four-digit count 0001.
const QString kFirst = u"2403150001"_s;

// The tests drive the real form through its controls and read the result back from the tables:
// show1 for the lines being entered, show_name and show_all for the stored header and lines,
// show_sk for the receipt, and kc_name_all for stock. A dialog the form will open has to be
// scripted before the click that opens it.
class CashSalesSlip : public SalesFormTest<Tshow_xkForm> {
protected:
    // The base set-up comes first, then the two registrations. These outlive the fixture object,
    // so TearDown takes them back by name before the base is torn down.
    void SetUp() override {
        SalesFormTest<Tshow_xkForm>::SetUp();
        registerSalesPrintRoutines();
        Tshow_xkForm::registerLauncher();
    }
    void TearDown() override {
        for (const QString& f : {TshowForm::kPrintForm, TshowForm::kPrint3Form, TshowForm::kPrintEForm, Tshow_xkForm::kPrintForm})
            frames::unregisterPrintRoutine(f);
        launchers::unregisterForm(u"show_xk"_s);
        SalesFormTest<Tshow_xkForm>::TearDown();
    }
    // Header, goods B at 20 with its discount of 95 typed over to give 85.5: 4.5 x 20 x 95 %.
    void fillSlip(Tshow_xkForm& f) {
        // This customer's card rate is 0, so the picked line keeps the goods' own 95 %. With
        // kCustomer the 99 % card would scale it.
        header(kPlainCustomer);
        ctl<QComboBox>("sfkBox")->setEditText(u"现金"_s);
        ctl<QLineEdit>("checkcodeEdit")->setText(u"ZP-3"_s);
        ctl<QLineEdit>("ExplainEdit")->setText(u"现结"_s);
        pickGoods(0, {kGoodsB});
        // A failed ASSERT here leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"4.5"_s));
    }
    // Stores a header without lines, which is enough for the checks on numbers. The type word
    // decides which kind of slip it counts as.
    void storedSlip(const QString& code, const QString& type) {
        sql("insert into show_name(code, date1, type1) values(:c, :d, :t)", {{"c", code}, {"d", kToday}, {"t", type}});
    }
    // Adds up the goods' rows in kStore. Without any row the coalesce gives 0, so a missing stock
    // row and a stock of 0 read alike.
    double stock(const QString& goods) {
        return scalar("select coalesce(sum(num),0) from kc_name_all where code1=:c and store=:s",
                      {{"c", goods}, {"s", kStore}}).toDouble();
    }
    // The order of these columns is the order of the fields in the expected text, so the two must
    // be changed together.
    QStringList receiptRows() {
        return rows("show_sk", {"code", "sk_date", "all_money", "sk_money", "sk_lx", "sk_source", "sk_check", "remark",
                                "show_code", "name1", "input_name", "sk_type", "show_date", "input_date", "department", "xfdm"});
    }
};

TEST_F(CashSalesSlip, ASlipPaidOnTheSpotIsSavedWithItsReceiptRowAndStock) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 10)", {{"c", kGoodsB}, {"s", kStore}});
    Tshow_xkForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"现款销售单---Quorvel进销存"_s);
    EXPECT_EQ(text("CodeEdit"), kFirst);
    for (const char* absent : {"reshow_codeBox", "show_skBitBtn"}) EXPECT_FALSE(hasControl(QString::fromLatin1(absent))) << absent;
    for (const char* present : {"cacu_rateBitBtn", "kc_numBitBtn", "seek_cxBitBtn", "helpBitBtn", "out_dataBitBtn", "in_dataBitBtn"})
        EXPECT_TRUE(hasControl(QString::fromLatin1(present))) << present;
    EXPECT_EQ(ctl<QPushButton>("print3BitBtn")->text(), u"打印(22x14)"_s);

    fillSlip(f);
    EXPECT_EQ(text("All_MoneyEdit"), u"85.5"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("show_name", {"code", "xfdm", "sfk", "check_code", "explain", "wz_money", "type1"}),
              QStringList{u"2403150001|C00003|现金|ZP-3|现结|85.50|现款销售"_s});
    EXPECT_EQ(rows("show_all", {"code", "wz_code", "wz_num", "rate", "wz_money", "type1"}),
              QStringList{u"2403150001|电子-00002|4.5|95|85.5|现款销售"_s});
    // Paid in full, so all_money and sk_money are both 85.50, and code and show_code both hold the
    // slip's number. The two names are the logged-in user's, not the salesperson 李娜 from the
    // header, and sk_source stays empty.
    EXPECT_EQ(receiptRows(), QStringList{u"2403150001|2024-03-15|85.50|85.50|现金||ZP-3|现结|2403150001|超级用户|超级用户|现金|"
                                         u"2024-03-15|2024-03-15|销售部|C00003"_s});
    // 10 in stock less the 4.5 sold.
    EXPECT_EQ(stock(kGoodsB), 5.5);
    // The next slip keeps its customer, on "增加一张单" too.
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    f.appendBitBtnClick();
    EXPECT_EQ(text("xfmcEdit"), kPlainCustomer);

    // Loaded, it is read-only; deleting it takes its receipt row and gives its stock back.
    f.firstBitBtnClick();
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_FALSE(enabled(u"deleteBitBtn1"_s));
    f.appendBitBtnClick();
    // The delete button is disabled on the loaded slip, so the deletion starts from a new entry
    // with the stored number typed over the offered one.
    ctl<QLineEdit>("CodeEdit")->setText(kFirst);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(scalar("select count(*) from show_name").toInt() + scalar("select count(*) from show_sk").toInt(), 0);
    EXPECT_EQ(stock(kGoodsB), 10.0);

    // A total of 0 saves header and lines but no receipt row; closing empties the lines.
    ASSERT_EQ(text("CodeEdit"), kFirst);
    fillSlip(f);
    // Typed after the pick, which fills in the goods' price of 20. The total becomes 4.5 x 0 x 95
    // % = 0.
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"0"_s));
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(scalar("select count(*) from show_all where code='2403150001'").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from show_sk").toInt(), 0);
    f.close();
    EXPECT_EQ(scalar("select count(*) from show1").toInt(), 0);
}

TEST_F(CashSalesSlip, ChecksSpeakOfTheCashSlipAndCompareTheNameAsTyped) {
    // One change to an otherwise complete slip and the messages its save must give. An empty list
    // means that the save must succeed.
    struct Case {
        const char* name;
        std::function<void()> change;
        QStringList messages;
    };
    // The lambdas look their controls up only when they run, so the list can be built before any
    // form is open.
    const QList<Case> cases = {
        // The customer check comes first of those that always run.
        {"every header field empty",
         [this] {
             for (const char* edit : {"CodeEdit", "xfmcEdit", "checkcodeEdit", "ExplainEdit"}) ctl<QLineEdit>(QLatin1String(edit))->clear();
             // The department is emptied here too, yet its message is not among those expected;
             // the case that empties the department alone does expect it.
             for (const char* box : {"departmentBox", "name1Box", "storeBox", "sfkBox", "sk_nameBox"})
                 ctl<QComboBox>(QLatin1String(box))->setEditText(QString());
         },
         {u"现款销售单号不能为空"_s, u"不能存盘，请先在客户资料里面输入该客户的资料"_s, u"现款销售单号长度必须大于4位"_s,
          u"现款销售单号最后4位必须为数字"_s}},
        {"no number", [this] { ctl<QLineEdit>("CodeEdit")->clear(); },
         {u"现款销售单号不能为空"_s, u"现款销售单号长度必须大于4位"_s, u"现款销售单号最后4位必须为数字"_s}},
        {"number stored", [this] { storedSlip(kFirst, u"销售"_s); }, {u"此现款销售单号已经存在，不能存盘"_s}},
        {"a number a till's contains is free", [this] { storedSlip(u"ls001-2403150001"_s, u"超市"_s); }, {}},
        {"no department", [this] { ctl<QComboBox>("departmentBox")->setEditText(QString()); }, {u"现款销售部门不能为空"_s}},
        {"unknown customer", [this] { ctl<QLineEdit>("xfmcEdit")->setText(u"不存在的客户"_s); },
         {u"不能存盘，请先在客户资料里面输入该客户的资料"_s}},
        {"a name with lower-case Latin letters as typed", [this] { ctl<QLineEdit>("xfmcEdit")->setText(kLatinCustomer); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tshow_xkForm& f = open();
        fillSlip(f);
        // The change has to follow open() and fillSlip(). In "number stored" the form already
        // holds 2403150001 when a slip of that number appears; stored earlier, it would have
        // counted among the day's numbers and not been offered to a new slip.
        c.change();
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        // Two cases store a slip of another type themselves, so only rows of the cash type tell
        // whether this save went through.
        EXPECT_EQ(scalar("select count(*) from show_name where type1='现款销售'").toInt(), c.messages.isEmpty() ? 1 : 0);
        // Without this clearing, a slip saved by one case would occupy the number 2403150001 for
        // the next.
        sql("delete from show_name");
        sql("delete from show_all");
        sql("delete from show_sk");
    }
}

TEST_F(CashSalesSlip, NumbersRunOverThePlainNumbersOfTheDayOnly) {
    storedSlip(u"2403150003"_s, u"销售"_s);
    storedSlip(u"ls001-2403150009"_s, u"超市"_s);
    Tshow_xkForm& f = open();
    f.appendBitBtnClick();
    // One above the highest plain number, 3 + 1, though 0001 and 0002 are free and the 3 belongs
    // to an ordinary sales slip. Counting the till's 0009 would have given 0010.
    EXPECT_EQ(text("CodeEdit"), u"2403150004"_s);
    fillSlip(f);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(text("CodeEdit"), u"2403150005"_s);
}

// A code is looked up once it is complete (Enter, a scanner's terminator), then the field is emptied, found or
// not; typed key by key, a short barcode that begins a longer one adds nothing on the way.
TEST_F(CashSalesSlip, TheBarcodeFieldLooksACodeUpWhenItIsComplete) {
    sql("update wzdm set txm_code='6901' where code=:c", {{"c", kGoodsB}});  // the start of goods A's barcode
    Tshow_xkForm& f = open();
    header(kCustomer);
    QLineEdit* barcode = ctl<QLineEdit>("txm_codeEdit");
    const auto goods = [this] { return rows("show1", {"Wz_code"}); };
    QTest::keyClicks(barcode, kBarcodeA);
    EXPECT_EQ(barcode->text(), kBarcodeA);
    // The single empty code is the blank line of the new slip; the scan below fills it instead of
    // adding a second line.
    EXPECT_EQ(goods(), QStringList{QString()});
    QTest::keyClick(barcode, Qt::Key_Return);
    EXPECT_TRUE(barcode->text().isEmpty());
    EXPECT_EQ(goods(), QStringList{kGoodsA});
    EXPECT_EQ(cell(0, 6), u"86.62"_s);  // the card's 99 % of the goods' 87.5 %, as a pick gives it
    // The amount uses the discount as shown: 87.5 x 86.62 % = 75.7925, so 75.79. The unrounded
    // 86.625 % would give 75.80.
    EXPECT_EQ(text("All_MoneyEdit"), u"75.79"_s);

    QTest::keyClicks(barcode, u"6901"_s);
    EXPECT_EQ(goods(), QStringList{kGoodsA});
    // Qt reports the keypad's Enter as a key of its own, apart from Key_Return, so both have to
    // complete a code.
    QTest::keyClick(barcode, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(goods(), (QStringList{kGoodsA, kGoodsB}));
    QTest::keyClicks(barcode, u"999"_s);  // no such goods: emptied all the same
    QTest::keyClick(barcode, Qt::Key_Return);
    EXPECT_TRUE(barcode->text().isEmpty());
    EXPECT_EQ(goods(), (QStringList{kGoodsA, kGoodsB}));
    EXPECT_EQ(f.state(), frames::DocumentEntryForm::State::Entry);
}

TEST_F(CashSalesSlip, DiscountFromAmountsRefusesALineWithoutQuantityOrPrice) {
    Tshow_xkForm& f = open();
    fillSlip(f);
    // Typing the amount replaces the 85.5 worked out from the discount. The button then goes the
    // other way, from the amount to the discount.
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_money"_s, u"45"_s));
    clickButton(&f, "cacu_rateBitBtn");
    EXPECT_EQ(cell(0, 6), u"50"_s);  // 45 of 90
    f.addBitBtnClick();
    // Quantity times price is 0 on this line, so there is nothing to divide its amount by.
    pickGoods(1, {kGoodsA});  // no quantity yet
    dialogs.expectInform(TshowForm::kRateRefused);
    clickButton(&f, "cacu_rateBitBtn");
    EXPECT_EQ(cell(0, 6), u"50"_s);
}

TEST_F(CashSalesSlip, AnExportLeavesTheFormAsItWas) {
    Tshow_xkForm& f = open();
    fillSlip(f);
    QTemporaryDir dir;
    const QString out = dir.filePath(u"out.csv"_s);
    dialogs.expectSaveFile(out);
    clickButton(&f, "out_dataBitBtn");
    // The remark is empty, so the line ends in a comma. Only the start of the file is compared.
    EXPECT_TRUE(purchase_test::readGbkFile(out).startsWith(
        u"商品代码,商品名称,商品规格,计量单位,单价,数量,折扣(％),备注\r\n电子-00002,电容,10uF,只,20,4.5,95,\r\n"_s));
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(text("xfmcEdit"), kPlainCustomer);
    EXPECT_EQ(f.windowTitle(), u"现款销售单---Quorvel进销存"_s);
}

TEST_F(CashSalesSlip, ASlipOfAnotherKindIsShownReadOnly) {
    storedSlip(u"ls001-2403150001"_s, u"超市"_s);
    // The line carries the same foreign type word as its header.
    sql("insert into show_all(code, wz_code, wz_num, wz_price, rate, type1) values('ls001-2403150001', :g, 1, 20, 100, '超市')",
        {{"g", kGoodsB}});
    Tshow_xkForm& f = open();
    ctl<QLineEdit>("CodeEdit")->setText(u"ls001-2403150001"_s);
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(f.state(), State::OtherKind);
    EXPECT_EQ(cell(0, 0), kGoodsB);
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn", "deleteBitBtn1"})
        EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;
}

TEST_F(CashSalesSlip, AFaultInTheSaveLeavesEveryTableAsItWas) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 10)", {{"c", kGoodsB}, {"s", kStore}});
    // Each round makes the save fail at a different table, so whatever was written before that
    // point has to be undone as well.
    for (const char* table : {"show_name", "show_all", "show_sk"}) {
        SCOPED_TRACE(table);
        Tshow_xkForm& f = open();
        fillSlip(f);
        // The trigger is made only once the slip is filled in, so the save is what meets it. In
        // SQLite, raise(abort) undoes the failing statement but leaves the transaction open, so
        // the rollback is up to the save.
        sql(u"create trigger refused before insert on %1 begin select raise(abort, 'refused'); end"_s.arg(QLatin1String(table)));
        dialogs.expectAnyInform();
        // A fault while storing the lines is told in two messages, the other faults in one.
        if (QLatin1String(table) == u"show_all"_s) dialogs.expectAnyInform();
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        // The next round creates a trigger of the same name, which would fail if this one were
        // still there.
        sql("drop trigger refused");
        EXPECT_EQ(scalar("select count(*) from show_name").toInt() + scalar("select count(*) from show_all").toInt() +
                      scalar("select count(*) from show_sk").toInt(), 0);
        EXPECT_EQ(stock(kGoodsB), 10.0);
        // The slip is still in entry, not shown as a stored one.
        EXPECT_EQ(f.state(), State::Entry);
    }
}

TEST_F(CashSalesSlip, TheEntryRightIsTheSalesSlipsAndTheFirstPrintoutCarriesTheKindsTitle) {
    EXPECT_TRUE(launchers::hasForm(u"show_xk"_s));
    sql("insert into name(name, department, empowers) values('张三', '销售部', '是')");
    // Makes 张三 the current user in place of the super user, so that the rights table decides.
    sql("update userunit set username='张三'");
    sql("insert into empowers(name, menu2, empowers) values('张三', 'show_xk', '录入')");
    // A right entered under this form's own name, show_xk, does not count; the one under show,
    // added next, does.
    EXPECT_FALSE(open().hasEntryRight());
    sql("insert into empowers(name, menu2, empowers) values('张三', 'show', '录入')");
    Tshow_xkForm& f = open();
    EXPECT_TRUE(f.hasEntryRight());

    // "打印" saves the slip once, then previews the sales slip's layout under this kind's title.
    fillSlip(f);
    QTemporaryDir dir;
    const QString exported = dir.filePath(u"print.txt"_s);
    // The preview opens inside the click on "打印", so the export is triggered from this callback,
    // and the file name it asks for is scripted next.
    dialogs.expectModal(u"showprintForm"_s, [](QDialog& preview) {
        preview.findChild<QAction*>(u"exportTextAction"_s)->trigger();
    });
    dialogs.expectSaveFile(exported);
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(scalar("select count(*) from show_sk where show_code=:c", {{"c", kFirst}}).toInt(), 1);
    const QString printed = purchase_test::readGbkFile(exported);
    // The line reads name, specification, unit, quantity and price, then 4.5 x 20 = 90 before the
    // discount, the 95 %, and 85.5 after it.
    EXPECT_TRUE(hasLines(printed, {u"本公司现款销售单"_s, u"电容 10uF 只 4.5 20 90 95 85.5"_s}));
}

}  // namespace
