// The gross-margin analysis on a small March 2024: its four views with a return that has no header, both cost
// bases, the inbound window around the range, the rate texts, the goods keyword, refusals that keep the last
// result, a failing step, each view's printout; and the three average purchase prices on one data set.
#include "margin_fixture.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "reports/margin_print.h"
#include "reports/tmargin_xf1form.h"
#include "reports/tmargin_xf2form.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using margin_test::Line;
using purchase_test::hasLines;
using purchase_test::kGoodsA;  // ck_inprice 10
using purchase_test::kGoodsB;  // ck_inprice 5.5
using sales_test::kCustomer;
using sales_test::kLatinCustomer;
using sales_test::kPlainCustomer;

namespace {

const QString kGoodsC = u"电子-00003"_s;
const QString kGoodsE = u"电子-00005"_s;
const QString kGoodsF = u"电子-00006"_s;
const QString kGoodsG = u"Ax-00007"_s;  // Latin letters: the keyword's case counts
const QString kByGoods = u"按商品名称查询"_s, kByDocument = u"按每笔销售单查询"_s, kBySalesperson = u"按业务员查询"_s,
              kByCustomer = u"按客户名称查询"_s;

class MarginAnalysis : public margin_test::MarginTest<Tmargin_xf2Form> {
protected:
    void SetUp() override {
        MarginTest::SetUp();
        sql("insert into wzdm(code, name, shape, units, ck_inprice) values(:c, '电感', '1mH', '只', 2), "
            "(:e, '晶振', '8M', '只', 2), (:f, '开关', 'K1', '个', 3.5), (:g, '插座', 'S', '个', 1)",
            {{"c", kGoodsC}, {"e", kGoodsE}, {"f", kGoodsF}, {"g", kGoodsG}});
        // The window of March 2024 runs from 31 December 2023 to 1 April 2024.
        received(u"2023-06-01"_s, kGoodsA, 20, 4, 0, 100);   // before the window
        received(u"2024-01-10"_s, kGoodsA, 10, 5, 10, 100);  // 55.00
        received(u"2024-03-05"_s, kGoodsA, 10, 6, 10, 80);   // 52.80 after the discount: 5.39 a piece
        received(u"2023-12-22"_s, kGoodsB, 5, 5.5, 0, 100);  // 70 days before the range only
        received(u"2024-04-01"_s, kGoodsC, 4, 3, 0, 100);    // the window's last day
        received(u"2024-04-02"_s, kGoodsC, 100, 100, 0, 100);
        received(u"2024-02-01"_s, kGoodsE, 1, 2, 0, 100);
        received(u"2024-02-01"_s, kGoodsF, 1, 3, 0, 100);
        sold(u"S1"_s, u"2024-03-10"_s, u"C00001"_s, u"李娜"_s, u"销售"_s, {{kGoodsA, 3, 10, 90}, {kGoodsB, 2, 5, 100}});
        sold(u"S2"_s, u"2024-03-20"_s, u"C00002"_s, u"王强"_s, u"现款销售"_s,
             {{kGoodsE, 1, 3, 100}, {kGoodsF, 1, 4, 100}, {kGoodsG, 1, 0, 100}});
        sold(u"S3"_s, u"2024-03-25"_s, u"C00001"_s, u"李娜"_s, u"超市"_s, {{kGoodsC, 10, 8, 100}});
        sold(u"S4"_s, u"2024-03-31"_s, u"C00003"_s, u"王强"_s, u"销售"_s, {{kGoodsA, 1, 10, 100}});
        sold(u"S0"_s, u"2024-02-29"_s, u"C00001"_s, u"李娜"_s, u"销售"_s, {{kGoodsA, 100, 1, 100}});
        // 2 of the 10 back, valued 16.00: a line without a header of the sales slips.
        returned(u"2024-03-26"_s, kGoodsC, 2, 16);
        Tmargin_xf2Form::registerLauncher();
    }
    // The grouping chosen (the box entered, so its list is built), the range, the keyword, then "查询".
    void query(const QString& grouping, const QString& keyword = {}, const QDate& from = {2024, 3, 1},
               const QDate& to = {2024, 3, 31}) {
        auto* box = ctl<QComboBox>("queryComboBox");
        enter(box);
        box->setCurrentIndex(box->findText(grouping));
        form->DateTimePicker1->setDate(from);
        form->DateTimePicker2->setDate(to);
        ctl<QLineEdit>("findEdit")->setText(keyword);
        clickButton(form.get(), "findBitBtn");
    }
    QStringList view(const QString& table, const QString& leading) {
        return figures(u"select %1, Wz_num, Wz_show, Wz_in, Margin, Margin_rate from %2 order by rowid"_s.arg(leading, table));
    }
    QStringList totals() {
        const reports::MarginPrintValues shown = reports::withShownTotals(*form, {});
        return {shown.sales, shown.cost, shown.margin};
    }
};

TEST_F(MarginAnalysis, FourViewsOfOnePreparationWithTheReturnAsAnEmptyKey) {
    open();
    EXPECT_TRUE(ctl<QRadioButton>("inButton")->isChecked());
    query(kByGoods);
    EXPECT_EQ(view(u"margin_xf"_s, u"Wz_code, Wz_name"_s),
              (QStringList{u"Ax-00007|插座|1|0|0|0|0%"_s,               // sales of value 0
                           u"电子-00001|电阻|4|37|21.56|15.44|41.73%"_s,  // 4 at 5.39
                           u"电子-00002|电容|2|10|0|10|100%"_s,         // bought 70 days before only
                           u"电子-00003|电感|8|64|24|40|62.5%"_s,       // 10 at 8.00 less 2 back for 16.00
                           u"电子-00005|晶振|1|3|2|1|33.33%"_s, u"电子-00006|开关|1|4|3|1|25%"_s}));
    EXPECT_EQ(totals(), (QStringList{u"118"_s, u"50.56"_s, u"67.44"_s}));
    EXPECT_EQ(ctl<QLabel>("tjLabel")->text(), u"统计完毕"_s);
    EXPECT_EQ(ctl<QProgressBar>("ProgressBar1")->value(), 12);
    // The return line has no header and keeps its row; every goods item is priced once, from lines each
    // counted once however often the goods was sold.
    EXPECT_EQ(figures(u"select count(*) from show_alltemp where code is null and xfdm is null and wz_num=-2"_s),
              QStringList{u"1"_s});
    EXPECT_EQ(figures(u"select wz_code, wz_num, wz_money from in_alltemp order by rowid"_s),
              (QStringList{u"电子-00001|20|107.8"_s, u"电子-00003|4|12"_s, u"电子-00005|1|2"_s, u"电子-00006|1|3"_s}));

    query(kByDocument);
    EXPECT_EQ(form->descriptor().resultTable, u"margin_xf1"_s);
    EXPECT_EQ(view(u"margin_xf1"_s, u"Code, Xfmc"_s),
              (QStringList{u"||-2|-16|-6|-10|62.5%"_s, u"S1|"_s + kCustomer + u"|5|37|16.17|20.83|56.3%"_s,
                           u"S2|"_s + kLatinCustomer + u"|3|7|5|2|28.57%"_s, u"S3|"_s + kCustomer + u"|10|80|30|50|62.5%"_s,
                           u"S4|"_s + kPlainCustomer + u"|1|10|5.39|4.61|46.1%"_s}));
    EXPECT_EQ(form->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), u"销售单号"_s);
    EXPECT_EQ(totals(), (QStringList{u"118"_s, u"50.56"_s, u"67.44"_s}));

