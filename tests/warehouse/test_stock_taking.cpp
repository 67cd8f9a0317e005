// The stock-taking document: its lines' cost price and money, the two totals, each kind posted with its
// sign and reversed exactly, a number unique over both kinds, the save checks in their order, and the two
// printouts.
#include "purchasing/purchase_fixture.h"

#include "core/launchers.h"
#include "warehouse/tcheckform.h"
#include "warehouse/tcheckprint.h"
#include "warehouse/warehouse_launchers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace purchase_test;
using State = frames::DocumentEntryForm::State;

namespace {

// Grid columns of the stock-taking document.
enum Column { Code, Name, Type, Unit, Price, Num, Money, Remark, Number };

class StockTaking : public DocumentFormTest<TcheckForm> {
protected:
    void SetUp() override {
        DocumentFormTest<TcheckForm>::SetUp();
        registerWarehouseLaunchers();
    }
    void header(const QString& department, const QString& person, const QString& store) {
        ctl<QComboBox>("departmentBox")->setEditText(department);
        ctl<QComboBox>("name1Box")->setEditText(person);
        ctl<QComboBox>("storeBox")->setEditText(store);
    }
    // Goods A 2 at 1.5 and goods B 4 without a price, the header filled.
    void fill(TcheckForm& f) {
        header(u"采购部"_s, u"王强"_s, kStore);
        pickGoods(0, {kGoodsA, kGoodsB});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"1.5"_s));
        ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"4"_s));
    }
    void choose(const char* radio) { ctl<QRadioButton>(QLatin1String(radio))->click(); }
    QStringList stock() { return rows("kc_name_all", {"code1", "store", "num"}); }
};

TEST_F(StockTaking, GainAndLossPostWithTheirSignsAndAreReversedByTheirOwn) {
    TcheckForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"仓库盘点单---Quorvel进销存"_s);
    EXPECT_TRUE(ctl<QRadioButton>("check_winButton")->isChecked());
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"商品名称"_s, u"物资规格"_s, u"单位"_s, u"成本价"_s,
                                           u"数量"_s, u"金额"_s, u"备注"_s, u"单号"_s}));
    fill(f);
    // Money only where both quantity and cost price are there; a price typed is its line's alone.
    EXPECT_EQ(cell(0, Money), u"3"_s);
    EXPECT_EQ(cell(1, Money), QString());
    EXPECT_EQ(text("All_numEdit"), u"6"_s);
    EXPECT_EQ(text("all_moneyEdit"), u"3"_s);
    clickButton(&f, "addBitBtn");
    pickGoods(2, {kGoodsA});
    ASSERT_TRUE(f.typeIntoLine(2, u"Wz_price"_s, u"2.25"_s));
    EXPECT_EQ(cell(0, Price), u"1.5"_s);
    EXPECT_EQ(text("all_moneyEdit"), u"3"_s);
    ASSERT_TRUE(f.typeIntoLine(2, u"Wz_num"_s, u"2"_s));
    EXPECT_EQ(text("all_moneyEdit"), u"7.5"_s);
    clickButton(&f, "okBitBtn");  // no question asked
    EXPECT_EQ(rows("check_name", {"code", "type1", "store", "name1", "input_name", "department"}),
              QStringList{u"2403150001|盘赢|总仓|王强|超级用户|采购部"_s});
    // A line without a cost price is saved with 0; no money is stored.
    EXPECT_EQ(rows("check_all", {"wz_code", "wz_price", "wz_num", "type1", "store"}),
              (QStringList{u"电子-00001|1.5|2|盘赢|总仓"_s, u"电子-00002|0|4|盘赢|总仓"_s,
                           u"电子-00001|2.25|2|盘赢|总仓"_s}));
    EXPECT_EQ(stock(), (QStringList{u"电子-00001|总仓|4"_s, u"电子-00002|总仓|4"_s}));
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);

    // A loss: its first number follows the gain's; it is saved and lowers the stock.
    choose("check_lossButton");
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    EXPECT_TRUE(std::ranges::any_of(f.findChildren<QLabel*>(), [](QLabel* l) { return l->text() == u"盘亏单号"_s; }));
    header(u"采购部"_s, u"王强"_s, kStore);
    pickGoods(0, {kGoodsB});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"5"_s));
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(stock(), (QStringList{u"电子-00001|总仓|4"_s, u"电子-00002|总仓|-1"_s}));

    // The gain looked up as a loss: a new, editable document of that number without its lines.
    f.setNumber(u"2403150001"_s);
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(f.state(), State::Entry);
    EXPECT_EQ(rows("check1", {"Wz_code"}), QStringList{QString()});

    // A number of the other kind is not deleted from here: told, nothing changed, in either direction.
    for (const auto& [radio, number] : {std::pair{"check_lossButton", u"2403150001"_s}, std::pair{"check_winButton", u"2403150002"_s}}) {
        SCOPED_TRACE(radio);
        choose(radio);
        expectOtherKindsNumberKept(f, number, u"check_name"_s, u"check_all"_s);
    }

    // Its own kind deletes it, each reversed by its own sign.
    for (const auto& [radio, number] : {std::pair{"check_winButton", u"2403150001"_s}, std::pair{"check_lossButton", u"2403150002"_s}}) {
        choose(radio);
        clickButton(&f, "appendBitBtn");
        f.setNumber(number);
        dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
        clickButton(&f, "deleteBitBtn1");
    }
    EXPECT_EQ(scalar("select count(*) from check_name").toInt() + scalar("select count(*) from check_all").toInt(), 0);
    EXPECT_EQ(stock(), (QStringList{u"电子-00001|总仓|0"_s, u"电子-00002|总仓|0"_s}));
}

