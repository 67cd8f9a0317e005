// The customer sales summary (sold less returned per goods item over a range of whole days, its average
// price, totals and statement printout) and the sales price history (the price after discount per sold
// line, its filters and its highest, lowest and plain average price).
#include "sales_fixture.h"

#include "core/launchers.h"
#include "sales/cxfdm_price.h"
#include "sales/txfdm_mxform.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <vector>

using namespace Qt::StringLiterals;
using namespace sales_test;
using purchase_test::readGbkFile;

namespace {

// Writes saved slips straight into the sales and return tables, so each test fixes the stored
// quantities, prices and amounts itself and then has the form under test query them. The form type
// is a parameter because both forms are driven through the same two date pickers and the same find
// button. The base class depends on that parameter, so its members are reached through this->.
template <class Form>
class SalesHistory : public SalesFormTest<Form> {
protected:
    // A saved slip's header (once per number) and one line at its saved amount.
    void sold(const QString& code, const QString& day, const QString& customer, const QString& goods, double num,
              double price, double rate, double money, const QString& type = u"销售"_s,
              const QString& department = u"销售部"_s, const QString& person = u"李娜"_s) {
        // A second call with the same code adds only another line. The department and person given
        // with it are then ignored, and the customer and the header's date stay those of the first
        // call.
        if (this->scalar("select count(*) from show_name where code=:c", {{"c", code}}).toInt() == 0)
            this->sql("insert into show_name(code, date1, xfdm, store, type1, department, name1) "
                      "values(:c, :d, :x, :s, :t, :dep, :p)",
                      {{"c", code}, {"d", day}, {"x", customer}, {"s", kStore}, {"t", type}, {"dep", department},
                       {"p", person}});
        // The amount is stored as given and never worked out from quantity, price and rate. That
        // lets a test save a line whose rate is 0 but whose amount is 10.
        this->sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, store, type1) "
                  "values(:c, :d, :g, :n, :p, :r, :m, :s, :t)",
                  {{"c", code}, {"d", day}, {"g", goods}, {"n", num}, {"p", price}, {"r", rate}, {"m", money},
                   {"s", kStore}, {"t", type}});
    }
    // The counterpart of sold() for goods brought back, with its own header and line tables. The
    // refund goes into both wz_money and all_money, the rate is fixed at 100, and the quantity is
    // stored as a positive number, so the subtraction is left to the form.
    void returned(const QString& code, const QString& day, const QString& customer, const QString& goods, double num,
                  double price, double refund) {
        if (this->scalar("select count(*) from toxf_name where code=:c", {{"c", code}}).toInt() == 0)
            this->sql("insert into toxf_name(code, date1, xfdm, store, department, name1) "
                      "values(:c, :d, :x, :s, '销售部', '李娜')",
                      {{"c", code}, {"d", day}, {"x", customer}, {"s", kStore}});
        this->sql("insert into toxf_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, all_money, store) "
                  "values(:c, :d, :g, :n, :p, 100, :m, :m, :s)",
                  {{"c", code}, {"d", day}, {"g", goods}, {"n", num}, {"p", price}, {"m", refund}, {"s", kStore}});
    }
    // The times are set against the range: the first day starts at 18:00 and the last ends at
    // 01:00. A form that compared times as well as dates would risk losing slips on the edge days,
    // and for a single day the start would even lie after the end.
    void range(const QDate& first, const QDate& last) {
        this->form->DateTimePicker1->setDateTime(QDateTime(first, QTime(18, 0)));
        this->form->DateTimePicker2->setDateTime(QDateTime(last, QTime(1, 0)));
    }
    void find() { clickButton(this->form.get(), "findBitBtn"); }
};

using CustomerSummary = SalesHistory<Txfdm_mxForm>;
using SalesPrices = SalesHistory<Txfdm_priceForm>;

// This order is also the order of the parts between the bars in the expected rows.
const QStringList kSummaryFields = {u"Wz_code"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s,
                                    u"Wz_num"_s,  u"Wz_price"_s, u"Wz_money"_s};

