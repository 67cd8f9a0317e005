// The customer margin detail on a small history: one customer's sales of a range per goods item against the
// cost at its average purchase price including tax, the rate texts, what another customer's and the till's
// documents leave out, refusals, a failing statement, the pick of the customer and the printout.
#include "margin_fixture.h"

#include "core/launchers.h"
#include "reports/margin_print.h"
#include "reports/tmargin_xf1form.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;
using purchase_test::hasLines;
using purchase_test::kGoodsA;
using purchase_test::kGoodsB;
using purchase_test::kStore;
using sales_test::kCustomer;

namespace {

const QString kGoodsC = u"电子-00003"_s;  // sold, never received

class MarginDetail : public margin_test::MarginTest<Tmargin_xf1Form> {
protected:
    void SetUp() override {
        MarginTest::SetUp();
        sql("insert into wzdm(code, name, shape, units) values(:c, '电感', '1mH', '只')", {{"c", kGoodsC}});
        // 10 at 5.00 and 10 at 6.00, both with tax 10: 6.05 a piece, whatever the purchase discount and the day.
        received(u"2019-05-01"_s, kGoodsA, 10, 5, 10, 100);
        received(u"2024-03-02"_s, kGoodsA, 10, 6, 10, 50);
        // 3 at 10.00 with a discount of 90 on the first day, and more of A on the last day: sold often,
        // bought often, priced once.
        sold(u"S1"_s, u"2024-03-01"_s, u"C00001"_s, {}, u"销售"_s, {{kGoodsA, 3, 10, 90}, {kGoodsB, 2, 0, 100}});
        sold(u"S2"_s, u"2024-03-31"_s, u"C00001"_s, {}, u"现款销售"_s, {{kGoodsC, 1, 50, 100}, {kGoodsA, 2, 10, 100}});
        // Outside the range, another customer's and a till slip without a customer.
        sold(u"S3"_s, u"2024-02-29"_s, u"C00001"_s, {}, u"销售"_s, {{kGoodsA, 100, 1, 100}});
        sold(u"S4"_s, u"2024-03-10"_s, u"C00002"_s, {}, u"销售"_s, {{kGoodsA, 100, 1, 100}});
        sold(u"ls001-2403100001"_s, u"2024-03-10"_s, QString(), {}, u"超市"_s, {{kGoodsB, 7, 1, 100}});
        Tmargin_xf1Form::registerLauncher();
    }
    // The range and the customer's name as the box shows it after a pick, then "查询".
    void query(const QString& customer, const QDate& from = {2024, 3, 1}, const QDate& to = {2024, 3, 31}) {
        form->DateTimePicker1->setDate(from);
        form->DateTimePicker2->setDate(to);
        ctl<QLineEdit>("xfmcEdit")->setText(customer);
        clickButton(form.get(), "findBitBtn");
    }
    QStringList detail() {
        return figures(u"select Wz_code, Wz_name, Wz_num, Wz_show, Wz_in, Margin, Margin_rate "
                                      u"from margin_xf order by rowid"_s);
    }
    QStringList totals() {
        const reports::MarginPrintValues shown = reports::withShownTotals(*form, {});
        return {shown.sales, shown.cost, shown.margin};
    }
    QStringList period() {
        return {scalar("select date1 from userunit").toString(), scalar("select date2 from userunit").toString()};
    }
};

TEST_F(MarginDetail, OneCustomersGoodsWithTheirCostMarginAndWholePercentRate) {
    open();
    query(kCustomer);
    EXPECT_EQ(detail(), (QStringList{
                            // 5 pieces for 27 + 20 = 47, costing 5 x 6.05 = 30.25.
                            u"电子-00001|电阻|5|47|30.25|16.75|36%"_s,
                            // Sold at price 0: no value, the rate 0%.
                            u"电子-00002|电容|2|0|0|0|0%"_s,
                            // Never received: no cost, the whole value is margin.
                            u"电子-00003|电感|1|50|0|50|100%"_s,
                        }));
    EXPECT_EQ(totals(), (QStringList{u"97"_s, u"30.25"_s, u"66.75"_s}));
    EXPECT_EQ(period(), (QStringList{u"2024-03-01"_s, u"2024-03-31"_s}));
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 3);

    // The example of 3 at 10.00 less 10 % against 6.05 a piece: 27.00, 18.15, 8.85 and 33%.
    query(kCustomer, {2024, 3, 1}, {2024, 3, 1});
    EXPECT_EQ(detail().first(), u"电子-00001|电阻|3|27|18.15|8.85|33%"_s);
    EXPECT_EQ(totals(), (QStringList{u"27"_s, u"18.15"_s, u"8.85"_s}));
}