// Numbers are unique over both kinds: a kind's first document of a day, and each one after, takes the number after
// the day's highest, whichever kind saved it.
TEST_F(StockTaking, EachKindFollowsTheOtherKindsNumbersOfTheDay) {
    for (const auto& [first, second] : {std::pair{"check_winButton", "check_lossButton"}, std::pair{"check_lossButton", "check_winButton"}}) {
        SCOPED_TRACE(first);
        sql("delete from check_name");
        sql("delete from check_all");
        TcheckForm& f = open();
        choose(first);
        fill(f);
        clickButton(&f, "okBitBtn");
        // The day holds only the first kind's document.
        choose(second);
        EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
        fill(f);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(text("CodeEdit"), u"2403150003"_s);
        // Alternately on the same day.
        for (const char* kind : {first, second}) {
            choose(kind);
            clickButton(&f, "appendBitBtn");
            clickButton(&f, "addBitBtn");
            fill(f);
            clickButton(&f, "okBitBtn");
        }
        EXPECT_EQ(dialogs.pending(), 0);
        const QString a = ctl<QRadioButton>(QLatin1String(first))->text(), b = ctl<QRadioButton>(QLatin1String(second))->text();
        EXPECT_EQ(rows("check_name", {"code", "type1"}), (QStringList{u"2403150001|"_s + a, u"2403150002|"_s + b,
                                                                      u"2403150003|"_s + a, u"2403150004|"_s + b}));
    }
}

