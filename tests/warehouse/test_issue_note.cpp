// The issue note: picking, pricing, repricing at the average purchase price, saving into the running stock,
// its deletion giving the stock back, and its two printouts.
#include "purchasing/purchase_fixture.h"

#include "core/launchers.h"
#include "kinds/stock_posting.h"
#include "platform/report/report.h"
#include "warehouse/toutform.h"
#include "warehouse/toutprint.h"
#include "warehouse/toutprint3.h"
#include "warehouse/tturnform.h"
#include "warehouse/warehouse_launchers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace purchase_test;
using State = frames::DocumentEntryForm::State;

namespace {

const QString kSaveQuestion = u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s;

// Grid columns of the issue note.
enum Column { Code, Name, Type, Unit, Num, Price, Money, Remark, Number, NumCopy };

class IssueNote : public DocumentFormTest<Toutform> {
protected:
    void SetUp() override {
        DocumentFormTest<Toutform>::SetUp();
        registerWarehouseLaunchers();
    }

    void header(const QString& department, const QString& person, const QString& store) {
        ctl<QComboBox>("departmentBox")->setEditText(department);
        ctl<QComboBox>("name1Box")->setEditText(person);
        ctl<QComboBox>("storeBox")->setEditText(store);
    }
    // Goods A picked with quantity 3 and goods B with quantity 2, the header filled.
    void fillNote(Toutform& f) {
        header(u"采购部"_s, u"王强"_s, kStore);
        pickGoods(0, {kGoodsA, kGoodsB});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
        ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"2"_s));
    }
    void inbound(const QString& goods, double num, double allMoney) {
        sql("insert into in_all(code, wz_code, wz_num, all_money, store) values('2401010001', :g, :n, :m, :s)",
            {{"g", goods}, {"n", num}, {"m", allMoney}, {"s", kStore}});
    }
};

TEST_F(IssueNote, RoadOfOneNoteFromPickToStockAndBack) {
    Toutform& f = open();
    EXPECT_EQ(f.windowTitle(), u"领料单---Quorvel进销存"_s);
    EXPECT_EQ(text("CodeEdit"), u"2403150001"_s);
    EXPECT_EQ(gridRows(), 0);  // a day without notes starts with no line
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"物资名称"_s, u"物资规格"_s, u"计量单位"_s, u"数量"_s,
                                           u"均价"_s, u"金额"_s, u"备注"_s, u"领料单号"_s, u"数量值"_s}));
    for (const char* absent : {"helpBitBtn", "findBitBtn", "out_dataBitBtn", "in_dataBitBtn"})
        EXPECT_FALSE(hasControl(QLatin1String(absent))) << absent;
    EXPECT_EQ(ctl<QPushButton>("BitBtn1")->text(), u"查找单号"_s);
    EXPECT_EQ(ctl<QPushButton>("tjBitBtn")->text(), u"统计"_s);
    dialogs.expectInform(u"没有领料单"_s);
    clickButton(&f, "nextBitBtn");
    dialogs.expectInform(u"没有领料单"_s);
    clickButton(&f, "lastBitBtn");

    // "增加商品" gives a line to pick on; picked goods take the reference purchase price, no money yet.
    clickButton(&f, "addBitBtn");
    header(u"采购部"_s, u"王强"_s, kStore);
    pickGoods(0, {kGoodsA, kGoodsB});
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, Name), u"电阻"_s);
    EXPECT_EQ(cell(0, Price), u"10"_s);
    EXPECT_EQ(cell(0, Money), QString());
    EXPECT_EQ(cell(1, Price), u"5.5"_s);

    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
    EXPECT_EQ(cell(0, Money), u"30"_s);
    EXPECT_EQ(cell(0, NumCopy), u"3"_s);
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"2"_s));
    EXPECT_EQ(text("All_numEdit"), u"5"_s);
    EXPECT_EQ(text("all_moneyEdit"), u"41"_s);

    dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("out_name", {"code", "date1", "name1", "input_name", "store", "department"}),
              QStringList{u"2403150001|2024-03-15|王强|超级用户|总仓|采购部"_s});
    EXPECT_EQ(rows("out_all", {"code", "wz_code", "wz_num", "wz_price", "wz_money", "store"}),
              (QStringList{u"2403150001|电子-00001|3|10|30|总仓"_s, u"2403150001|电子-00002|2|5.5|11|总仓"_s}));
    // Missing stock rows are added with the quantity taken out.
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}),
              (QStringList{u"电子-00001|总仓|-3"_s, u"电子-00002|总仓|-2"_s}));
    // After the save: a blank header, the next number, no lines.
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    EXPECT_TRUE(ctl<QComboBox>("name1Box")->currentText().isEmpty());
    EXPECT_EQ(gridRows(), 0);
    EXPECT_EQ(f.state(), State::Entry);

    // Loaded from the day list: stored, read-only, money computed from the stored lines.
    clickButton(&f, "firstBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(cell(1, Money), u"11"_s);
    EXPECT_EQ(text("all_moneyEdit"), u"41"_s);
    EXPECT_FALSE(enabled("okBitBtn"));

    // The deletion tool's way: the posting is given back before the rows go.
    kinds::DocumentSaver store = kinds::kindSaver(database(), documentKind(DocumentKindId::Out));
    ASSERT_TRUE(store.remove(u"2403150001"_s, kStore, &documentKind(DocumentKindId::Out)));
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}),
              (QStringList{u"电子-00001|总仓|0"_s, u"电子-00002|总仓|0"_s}));
    EXPECT_EQ(scalar("select count(*) from out_all").toInt(), 0);
}

