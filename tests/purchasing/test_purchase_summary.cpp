// The supplier purchase summary (bought less returned per goods item over a range of days, its average
// price and printout) and the purchase price history (the price paid per inbound line, its filters and
// its highest, lowest and average price).
#include "core/launchers.h"
#include "purchasing/cgfdm_mx.h"
#include "purchasing/cgfdm_price.h"
#include "purchasing/purchase_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QDir>
#include <vector>

using namespace purchase_test;
using namespace Qt::StringLiterals;

namespace {

// Longer than twelve bytes, as many goods codes are.
const QString kLongGoods = u"五金工具-00001"_s;

// Fixture template shared by the summary tests and the price history tests: it stores inbound
// notes and supplier returns straight into the tables, so a test controls exactly what the form
// under test will read. Members of the base are reached through `this->` because the base class
// depends on Form.
template <class Form>
class PurchaseHistory : public DocumentFormTest<Form> {
protected:
    using Base = DocumentFormTest<Form>;
    // The base set-up runs first because the inserts need its database. The second supplier lets a
    // test show that another supplier's lines stay out of a result; the long goods code exercises
    // filters and grouping with a code beyond twelve bytes.
    void SetUp() override {
        Base::SetUp();
        this->sql("insert into gfdm(code, unitname) values('C00002', '远方贸易')");
        this->sql("insert into wzdm(code, name, shape, units) values(:c, '扳手', '8寸', '把')", {{"c", kLongGoods}});
    }
    // A stored document's header and one line; the line's stored amount after discount, tax included.
    void document(const char* kind, const QString& code, const QString& day, const QString& supplier,
                  const QString& goods, double num, double price, double tax = 0, double rate = 100,
                  const QString& department = u"采购部"_s, const QString& handler = u"王强"_s) {
        // The word "in" selects the inbound tables; any other word selects the supplier return
        // tables.
        const QString headers = QLatin1String(kind) == "in" ? u"in_name"_s : u"togf_name"_s;
        const QString lines = QLatin1String(kind) == "in" ? u"in_all"_s : u"togf_all"_s;
        // The header is written by the first call for a code. Later calls with the same code just
        // add lines, so the supplier, department and handler they pass have no effect on the
        // stored note.
        if (this->scalar(u"select count(*) from %1 where code=:c"_s.arg(headers), {{"c", code}}).toInt() == 0)
            this->sql(u"insert into %1(code, date1, gfdm, department, name1) values(:c, :d, :g, :dep, :n)"_s.arg(headers),
                      {{"c", code}, {"d", day}, {"g", supplier}, {"dep", department}, {"n", handler}});
        // The amount is quantity times price, plus tax, times the discount rate in percent: 2 x 10
        // with tax 17 at rate 100 stores 23.4, and 1 x 100 with tax 17 at rate 90 stores 105.3. A
        // rate of 0 therefore stores an amount of 0, which the tests of undiscounted lines rely
        // on.
        this->sql(u"insert into %1(code, date1, wz_code, wz_num, wz_price, tax_rate, rate, all_money) "
                  u"values(:c, :d, :w, :n, :p, :t, :r, :m)"_s.arg(lines),
                  {{"c", code}, {"d", day}, {"w", goods}, {"n", num}, {"p", price}, {"t", tax}, {"r", rate},
                   {"m", num * price * (1 + tax / 100) * rate / 100}});
    }
    // Sets the date part of both pickers and leaves their time of day alone, so documents dated on
    // the first or last day test whether the form counts whole days.
    void range(const QDate& first, const QDate& last) {
        this->form->DateTimePicker1->setDate(first);
        this->form->DateTimePicker2->setDate(last);
    }
};

using SupplierSummary = PurchaseHistory<Tgfdm_mxForm>;
using PriceHistory = PurchaseHistory<Tgfdm_priceForm>;

// Covers both ends of the range, netting of returns, the average price and the totals, then a
// second query without returns and a third that finds no supplier. The steps share one open form,
// so the later checks depend on the earlier queries.
TEST_F(SupplierSummary, BoughtLessReturnedPerGoodsItemOverTheWholeDaysOfTheRange) {
    const QString other = u"C00002"_s;
    // This purchase and the return on the last day cancel out: 10 x 10 x 1.17 is 117 both ways.
    // Losing either boundary day would leave a quantity of 10 or -10 instead of 0.
    document("in", u"2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kGoodsA, 10, 10, 17);    // the first day
    document("togf", u"togf2403150001"_s, u"2024-03-15"_s, u"C00001"_s, kGoodsA, 10, 10, 17);  // the last day
    document("togf", u"togf2403100001"_s, u"2024-03-10"_s, u"C00001"_s, kGoodsB, 2, 5.5);  // bought before
    // The quantity is large so that a leak shows: if this day were counted, the second goods item
    // would stand at 98 instead of -2.
    document("in", u"2402290001"_s, u"2024-02-29"_s, u"C00001"_s, kGoodsB, 100, 5.5);     // the day before
    document("in", u"2403160001"_s, u"2024-03-16"_s, u"C00001"_s, kGoodsA, 5, 10);       // the day after
    document("in", u"2403050001"_s, u"2024-03-05"_s, other, kGoodsA, 7, 10);              // another supplier's
    document("in", u"2403050002"_s, u"2024-03-05"_s, u"C00001"_s, kLongGoods, 2, 10, 17);  // with a return: 23.4

    open();
    range(QDate(2024, 3, 1), QDate(2024, 3, 15));
    ctl<QLineEdit>("gfmcEdit")->setText(kSupplier);
    clickButton(form.get(), "findBitBtn");
    // The price is net money over net quantity: 23.4 / 2 is 11.70 and -11 / -2 is 5.50. Where the
    // quantity nets to 0 the price is shown as 0.00, and the item still keeps its row.
    EXPECT_EQ(rows(u"gfdm_mx"_s, {u"Wz_code"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Wz_num"_s, u"Wz_price"_s, u"Wz_money"_s}),
              (QStringList{kLongGoods + u"|扳手|8寸|把|2|11.70|23.40"_s, kGoodsA + u"|电阻|1K|只|0|0.00|0.00"_s,
                           kGoodsB + u"|电容|10uF|只|-2|5.50|-11.00"_s}));
    // 23.4 + 0 - 11 is 12.4 for the money, and 2 + 0 - 2 is 0 for the quantity.
    EXPECT_EQ(text("all_moneyEdit"), u"12.4"_s);
    EXPECT_EQ(text("all_numEdit"), u"0"_s);
    EXPECT_EQ(ctl<QLabel>("tjLabel")->text(), u"统计完毕"_s);

    // Without returns the notes' amounts count alike; the price is rounded once, to 0.001.
    // Half to even: 1 over 16 is 0.0625, priced 0.062.
    document("in", u"2404010001"_s, u"2024-04-01"_s, u"C00001"_s, kGoodsB, 3, 33.3333);
    document("in", u"2404010001"_s, u"2024-04-01"_s, u"C00001"_s, kGoodsA, 16, 0.0625);
    range(QDate(2024, 4, 1), QDate(2024, 4, 1));
    clickButton(form.get(), "findBitBtn");
    // 3 x 33.3333 is 99.9999, which appears as 100.00 in the money column.
    EXPECT_EQ(rows(u"gfdm_mx"_s, {u"Wz_code"_s, u"Wz_num"_s, u"Wz_money"_s}),
              (QStringList{kGoodsA + u"|16|1.00"_s, kGoodsB + u"|3|100.00"_s}));
    // Multiplying by 1.0 in the statement reads the price as a plain number, so the third decimal
    // can be compared; the row texts above show prices with two decimals.
    EXPECT_DOUBLE_EQ(scalar("select Wz_price*1.0 from gfdm_mx where Wz_code=:g", {{"g", kGoodsB}}).toDouble(), 33.333);
    EXPECT_DOUBLE_EQ(scalar("select Wz_price*1.0 from gfdm_mx where Wz_code=:g", {{"g", kGoodsA}}).toDouble(), 0.062);

    // A name no supplier has: an empty summary, the totals kept.
    ctl<QLineEdit>("gfmcEdit")->setText(u"无此单位"_s);
    clickButton(form.get(), "findBitBtn");
    EXPECT_EQ(scalar("select count(*) from gfdm_mx").toInt(), 0);
    // 100 + 1 from the April query before it. The unknown name empties the rows but does not touch
    // the total, so this check must follow a query that found something.
    EXPECT_EQ(text("all_moneyEdit"), u"101"_s);
}

// Checks that a discount of 0 does not reduce a line to nothing, first with purchases alone and
// then with a return in the range, because the line's figures must not depend on whether any
// return exists.
TEST_F(SupplierSummary, ALineWithoutDiscountIsWorthItsNotesAmountWithOrWithoutAReturn) {
    // A discount of 0 reads as none: 2 x 10, tax 17, is 23.4 on the note, as the note stores it.
    document("in", u"2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kGoodsA, 2, 10, 17, 0);
    // With a rate of 0 the helper has stored an amount of 0, so the amount the note would carry is
    // put in by hand.
    sql("update in_all set all_money=23.4 where code='2403010001'");
    open();
    range(QDate(2024, 3, 1), QDate(2024, 3, 15));
    ctl<QLineEdit>("gfmcEdit")->setText(kSupplier);
    // The average is 23.4 / 2, which is 11.70. The row is kept in a variable because the second
    // query must produce it again unchanged.
    const QStringList alone{kGoodsA + u"|2|11.70|23.40"_s};
    clickButton(form.get(), "findBitBtn");
    EXPECT_EQ(rows(u"gfdm_mx"_s, {u"Wz_code"_s, u"Wz_num"_s, u"Wz_price"_s, u"Wz_money"_s}), alone);

    // A return of another goods item in the range changes nothing of it; the return counts negated, a
    // return of discount 0 at its whole value as well.
    document("togf", u"togf2403100001"_s, u"2024-03-10"_s, u"C00001"_s, kGoodsB, 1, 5, 0, 0);
    clickButton(form.get(), "findBitBtn");
    EXPECT_EQ(rows(u"gfdm_mx"_s, {u"Wz_code"_s, u"Wz_num"_s, u"Wz_price"_s, u"Wz_money"_s}),
              (QStringList{alone.first(), kGoodsB + u"|-1|5.00|-5.00"_s}));
    // 23.4 bought less 5 returned.
    EXPECT_EQ(text("all_moneyEdit"), u"18.4"_s);
}

TEST_F(SupplierSummary, ThePrintoutCarriesTheTotalInCapitalsAndZeroBeforeAnyQuery) {
    document("in", u"2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kGoodsA, 2, 617.25);
    open();
    const QString path = QDir::current().filePath(u"summary.txt"_s);
    // The handlers are registered from the outside in, each before the action that opens its
    // dialog: the preview before the print button is clicked, the save dialog before the export
    // action is triggered. A modal dialog holds up the click that opened it, so a handler
    // registered afterwards would come too late.
    auto exportPreview = [&](const QString& file) {
        dialogs.expectModal(u"gfdm_mxprintForm"_s, [&, file](QDialog& preview) {
            EXPECT_EQ(preview.windowTitle(), u"购货明细表"_s);
            dialogs.expectSaveFile(file);
            preview.findChild<QAction*>(u"exportTextAction"_s)->trigger();
        });
        clickButton(form.get(), "printBitBtn");
    };
    exportPreview(path);
    // The capitals are built with the form's own SmallTOBig, so this line checks which amount is
    // converted and printed, not the wording of the conversion.
    EXPECT_TRUE(hasLines(readGbkFile(path), {u"本公司购货明细表"_s, u"金额合计： ￥0元 打印日期： 2024-03-15"_s,
                                             u"金额合计(大写)： "_s + TgrobalsForm::SmallTOBig(0)}));

    range(QDate(2024, 3, 1), QDate(2024, 3, 15));
    ctl<QLineEdit>("gfmcEdit")->setText(kSupplier);
    clickButton(form.get(), "findBitBtn");
    // A separate file name keeps this export apart from the one made before any query.
    const QString after = QDir::current().filePath(u"summary2.txt"_s);
    exportPreview(after);
    EXPECT_TRUE(hasLines(readGbkFile(after),
                         {u"本单位地址： 北京路1号 本单位电话： 020-1234"_s,
                          u"供应商: "_s + kSupplier + u" e-mail： sales@example.com 传真： 020-5678"_s,
                          u"统计日期：从 2024-03-01 到 2024-03-15"_s,
                          u"商品代码 商品名称 商品规格 单位 数量 单价 金额"_s,
                          kGoodsA + u" 电阻 1K 只 2 617.25 1234.5"_s,
                          u"金额合计： ￥1234.5元 打印日期： 2024-03-15"_s,
                          u"金额合计(大写)： "_s + TgrobalsForm::SmallTOBig(1234.5)}));
}

// Runs one table of filter cases against a single open form, checking the listed lines together
// with the highest, lowest and average price.
TEST_F(PriceHistory, ThePricePaidPerLineUnderEveryFilter) {
    // Saved out of date order: the history lists by date, note and line.
    document("in", u"2403050001"_s, u"2024-03-05"_s, u"C00002"_s, kGoodsA, 1, 20, 0, 100, u"二部"_s, u"李四"_s);
    // 100 x 1.17 x 0.9 is the 105.30 expected below: the price paid includes tax and discount.
    document("in", u"2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kGoodsA, 1, 100, 17, 90);
    // A second line of the same note, so it takes supplier, department and handler from the header
    // already stored.
    document("in", u"2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kLongGoods, 1, 10);
    document("in", u"2403160001"_s, u"2024-03-16"_s, u"C00001"_s, kGoodsA, 1, 99);  // after the range
    const QString a = u"2024-03-01|电阻|1K|只|105.30|"_s + kSupplier + u"|采购部|王强"_s;
    const QString longOne = u"2024-03-01|扳手|8寸|把|10.00|"_s + kSupplier + u"|采购部|王强"_s;
    const QString other = u"2024-03-05|电阻|1K|只|20.00|远方贸易|二部|李四"_s;

    struct Case {
        const char* what;
        QString goods, supplier, department, handler;  // empty: not ticked
        QStringList listed;
        QString highest, lowest, average;
    };
    // The averages are unweighted means of the listed prices: (105.3 + 10 + 20) / 3 is 45.1,
    // (105.3 + 20) / 2 is 62.65 and (105.3 + 10) / 2 is 57.65. Where nothing is listed, the three
    // price boxes are expected to be blank rather than 0.
    const Case cases[] = {
        {"no filter", {}, {}, {}, {}, {a, longOne, other}, u"105.3"_s, u"10"_s, u"45.1"_s},
        {"one goods item", kGoodsA, {}, {}, {}, {a, other}, u"105.3"_s, u"20"_s, u"62.65"_s},
        {"a long goods code", kLongGoods, {}, {}, {}, {longOne}, u"10"_s, u"10"_s, u"10"_s},
        {"a code no line has", u"电子-09999"_s, {}, {}, {}, {}, {}, {}, {}},
        {"one supplier", {}, kSupplier, {}, {}, {a, longOne}, u"105.3"_s, u"10"_s, u"57.65"_s},
        {"a name no supplier has", {}, u"无此单位"_s, {}, {}, {}, {}, {}, {}},
        {"one department", {}, {}, u"二部"_s, {}, {other}, u"20"_s, u"20"_s, u"20"_s},
        {"one handler, whatever the department", {}, {}, {}, u"李四"_s, {other}, u"20"_s, u"20"_s, u"20"_s},
    };
    open();
    range(QDate(2024, 3, 1), QDate(2024, 3, 15));
    // The form carries its state from case to case, so each pass sets all four ticks and all four
    // texts; otherwise a filter of the previous case would still narrow the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctl<QCheckBox>("wzdmCheckBox")->setChecked(!c.goods.isEmpty());
        ctl<QLineEdit>("wzmcEdit")->setText(c.goods);
        ctl<QCheckBox>("gfmcCheckBox")->setChecked(!c.supplier.isEmpty());
        ctl<QLineEdit>("gfmcEdit")->setText(c.supplier);
        ctl<QCheckBox>("departmentCheckBox")->setChecked(!c.department.isEmpty());
        ctl<QComboBox>("departmentBox")->setEditText(c.department);
        ctl<QCheckBox>("nameCheckBox")->setChecked(!c.handler.isEmpty());
        ctl<QComboBox>("name1Box")->setEditText(c.handler);
        clickButton(form.get(), "findBitBtn");
        EXPECT_EQ(rows(u"in_price"_s, {u"Date1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Wz_price"_s, u"Gfmc"_s,
                                       u"Department"_s, u"Name1"_s}),
                  c.listed);
        // A case without lines follows one that had figures, so blank boxes here also show that
        // the earlier figures were cleared.
        EXPECT_EQ(text("max_priceEdit"), c.highest);
        EXPECT_EQ(text("min_priceEdit"), c.lowest);
        EXPECT_EQ(text("average_priceEdit"), c.average);
    }

    // The goods box ticked but empty lists every goods item.
    ctl<QCheckBox>("nameCheckBox")->setChecked(false);
    // The last case left just the handler ticked. With that tick removed above, the goods filter
    // stands alone, ticked and without text.
    ctl<QCheckBox>("wzdmCheckBox")->setChecked(true);
    ctl<QLineEdit>("wzmcEdit")->clear();
    clickButton(form.get(), "findBitBtn");
    EXPECT_EQ(scalar("select count(*) from in_price").toInt(), 3);
}

// The prices are added as money and divided once: an exact mean shows exactly, a repeating one unrounded.
TEST_F(PriceHistory, TheAverageIsTheMeanOfThePricesAsMoney) {
    struct Case {
        std::vector<double> prices;
        QString average;
    };
    // 80.49 / 4 is exactly 20.1225. Added as binary doubles, 0.1 + 0.2 + 0.4 gives
    // 0.7000000000000001 rather than 0.7, which can change the last digits of the quotient; adding
    // as money avoids that.
    const Case cases[] = {{{30, 32.49, 8, 10}, u"20.1225"_s}, {{0.1, 0.2, 0.4}, u"0.23333333333333334"_s}};
    open();
    range(QDate(2024, 3, 1), QDate(2024, 3, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.average.toStdString());
        // Removes the lines but not the header, so the prices of the cases do not mix and the
        // helper adds the next lines to the note already there.
        sql("delete from in_all");
        for (double price : c.prices) document("in", u"2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kGoodsA, 1, price);
        clickButton(form.get(), "findBitBtn");
        EXPECT_EQ(text("average_priceEdit"), c.average);
    }
}

TEST_F(PriceHistory, ALineWithoutDiscountShowsItsWholePrice) {
    // The rate of 0 stores an amount of 0, so the price must come from 10 x 1.17. The quantity of
    // 2 shows that the price is per unit and not the line's amount.
    document("in", u"2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kGoodsA, 2, 10, 17, 0);
    open();
    range(QDate(2024, 3, 1), QDate(2024, 3, 1));
    clickButton(form.get(), "findBitBtn");
    EXPECT_EQ(rows(u"in_price"_s, {u"Wz_price"_s}), QStringList{u"11.70"_s});
    EXPECT_EQ(text("max_priceEdit"), u"11.7"_s);
}

// Picking in the dialog writes the goods code into the box and makes it read-only; cancelling a
// second dialog must leave that code in place.
TEST_F(PriceHistory, AGoodsItemPickedInTheDialogClosesTheGoodsBox) {
    open();
    dialogs.expectModal(u"TwzdmselForm3"_s, [](QDialog& d) {
        auto* grid = findControl<QTableWidget>(&d, u"wzdmGrid"_s);
        // Column 1 holds the goods code. The click is imitated by emitting the grid's signal for
        // the matching row, so no cell has to be visible on screen.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1) && grid->item(r, 1)->text() == kGoodsB) emit grid->cellClicked(r, 2);
        clickButton(&d, u"okBitBtn"_s);
    });
    clickButton(form.get(), "selewzdmBitBtn");
    EXPECT_EQ(text("wzmcEdit"), kGoodsB);
    EXPECT_TRUE(ctl<QLineEdit>("wzmcEdit")->isReadOnly());

    // Cancelled: the box stays as it was.
    dialogs.expectModal(u"TwzdmselForm3"_s);
    clickButton(form.get(), "selewzdmBitBtn");
    EXPECT_EQ(text("wzmcEdit"), kGoodsB);
}

// A plain TEST, as registration needs neither a form nor the fixture's database.
TEST(PurchaseHistoryLaunchers, BothFormsOpenFromTheMainForm) {
    Tgfdm_mxForm::registerLauncher();
    Tgfdm_priceForm::registerLauncher();
    EXPECT_TRUE(launchers::hasForm(u"gfdm_mx"_s));
    EXPECT_TRUE(launchers::hasForm(u"gfdm_price"_s));
    // The registry is shared by the whole process, so both names are taken out again to keep later
    // tests independent of this one.
    launchers::unregisterForm(u"gfdm_mx"_s);
    launchers::unregisterForm(u"gfdm_price"_s);
}

}  // namespace