// Expected results: the first item is 10 - 2 = 8 pieces for 50 - 10 = 40, so 5.00 each. The second
// is 4 - 4 = 0 for 80 - 80 = 0, and its price must come out as 0.00 instead of a division by zero.
// The third is 2 - 1 = 1 for 10 - 7.5 = 2.50. The totals are 9 pieces and 42.5.
TEST_F(CustomerSummary, SoldLessReturnedPerGoodsItemAtTheSavedAmounts) {
    const QString goodsC = u"五金-00001"_s;
    sql("insert into wzdm(code, name, shape, units) values(:c, '扳手', '8寸', '把')", {{"c", goodsC}});
    sold(u"2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kGoodsA, 10, 5, 100, 50);  // the first day
    returned(u"toxf2403150001"_s, u"2024-03-15"_s, u"C00001"_s, kGoodsA, 2, 5, 10);  // the last day
    sold(u"ls001-2403050001"_s, u"2024-03-05"_s, u"C00001"_s, kGoodsB, 4, 20, 100, 80, u"超市"_s);
    returned(u"toxf2403060001"_s, u"2024-03-06"_s, u"C00001"_s, kGoodsB, 4, 20, 80);  // all of it back
    returned(u"toxf2403070001"_s, u"2024-03-07"_s, u"C00001"_s, goodsC, 1, 7.5, 7.5);  // sold before the range
    // A cash sale saved with a discount of 0 is worth its saved 10, with returns in the range or without.
    sold(u"2403080001"_s, u"2024-03-08"_s, u"C00001"_s, goodsC, 2, 5, 0, 10, u"现款销售"_s);
    // The 100 pieces on either side of the range and the 7 of another customer are large enough to
    // show in both totals if a date or customer condition slipped.
    sold(u"2402290001"_s, u"2024-02-29"_s, u"C00001"_s, kGoodsA, 100, 5, 100, 500);  // the day before
    sold(u"2403160001"_s, u"2024-03-16"_s, u"C00001"_s, kGoodsA, 100, 5, 100, 500);  // the day after
    sold(u"2403050002"_s, u"2024-03-05"_s, u"C00003"_s, kGoodsA, 7, 5, 100, 35);     // another customer's

    open();
    EXPECT_EQ(form->windowTitle(), u"客户销售明细表---Quorvel进销存"_s);
    bool untilCaption = false;
    // The caption between the two dates is looked up by its text among all labels of the form.
    for (const QLabel* label : form->findChildren<QLabel*>()) untilCaption = untilCaption || label->text() == u"至"_s;
    EXPECT_TRUE(untilCaption);
    range(QDate(2024, 3, 1), QDate(2024, 3, 15));
    ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
    find();
    EXPECT_EQ(rows(u"xfdm_mx"_s, kSummaryFields),
              (QStringList{goodsC + u"|扳手|8寸|把|1|2.50|2.50"_s, kGoodsA + u"|电阻|1K|只|8|5.00|40.00"_s,
                           kGoodsB + u"|电容|10uF|只|0|0.00|0.00"_s}));
    EXPECT_EQ(text("all_moneyEdit"), u"42.5"_s);
    EXPECT_EQ(text("all_numEdit"), u"9"_s);
    EXPECT_EQ(ctl<QLabel>("tjLabel")->text(), u"统计完毕"_s);

    // The price is rounded once to 0.001, half to even: 100 over 3 is 33.333, 1 over 16 is 0.062.
    sold(u"2404010001"_s, u"2024-04-01"_s, u"C00001"_s, kGoodsB, 3, 33.3333, 100, 100);
    // This is a second line on the slip above, as the code is the same. 1 / 16 = 0.0625 is held
    // exactly in binary, so it is a true tie between 0.062 and 0.063, and rounding half up would
    // give 0.063.
    sold(u"2404010001"_s, u"2024-04-01"_s, u"C00001"_s, kGoodsA, 16, 0.0625, 100, 1);
    range(QDate(2024, 4, 1), QDate(2024, 4, 1));
    find();
    // The stored number is read here because the two decimals shown by rows() would be 0.06 for
    // both 0.062 and 0.063.
    EXPECT_DOUBLE_EQ(scalar("select Wz_price*1.0 from xfdm_mx where Wz_code=:g", {{"g", kGoodsB}}).toDouble(), 33.333);
    EXPECT_DOUBLE_EQ(scalar("select Wz_price*1.0 from xfdm_mx where Wz_code=:g", {{"g", kGoodsA}}).toDouble(), 0.062);

    // Nothing found after a summary that had rows: an empty result with empty totals.
    for (const QString& customer : {u"无此客户"_s, QString()}) {
        // An empty customer name must find nothing, not everybody's sales. The total boxes must be
        // blank, not 0 and not left over from the April query.
        SCOPED_TRACE(customer.toStdString());
        ctl<QLineEdit>("xfmcEdit")->setText(customer);
        find();
        EXPECT_EQ(scalar("select count(*) from xfdm_mx").toInt(), 0);
        EXPECT_TRUE(text("all_moneyEdit").isEmpty());
        EXPECT_TRUE(text("all_numEdit").isEmpty());
    }
}

// The steps build on each other: the cancelled pick must leave the box empty and open for typing,
// the typed code needs that, and the successful pick comes last because it makes the box
// read-only.
TEST_F(CustomerSummary, ACustomerIsPickedOrTypedByCodeAndACancelledPickChangesNothing) {
    open();
    expectCustomerCancel();
    clickButton(form.get(), "NewxfdmBitBtn");
    EXPECT_TRUE(text("xfmcEdit").isEmpty());
    EXPECT_FALSE(ctl<QLineEdit>("xfmcEdit")->isReadOnly());

    // The code is typed in lower case and must still match C00003. Return then replaces it with
    // the customer's name.
    ctl<QLineEdit>("xfmcEdit")->setText(u"c00003"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the result can be checked on the next line.
    QApplication::sendEvent(ctl<QLineEdit>("xfmcEdit"), &enter);
    EXPECT_EQ(text("xfmcEdit"), kPlainCustomer);

    expectCustomerPick(u"C00001"_s);
    clickButton(form.get(), "NewxfdmBitBtn");
    EXPECT_EQ(text("xfmcEdit"), kCustomer);
    EXPECT_TRUE(ctl<QLineEdit>("xfmcEdit")->isReadOnly());
}

// The amount 2 x 617.25 = 1234.5 has a fraction, so the total in capitals has to carry more than
// whole yuan.
TEST_F(CustomerSummary, TheStatementCarriesTheFirmTheCustomerAndTheTotalInCapitals) {
    sold(u"2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kGoodsA, 2, 617.25, 100, 1234.5);
    open();
    // The handler for the preview is set up before the click that opens it, and the answer to the
    // save dialog is set up inside the handler before the export is triggered. The file name is
    // captured by copy so the handler holds its own.
    auto exportPreview = [&](const QString& file) {
        dialogs.expectModal(u"xfdm_mxprintForm"_s, [&, file](QDialog& preview) {
            EXPECT_EQ(preview.windowTitle(), u"客户请款明细表"_s);
            dialogs.expectSaveFile(file);
            preview.findChild<QAction*>(u"exportTextAction"_s)->trigger();
        });
        clickButton(form.get(), "printBitBtn");
    };
    // Before any query: a total of 0.
    const QString before = QDir::current().filePath(u"before.txt"_s);
    exportPreview(before);
    EXPECT_TRUE(hasLines(readGbkFile(before), {u"本公司销售明细表"_s, u"金额合计： ￥0元 打印日期： 2024-03-15"_s}));

    range(QDate(2024, 3, 1), QDate(2024, 3, 15));
    ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
    find();
    const QString after = QDir::current().filePath(u"after.txt"_s);
    exportPreview(after);
    // The expected capitals come from SmallTOBig itself, so this checks that the statement prints
    // the converted total, not that the conversion is right.
    EXPECT_TRUE(hasLines(readGbkFile(after),
                         {u"本公司销售明细表"_s,
                          u"本单位地址： 北京路1号 本单位电话： 020-1234"_s,
                          u"客户: "_s + kCustomer + u" e-mail： sales@example.com 传真： 020-5678"_s,
                          u"统计日期：从 2024-03-01 到 2024-03-15"_s,
                          u"商品代码 商品名称 商品规格 单位 数量 单价 金额"_s,
                          kGoodsA + u" 电阻 1K 只 2 617.25 1234.5"_s,
                          u"金额合计： ￥1234.5元 打印日期： 2024-03-15"_s,
                          u"金额合计(大写)： "_s + TgrobalsForm::SmallTOBig(1234.5), u"Page 1"_s}));
}

// A rate of 95 turns 20 into 19.00, while a rate of 0 means no discount and leaves 87 as it is.
// The return at 1 and the late sale at 99 would show up as a wrong lowest or highest price if they
// were let in.
TEST_F(SalesPrices, ThePriceAfterDiscountPerSoldLineUnderEveryFilter) {
    sold(u"2403050001"_s, u"2024-03-05"_s, u"C00001"_s, kGoodsB, 2, 20, 95, 38);
    sold(u"ls001-2403050001"_s, u"2024-03-05"_s, u"C00003"_s, kGoodsB, 1, 20, 100, 20, u"超市"_s, u"门市部"_s, u"张三"_s);
    sold(u"2403010001"_s, u"2024-03-01"_s, u"C00002"_s, kGoodsA, 1, 87, 0, 87, u"现款销售"_s);  // no discount
    returned(u"toxf2403050001"_s, u"2024-03-05"_s, u"C00001"_s, kGoodsB, 1, 1, 1);  // a return is no sale
    sold(u"2403160001"_s, u"2024-03-16"_s, u"C00001"_s, kGoodsB, 1, 99, 100, 99);   // after the range
    const QString b95 = u"2024-03-05|电容|10uF|只|19.00|"_s + kCustomer + u"|销售部|李娜"_s;
    const QString b100 = u"2024-03-05|电容|10uF|只|20.00|"_s + kPlainCustomer + u"|门市部|张三"_s;
    const QString a = u"2024-03-01|电阻|1K|只|87.00|"_s + kLatinCustomer + u"|销售部|李娜"_s;

    struct Case {
        const char* what;
        QString goods, customer, department, person;  // empty: not ticked
        QStringList listed;
        QString highest, lowest, average;
    };
    // The mean counts each line once whatever its quantity: (87 + 19 + 20) / 3 = 42 without a
    // filter. For the one goods item, 19 and 20 give 19.5, where weighting by the 2 and 1 pieces
    // sold would give about 19.33. With no lines found, all three price boxes are blank.
    const Case cases[] = {
        {"no filter", {}, {}, {}, {}, {a, b95, b100}, u"87"_s, u"19"_s, u"42"_s},
        {"one goods item: a plain mean", kGoodsB, {}, {}, {}, {b95, b100}, u"20"_s, u"19"_s, u"19.5"_s},
        {"one customer", {}, kPlainCustomer, {}, {}, {b100}, u"20"_s, u"20"_s, u"20"_s},
        {"a name no customer has", {}, u"无此客户"_s, {}, {}, {}, {}, {}, {}},
        {"one department", {}, {}, u"门市部"_s, {}, {b100}, u"20"_s, u"20"_s, u"20"_s},
        {"one salesperson", {}, {}, {}, u"李娜"_s, {a, b95}, u"87"_s, u"19"_s, u"53"_s},
    };
    open();
    EXPECT_EQ(form->windowTitle(), u"销售单价查询---Quorvel进销存"_s);
    EXPECT_FALSE(ctl("printBitBtn")->isVisible());
    range(QDate(2024, 3, 1), QDate(2024, 3, 15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case sets all four boxes and their texts, so no filter carries over from the case
        // before.
        ctl<QCheckBox>("wzdmCheckBox")->setChecked(!c.goods.isEmpty());
        ctl<QLineEdit>("wzmcEdit")->setText(c.goods);
        ctl<QCheckBox>("xfmcCheckBox")->setChecked(!c.customer.isEmpty());
        ctl<QLineEdit>("xfmcEdit")->setText(c.customer);
        ctl<QCheckBox>("departmentCheckBox")->setChecked(!c.department.isEmpty());
        ctl<QComboBox>("departmentBox")->setEditText(c.department);
        ctl<QCheckBox>("nameCheckBox")->setChecked(!c.person.isEmpty());
        ctl<QComboBox>("name1Box")->setEditText(c.person);
        find();
        EXPECT_EQ(rows(u"show_price"_s, {u"date1"_s, u"wz_name"_s, u"wz_type"_s, u"wz_unit"_s, u"wz_price"_s, u"xfmc"_s,
                                         u"department"_s, u"name1"_s}),
                  c.listed);
        EXPECT_EQ(text("max_priceEdit"), c.highest);
        EXPECT_EQ(text("min_priceEdit"), c.lowest);
        EXPECT_EQ(text("average_priceEdit"), c.average);
    }

    // Shown again, the form starts from empty work tables.
    form->hide();
    // The last case left two lines in show_price, so the count of 0 shows that the tables were
    // emptied.
    form->show();
    EXPECT_EQ(scalar("select count(*) from show_price1").toInt() + scalar("select count(*) from show_price").toInt(), 0);

    // Ticked boxes left empty set no filter; one day from and to lists that day's sales.
    for (const char* box : {"wzdmCheckBox", "xfmcCheckBox", "departmentCheckBox", "nameCheckBox"})
        ctl<QCheckBox>(QString::fromLatin1(box))->setChecked(true);
    ctl<QLineEdit>("wzmcEdit")->clear();
    ctl<QLineEdit>("xfmcEdit")->clear();
    ctl<QComboBox>("departmentBox")->setEditText(QString());
    ctl<QComboBox>("name1Box")->setEditText(QString());
    // With range() the start is 18:00 and the end 01:00 of the same day, yet both sales of 5 March
    // must be listed.
    range(QDate(2024, 3, 5), QDate(2024, 3, 5));
    find();
    EXPECT_EQ(rows(u"show_price"_s, {u"wz_price"_s}), (QStringList{u"19.00"_s, u"20.00"_s}));
}

// The prices are added as money and divided once: an exact mean shows exactly, a repeating one unrounded.
TEST_F(SalesPrices, TheAverageIsTheMeanOfThePricesAsMoney) {
    struct Case {
        std::vector<double> prices;
        QString average;
    };
    // 30 + 32.49 + 8 + 10 = 80.49, and a quarter of that is exactly 20.1225. Adding 0.1, 0.2 and
    // 0.4 as doubles gives 0.7000000000000001, which would change the last digits of the third
    // expected here from an exact 0.7.
    const Case cases[] = {{{30, 32.49, 8, 10}, u"20.1225"_s}, {{0.1, 0.2, 0.4}, u"0.23333333333333334"_s}};
    open();
    range(QDate(2024, 3, 1), QDate(2024, 3, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.average.toStdString());
        // Only the lines are deleted. The slip's header stays, so sold() adds the next prices
        // under it, and without the delete the second mean would run over seven prices.
        sql("delete from show_all");
        for (double price : c.prices) sold(u"2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kGoodsA, 1, price, 100, price);
        find();
        EXPECT_EQ(text("average_priceEdit"), c.average);
    }
}

// Registration outlives the two calls, so both names are taken out again at the end. The checks
// are EXPECT and not ASSERT, so a failed one does not skip that clean-up.
TEST(SalesReportLaunchers, TheSummaryAndThePriceHistoryOpenFromTheMainForm) {
    Txfdm_mxForm::registerLauncher();
    Txfdm_priceForm::registerLauncher();
    EXPECT_TRUE(launchers::hasForm(u"xfdm_mx"_s));
    EXPECT_TRUE(launchers::hasForm(u"xfdm_price"_s));
    launchers::unregisterForm(u"xfdm_mx"_s);
    launchers::unregisterForm(u"xfdm_price"_s);
}

}  // namespace