TEST_F(IssueNote, TheSaveChecksStopAtTheFirstHeaderFaultThenTestTheNumber) {
    Toutform& f = open();
    clickButton(&f, "addBitBtn");
    pickGoods(0, {kGoodsA});
    struct Case {
        QString number, department, person, store;
        QStringList messages;
    };
    const Case cases[] = {
        {u"2403150001"_s, {}, {}, {}, {u"领料人不能为空"_s}},
        {u"1x"_s, {}, {}, {}, {u"领料人不能为空"_s, u"领料单号长度必须大于4位"_s, u"领料单号最后4位必须为数字"_s}},
        {u"24031500x1"_s, {}, u"王强"_s, kStore, {u"领料部门不能为空"_s, u"领料单号最后4位必须为数字"_s}},
        {u"2403150001"_s, u"采购部"_s, u"王强"_s, {}, {u"领料仓库不能为空"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString() + " " + c.person.toStdString());
        f.setNumber(c.number);
        header(c.department, c.person, c.store);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
    }
    EXPECT_EQ(scalar("select count(*) from out_name").toInt(), 0);

    // A stored number is refused when a stored one contains it.
    sql("insert into out_name(code, date1) values('X2403150001', '2024-03-14')");
    f.setNumber(u"2403150001"_s);
    header(u"采购部"_s, u"王强"_s, kStore);
    dialogs.expectInform(u"此领料单号已经存在，不能存盘"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(scalar("select count(*) from out_all").toInt(), 0);
}

TEST_F(IssueNote, StatisticsRepricesEveryLineAtTheAveragePurchasePrice) {
    inbound(kGoodsA, 10, 50.00);
    inbound(kGoodsA, 10, 60.00);
    sql("insert into in_all(code, wz_code, wz_num, all_money) values('2401010002', '其它-00009', 1, 999)");
    Toutform& f = open();
    clickButton(&f, "addBitBtn");
    fillNote(f);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"4"_s));
    clickButton(&f, "tjBitBtn");
    EXPECT_EQ(cell(0, Price), u"5.5"_s);
    EXPECT_EQ(cell(0, Money), u"22"_s);
    // Never received: price 0, money 0.
    EXPECT_EQ(cell(1, Price), u"0"_s);
    EXPECT_EQ(cell(1, Money), u"0"_s);
    EXPECT_EQ(text("all_moneyEdit"), u"22"_s);
    EXPECT_EQ(text("All_numEdit"), u"6"_s);

    dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("out_all", {"wz_code", "wz_num", "wz_price", "wz_money"}),
              (QStringList{u"电子-00001|4|5.5|22"_s, u"电子-00002|2|0|0"_s}));
}

// With no goods on the note there is nothing to price: "统计" says nothing and changes nothing, on the issue
// note and on the material return, its copy.
TEST_F(IssueNote, StatisticsWithoutGoodsPricesNothingAndSaysNothing) {
    inbound(kGoodsA, 10, 50.00);
    for (bool turn : {false, true}) {
        for (bool blankLine : {false, true}) {
            SCOPED_TRACE(std::string(turn ? "return" : "issue") + (blankLine ? ", a blank line" : ", no line"));
            form.reset();
            form = turn ? std::make_unique<TturnForm>() : std::make_unique<Toutform>();
            form->show();
            if (blankLine) clickButton(form.get(), "addBitBtn");
            ASSERT_EQ(gridRows(), blankLine ? 1 : 0);
            const size_t boxes = dialogs.boxes().size();
            clickButton(form.get(), "tjBitBtn");
            EXPECT_EQ(dialogs.boxes().size(), boxes);
            EXPECT_EQ(gridRows(), blankLine ? 1 : 0);
            if (blankLine) {
                EXPECT_EQ(cell(0, Price), QString());
                EXPECT_EQ(cell(0, Money), QString());
            }
            EXPECT_EQ(text("All_numEdit"), u"0"_s);
            EXPECT_EQ(text("all_moneyEdit"), u"0"_s);
        }
    }
}

