// Lines stored with a discount of 0 and with none at all, as an import or an older file leaves them: every
// report that values a line counts them undiscounted, the sales side's and the inbound side's alike.
#include "../sales/sales_fixture.h"
#include "report_rows.h"

#include "admin/tdatabase_checkform.h"
#include "core/launchers.h"
#include "reports/statistics.h"
#include "reports/tmargin_xf1form.h"
#include "reports/tmargin_xf2form.h"
#include "sales/cshow_lsz.h"
#include "sales/cxfdm_price.h"
#include "sales/txfdm_mxform.h"
#include "settlements/open_balances.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <functional>

using namespace Qt::StringLiterals;
using purchase_test::kGoodsA;
using purchase_test::kGoodsB;
using purchase_test::kStore;
using purchase_test::kSupplier;
using sales_test::kCustomer;

namespace {

// Fixture with one small set of documents whose lines have a discount of 0 or none. The form type
// is plain QWidget because the tests open many different forms one after another through `show()`
// instead of testing a single one.
class LineMoney : public sales_test::SalesFormTest<QWidget> {
protected:
    // After the base set-up, stores one sales slip, one customer return against the first goods
    // item and one inbound note. Net sales are therefore 1 of the first item for 10 and 3 of the
    // second for 15, 25 in all; the expected rows below follow from these figures.
    void SetUp() override {
        SalesFormTest::SetUp();
        // A slip of 2 x 10 at a discount of 0 and 3 x 5 with none, each stored at its amount undiscounted;
        // a return of 1 x 10 at a discount of 0, refunding 10.
        sql("insert into show_name(code, date1, xfdm, name1, store, type1, wz_money) "
            "values('2403100001', '2024-03-10', 'C00001', '李娜', :s, '销售', 35)",
            {{"s", kStore}});
        // Applying the rate as it stands would turn the first line into 0 and the second into
        // null. The stored amounts of 20 and 15 are what the reports have to show.
        sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, store, type1) values "
            "('2403100001', '2024-03-10', :a, 2, 10, 0, 20, :s, '销售'), "
            "('2403100001', '2024-03-10', :b, 3, 5, null, 15, :s, '销售')",
            {{"a", kGoodsA}, {"b", kGoodsB}, {"s", kStore}});
        sql("insert into toxf_name(code, date1, xfdm, store, all_money) "
            "values('toxf2403110001', '2024-03-11', 'C00001', :s, 10)",
            {{"s", kStore}});
        sql("insert into toxf_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, all_money, store) "
            "values('toxf2403110001', '2024-03-11', :a, 1, 10, 0, 10, 10, :s)",
            {{"a", kGoodsA}, {"s", kStore}});
        // An inbound note of 2 x 10 with tax 17 at a discount of 0 and 3 x 5 with none, stored without
        // an amount after discount.
        sql("insert into in_name(code, date1, gfdm, name1, all_money) "
            "values('2403100001', '2024-03-10', 'C00001', '王强', 38.4)");
        // The amounts after discount are left at 0 and null on purpose, while the header holds the
        // right total, 23.4 + 15 = 38.4. The inbound test needs these gaps to see them filled.
        sql("insert into in_all(code, date1, wz_code, wz_num, wz_price, tax_rate, rate, wz_money, all_money, store) values "
            "('2403100001', '2024-03-10', :a, 2, 10, 17, 0, 23.4, 0, :s), "
            "('2403100001', '2024-03-10', :b, 3, 5, 0, null, 15, null, :s)",
            {{"a", kGoodsA}, {"b", kGoodsB}, {"s", kStore}});
    }
    // As a member, the statistics form would otherwise live until the fixture is destroyed, which
    // is after the base has taken down its own state.
    void TearDown() override {
        statistic.reset();
        SalesFormTest::TearDown();
    }

    // Creates a form, hands it to the fixture's `form` and shows it. The previous form is
    // destroyed by the reset, so a returned reference is valid until the next call or reset.
    template <class F>
    F& show() {
        auto* made = new F;
        form.reset(made);
        made->show();
        return *made;
    }
    void range() {
        ctl<QDateTimeEdit>("DateTimePicker1")->setDate({2024, 3, 1});
        ctl<QDateTimeEdit>("DateTimePicker2")->setDate({2024, 3, 31});
    }
    QStringList figures(const QString& statement) { return figureRows(database(), statement); }

    // Owns the statistics form, which comes from a launcher and not from `show()`. It stays alive
    // after its case has run, until the tear-down.
    std::unique_ptr<reports::StatisticsForm> statistic;
};

