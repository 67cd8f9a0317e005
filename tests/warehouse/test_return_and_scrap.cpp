// The material return and the scrap note: the return raising the stock and the scrap note lowering it, each
// given back exactly by "删除本单"; the scrap note's stock check, by "存盘" and by "打印"; the checks of both
// kinds in their order; a save that fails leaving every table as it was; and the printouts.
#include "note_fixture.h"

#include "core/launchers.h"
#include "platform/report/report.h"
#include "warehouse/tbadform.h"
#include "warehouse/tbadprint.h"
#include "warehouse/tturnform.h"
#include "warehouse/tturnprint.h"
#include "warehouse/tturnprint3.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace note_test;

namespace {

enum ReturnColumn { Code, Name, Type, Unit, Num, Price, Money, Remark, Number, NumCopy };

const QString kTooMuchA = u"代码电子-00001数量超出库存,不能存盘"_s;
const QString kTooMuchB = u"代码电子-00002数量超出库存,不能存盘"_s;

class ReturnAndScrap : public NoteTest {
protected:
    // A return of 4 A and 2 B into the main warehouse, entered but not saved.
    TturnForm& enterReturn() {
        TturnForm& f = openNote<TturnForm>();
        clickButton(&f, "addBitBtn");
        header(kDepartment, kPerson, kStore);
        pickGoods(0, {kGoodsA, kGoodsB});
        EXPECT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"4"_s));
        EXPECT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"2"_s));
        return f;
    }
    // A scrap note of the goods `codes` in that order, the first line quantity `first`, entered not saved.
    TbadForm& enterScrap(const QStringList& codes, const std::vector<double>& quantities) {
        TbadForm& f = openNote<TbadForm>();
        header(kDepartment, kPerson, kStore);
        pickListed(0, codes);
        for (size_t i = 0; i < quantities.size(); ++i)
            EXPECT_TRUE(f.typeIntoLine(int(i), u"Wz_num"_s, quantities[i]));
        return f;
    }
    // "删除本单" on a stored number, from a new note as the operator reaches it.
    void deleteNumber(frames::DocumentEntryForm& f, const QString& number) {
        clickButton(&f, "appendBitBtn");
        f.setNumber(number);
        dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
        clickButton(&f, "deleteBitBtn1");
    }
};

TEST_F(ReturnAndScrap, AReturnRaisesTheStockAndDeletingItTakesExactlyThatBack) {
    stock(kGoodsA, kStore, 5);
    TturnForm& f = openNote<TturnForm>();
    EXPECT_EQ(f.windowTitle(), u"退料单---Quorvel进销存"_s);
    EXPECT_EQ(text("CodeEdit"), u"2403150001"_s);
    EXPECT_EQ(gridRows(), 0);
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"商品名称"_s, u"商品规格"_s, u"计量单位"_s, u"数量"_s,
                                           u"单价"_s, u"金额"_s, u"备注"_s, u"退料单号"_s, u"数量值"_s}));
    EXPECT_EQ(ctl<QPushButton>("findBitBtn")->text(), u"查找单号"_s);
    for (const char* absent : {"helpBitBtn", "BitBtn1", "out_dataBitBtn"}) EXPECT_FALSE(hasControl(QLatin1String(absent))) << absent;
    dialogs.expectInform(u"没有退料单"_s);
    clickButton(&f, "lastBitBtn");

    enterReturn();
    TturnForm& r = static_cast<TturnForm&>(*form);
    EXPECT_EQ(cell(0, Money), u"40"_s);
    EXPECT_EQ(text("all_moneyEdit"), u"51"_s);
    dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
    clickButton(&r, "okBitBtn");
    EXPECT_EQ(rows("turn_name", {"code", "date1", "name1", "input_name", "store", "department"}),
              QStringList{u"2403150001|2024-03-15|王强|超级用户|总仓|采购部"_s});
    EXPECT_EQ(rows("turn_all", {"code", "wz_code", "wz_num", "wz_price", "wz_money", "store"}),
              (QStringList{u"2403150001|电子-00001|4|10|40|总仓"_s, u"2403150001|电子-00002|2|5.5|11|总仓"_s}));
    EXPECT_EQ(stockRows(), (QStringList{u"电子-00001|总仓|9"_s, u"电子-00002|总仓|2"_s}));
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    EXPECT_EQ(count("out_all"), 0);  // the issue note's tables are not the return's

    deleteNumber(r, u"2403150001"_s);
    EXPECT_EQ(stockRows(), (QStringList{u"电子-00001|总仓|5"_s, u"电子-00002|总仓|0"_s}));
    EXPECT_EQ(count("turn_name") + count("turn_all"), 0);

    // "查找单号" picks goods, without a price; it looks no number up.
    ASSERT_EQ(gridRows(), 0);
    expectGoodsPick({kGoodsB});
    clickButton(&r, "findBitBtn");
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, Name), u"电容"_s);
    EXPECT_EQ(cell(0, Price), QString());
}

