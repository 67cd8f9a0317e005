// The six inbound and sales statistics on a small history around February 2024: each period's bounds, one
// warehouse and all of them (a warehouse no longer listed included), returns counted or not, the three kinds
// of sales lines together, refusals, a failing step, the export, the printouts and the launchers.
#include "../sales/sales_fixture.h"
#include "report_rows.h"

#include "core/launchers.h"
#include "reports/statistics.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using purchase_test::hasLines;
using purchase_test::kGoodsA;
using purchase_test::kGoodsB;
using purchase_test::kStore;
using reports::StatisticsId;

namespace {

const QString kSecond = u"二号仓"_s;
const QString kGoneStore = u"旧仓"_s;  // in no row of ck
// The entry of the warehouse box that stands for no filter. The export also writes this text in
// its warehouse column.
const QString kAll = u"全部仓库"_s;

// Fills the history once per test, then drives a statistics form as an operator would: open()
// makes the form for an id, run() sets its period and warehouse and clicks, and result() reads
// back the table it filled. The template argument names one form, but the tests here work through
// statistic, which can hold any of the six. Amounts just outside a period are large (100, 500 or
// 1000 pieces), so a bound that is off by one day shows at once in the totals.
class Statistics : public sales_test::SalesFormTest<Ttj_in_monthForm> {
protected:
    void SetUp() override {
        SalesFormTest::SetUp();
        // Inbound: February 2024 has 29 days; its first and last day count, the days around it do not.
        in(u"2024-01-31"_s, kGoodsA, 100, 1000, kStore);
        // February 2024 at this warehouse comes to 10 pieces for 100, less the return of 2 for 20
        // below: 8 for 80. Over all warehouses goods A has 10+5-2=13 pieces for 100+60-20=140.
        in(u"2024-02-01"_s, kGoodsA, 10, 100, kStore);
        in(u"2024-02-29"_s, kGoodsA, 5, 60, kSecond);
        in(u"2024-03-01"_s, kGoodsA, 100, 1000, kStore);
        in(u"2024-02-15"_s, kGoodsB, 4, 22, kGoneStore);
        // In 2023 February ends on the 28th, so this single piece counts and the 1000 of the next
        // day do not. A month end fixed at 29 days would let them in.
        in(u"2023-02-28"_s, kGoodsB, 1, 5, kStore);
        in(u"2023-03-01"_s, kGoodsB, 1000, 5000, kStore);
        // The same test for the year's end: 2 pieces on the last day of 2024 count, the 1000 on
        // the next day belong to 2025.
        in(u"2024-12-31"_s, kGoodsB, 2, 11, kStore);
        in(u"2025-01-01"_s, kGoodsB, 1000, 5000, kStore);
        returned("togf_all", u"2024-02-10"_s, kGoodsA, 2, 20, kStore);
        // Sales: a slip of 10 pieces for 100.00, a return of 2 for 20.00; the till and cash sales count alike.
        sold(u"2024-02-29"_s, u"销售"_s, kGoodsA, 10, 100, kStore);
        sold(u"2024-02-29"_s, u"超市"_s, kGoodsB, 1, 20, kSecond);
        sold(u"2024-02-29"_s, u"现款销售"_s, kGoodsB, 2, 38, kStore);
        sold(u"2024-03-01"_s, u"销售"_s, kGoodsA, 500, 5000, kStore);
        returned("toxf_all", u"2024-02-29"_s, kGoodsA, 2, 20, kStore);
        // open() asks the launchers for its form by rights key, so they have to be registered
        // before a test body runs.
        reports::StatisticsForm::registerLaunchers();
    }
    void TearDown() override {
        // The form goes first, while what the base class set up is still there for its destructor.
        statistic.reset();
        SalesFormTest::TearDown();
    }
    // The unit price is derived from money and num, so num must not be 0. sold() divides in the
    // same way.
    void in(const QString& day, const QString& goods, double num, double money, const QString& store) {
        sql("insert into in_all(code, date1, wz_code, wz_num, wz_price, all_money, store) values('IN', :d, :g, :n, :p, :m, :s)",
            {{"d", day}, {"g", goods}, {"n", num}, {"p", money / num}, {"m", money}, {"s", store}});
    }
    void sold(const QString& day, const QString& type, const QString& goods, double num, double money, const QString& store) {
        sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, store, type1) "
            "values('S', :d, :g, :n, :p, 100, :m, :s, :t)",
            {{"d", day}, {"g", goods}, {"n", num}, {"p", money / num}, {"m", money}, {"s", store}, {"t", type}});
    }
    // The table name is spliced into the text because a bound parameter can stand only for a
    // value, not for a table. Quantity and money are stored positive here, so it is the statistic
    // that has to turn them into a deduction.
    void returned(const char* table, const QString& day, const QString& goods, double num, double money,
                  const QString& store) {
        sql(u"insert into %1(code, date1, wz_code, wz_num, all_money, store) values('R', :d, :g, :n, :m, :s)"_s.arg(
                QLatin1String(table)),
            {{"d", day}, {"g", goods}, {"n", num}, {"m", money}, {"s", store}});
    }

    // Replaces the form in statistic and shows the new one. The old form is destroyed first, so a
    // reference or model pointer taken from an earlier open() is dead after this call. A fresh
    // form also starts with its default options, which keeps table-driven cases apart.
    reports::StatisticsForm& open(StatisticsId id) {
        statistic.reset();
        // makeForm hands over a QDialog. Ownership passes through release() to the member under
        // the form's own type.
        std::unique_ptr<QDialog> made = launchers::makeForm(reports::statisticsOf(id).rightsKey);
        statistic.reset(qobject_cast<reports::StatisticsForm*>(made.release()));
        statistic->show();
        return *statistic;
    }
    // The operator's choice of period and warehouse (the box entered, so its list is built), then "统计".
    void run(const QString& period, const QString& warehouse) {
        reports::StatisticsForm& f = *statistic;
        // A form has only the period controls it needs, and the pointers of the others are null.
        // The same period text therefore serves all kinds: "2024-02" gives year "2024" and month
        // index 2-1=1, and "2024" alone is enough for a year form.
        if (f.DateTimePicker1) f.DateTimePicker1->setDate(QDate::fromString(period, Qt::ISODate));
        if (f.yearEdit) f.yearEdit->setText(period.section(u'-', 0, 0));
        if (f.monthBox) f.monthBox->setCurrentIndex(period.section(u'-', 1, 1).toInt() - 1);
        auto* stores = findControl<QComboBox>(&f, u"storeBox"_s);
        // Entering has to come before findText: the list is built at that moment and an earlier
        // choice is lost. A name not in the list gives index -1, which leaves the box without a
        // choice.
        enter(stores);
        stores->setCurrentIndex(stores->findText(warehouse));
        clickButton(&f, u"tjBitBtn"_s);
    }
    // Reads the rows in the order they were inserted, with columns joined by "|". A period part
    // that the statistic does not use stays empty, so a month row ends in "2024|2|" and a year row
    // in "2024||".
    QStringList result(StatisticsId id) {
        return figureRows(database(), u"select wz_code, wz_name, wz_price, wz_num, wz_money, year1, month1, day1 "
                                      u"from %1 order by rowid"_s.arg(reports::statisticsOf(id).resultTable()));
    }

    std::unique_ptr<reports::StatisticsForm> statistic;
};