TEST_F(IssueNote, AScanLeavesNoStaleMoneyInTheStoredLine) {
    Toutform& f = open();
    clickButton(&f, "addBitBtn");
    header(u"采购部"_s, u"王强"_s, kStore);
    pickGoods(0, {kGoodsA});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
    EXPECT_EQ(cell(0, Money), u"30"_s);

    // The scan adds a line of A without a price and quantity 1; the picked line keeps the 3 typed on it.
    scan(kBarcodeA);
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(1, Code), kGoodsA);
    EXPECT_EQ(cell(1, Num), u"1"_s);
    EXPECT_EQ(cell(1, Price), QString());
    EXPECT_EQ(cell(0, Num), u"3"_s);
    EXPECT_EQ(cell(0, Money), u"30"_s);

    dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("out_all", {"wz_num", "wz_price", "wz_money"}), (QStringList{u"3|10|30"_s, u"1||"_s}));
    EXPECT_EQ(rows("kc_name_all", {"code1", "num"}), QStringList{u"电子-00001|-4"_s});
}

// A line amount of more places than money keeps is stored as the grid shows it, to four decimals:
// 1.234 x 12.5125 = 15.440425, shown and stored 15.4404.
TEST_F(IssueNote, ALineAmountIsStoredAsShownToFourDecimals) {
    Toutform& f = open();
    header(u"采购部"_s, u"王强"_s, kStore);
    pickGoods(0, {kGoodsA});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"1.234"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"12.5125"_s));
    EXPECT_EQ(cell(0, Money), u"15.4404"_s);
    dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("out_all", {"wz_num", "wz_price", "wz_money"}), QStringList{u"1.234|12.5125|15.4404"_s});
}

TEST_F(IssueNote, TheSecondPickerGivesNoPriceAndTheGridPickNamesItsWarehouse) {
    Toutform& f = open();
    clickButton(&f, "addBitBtn");
    header(u"采购部"_s, u"王强"_s, kStore);

    // Without "code1.txt" the form writes none (the dialog makes an empty one for itself).
    pickGoods(0, {kGoodsA});
    EXPECT_TRUE(os::readSideFileLines(QLatin1String(os::kCode1File)).lines.join(QString()).isEmpty());
    EXPECT_EQ(cell(0, Price), u"10"_s);

    // With it, a grid pick writes the warehouse into it; "查找单号" leaves it and sets no price.
    ASSERT_TRUE(os::writeSideFile(QLatin1String(os::kCode1File), {u"二号仓"_s}).ok);
    ctl<QComboBox>("storeBox")->setEditText(u"二号仓"_s);
    clickButton(&f, "addBitBtn");
    pickGoods(1, {kGoodsB});
    EXPECT_EQ(os::readSideFileLines(QLatin1String(os::kCode1File)).lines, QStringList{u"二号仓"_s});
    EXPECT_EQ(cell(1, Price), u"5.5"_s);

    ctl<QComboBox>("storeBox")->setEditText(kStore);
    clickButton(&f, "addBitBtn");
    dialogs.expectModal(u"TwzdmselForm3"_s, [](QDialog& d) {
        auto* grid = findControl<QTableWidget>(&d, u"wzdmGrid"_s);
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1) && grid->item(r, 1)->text() == kGoodsB) emit grid->cellClicked(r, 2);
        clickButton(&d, u"okBitBtn"_s);
    });
    f.setCurrentLine(2);
    clickButton(&f, "BitBtn1");
    ASSERT_EQ(gridRows(), 3);
    EXPECT_EQ(cell(2, Code), kGoodsB);
    EXPECT_EQ(cell(2, Name), u"电容"_s);
    EXPECT_EQ(cell(2, Price), QString());
    EXPECT_EQ(os::readSideFileLines(QLatin1String(os::kCode1File)).lines, QStringList{u"二号仓"_s});
}