TEST_F(ReturnAndScrap, AScrapNoteLowersTheStockIsReadOnlyOnceSavedAndDeletingItGivesTheStockBack) {
    stock(kGoodsA, kStore, 5);
    TbadForm& f = openNote<TbadForm>();
    EXPECT_EQ(f.windowTitle(), u"报废单---Quorvel进销存"_s);
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"商品名称"_s, u"物资类型"_s, u"计量单位"_s, u"数量"_s,
                                           u"备注"_s, u"合计数量"_s, u"报废单号"_s}));
    // A day without notes: one blank line carrying the proposed number.
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, 7), u"2403150001"_s);
    for (const char* absent : {"helpBitBtn", "tjBitBtn", "print3BitBtn", "out_dataBitBtn"})
        EXPECT_FALSE(hasControl(QLatin1String(absent))) << absent;

    header(kDepartment, kPerson, kStore);
    pickGoods(0, {kGoodsA});
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, Name), u"电阻"_s);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 5));  // all the stock there is: no confirmation asked
    ASSERT_TRUE(f.typeIntoLine(0, u"Remark"_s, u"摔坏"_s));
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("bad_name", {"code", "date1", "name1", "input_name", "store", "department"}),
              QStringList{u"2403150001|2024-03-15|王强|超级用户|总仓|采购部"_s});
    EXPECT_EQ(rows("bad_all", {"code", "date1", "wz_code", "wz_num", "remark", "store"}),
              QStringList{u"2403150001|2024-03-15|电子-00001|5|摔坏|总仓"_s});
    EXPECT_EQ(stockRows(), QStringList{u"电子-00001|总仓|0"_s});
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    EXPECT_TRUE(ctl<QComboBox>("name1Box")->currentText().isEmpty());

    clickButton(&f, "firstBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(cell(0, Num), u"5"_s);
    EXPECT_EQ(text("All_numEdit"), u"5"_s);
    EXPECT_FALSE(f.typeIntoLine(0, u"Wz_num"_s, 1));  // the grid of a saved note takes no typing
    EXPECT_FALSE(enabled("okBitBtn"));

    deleteNumber(f, u"2403150001"_s);
    EXPECT_EQ(stockRows(), QStringList{u"电子-00001|总仓|5"_s});
    EXPECT_EQ(count("bad_name") + count("bad_all"), 0);

    // Here "查找单号" looks a number up.
    f.setNumber(u"2403150001"_s);
    dialogs.expectInform(u"没有你要查找的报废单"_s);
    clickButton(&f, "findBitBtn");
}