TEST_F(Statistics, EachPeriodCountsItsFirstAndLastDaysInOneWarehouseOrAll) {
    struct Case {
        StatisticsId id;
        QString period;  // the day, or the year and month it names
        QString warehouse;
        bool returns;
        QStringList rows;
        QString money, quantity;
    };
    // The code and name that start a row. Each case adds price, quantity, money, year, month and
    // day. The price is money over quantity after returns, to three decimals: 140/13 gives 10.769
    // and 58/3 gives 19.333.
    const QString a = kGoodsA + u"|电阻|"_s, b = kGoodsB + u"|电容|"_s;
    const Case cases[] = {
        // One warehouse, returns counted: 10 in, 2 back.
        {StatisticsId::InMonth, u"2024-02"_s, kStore, true, {a + u"10|8|80|2024|2|"_s}, u"80"_s, u"8"_s},
        {StatisticsId::InMonth, u"2024-02"_s, kStore, false, {a + u"10|10|100|2024|2|"_s}, u"100"_s, u"10"_s},
        // Every warehouse, the one no longer listed too.
        {StatisticsId::InMonth, u"2024-02"_s, kAll, true, {a + u"10.769|13|140|2024|2|"_s, b + u"5.5|4|22|2024|2|"_s},
         u"162"_s, u"17"_s},
        {StatisticsId::InMonth, u"2023-02"_s, kAll, true, {b + u"5|1|5|2023|2|"_s}, u"5"_s, u"1"_s},
        {StatisticsId::InYear, u"2024"_s, kStore, true, {a + u"10|208|2080|2024||"_s, b + u"5.5|2|11|2024||"_s},
         u"2091"_s, u"210"_s},
        {StatisticsId::InDay, u"2024-02-29"_s, kSecond, true, {a + u"12|5|60|2024|2|29"_s}, u"60"_s, u"5"_s},
        // Sales: the slip, the till and cash sales together; the return of 2 for 20.00 against 10 for 100.00.
        {StatisticsId::ShowDay, u"2024-02-29"_s, kStore, true, {a + u"10|8|80|2024|2|29"_s, b + u"19|2|38|2024|2|29"_s},
         u"118"_s, u"10"_s},
        {StatisticsId::ShowMonth, u"2024-02"_s, kStore, false, {a + u"10|10|100|2024|2|"_s, b + u"19|2|38|2024|2|"_s},
         u"138"_s, u"12"_s},
        {StatisticsId::ShowYear, u"2024"_s, kAll, true,
         {a + u"10|508|5080|2024||"_s, b + u"19.333|3|58|2024||"_s}, u"5138"_s, u"511"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((reports::statisticsOf(c.id).caption + u" "_s + c.period + u" "_s + c.warehouse).toStdString());
        reports::StatisticsForm& f = open(c.id);
        // Returns are counted by default, so only the cases without them click. The sales forms
        // and the inbound forms name this button differently.
        if (!c.returns) clickButton(&f, reports::statisticsOf(c.id).sales ? u"toxf_noButton"_s : u"togf_noButton"_s);
        run(c.period, c.warehouse);
        EXPECT_EQ(result(c.id), c.rows);
        EXPECT_EQ(f.moneyText(), c.money);
        EXPECT_EQ(f.quantityText(), c.quantity);
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), c.rows.size());
    }
}