    query(kBySalesperson);
    EXPECT_EQ(view(u"margin_xf2"_s, u"Name1"_s),
              (QStringList{u"|-2|-16|-6|-10|62.5%"_s, u"李娜|15|117|46.17|70.83|60.54%"_s, u"王强|4|17|10.39|6.61|38.88%"_s}));

    query(kByCustomer);
    EXPECT_EQ(view(u"margin_xf3"_s, u"Xfdm, Xfmc"_s),
              (QStringList{u"||-2|-16|-6|-10|62.5%"_s, u"C00001|"_s + kCustomer + u"|15|117|46.17|70.83|60.54%"_s,
                           u"C00002|"_s + kLatinCustomer + u"|3|7|5|2|28.57%"_s,
                           u"C00003|"_s + kPlainCustomer + u"|1|10|5.39|4.61|46.1%"_s}));
    // Each query empties every report table before it builds its own view.
    EXPECT_TRUE(view(u"margin_xf"_s, u"Wz_code"_s).isEmpty());
}

TEST_F(MarginAnalysis, SalespeopleComeInPinyinOrder) {
    sold(u"S8"_s, u"2024-04-10"_s, u"C00001"_s, u"大刘"_s, u"销售"_s, {{kGoodsA, 1, 10, 100}});  // 大 5927
    sold(u"S9"_s, u"2024-04-11"_s, u"C00001"_s, u"白雪"_s, u"销售"_s, {{kGoodsA, 1, 10, 100}});  // 白 767D
    open();
    query(kBySalesperson, {}, {2024, 4, 1}, {2024, 4, 30});
    EXPECT_EQ(figures(u"select Name1 from margin_xf2 order by rowid"_s), (QStringList{u"白雪"_s, u"大刘"_s}));
}