// A grid pick gives each picked line its goods' reference price, leaving a price typed on another line of
// the goods; "查找单号" gives names only. A code no goods row holds makes a line without names.
TEST_F(IssueNote, PickedLinesTakeTheReferencePriceOnlyOnAGridPick) {
    struct Case {
        bool gridPick;
        QStringList lines;
    };
    const Case cases[] = {
        {true, {u"电子-00001|电阻|3|8"_s, u"电子-00002|电容||5.5"_s, u"电子-00001|电阻||10"_s, u"电子-00099|||0"_s,
                u"电子-00002|电容||5.5"_s}},
        {false, {u"电子-00001|电阻|3|8"_s, u"电子-00002|电容||5.5"_s, u"电子-00001|电阻||"_s, u"电子-00099|||"_s,
                 u"电子-00002|电容||"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridPick ? "grid pick" : "查找单号");
        sql("delete from out1");
        Toutform& f = open();
        header(u"采购部"_s, u"王强"_s, kStore);
        pickGoods(0, {kGoodsA, kGoodsB});  // no line yet: every code a new line
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"8"_s));
        expectListed({kGoodsB, kGoodsA, kGoneGoods, kGoodsB});
        if (c.gridPick) {
            doubleClickLine(1);
        } else {
            f.setCurrentLine(1);
            clickButton(&f, "BitBtn1");
        }
        EXPECT_EQ(rows("out1", {"Wz_code", "Wz_name", "Wz_num", "Wz_price"}), c.lines);
        EXPECT_EQ(text("All_numEdit"), u"3"_s);
    }
}

TEST_F(IssueNote, PrintingANewNoteStoresItOnceAfterItsChecks) {
    Toutform& f = open();
    clickButton(&f, "addBitBtn");
    fillNote(f);
    ctl<QComboBox>("storeBox")->setEditText(QString());
    dialogs.expectInform(u"领料仓库不能为空"_s);
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(scalar("select count(*) from out_name").toInt(), 0);
    EXPECT_EQ(f.state(), State::Entry);

    ctl<QComboBox>("storeBox")->setEditText(kStore);
    ctl<QLineEdit>("ExplainEdit")->setText(u"维修用"_s);
    dialogs.expectModal(u"outprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"领料单打印"_s); });
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(gridRows(), 2);
    report::setPrinterPaperHeight(297);
    dialogs.expectModal(u"outprint3Form"_s, [](QDialog&) {
        EXPECT_EQ(report::printerPaper(), (report::Paper{210, 140, true}));
    });
    clickButton(&f, "print3BitBtn");
    EXPECT_EQ(scalar("select count(*) from out_name").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from out_all").toInt(), 2);
    EXPECT_EQ(rows("kc_name_all", {"code1", "num"}), (QStringList{u"电子-00001|-3"_s, u"电子-00002|-2"_s}));

    // What each layout prints, through its text export.
    sql("update wzdm set name='电阻器' where code=:c", {{"c", kGoodsA}});
    sql("update userunit set userunit='测试公司'");
    ToutprintForm a4(issuePrintValues(f));
    EXPECT_EQ(a4.printout().report().paper, report::Paper::a4Portrait());
    EXPECT_TRUE(hasLines(a4.printout().text(),
                         {u"测试公司领料单"_s, u"领料单号： 2403150001 领料仓库: 总仓 领料日期： 2024-03-15"_s,
                          u"商品名称 商品规格 单位 数量 均价 金额 备注"_s, u"电阻器 1K 只 3 10 30"_s,
                          u"电容 10uF 只 2 5.5 11"_s, u"开单人： 超级用户 仓管： 领料人： 王强"_s,
                          u"数量合计： 5 合计金额 41元"_s, u"说明： 维修用"_s, u"页码 1"_s}));
    Toutprint3Form small(issuePrintValues(f));
    EXPECT_TRUE(hasLines(small.printout().text(),
                         {u"领料单号 2403150001 领料仓库： 总仓 部门： 采购部"_s, u"用途： 维修用 日期： 2024-03-15"_s,
                          u"商品名称 商品规格 单位 数量 单价 金额 备注"_s, u"电阻 1K 只 3 10 30"_s,
                          u"合计金额 肆拾壹元零角零分 ￥41元"_s, u"主管： 经手人： 王强 仓管员："_s}));
}

TEST_F(IssueNote, TheLauncherOpensTheNoteUnderItsKey) {
    EXPECT_TRUE(launchers::hasForm(u"out"_s));
    dialogs.expectModal(u"Toutform"_s, [](QDialog& d) { EXPECT_EQ(d.windowTitle(), u"领料单---Quorvel进销存"_s); });
    EXPECT_EQ(launchers::run(u"out1"_s, nullptr), launchers::Outcome::Shown);
}

}  // namespace