TEST_F(Statistics, TheReturnsOptionHoldsUntilTheOtherButtonIsClickedAndTheSalesGridShowsThePeriod) {
    reports::StatisticsForm& f = open(StatisticsId::ShowMonth);
    EXPECT_TRUE(findControl<QRadioButton>(&f, u"toxf_yesButton"_s)->isChecked());
    clickButton(&f, u"toxf_noButton"_s);
    // run() sets only period and warehouse, so a second run shows whether the option survives a
    // computation. Without returns the month has 10+2=12 pieces, with them 8+2=10.
    run(u"2024-02"_s, kStore);
    EXPECT_EQ(f.quantityText(), u"12"_s);
    run(u"2024-02"_s, kStore);
    EXPECT_EQ(f.quantityText(), u"12"_s);  // still left out
    clickButton(&f, u"toxf_yesButton"_s);
    run(u"2024-02"_s, kStore);
    EXPECT_EQ(f.quantityText(), u"10"_s);
    // The sales month grid names its goods "物资名称" and shows the year and the month.
    QAbstractItemModel* grid = f.DBGrid1->model();
    EXPECT_EQ(grid->headerData(1, Qt::Horizontal).toString(), u"物资名称"_s);
    EXPECT_EQ(grid->headerData(4, Qt::Horizontal).toString(), u"销售均价"_s);
    EXPECT_EQ(grid->headerData(8, Qt::Horizontal).toString(), u"月"_s);
    EXPECT_EQ(grid->index(0, 8).data().toString(), u"2"_s);
    // The inbound month grid has 7 columns, without the year and month that the sales grid shows.
    // This open() destroys the sales form, so f and grid must not be used after it.
    EXPECT_EQ(open(StatisticsId::InMonth).DBGrid1->model()->columnCount(), 7);
}