TEST_F(MarginAnalysis, TheGoodsMasterCostChangesOnlyGoodsBoughtInTheWindowAndTheKeywordNarrowsTheTotals) {
    open();
    clickButton(form.get(), "wzdmButton");
    query(kByGoods, u"电子"_s);
    EXPECT_EQ(view(u"margin_xf"_s, u"Wz_code"_s),
              (QStringList{u"电子-00001|4|37|40|-3|-8.11%"_s, u"电子-00002|2|10|0|10|100%"_s, u"电子-00003|8|64|16|48|75%"_s,
                           u"电子-00005|1|3|2|1|33.33%"_s, u"电子-00006|1|4|3.5|0.5|12.5%"_s}));

    struct Case {
        QString keyword;
        QStringList codes;
        QStringList totals;
    };
    const Case cases[] = {
        {u"00005"_s, {u"电子-00005"_s}, {u"3"_s, u"2"_s, u"1"_s}},
        {u"ax"_s, {}, {u"0"_s, u"0"_s, u"0"_s}},  // letter case counts
        {u"Ax"_s, {kGoodsG}, {u"0"_s, u"0"_s, u"0"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword.toStdString());
        query(kByGoods, c.keyword);
        EXPECT_EQ(rows(u"margin_xf"_s, {u"Wz_code"_s}), c.codes);
        EXPECT_EQ(totals(), c.totals);
    }
    // The keyword is the goods view's only.
    query(kByCustomer, u"00005"_s);
    EXPECT_EQ(rows(u"margin_xf3"_s, {u"Xfdm"_s}).size(), 4);
}

TEST_F(MarginAnalysis, RefusedQueriesKeepTheLastResultWithItsTotalsAndAFailureIsShownOnce) {
    open();
    query(kByGoods);
    const QStringList last = view(u"margin_xf"_s, u"Wz_code"_s);
    ASSERT_EQ(last.size(), 6);

    dialogs.expectInform(u"开始日期>截至日期,请重新选择日期"_s);
    query(kByGoods, {}, {2024, 4, 1}, {2024, 3, 31});
    EXPECT_EQ(view(u"margin_xf"_s, u"Wz_code"_s), last);
    EXPECT_EQ(totals(), (QStringList{u"118"_s, u"50.56"_s, u"67.44"_s}));

    form->DateTimePicker1->setDate({2024, 3, 1});
    enter(ctl<QComboBox>("queryComboBox"));  // the list made afresh, nothing chosen
    dialogs.expectInform(u"请选择查询方式"_s);
    clickButton(form.get(), "findBitBtn");
    EXPECT_EQ(view(u"margin_xf"_s, u"Wz_code"_s), last);
    EXPECT_EQ(totals()[0], u"118"_s);

    // A range without sales says so once; the preparation runs once.
    dialogs.expectInform(u"统计结果，无业务数据"_s);
    query(kByDocument, {}, {2024, 5, 1}, {2024, 5, 31});
    EXPECT_TRUE(view(u"margin_xf1"_s, u"Code"_s).isEmpty());
    EXPECT_EQ(totals(), (QStringList{u"0"_s, u"0"_s, u"0"_s}));

    // A failing copy is the error it is, never "no data", and no result is shown.
    sql("create trigger refused before insert on show_alltemp begin select raise(abort, 'refused'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    query(kByGoods);
    EXPECT_TRUE(view(u"margin_xf"_s, u"Wz_code"_s).isEmpty());
    EXPECT_TRUE(totals()[0].isEmpty());
    EXPECT_TRUE(ctl<QLabel>("tjLabel")->text().isEmpty());
    EXPECT_EQ(ctl<QProgressBar>("ProgressBar1")->value(), 0);
}

TEST_F(MarginAnalysis, EachViewPrintsInItsOwnLayout) {
    sql("update userunit set userunit='测试公司'");
    open();
    struct Case {
        QString grouping, preview, caption;
        QStringList lines;
    };
    const QString company = u"本单位地址： 北京路1号 本单位电话： 020-1234"_s;
    const QString sums = u"销售实洋合计： ￥118元"_s;
    const Case cases[] = {
        {kByGoods, u"margin_xf20printForm"_s, u"商品销售汇总表单"_s,
         {u"测试公司商品销售毛利表"_s, u"统计日期从 2024-03-01 到 2024-03-31"_s, company,
          u"商品代码 商品名称 商品规格 单位 销售金额 销售成本 毛利 毛利率"_s, u"电子-00005 晶振 8M 只 3 2 1 33.33%"_s, sums,
          u"毛利合计： ￥67.44元"_s, u"成本合计： ￥50.56元"_s, u"销售实洋合计(大写)： "_s + TgrobalsForm::SmallTOBig(118),
          u"成本合计(大写)： "_s + TgrobalsForm::SmallTOBig(50.56), u"毛利合计(大写)： "_s + TgrobalsForm::SmallTOBig(67.44),
          u"页码 1"_s}},
        {kByDocument, u"margin_xf21printForm"_s, u"每笔销售毛利表"_s,
         {u"测试公司每笔销售单毛利表"_s, u"统计日期：从 2024-03-01 到 2024-03-31"_s,
          u"销售单号 客户名称 销售金额 销售成本 毛利 毛利率"_s, u"S2 "_s + kLatinCustomer + u" 7 5 2 28.57%"_s, sums}},
        {kBySalesperson, u"margin_xf22printForm"_s, u"业务员销售毛利表"_s,
         {u"测试公司业务员销售毛利表"_s, u"业务员 销售数量 销售金额 销售成本 毛利 毛利率"_s, u"王强 4 17 10.39 6.61 38.88%"_s, sums}},
        {kByCustomer, u"margin_xf23printForm"_s, u"客户销售毛利表"_s,
         {u"测试公司客户销售毛利表"_s, u"客户名称 销售金额 销售成本 毛利 毛利率"_s, kPlainCustomer + u" 10 5.39 4.61 46.1%"_s, sums}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grouping.toStdString());
        query(c.grouping);
        dialogs.expectModal(c.preview, [&](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), c.caption); });
        clickButton(form.get(), "printBitBtn");
        const int grouping = ctl<QComboBox>("queryComboBox")->currentIndex();
        reports::MarginPrintForm printout(reports::MarginPrintId(int(reports::MarginPrintId::Goods) + grouping),
                                          reports::withShownTotals(*form, {QString(), u"2024-03-01"_s, u"2024-03-31"_s}));
        ASSERT_TRUE(printout.ok());
        EXPECT_TRUE(hasLines(printout.printout().text(), c.lines));
    }
    // The grouping chosen picks the table: one that is empty says so.
    sql("delete from margin_xf3");
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(form.get(), "printBitBtn");
}