// Runs eight reports over the same stored lines. Reports that net returns show 1 and 10 for the
// first goods item; those that list the slip itself show 2 and 20.
TEST_F(LineMoney, ASalesLineWithADiscountOfZeroOrNoneIsWorthQuantityTimesPriceInEveryReport) {
    const QString a = kGoodsA + u"|"_s, b = kGoodsB + u"|"_s;
    // The work sits in a function so that a form is created when its case is reached, not while
    // the table is being built.
    struct Case {
        const char* report;
        std::function<QStringList()> run;
        QStringList rows;
    };
    const Case cases[] = {
        {"sales journal",
         [&] {
             // The journal does not net: the return is a line of its own with negative quantity
             // and money, after the two sales lines.
             show<Tshow_lszForm>();
             range();
             ctl<QComboBox>("sortBox")->setCurrentText(u"商品代码"_s);
             clickButton(form.get(), "findBitBtn");
             return figures(u"select Wz_code, Wz_num, Wz_money from show_lsz order by rowid"_s);
         },
         {a + u"2|20"_s, b + u"3|15"_s, a + u"-1|-10"_s}},
        {"customer summary",
         [&] {
             // Here the return is netted: 2 - 1 is 1 and 20 - 10 is 10, so the average price stays
             // 10.
             show<Txfdm_mxForm>();
             range();
             ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
             clickButton(form.get(), "findBitBtn");
             return figures(u"select Wz_code, Wz_num, Wz_price, Wz_money from xfdm_mx order by rowid"_s);
         },
         {a + u"1|10|10"_s, b + u"3|5|15"_s}},
        {"sales price history",
         [&] {
             show<Txfdm_priceForm>();
             range();
             clickButton(form.get(), "findBitBtn");
             return figures(u"select wz_name, wz_price from show_price order by rowid"_s);
         },
         {u"电阻|10"_s, u"电容|5"_s}},
        {"open receivables",
         [&] {
             // No date range is set for this form. The slip's 35 less the refund of 10 leaves 25.
             show<Tun_skForm>();
             clickButton(form.get(), "findBitBtn");
             return figures(u"select xfdm, all_money, unmoney from un_sk order by rowid"_s);
         },
         {kCustomer + u"|25|25"_s}},
        {"customer receipt's lines of a slip",
         [&] {
             auto& receipt = show<Tshow_skForm>();
             ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
             // The slip is made the current line before the button is clicked, since the view
             // shows the lines of one slip. The return is no part of it, so the quantity stays 2.
             receipt.setCurrentLine(0);
             clickButton(form.get(), "show_allBitBtn");
             return figures(u"select Wz_code, Wz_num, Wz_money from show_skview order by rowid"_s);
         },
         {a + u"2|20"_s, b + u"3|15"_s}},
        {"customer margin detail",
         [&] {
             show<Tmargin_xf1Form>();
             range();
             ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
             clickButton(form.get(), "findBitBtn");
             return figures(u"select Wz_code, Wz_num, Wz_show from margin_xf order by rowid"_s);
         },
         {a + u"2|20"_s, b + u"3|15"_s}},
        {"gross-margin analysis",
         [&] {
             show<Tmargin_xf2Form>();
             auto* box = ctl<QComboBox>("queryComboBox");
             enter(box);
             // The entry is looked up by its text, so the test does not depend on its position in
             // the list.
             box->setCurrentIndex(box->findText(u"按商品名称查询"_s));
             range();
             clickButton(form.get(), "findBitBtn");
             return figures(u"select Wz_code, Wz_num, Wz_show from margin_xf order by rowid"_s);
         },
         {a + u"1|10"_s, b + u"3|15"_s}},
        {"sales statistics",
         [&] {
             reports::StatisticsForm::registerLaunchers();
             const QString key = reports::statisticsOf(reports::StatisticsId::ShowMonth).rightsKey;
             // The form is made through the launcher under its rights key, so the launchers have
             // to be registered first.
             std::unique_ptr<QDialog> made = launchers::makeForm(key);
             // The launcher returns a plain QDialog. Ownership moves to the fixture with the cast,
             // which gives access to the form's own year and month controls.
             statistic.reset(qobject_cast<reports::StatisticsForm*>(made.release()));
             statistic->show();
             statistic->yearEdit->setText(u"2024"_s);
             // Index 2 is the third entry, for the March in which the documents are dated.
             statistic->monthBox->setCurrentIndex(2);
             auto* stores = findControl<QComboBox>(statistic.get(), u"storeBox"_s);
             enter(stores);
             stores->setCurrentIndex(stores->findText(kStore));
             clickButton(statistic.get(), u"tjBitBtn"_s);
             return figures(u"select wz_code, wz_num, wz_money from tj_show1 order by rowid"_s);
         },
         {a + u"1|10"_s, b + u"3|15"_s}},
    };
    // The cases run in order on one database. Both margin reports write to margin_xf, so the
    // second passes only if it replaces the rows of the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        EXPECT_EQ(c.run(), c.rows);
    }
}

// Checks the inbound note twice: first as the supplier payment form displays it, then as the
// upgrade stores it. The display comes first because the upgrade changes the stored amounts that
// make the case interesting.
TEST_F(LineMoney, AnInboundLineWithADiscountOfZeroOrNoneIsWorthItsAmountWithTax) {
    // The supplier payment's lines of a note: 2 x 10 x 1.17 and 3 x 5, before and after the discount alike.
    auto& payment = show<Tin_fkForm>();
    ctl<QLineEdit>("gfmcEdit")->setText(kSupplier);
    payment.setCurrentLine(0);
    clickButton(form.get(), "in_allBitBtn");
    // Both money columns agree although the stored amounts after discount are 0 and null: 2 x 10 x
    // 1.17 is 23.4 and 3 x 5 is 15.
    EXPECT_EQ(figures(u"select Wz_code, Wz_money, All_money from in_fkview order by rowid"_s),
              (QStringList{kGoodsA + u"|23.4|23.4"_s, kGoodsB + u"|15|15"_s}));
    // The payment form is closed so that it is not open on these tables while the upgrade rewrites
    // them.
    form.reset();

    // The data check's upgrade stores the same amounts after discount.
    QString error;
    // A failed upgrade ends the test here, as the reads below would then say nothing about its
    // result.
    ASSERT_TRUE(Tdatabase_checkForm::upgrade(database(), &error)) << error.toStdString();
    EXPECT_EQ(figures(u"select wz_code, all_money from in_all order by rowid"_s),
              (QStringList{kGoodsA + u"|23.4"_s, kGoodsB + u"|15"_s}));
    // The header total was right from the start and must come through unchanged; it equals the sum
    // of the two repaired lines.
    EXPECT_EQ(figures(u"select all_money from in_name"_s), QStringList{u"38.4"_s});
}

}  // namespace