// A scan of goods already on the note adds their line of quantity 1; the quantity typed on the first stays.
TEST_F(ReturnAndScrap, AScanKeepsTheQuantityTypedOnTheGoodsOtherLine) {
    stock(kGoodsA, kStore, 5);
    TbadForm& f = enterScrap({kGoodsA}, {3});
    scan(kBarcodeA);
    EXPECT_EQ(rows("bad1", {"Wz_code", "Wz_num"}), (QStringList{u"电子-00001|3"_s, u"电子-00001|1"_s}));
    EXPECT_EQ(text("All_numEdit"), u"4"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("bad_all", {"wz_code", "wz_num"}), (QStringList{u"电子-00001|3"_s, u"电子-00001|1"_s}));
    EXPECT_EQ(stockRows(), QStringList{u"电子-00001|总仓|1"_s});
}

// The stock check adds up the lines of one goods item, lets a quantity equal to the stock pass and counts
// a missing stock row as 0; "打印" stores a new note only when "存盘" would.
TEST_F(ReturnAndScrap, TheScrapStockCheckAddsUpAnItemsLinesBySaveAndByPrint) {
    stock(kGoodsA, kStore, 5);
    stock(kGoodsA, kSecondStore, 100);
    struct Case {
        const char* name;
        QStringList goods;
        std::vector<double> quantities;  // typed line by line, each its line's own
        QString refusal;                 // empty: saved
    };
    const Case cases[] = {
        {"two lines of 4 against 5", {kGoodsA, kGoodsA}, {4, 4}, kTooMuchA},
        {"all of the stock", {kGoodsA}, {5}, {}},
        {"one more than there is", {kGoodsA}, {6}, kTooMuchA},
        {"no stock row", {kGoodsB}, {1}, kTooMuchB},
        {"the second line beyond", {kGoodsA, kGoodsB}, {3, 1}, kTooMuchB},
    };
    for (bool byPrint : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byPrint ? " (打印)" : " (存盘)"));
            sql("delete from bad1");
            TbadForm& f = enterScrap(c.goods, c.quantities);
            if (!c.refusal.isEmpty()) dialogs.expectInform(c.refusal);
            else if (byPrint) dialogs.expectModal(u"badprintForm"_s);
            clickButton(&f, byPrint ? "printBitBtn" : "okBitBtn");
            EXPECT_EQ(count("bad_name"), c.refusal.isEmpty() ? 1 : 0);
            if (c.refusal.isEmpty()) {
                EXPECT_EQ(stockRows(), (QStringList{u"电子-00001|总仓|0"_s, u"电子-00001|二号仓|100"_s}));
                if (byPrint) {
                    EXPECT_EQ(f.state(), State::Saved);
                }
                sql("delete from bad_name");
                sql("delete from bad_all");
                sql("update kc_name_all set num=5 where store=:s", {{"s", kStore}});
            } else {
                EXPECT_EQ(f.state(), State::Entry);
                EXPECT_EQ(stockRows(), (QStringList{u"电子-00001|总仓|5"_s, u"电子-00001|二号仓|100"_s}));
            }
        }
    }
}

// Two lines of one goods item each keep the quantity typed on them, and the stock check adds them up: 2 and
// 3 of 5 are saved and posted as typed; the same quantity typed on both, "删除商品" takes the current one alone.
TEST_F(ReturnAndScrap, EachScrapLineKeepsItsOwnQuantity) {
    stock(kGoodsA, kStore, 5);
    TbadForm& f = enterScrap({kGoodsA, kGoodsA, kGoodsA}, {2, 3, 3});
    EXPECT_EQ(rows("bad1", {"Wz_code", "Wz_num"}),
              (QStringList{kGoodsA + u"|2"_s, kGoodsA + u"|3"_s, kGoodsA + u"|3"_s}));
    f.setCurrentLine(2);
    clickButton(&f, "deleteBitBtn");
    EXPECT_EQ(rows("bad1", {"Wz_num"}), (QStringList{u"2"_s, u"3"_s}));
    EXPECT_EQ(cell(0, 4), u"2"_s);
    EXPECT_EQ(text("All_numEdit"), u"5"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows("bad_all", {"wz_code", "wz_num"}), (QStringList{kGoodsA + u"|2"_s, kGoodsA + u"|3"_s}));
    EXPECT_EQ(stockRows(), QStringList{u"电子-00001|总仓|0"_s});
}