TEST_F(MarginAnalysis, TheThreeAveragePurchasePricesOnOneDataSet) {
    // Goods A over all its inbound lines: 55.00 + 52.80 (after discount) + 80.00 for 40 pieces. Hand-computed:
    //   stock value (jj_price):      money after discount, every line:         187.80 / 40 = 4.695
    //   margin detail:               money with tax before discount, every line: 201.00 / 40 = 5.025
    //   margin analysis, average:    money after discount, lines in the window:  107.80 / 20 = 5.39
    //   margin analysis, goods data: the goods' reference purchase price                    = 10
    QHash<QString, double> stockValue;
    ASSERT_TRUE(grobalsForm->jj_prices({kGoodsA}, stockValue));
    EXPECT_DOUBLE_EQ(stockValue.value(kGoodsA), 4.695);

    Tmargin_xf1Form detail;
    detail.show();
    detail.DateTimePicker1->setDate({2024, 3, 1});
    detail.DateTimePicker2->setDate({2024, 3, 31});
    detail.lineEdit(u"xfmcEdit"_s)->setText(kCustomer);
    clickButton(&detail, u"findBitBtn"_s);
    // 3 pieces of A sold to the customer for 27.00.
    EXPECT_EQ(figures(u"select Wz_num, Wz_show, Wz_in from margin_xf where Wz_code='电子-00001'"_s),
              QStringList{u"3|27|15.075"_s});
    detail.close();

    open();
    query(kByDocument);
    EXPECT_EQ(figures(u"select distinct in_price from show_alltemp where wz_code='电子-00001'"_s), QStringList{u"5.39"_s});
    clickButton(form.get(), "wzdmButton");
    query(kByDocument);
    EXPECT_EQ(figures(u"select distinct in_price from show_alltemp where wz_code='电子-00001'"_s), QStringList{u"10"_s});
}

TEST_F(MarginAnalysis, TheLauncherOpensTheFormAndClosingEmptiesTheGoodsTableOnly) {
    dialogs.expectModal(u"Tmargin_xf2Form"_s, [this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"毛利分析表---Quorvel进销存"_s);
        auto& f = static_cast<Tmargin_xf2Form&>(d);
        auto* box = findControl<QComboBox>(&d, u"queryComboBox"_s);
        enter(box);
        EXPECT_EQ(box->count(), 4);
        box->setCurrentIndex(0);
        f.DateTimePicker1->setDate({2024, 3, 1});
        f.DateTimePicker2->setDate({2024, 3, 31});
        clickButton(&d, u"findBitBtn"_s);
        EXPECT_EQ(scalar("select count(*) from margin_xf").toInt(), 6);
        sql("insert into margin_xf1(Code) values('kept')");
    });
    EXPECT_EQ(launchers::run(u"margin_xf21"_s, nullptr), launchers::Outcome::Shown);
    EXPECT_EQ(scalar("select count(*) from margin_xf").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from margin_xf1").toInt(), 1);
}

}  // namespace