TEST_F(Statistics, RefusedAndEmptyStatisticsSaySoAndComputeNothing) {
    reports::StatisticsForm& f = open(StatisticsId::InMonth);
    run(u"2024-02"_s, kStore);
    ASSERT_EQ(result(StatisticsId::InMonth).size(), 1);

    // No warehouse: nothing is emptied or computed.
    enter(findControl<QComboBox>(&f, u"storeBox"_s));
    // Expected messages are queued before the click, because they come up while it is being
    // handled.
    dialogs.expectInform(u"请选择仓库"_s);
    clickButton(&f, u"tjBitBtn"_s);
    EXPECT_EQ(result(StatisticsId::InMonth).size(), 1);

    struct Case {
        QString year;
        int month;  // -1: none chosen
        QString message;
    };
    // Chinese numerals, an empty text and five digits all fail as a year. The last case has a good
    // year, so that the month check is reached.
    const Case refused[] = {{u"二〇二四"_s, 1, u"请输入正确的年份"_s}, {QString(), 1, u"请输入正确的年份"_s},
                            {u"20245"_s, 1, u"请输入正确的年份"_s}, {u"2024"_s, -1, u"请选择月份"_s}};
    // The warehouse is chosen once and stays, so the refusals in the loop can come only from the
    // year or the month.
    auto* stores = findControl<QComboBox>(&f, u"storeBox"_s);
    enter(stores);
    stores->setCurrentIndex(stores->findText(kStore));
    for (const Case& c : refused) {
        SCOPED_TRACE(c.year.toStdString());
        f.yearEdit->setText(c.year);
        f.monthBox->setCurrentIndex(c.month);
        dialogs.expectInform(c.message);
        clickButton(&f, u"tjBitBtn"_s);
        // The row of the first run is still there: the input is checked before the old result is
        // emptied.
        EXPECT_EQ(result(StatisticsId::InMonth).size(), 1);
    }

    // A period without lines: an empty grid, the totals 0.
    dialogs.expectInform(u"统计结果，无业务数据"_s);
    // Unlike a refusal, a valid period without lines does replace the old result. Its totals read
    // "0", whereas a failed statistic leaves them blank.
    run(u"2022-06"_s, kStore);
    EXPECT_TRUE(result(StatisticsId::InMonth).isEmpty());
    EXPECT_EQ(f.moneyText(), u"0"_s);
    EXPECT_EQ(f.quantityText(), u"0"_s);
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(&f, u"printBitBtn"_s);
}

TEST_F(Statistics, AFailingStepShowsTheFormsErrorAndLeavesNoResult) {
    struct Case {
        StatisticsId id;
        QString trigger;  // the table whose insert fails, and when
        QString when;
        QString message;
    };
    const Case cases[] = {
        // The returns are never left out in silence: a return's copy failing fails the statistic.
        {StatisticsId::InMonth, u"in_alltemp"_s, u"new.wz_num<0"_s, u"数据库出错，恢复原来数据库"_s},
        {StatisticsId::ShowMonth, u"show_alltemp"_s, u"new.wz_num<0"_s, u"数据库出错，恢复原来数据库"_s},
        {StatisticsId::InYear, u"tj_in1"_s, u"new.wz_code is not null"_s, u"恢复原来数据库"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger.toStdString());
        reports::StatisticsForm& f = open(c.id);
        // A good run comes first, so the empty table and blank totals checked below prove that the
        // old figures were cleared and not just missing from the start.
        run(c.id == StatisticsId::InYear ? u"2024"_s : u"2024-02"_s, kAll);
        ASSERT_FALSE(result(c.id).isEmpty());
        sql(u"create trigger refused before insert on %1 when %2 begin select raise(abort, 'refused'); end"_s.arg(
            c.trigger, c.when));
        dialogs.expectInform(c.message);
        // The button is clicked directly, since run() has already left the choices in place.
        clickButton(&f, u"tjBitBtn"_s);
        EXPECT_TRUE(result(c.id).isEmpty());
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 0);
        EXPECT_TRUE(f.moneyText().isEmpty());
        // The next case creates a trigger of the same name and needs its own first run to succeed.
        sql("drop trigger refused");
    }
}