// The checks of both kinds: the first header failure ends the header checks, the number's tests follow
// whatever they gave, and the scrap note's stock is checked only for a note that passed them all.
TEST_F(ReturnAndScrap, TheChecksOfBothKindsComeInTheirOrderWithTheirMessages) {
    stock(kGoodsA, kStore, 1);
    struct Case {
        bool scrap;
        QString number, department, person, store;
        QStringList messages;
        bool withLines = true;
    };
    const QString ok = u"2403150001"_s;
    const Case cases[] = {
        {false, ok, {}, {}, {}, {u"退料人不能为空"_s}},
        {false, u"1x"_s, {}, {}, {}, {u"退料人不能为空"_s, u"退料单号长度必须大于4位"_s, u"退料单号最后4位必须为数字"_s}},
        {false, u"24031500x1"_s, {}, kPerson, kStore, {u"退料部门不能为空"_s, u"退料单号最后4位必须为数字"_s}},
        {false, ok, kDepartment, kPerson, {}, {u"退料仓库不能为空"_s}},
        {false, ok, kDepartment, kPerson, kStore, {u"没有数据，不能存盘"_s}, false},
        // A note without lines is refused with that message alone.
        {true, u"1x"_s, {}, {}, {}, {u"没有数据,不能存盘"_s}, false},
        {true, {}, {}, {}, {}, {u"经手人空，不能存盘"_s, u"报废单号空，不能存盘"_s, u"报废单号长度必须大于4位"_s,
                                u"报废单号最后4位必须为数字"_s}},
        {true, ok, {}, kPerson, kStore, {u"报废部门空，不能存盘"_s}},
        {true, u"24031500x1"_s, kDepartment, kPerson, {}, {u"存储仓库空，不能存盘"_s, u"报废单号最后4位必须为数字"_s}},
        // A number refused: the stock (1 against 2) is not checked.
        {true, u"1x"_s, kDepartment, kPerson, kStore, {u"报废单号长度必须大于4位"_s, u"报废单号最后4位必须为数字"_s}},
        {true, ok, kDepartment, kPerson, kStore, {kTooMuchA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.scrap ? "报废 " : "退料 ") + c.number.toStdString() + " " + c.messages.join(u' ').toStdString());
        sql("delete from bad1");
        sql("delete from turn1");
        frames::DocumentEntryForm* f = nullptr;
        if (c.scrap) f = &openNote<TbadForm>();
        else f = &openNote<TturnForm>();
        if (c.withLines) {
            if (!c.scrap) clickButton(f, "addBitBtn");
            pickGoods(0, {kGoodsA});
            ASSERT_TRUE(f->typeIntoLine(0, u"Wz_num"_s, 2));
        } else if (c.scrap) {
            clickButton(f, "deleteBitBtn");  // the blank line goes
            ASSERT_EQ(gridRows(), 0);
        }
        f->setNumber(c.number);
        header(c.department, c.person, c.store);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(f, "okBitBtn");
    }
    EXPECT_EQ(count("bad_name") + count("turn_name"), 0);

    // A saved number that contains the typed one is refused, as the issue note refuses it.
    sql("insert into bad_name(code, date1) values('X2403150001', '2024-03-14')");
    TbadForm& f = openNote<TbadForm>();
    pickGoods(0, {kGoodsA});
    header(kDepartment, kPerson, kStore);
    dialogs.expectInform(u"此报废单号已经存在，不能存盘"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(count("bad_all"), 0);
}

// A statement refused in the middle of a save: nothing of the note stays, the stock is as it was, and the
// note is still on the form to be saved again.
TEST_F(ReturnAndScrap, ASaveThatFailsLeavesEveryTableAsItWas) {
    stock(kGoodsA, kStore, 5);
    stock(kGoodsB, kStore, 5);
    struct Case {
        bool scrap;
        const char* trigger;
        QStringList messages;
    };
    const Case cases[] = {
        {false, "create trigger refuse before insert on turn_all when new.wz_code = '电子-00002' "
                "begin select raise(abort, 'x'); end",
         {u"数据库出错,恢复原来数据库"_s, u"恢复原来数据库"_s}},
        {false, "create trigger refuse before update on kc_name_all begin select raise(abort, 'x'); end",
         {u"恢复原来数据库"_s}},
        {true, "create trigger refuse before insert on bad_all when new.wz_code = '电子-00002' "
               "begin select raise(abort, 'x'); end",
         {u"写数据库出错,恢复原来数据库"_s, u"恢复原来数据库"_s}},
        {true, "create trigger refuse before insert on bad_name begin select raise(abort, 'x'); end",
         {u"恢复原来数据库"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        sql(QString::fromUtf8(c.trigger));
        sql("delete from bad1");
        frames::DocumentEntryForm* f = nullptr;
        if (c.scrap) {
            f = &enterScrap({kGoodsA, kGoodsB}, {2, 1});
        } else {
            f = &enterReturn();
            dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
        }
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(f, "okBitBtn");
        for (const char* table : {"turn_name", "turn_all", "bad_name", "bad_all"}) EXPECT_EQ(count(QLatin1String(table)), 0) << table;
        EXPECT_EQ(stockRows(), (QStringList{u"电子-00001|总仓|5"_s, u"电子-00002|总仓|5"_s}));
        EXPECT_EQ(gridRows(), 2);
        EXPECT_EQ(f->state(), State::Entry);
        sql("drop trigger refuse");
    }
}

TEST_F(ReturnAndScrap, TheReturnPrintsWithoutMoneyOnA4AndWithMoneyInCapitalsOnTheSmallPage) {
    TturnForm& f = enterReturn();
    ctl<QLineEdit>("ExplainEdit")->setText(u"用剩退回"_s);
    // Printed means saved, once: the print routines after it store nothing more.
    dialogs.expectModal(u"turnprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"退料单打印"_s); });
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    report::setPrinterPaperHeight(297);
    dialogs.expectModal(u"turnprint3Form"_s, [](QDialog&) {
        EXPECT_EQ(report::printerPaper(), (report::Paper{210, 140, true}));
    });
    clickButton(&f, "print3BitBtn");
    EXPECT_EQ(count("turn_name"), 1);
    EXPECT_EQ(count("turn_all"), 2);
    EXPECT_EQ(stockRows(), (QStringList{u"电子-00001|总仓|4"_s, u"电子-00002|总仓|2"_s}));

    sql("update userunit set userunit='测试公司'");
    TturnprintForm a4(issuePrintValues(f));
    EXPECT_EQ(a4.printout().report().paper, report::Paper::a4Portrait());
    const QString a4Text = a4.printout().text();
    EXPECT_TRUE(hasLines(a4Text, {u"测试公司退料单"_s, u"退料单号： 2403150001 储存仓库: 总仓 退料日期： 2024-03-15"_s,
                                  u"商品代码 商品名称 规格/型号 单位 数量 备注"_s, u"电子-00001 电阻 1K 只 4"_s,
                                  u"电子-00002 电容 10uF 只 2"_s, u"开单人： 超级用户 仓管： 经手人： 王强"_s,
                                  u"数量合计： 6"_s, u"说明： 用剩退回"_s, u"页码 1"_s}));
    // The lines above hold no price: nor does any other line show money.
    EXPECT_FALSE(a4Text.contains(u"金额"_s) || a4Text.contains(u"元"_s) || a4Text.contains(u"单价"_s));
    Tturnprint3Form small(issuePrintValues(f));
    EXPECT_TRUE(hasLines(small.printout().text(),
                         {u"测试公司退料单"_s, u"退料单号 2403150001 退料仓库： 总仓 部门： 采购部"_s,
                          u"用途： 用剩退回 日期： 2024-03-15"_s, u"商品名称 商品规格 单位 数量 单价 金额 备注"_s,
                          u"电阻 1K 只 4 10 40"_s, u"电容 10uF 只 2 5.5 11"_s, u"合计金额 伍拾壹元零角零分 ￥51元"_s,
                          u"主管： 经手人： 王强 仓管员："_s}));
}

TEST_F(ReturnAndScrap, TheScrapPrintoutNamesTheGoodsAndTheDayOfPrinting) {
    stock(kGoodsA, kStore, 5);
    TbadForm& f = enterScrap({kGoodsA, kGoodsB}, {2});
    ASSERT_TRUE(f.typeIntoLine(0, u"Remark"_s, u"受潮"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_code"_s, QString()));  // a line without goods prints, and is not stored
    sql("update userunit set userunit='测试公司'");
    sql("update wzdm set name='电阻器' where code=:c", {{"c", kGoodsA}});
    os::Clock::setForTest(QDateTime(kToday.addDays(2), QTime(8, 0)));
    dialogs.expectModal(u"badprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"报废单打印"_s); });
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(rows("bad_all", {"wz_code", "wz_num"}), QStringList{u"电子-00001|2"_s});
    EXPECT_EQ(stockRows(), QStringList{u"电子-00001|总仓|3"_s});

    TbadprintForm printout(TbadprintForm::valuesOf(f));
    EXPECT_TRUE(hasLines(printout.printout().text(),
                         {u"测试公司报废单"_s, u"报废单号： 2403150001 总仓 报废日期： 2024-03-15"_s,
                          u"商品代码 商品名称 商品规格 单位 数量 备注"_s, u"电子-00001 电阻器 1K 只 2 受潮"_s,
                          u"开单人： 超级用户 仓管： 证明人： 王强"_s, u"数量合计： 2 打印日期： 2024-03-17"_s,
                          u"页码 1"_s}));
}

TEST_F(ReturnAndScrap, TheLaunchersOpenTheReturnAndTheScrapNoteUnderTheirKeys) {
    dialogs.expectModal(u"TturnForm"_s, [](QDialog& d) { EXPECT_EQ(d.windowTitle(), u"退料单---Quorvel进销存"_s); });
    dialogs.expectModal(u"TbadForm"_s, [](QDialog& d) { EXPECT_EQ(d.windowTitle(), u"报废单---Quorvel进销存"_s); });
    EXPECT_EQ(launchers::run(u"turn1"_s, nullptr), launchers::Outcome::Shown);
    EXPECT_EQ(launchers::run(u"bad1"_s, nullptr), launchers::Outcome::Shown);
}

// The return's entry right is its own: "录入" on "turn" saves returns; "录入" on "out" alone does not.
TEST_F(ReturnAndScrap, TheReturnsEntryRightIsTestedOnItsOwnKey) {
    sql("insert into empowers(name, menu2, empowers) values('张三', 'turn', '查询')");
    sql("insert into empowers(name, menu2, empowers) values('张三', 'out', '录入')");
    sql("insert into empowers(name, menu2, empowers) values('李四', 'turn', '录入')");
    for (const auto& [person, entry] : {std::pair{u"张三"_s, false}, std::pair{u"李四"_s, true}}) {
        SCOPED_TRACE(person.toStdString());
        sql("update userunit set username=:u", {{"u", person}});
        grobalsForm->setOperator(person);
        TturnForm& f = openNote<TturnForm>();
        EXPECT_EQ(f.hasEntryRight(), entry);
        for (const char* button : {"okBitBtn", "addBitBtn", "deleteBitBtn"}) EXPECT_EQ(enabled(QLatin1String(button)), entry) << button;
    }
}

}  // namespace