TEST_F(MarginDetail, OtherCustomersTheTillAndUnknownNamesFindNothing) {
    open();
    struct Case {
        QString customer;
        QDate from, to;
    };
    const Case cases[] = {
        {sales_test::kPlainCustomer, {2024, 3, 1}, {2024, 3, 31}},  // no document of its own
        {u"无此客户"_s, {2024, 3, 1}, {2024, 3, 31}},     // no such customer: never the till's slips
        {kCustomer, {2024, 4, 1}, {2024, 4, 30}},         // no sales at all in the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer.toStdString());
        dialogs.expectInform(u"统计结果，无业务数据"_s);
        query(c.customer, c.from, c.to);
        EXPECT_TRUE(detail().isEmpty());
        EXPECT_EQ(totals(), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
    }
}

TEST_F(MarginDetail, RefusalsKeepThePeriodAskedForAndAFailureIsShown) {
    open();
    EXPECT_TRUE(ctl<QLineEdit>("xfmcEdit")->isReadOnly());
    dialogs.expectInform(u"客户名称不能为空，请选择客户名称"_s);
    query(QString(), {2024, 1, 1}, {2024, 1, 31});
    EXPECT_EQ(period(), (QStringList{u"2024-01-01"_s, u"2024-01-31"_s}));

    query(kCustomer);
    ASSERT_EQ(detail().size(), 3);
    dialogs.expectInform(u"请重新选择日期"_s);
    query(kCustomer, {2024, 4, 2}, {2024, 4, 1});
    EXPECT_EQ(period(), (QStringList{u"2024-04-02"_s, u"2024-04-01"_s}));
    EXPECT_EQ(detail().size(), 3);  // refused before anything is emptied

    sql("create trigger refused before insert on margin_xf begin select raise(abort, 'refused'); end");
    dialogs.expectInform(u"数据库出错，恢复原来数据库"_s);
    query(kCustomer);
    EXPECT_TRUE(detail().isEmpty());
    EXPECT_TRUE(totals()[0].isEmpty());
}

TEST_F(MarginDetail, TheCustomerIsPickedAndThePrintoutCarriesItWithTheTotals) {
    sql("update userunit set userunit='测试公司'");
    open();
    EXPECT_EQ(ctl<QLabel>("now_date")->text(), u"2024-03-15"_s);
    expectCustomerPick(u"C00001"_s);
    clickButton(form.get(), "NewxfdmBitBtn");
    EXPECT_EQ(ctl<QLineEdit>("xfmcEdit")->text(), kCustomer);
    form->DateTimePicker1->setDate({2024, 3, 1});
    form->DateTimePicker2->setDate({2024, 3, 31});
    clickButton(form.get(), "findBitBtn");
    ASSERT_EQ(detail().size(), 3);

    Tmargin_xf1printForm printout(reports::withShownTotals(*form, {form->lastCustomer(), u"2024-03-01"_s, u"2024-03-31"_s}));
    ASSERT_TRUE(printout.ok());
    EXPECT_EQ(printout.printout().report().paper, report::Paper::a4Portrait());
    EXPECT_TRUE(hasLines(printout.printout().text(),
                         {u"测试公司各客户销售明细表"_s, u"客户名称: "_s + kCustomer, u"统计日期：从 2024-03-01 到 2024-03-31"_s,
                          u"本单位地址： 北京路1号 本单位电话： 020-1234"_s,
                          u"商品代码 商品名称 商品规格 单位 销售金额 销售成本 毛利 毛利率 数量"_s,
                          u"电子-00001 电阻 1K 只 47 30.25 16.75 36% 5"_s, u"销售金额合计： ￥97元"_s,
                          u"毛利合计： ￥66.75元"_s, u"成本合计： 30.25元"_s,
                          u"销售金额合计(大写)： "_s + TgrobalsForm::SmallTOBig(97),
                          u"成本合计(大写)： "_s + TgrobalsForm::SmallTOBig(30.25), u"页码 1"_s}));
    dialogs.expectModal(u"margin_xf1printForm"_s,
                        [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"各客户销售汇总表单"_s); });
    clickButton(form.get(), "printBitBtn");
}

TEST_F(MarginDetail, TheLauncherOpensTheFormAndClosingEmptiesTheDetail) {
    dialogs.expectModal(u"Tmargin_xf1Form"_s, [this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"客户请款明细表---Quorvel进销存"_s);
        bool to = false;
        for (const QLabel* label : d.findChildren<QLabel*>()) to = to || label->text() == u"至"_s;
        EXPECT_TRUE(to);
        auto& f = static_cast<Tmargin_xf1Form&>(d);
        dialogs.expectInform(u"统计结果，无业务数据"_s);
        f.lineEdit(u"xfmcEdit"_s)->setText(kCustomer);
        clickButton(&d, u"findBitBtn"_s);  // today's sales: none
        f.DateTimePicker1->setDate({2024, 3, 1});
        clickButton(&d, u"findBitBtn"_s);
        EXPECT_EQ(scalar("select count(*) from margin_xf").toInt(), 2);
    });
    EXPECT_EQ(launchers::run(u"margin_xf11"_s, nullptr), launchers::Outcome::Shown);
    EXPECT_EQ(scalar("select count(*) from margin_xf").toInt(), 0);
}

}  // namespace