TEST_F(Statistics, TheExportWritesThePeriodTheGoodsAndTheWarehouseAndSaysSo) {
    reports::StatisticsForm& f = open(StatisticsId::InDay);
    const QString path = QDir::current().filePath(u"day.csv"_s);
    // Nothing to write: no file, and still the message.
    dialogs.expectInform(u"数据导出完毕"_s);
    clickButton(&f, u"out_dataBitBtn"_s);
    EXPECT_FALSE(QFile::exists(path));

    // That day's only inbound line lies in the second warehouse, yet the file's last column names
    // the choice made in the box, not the line's warehouse.
    run(u"2024-02-29"_s, kAll);
    dialogs.expectSaveFile(path);
    dialogs.expectInform(u"数据导出完毕"_s);
    clickButton(&f, u"out_dataBitBtn"_s);
    EXPECT_EQ(purchase_test::readGbkFile(path),
              QString(u"统计日期,商品代码,商品名称,商品规格,计量单位,进仓数量,进仓金额,仓库\r\n"
                      u"2024-02-29,电子-00001,电阻,1K,只,5,60,全部仓库\r\n"_s));

    // A month's period is its two boxes.
    reports::StatisticsForm& month = open(StatisticsId::ShowMonth);
    run(u"2024-02"_s, kStore);
    dialogs.expectSaveFile(path);
    dialogs.expectInform(u"数据导出完毕"_s);
    clickButton(&month, u"out_dataBitBtn"_s);
    // Only the beginning is compared, as the row of goods B follows. It also shows that the second
    // export to the same path starts the file anew instead of appending to it.
    EXPECT_TRUE(purchase_test::readGbkFile(path).startsWith(
        u"统计年份,统计月份,商品代码,商品名称,商品规格,计量单位,销售数量,销售金额,仓库\r\n2024,2,电子-00001,电阻,1K,只,8,80,总仓\r\n"_s));

    // A file that cannot be written is a failure, never "数据导出完毕".
    dialogs.expectSaveFile(QDir::current().filePath(u"no-such-folder/x.csv"_s));
    // The message text goes on after the part that is checked, so it is accepted as it comes and
    // its beginning is compared afterwards.
    dialogs.expectAnyInform();
    clickButton(&month, u"out_dataBitBtn"_s);
    EXPECT_TRUE(dialogs.texts().last().startsWith(u"无法写入文件"_s));
    // The path was built from the current directory at the start, so this shows that the exports,
    // the failed one included, did not change it.
    EXPECT_EQ(QDir::currentPath(), QFileInfo(path).absolutePath());
}