TEST_F(StockTaking, TheSaveChecksInTheirOrder) {
    TcheckForm& f = open();
    struct Case {
        const char* what;
        QString number, department, store, person;
        bool lines;
        QStringList messages;
    };
    const QString a = u"采购部"_s, p = u"王强"_s;
    const QString badLength = u"盘点单号长度必须大于4位"_s, badDigits = u"盘点单号最后4位必须为数字"_s;
    const Case cases[] = {
        {"no number, no department", {}, {}, {}, {}, true, {u"盘点部门空，不能存盘"_s, badLength, badDigits}},
        {"no warehouse", u"2403150001"_s, a, {}, {}, true, {u"盘点仓库空，不能存盘"_s}},
        {"no number", {}, a, kStore, p, true, {u"盘点单号空，不能存盘"_s, badLength, badDigits}},
        {"no person", u"240x"_s, a, kStore, {}, true, {u"经手人空，不能存盘"_s, badLength, badDigits}},
        {"no lines", u"2403150001"_s, a, kStore, p, false, {u"没有数据，不能存盘"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("delete from check1");
        if (c.lines) sql("insert into check1(Code, Wz_code, Wz_num) values('x', :g, 1)", {{"g", kGoodsA}});
        f.refreshLines();
        f.setNumber(c.number);
        header(c.department, c.person, c.store);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(scalar("select count(*) from check_name").toInt(), 0);
    }
    // Eleven characters ending in four digits are accepted; a number a saved one contains is refused.
    for (const auto& [number, refused] : {std::pair{u"24031500001"_s, false}, std::pair{u"00001"_s, true}}) {
        sql("insert into check1(Code, Wz_code, Wz_num) values('x', :g, 1)", {{"g", kGoodsA}});
        f.refreshLines();
        f.setNumber(number);
        header(a, p, kStore);
        if (refused) dialogs.expectInform(u"此盘点单号已经存在，不能存盘"_s);
        clickButton(&f, "okBitBtn");
    }
    EXPECT_EQ(rows("check_name", {"code"}), QStringList{u"24031500001"_s});
}

TEST_F(StockTaking, EachKindPrintsItsOwnLayoutWithTheLinesMoney) {
    TcheckForm& f = open();
    fill(f);
    ctl<QComboBox>("departmentBox")->setEditText(QString());
    dialogs.expectInform(u"盘点部门空，不能存盘"_s);
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(scalar("select count(*) from check_name").toInt(), 0);

    sql("update userunit set userunit='测试公司'");
    ctl<QComboBox>("departmentBox")->setEditText(u"采购部"_s);
    dialogs.expectModal(u"check_winprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"盘点盘赢单"_s); });
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(stock(), (QStringList{u"电子-00001|总仓|2"_s, u"电子-00002|总仓|4"_s}));
    Tcheck_winprintForm win(warehouse_moves::movePrintValues(f));
    EXPECT_TRUE(hasLines(win.printout().text(),
                         {u"测试公司盘点盘赢单"_s,
                          u"盘赢单号： 2403150001 盘点日期： 2024-03-15 盘点仓库: 总仓 打印日期： 2024-03-15"_s,
                          u"商品名称 规格/型号 单位 数量 成本价 金额 备注"_s, u"电阻 1K 只 2 1.5 3"_s, u"电容 10uF 只 4"_s,
                          u"开单人： 超级用户 仓管： 证明人： 王强"_s, u"数量合计： 6 合计金额： ￥3元"_s, u"页码 1"_s}));

    choose("check_lossButton");
    clickButton(&f, "appendBitBtn");
    clickButton(&f, "addBitBtn");
    fill(f);
    dialogs.expectModal(u"check_lossprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"盘点盘亏单"_s); });
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(stock(), (QStringList{u"电子-00001|总仓|0"_s, u"电子-00002|总仓|0"_s}));
    Tcheck_lossprintForm loss(warehouse_moves::movePrintValues(f));
    EXPECT_TRUE(hasLines(loss.printout().text(),
                         {u"测试公司盘点盘亏单"_s,
                          u"盘亏单号： 2403150002 盘点日期： 2024-03-15 盘点仓库: 总仓 打印日期： 2024-03-15"_s,
                          u"数量合计： 6 合计金额： ￥3元"_s}));
}

TEST_F(StockTaking, TheLaunchersOpenTheDocumentAndItsQuery) {
    for (const char* key : {"check", "check_cx"}) EXPECT_TRUE(launchers::hasForm(QLatin1String(key))) << key;
    dialogs.expectModal(u"TcheckForm"_s, [](QDialog& d) { EXPECT_EQ(d.windowTitle(), u"仓库盘点单---Quorvel进销存"_s); });
    EXPECT_EQ(launchers::run(u"check1"_s, nullptr), launchers::Outcome::Shown);
}

}  // namespace
