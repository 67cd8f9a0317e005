// The stock value report (each quantity at the goods item's average purchase price, the running rounding of
// that price, the summed mode, the total, a failing step, the export and the printout) and the stock alarm
// report (both limit kinds in every mode, goods missing from the goods table, the summed mode's second
// test, the refusals and the gate, the printout).
#include "purchasing/purchase_fixture.h"

#include "core/launchers.h"
#include "reports/tkc_alarmform.h"
#include "reports/tkc_alarmprintform.h"
#include "reports/tkc_moneyform.h"
#include "reports/tkc_moneyprintform.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace purchase_test;

namespace {

const QString kSecond = u"二号仓"_s;
const QString kGoodsD = u"电子-00003"_s;

template <class Form>
class StockListTest : public DocumentFormTest<Form> {
protected:
    using Base = DocumentFormTest<Form>;
    void stock(const QString& code, const QString& store, double num) {
        this->sql("insert into kc_name_all(code1, store, num) values(:c, :s, :n)", {{"c", code}, {"s", store}, {"n", num}});
    }
    void pick(const char* box, const QString& text) {
        QComboBox* b = this->template ctl<QComboBox>(QString::fromLatin1(box));
        Base::enter(b);
        b->setCurrentIndex(b->findText(text));
    }
    QString progress() { return this->template ctl<QLabel>(u"tjLabel"_s)->text(); }
};

class StockValue : public StockListTest<Tkc_moneyForm> {
protected:
    void SetUp() override {
        StockListTest<Tkc_moneyForm>::SetUp();
        sql("update wzdm set type='电子'");
        // Goods A: 0.015 three times, rounded to 0.01 after each addition: 0.02, 0.04, 0.06 over 3 units
        // (0.045 rounded once would price it at 0.015); one of the lines in the other warehouse.
        inbound(kGoodsA, kStore, 1, 0.015);
        inbound(kGoodsA, kSecond, 1, 0.015);
        inbound(kGoodsA, kStore, 1, 0.015);
        inbound(kGoodsB, kStore, 2, 0.25);  // 0.125 a unit
        stock(kGoodsA, kStore, 100);
        stock(kGoodsA, kSecond, -100);
        stock(kGoodsB, kStore, 1);
        stock(kGoodsB, kSecond, 2);
        stock(kGoneGoods, kStore, 5);  // never received, not in the goods table
        Tkc_moneyForm::registerLauncher();
    }
    void inbound(const QString& goods, const QString& store, double num, double money) {
        sql("insert into in_all(code, wz_code, wz_num, all_money, store) values('i1', :g, :n, :m, :s)",
            {{"g", goods}, {"n", num}, {"m", money}, {"s", store}});
    }
    void query(const QString& warehouse) {
        pick("storeBox", warehouse);
        pick("sortComboBox", u"按商品代码排序"_s);
        clickButton(form.get(), "findBitBtn");
    }
    QStringList listed() { return rows("kc_money", {"Code1", "Wz_name", "Store", "Num", "Price1", "Money1"}); }
    QString total() { return ctl<QLineEdit>("all_moneyEdit")->text(); }
};

TEST_F(StockValue, EachQuantityIsValuedAtTheAveragePurchasePriceOfEveryWarehouse) {
    open();
    query(kStore);
    EXPECT_EQ(listed(), (QStringList{u"电子-00001|电阻|总仓|100|0.02|2"_s, u"电子-00002|电容|总仓|1|0.125|0.12"_s,
                                     u"电子-00099||总仓|5|0|0"_s}));
    EXPECT_EQ(total(), u"2.12"_s);
    EXPECT_EQ(progress(), u"统计完成"_s);

    query(u"全部仓库明细"_s);
    EXPECT_EQ(listed().size(), 5);  // rows that sum to 0 are kept here
    EXPECT_EQ(total(), u"0.37"_s);

    // Summed: the values of the warehouses added, the price that value over the quantity; A sums to 0.
    query(u"全部仓库汇总"_s);
    EXPECT_EQ(listed(), (QStringList{u"电子-00002|电容|全部仓库|3|0.123|0.37"_s, u"电子-00099||全部仓库|5|0|0"_s}));
    EXPECT_EQ(total(), u"0.37"_s);
}

TEST_F(StockValue, AFailingStepShowsNeitherListNorTotal) {
    open();
    query(kStore);
    ASSERT_EQ(total(), u"2.12"_s);
    sql("create trigger kc_money_refused before update on kc_money begin select raise(abort, 'refused'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    query(kStore);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(total().isEmpty());
    EXPECT_TRUE(progress().isEmpty());
}

TEST_F(StockValue, TheExportAndThePrintoutCarryPricesValuesAndTheTotal) {
    sql("update userunit set userunit='测试公司'");
    open();
    {
        // Before any query: no amount and none in capitals.
        Tkc_moneyprintForm empty(QString(), total());
        ASSERT_TRUE(empty.ok());
        EXPECT_TRUE(hasLines(empty.printout().text(), {u"金额合计："_s, u"金额合计(大写)："_s}));
    }
    query(kStore);
    const QString path = QDir::current().filePath(u"value.csv"_s);
    dialogs.expectSaveFile(path);
    clickButton(form.get(), "out_dataBitBtn");
    EXPECT_EQ(readGbkFile(path), QString(u"商品代码,商品名称,规格/型号,计量单位,数量,单价,金额,仓库\r\n"
                                         u"电子-00001,电阻,1K,只,100,0.02,2,总仓\r\n"
                                         u"电子-00002,电容,10uF,只,1,0.125,0.12,总仓\r\n"
                                         u"电子-00099,,,,5,0,0,总仓\r\n"_s));

    Tkc_moneyprintForm printout(kStore, total());
    ASSERT_TRUE(printout.ok());
    EXPECT_TRUE(hasLines(printout.printout().text(),
                         {u"测试公司库存数量金额表"_s, u"打印日期： 2024-03-15 仓库名称: 总仓"_s,
                          u"商品代码 商品名称 商品规格 单位 库存数量 商品类别 商品均价 库存金额"_s,
                          u"电子-00001 电阻 1K 只 100 电子 0.02 2"_s, u"电子-00099 5 0 0"_s, u"数量合计： 106"_s,
                          u"金额合计： ￥2.12元"_s, u"金额合计(大写)： "_s + TgrobalsForm::SmallTOBig(2.12),
                          u"仓管： 会计："_s, u"页码 1"_s}));
    dialogs.expectModal(u"kc_moneyprintForm"_s, [](QDialog& p) { EXPECT_EQ(p.windowTitle(), u"库存数量金额表"_s); });
    clickButton(form.get(), "printBitBtn");
    EXPECT_TRUE(launchers::hasForm(u"kc_money"_s));
}

TEST_F(StockValue, ByNameTheGoodsComeInPinyinOrder) {
    const QString names[] = {u"大米"_s, u"白菜"_s, u"菜籽油"_s, u"阿胶"_s};  // in code-point order
    for (int i = 0; i < 4; ++i) {
        const QString code = u"食品-0000%1"_s.arg(i + 1);
        sql("insert into wzdm(code, name) values(:c, :n)", {{"c", code}, {"n", names[i]}});
        stock(code, kStore, i + 1);
    }
    open();
    pick("storeBox", kStore);
    pick("sortComboBox", u"按商品名称排序"_s);
    ctl<QLineEdit>("nameEdit")->setText(u"食品"_s);
    clickButton(form.get(), "findBitBtn");
    EXPECT_EQ(listed(), (QStringList{u"食品-00004|阿胶|总仓|4|0|0"_s, u"食品-00002|白菜|总仓|2|0|0"_s,
                                     u"食品-00003|菜籽油|总仓|3|0|0"_s, u"食品-00001|大米|总仓|1|0|0"_s}));
}

class StockAlarm : public StockListTest<Tkc_alarmForm> {
protected:
    void SetUp() override {
        StockListTest<Tkc_alarmForm>::SetUp();
        sql("update wzdm set alarm_point=5, alarm_point_hight=50 where code=:c", {{"c", kGoodsA}});
        // B has no limits: 0 for both.
        sql("insert into wzdm(code, name, shape, units, alarm_point, alarm_point_hight) values(:c, '电感', '1mH', '只', 1, 50)",
            {{"c", kGoodsD}});
        stock(kGoodsA, kStore, 60);
        stock(kGoodsA, kSecond, 3);
        stock(kGoodsB, kStore, 0);
        stock(kGoodsB, kSecond, -1);
        stock(kGoodsD, kStore, 30);  // alarms nowhere, though its total would
        stock(kGoodsD, kSecond, 30);
        stock(kGoneGoods, kStore, 2);  // after A's rows: tested against 0, never against A's limits
        stock(kGoneGoods, kSecond, -2);
        Tkc_alarmForm::registerLauncher();
    }
    void query(const QString& kind, const QString& warehouse) {
        pick("seek_typeBox", kind);
        pick("storeBox", warehouse);
        clickButton(form.get(), "findBitBtn");
    }
    QStringList listed() { return rows("kc_alarm", {"Code1", "Wz_name", "Num", "Alarm_num", "Store"}); }
};

TEST_F(StockAlarm, BothLimitKindsInEveryMode) {
    const QString upper = u"上限告警"_s, lower = u"下限告警"_s;
    struct Case {
        QString kind, warehouse;
        QStringList rows;
    };
    const Case cases[] = {
        {upper, u"全部仓库明细"_s,
         {u"电子-00001|电阻|60|50|总仓"_s, u"电子-00002|电容|0|0|总仓"_s, u"电子-00099||2|0|总仓"_s}},
        // A quantity of 0 is never a lower alarm; below a limit of 0 always.
        {lower, u"全部仓库明细"_s,
         {u"电子-00001|电阻|3|5|二号仓"_s, u"电子-00002|电容|-1|0|二号仓"_s, u"电子-00099||-2|0|二号仓"_s}},
        {lower, kStore, {}},
        {upper, kSecond, {}},
        // Summed over the warehouses where the item alarms, and tested again: D alarms in neither warehouse,
        // though its 60 in all would.
        {upper, u"全部仓库汇总"_s,
         {u"电子-00001|电阻|60|50|全部仓库"_s, u"电子-00002|电容|0|0|全部仓库"_s, u"电子-00099||2|0|全部仓库"_s}},
        {lower, u"全部仓库汇总"_s,
         {u"电子-00001|电阻|3|5|全部仓库"_s, u"电子-00002|电容|-1|0|全部仓库"_s, u"电子-00099||-2|0|全部仓库"_s}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind + u" "_s + c.warehouse).toStdString());
        query(c.kind, c.warehouse);
        EXPECT_EQ(listed(), c.rows);
        EXPECT_EQ(progress(), u"统计完成"_s);
    }
}

TEST_F(StockAlarm, TheWarehousesComeInPinyinOrder) {
    stock(kGoodsA, u"大仓"_s, 70);  // 大 before 白 in code points, after it in pinyin
    stock(kGoodsA, u"白仓"_s, 80);
    open();
    query(u"上限告警"_s, u"全部仓库明细"_s);
    EXPECT_EQ(listed(), (QStringList{u"电子-00001|电阻|80|50|白仓"_s, u"电子-00001|电阻|70|50|大仓"_s,
                                     u"电子-00001|电阻|60|50|总仓"_s, u"电子-00002|电容|0|0|总仓"_s,
                                     u"电子-00099||2|0|总仓"_s}));
}

TEST_F(StockAlarm, TheChoicesAreAskedForFirstAndTheGateListsNothing) {
    open();
    pick("storeBox", kStore);
    dialogs.expectInform(u"查询方式不能为空"_s);
    clickButton(form.get(), "findBitBtn");
    pick("seek_typeBox", u"上限告警"_s);
    enter(ctl<QComboBox>("storeBox"));
    dialogs.expectInform(u"仓库名不能为空"_s);
    clickButton(form.get(), "findBitBtn");
    EXPECT_TRUE(progress().isEmpty());

    sql("insert into kc_lastnum(Code, Store, Num) values('x', :s, 1)", {{"s", kStore}});
    query(u"上限告警"_s, u"全部仓库明细"_s);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(progress(), u"统计完成"_s);
}

TEST_F(StockAlarm, ThePrintoutListsTheAlarmsWithTheirLimits) {
    sql("update userunit set userunit='测试公司'");
    open();
    query(u"上限告警"_s, kStore);
    Tkc_alarmprintForm printout(kStore);
    ASSERT_TRUE(printout.ok());
    EXPECT_TRUE(hasLines(printout.printout().text(),
                         {u"测试公司库存告警表"_s, u"仓库名称: 总仓 打印日期： 2024-03-15"_s,
                          u"商品代码 商品名称 商品规格 计量单位 库存数量 告警点"_s, u"电子-00001 电阻 1K 只 60 50"_s,
                          u"电子-00099 2 0"_s, u"仓管： 会计："_s, u"页码 1"_s}));
    dialogs.expectModal(u"kc_alarmprintForm"_s, [](QDialog& p) { EXPECT_EQ(p.windowTitle(), u"库存告警表"_s); });
    clickButton(form.get(), "printBitBtn");
    EXPECT_TRUE(launchers::hasForm(u"kc_alarm"_s));
}

}  // namespace