TEST_F(Statistics, ThePrintoutsCarryThePeriodTheRowsAndTheTotal) {
    sql("update userunit set userunit='测试公司'");
    reports::StatisticsForm& f = open(StatisticsId::InMonth);
    run(u"2024-02"_s, kAll);
    // The constructor receives only the two total texts, not the rows, so the printout is built
    // after run() and while f still exists.
    Ttj_in_monthprintForm month({f.moneyText(), f.quantityText()});
    ASSERT_TRUE(month.ok());
    EXPECT_EQ(month.printout().report().paper, report::Paper::a4Portrait());
    EXPECT_TRUE(hasLines(month.printout().text(),
                         {u"测试公司月进仓统计单"_s, u"统计月份： 2024年2月"_s,
                          u"本单位地址： 北京路1号 本单位电话： 020-1234"_s, u"e-mail： sales@example.com 传真： 020-5678"_s,
                          u"商品代码 商品名称 商品规格 单位 进仓数量 进仓金额"_s, u"电子-00001 电阻 1K 只 13 140"_s,
                          u"电子-00002 电容 10uF 只 4 22"_s, u"金额合计： ￥162元"_s,
                          u"金额合计(大写)： "_s + TgrobalsForm::SmallTOBig(162), u"金额数量： 17"_s,
                          u"打印："_s, u"页码 1"_s}));
    dialogs.expectModal(u"tj_in_monthprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"进仓月统计"_s); });
    clickButton(&f, u"printBitBtn"_s);

    reports::StatisticsForm& day = open(StatisticsId::ShowDay);
    run(u"2024-02-29"_s, kStore);
    // Goods A brings 80 after its return and goods B 38, hence the 118 in the printed total.
    Ttj_show_dayprintForm sales({day.moneyText(), day.quantityText()});
    EXPECT_TRUE(hasLines(sales.printout().text(), {u"测试公司日销售统计单"_s, u"日期： 2024年2月29日"_s,
                                                   u"商品代码 商品名称 商品规格 单位 销售数量 销售金额"_s,
                                                   u"金额合计： ￥118元"_s}));
}

TEST_F(Statistics, TheLaunchersOpenEachFormUnderItsCaptionAndClosingEmptiesTheResult) {
    struct Case {
        const char* launcher;
        QString form, caption;
    };
    const Case cases[] = {{"tj_in_day1", u"Ttj_in_dayForm"_s, u"进仓日统计"_s},
                          {"tj_in_month1", u"Ttj_in_monthForm"_s, u"进仓月统计"_s},
                          {"tj_in_year1", u"Ttj_in_yearForm"_s, u"进仓年统计"_s},
                          {"tj_show_day1", u"Ttj_show_dayForm"_s, u"销售按日统计"_s},
                          {"tj_show_month1", u"Ttj_show_monthForm"_s, u"销售按月统计"_s},
                          {"tj_show_year1", u"Ttj_show_yearForm"_s, u"销售按年统计"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launcher);
        // The callback works on the dialog while launchers::run below is still waiting for it. The
        // form is made by the launcher, so statistic stays empty and the controls are looked up by
        // name.
        dialogs.expectModal(c.form, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.caption);  // the caption is not changed
            EXPECT_FALSE(findControl<QPushButton>(&d, u"quitBitBtn"_s)->isVisible());  // the close box closes it
            auto* stores = findControl<QComboBox>(&d, u"storeBox"_s);
            enter(stores);
            // All warehouses and the two listed ones. The third warehouse in the history is not
            // offered by itself.
            EXPECT_EQ(stores->count(), 3);
            EXPECT_EQ(stores->itemText(0), kAll);
            // All warehouses is needed for the inbound day form: on 2024-02-29 goods came only
            // into the second one.
            stores->setCurrentIndex(0);
            if (auto* year = d.findChild<QLineEdit*>(u"yearEdit"_s)) year->setText(u"2024"_s);
            if (auto* month = d.findChild<QComboBox*>(u"monthBox"_s)) month->setCurrentIndex(1);
            if (auto* day = d.findChild<QDateTimeEdit*>(u"DateTimePicker1"_s)) day->setDate(QDate(2024, 2, 29));
            clickButton(&d, u"tjBitBtn"_s);
            // Adding both tables lets one check serve inbound and sales forms alike, whichever of
            // the two they fill.
            EXPECT_GT(scalar("select count(*) from tj_in1").toInt() + scalar("select count(*) from tj_show1").toInt(), 0);
        });
        EXPECT_EQ(launchers::run(QLatin1String(c.launcher), nullptr), launchers::Outcome::Shown);
        // run() has returned, so the dialog is closed, and the rows counted inside the callback
        // must be gone.
        EXPECT_EQ(scalar("select count(*) from tj_in1").toInt() + scalar("select count(*) from tj_show1").toInt(), 0);
    }
}

}  // namespace
