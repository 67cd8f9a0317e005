// The sales journal and the sales-order journal as the operator meets them: the lines of a range of whole
// days with returns negated at their saved amounts, their order, filters, keyword and totals, the sort
// refusal, each file and each list printout.
#include "sales_fixture.h"

#include "core/launchers.h"
#include "sales/creshow_lsz.h"
#include "sales/cshow_lsz.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace sales_test;
using purchase_test::readGbkFile;

namespace {

// Checks two journals by saving documents with SQL, choosing days, sort and filters on the form,
// clicking find and comparing the result table and the two total boxes. Each fixture saves its
// documents first and opens the form last. A sort must be chosen before find, or the form refuses
// and keeps its former list. Within a test the form keeps its settings from one find to the next,
// so steps build on those before them; the file and the printout take the list that the last find
// left.
template <class Form>
class JournalTest : public SalesFormTest<Form> {
protected:
    // Saves the header alone. The customer is stored here and not in the lines, so slipLine must
    // be given the same code for its line to be listed with a customer.
    void slip(const QString& code, const QString& day, const QString& type, const QString& customer,
              const QString& store) {
        this->sql("insert into show_name(code, date1, xfdm, store, type1) values(:c, :d, :x, :s, :t)",
                  {{"c", code}, {"d", day}, {"x", customer}, {"s", store}, {"t", type}});
    }
    // A saved line with its saved amount (what the slip's rule rounded, not recomputed here).
    void slipLine(const QString& code, const QString& day, const QString& goods, double num, double price, double rate,
                  double money, const QString& remark = {}, const QString& store = kStore) {
        // Nothing ties money to num, price and rate, so a test can save an amount the formula
        // would not give: 1 x 5 at rate 0 is saved as 5, and a journal that recomputed it would
        // show 0.
        this->sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, remark, store) "
                  "values(:c, :d, :g, :n, :p, :r, :m, :k, :s)",
                  {{"c", code}, {"d", day}, {"g", goods}, {"n", num}, {"p", price}, {"r", rate}, {"m", money},
                   {"k", remark}, {"s", store}});
    }
    // Saves a return as one header and one line, with quantity and refund as positive figures; the
    // minus signs in the expected lists come from the journal.
    void giveBack(const QString& code, const QString& day, const QString& customer, const QString& goods, double num,
                  double price, double refund) {
        this->sql("insert into toxf_name(code, date1, xfdm, store) values(:c, :d, :x, :s)",
                  {{"c", code}, {"d", day}, {"x", customer}, {"s", kStore}});
        this->sql("insert into toxf_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, all_money, store) "
                  "values(:c, :d, :g, :n, :p, 100, :m, :m, :s)",
                  {{"c", code}, {"d", day}, {"g", goods}, {"n", num}, {"p", price}, {"m", refund}, {"s", kStore}});
    }
    // Both pickers hold a time of day: the range is whole days all the same.
    void range(int fromDay, int toDay) {
        // For range(5, 5) the start, 18:00, is later than the end, 01:00; comparing times of day
        // would list nothing for that day.
        this->form->DateTimePicker1->setDateTime(QDateTime(QDate(2024, 3, fromDay), QTime(18, 0)));
        this->form->DateTimePicker2->setDateTime(QDateTime(QDate(2024, 3, toDay), QTime(1, 0)));
    }
    void sortBy(const QString& way) { this->template ctl<QComboBox>("sortBox")->setCurrentText(way); }
    void find() { clickButton(this->form.get(), "findBitBtn"); }
};

// Seven lines fall in 1 to 15 March, five sold and two returned, with one sale dated before the
// range and one return on the day after it.
class SalesJournal : public JournalTest<Tshow_lszForm> {
protected:
    void SetUp() override {
        JournalTest<Tshow_lszForm>::SetUp();
        // A return saved before the sale it follows on the same day and goods.
        giveBack(u"toxf2403010001"_s, u"2024-03-01"_s, u"C00001"_s, kGoodsA, 1, 5, 5);
        slip(u"2403010001"_s, u"2024-03-01"_s, u"销售"_s, u"C00001"_s, kStore);
        slipLine(u"2403010001"_s, u"2024-03-01"_s, kGoodsA, 10, 5, 100, 50, u"b"_s);
        slipLine(u"2403010001"_s, u"2024-03-01"_s, kGoodsB, 3, 3.33, 95, 9.49);  // 9.4905 as saved
        slipLine(u"2403010001"_s, u"2024-03-01"_s, kGoodsA, 2, 5, 100, 10, u"a"_s);
        // A counter slip whose line was saved with a discount of 0: worth its saved 5.
        slip(u"ls001-2403050001"_s, u"2024-03-05"_s, u"超市"_s, u"C00003"_s, u"二号仓"_s);
        slipLine(u"ls001-2403050001"_s, u"2024-03-05"_s, kGoodsA, 1, 5, 0, 5, {}, u"二号仓"_s);
        slip(u"2403050002"_s, u"2024-03-05"_s, u"现款销售"_s, u"C00001"_s, u"二号仓"_s);
        slipLine(u"2403050002"_s, u"2024-03-05"_s, kGoodsB, 1, 20, 100, 20, {}, u"二号仓"_s);
        giveBack(u"toxf2403060001"_s, u"2024-03-06"_s, u"C00001"_s, kGoodsA, 3, 5, 15);
        // Outside the range.
        slip(u"2402290001"_s, u"2024-02-29"_s, u"销售"_s, u"C00001"_s, kStore);
        slipLine(u"2402290001"_s, u"2024-02-29"_s, kGoodsA, 100, 5, 100, 500);
        // Large amounts make a mistake at either edge plain: with this return let in, the total of
        // 74.49 would become -425.51.
        giveBack(u"toxf2403160001"_s, u"2024-03-16"_s, u"C00001"_s, kGoodsA, 100, 5, 500);
        open();
    }
    // Xfdm is saved as a code such as C00001 but is read from the list as the customer's name;
    // Wz_money comes back with two decimals.
    QStringList listed() {
        return rows(u"show_lsz"_s, {u"Date1"_s, u"Wz_code"_s, u"Wz_name"_s, u"Store"_s, u"Wz_num"_s, u"Rate"_s,
                                    u"Wz_money"_s, u"Xfdm"_s, u"Code"_s, u"Remark"_s});
    }
};

TEST_F(SalesJournal, SalesAndReturnsOfWholeDaysAtTheirSavedAmountsInDateAndGoodsOrder) {
    EXPECT_EQ(form->windowTitle(), u"销售流水账---Quorvel进销存"_s);
    EXPECT_EQ(ctl<QLabel>("noteLabel")->text(), u"注:数量或金额为负数表示销售退货退款"_s);
    range(1, 15);
    // Lines of one date and goods: sales before returns, then as saved or by remark.
    const QString a1 = u"2024-03-01|电子-00001|电阻|总仓|10|100|50.00|华南商贸有限公司|2403010001|b"_s;
    const QString a2 = u"2024-03-01|电子-00001|电阻|总仓|2|100|10.00|华南商贸有限公司|2403010001|a"_s;
    // Saved as 1 and 5, listed as -1 and -5.00. It was saved before the sales of that day, so its
    // place after them has to come from the sort.
    const QString back1 = u"2024-03-01|电子-00001|电阻|总仓|-1|100|-5.00|华南商贸有限公司|toxf2403010001|"_s;
    const QString b1 = u"2024-03-01|电子-00002|电容|总仓|3|95|9.49|华南商贸有限公司|2403010001|"_s;
    const QString rest[] = {u"2024-03-05|电子-00001|电阻|二号仓|1|0|5.00|东方百货|ls001-2403050001|"_s,
                            u"2024-03-05|电子-00002|电容|二号仓|1|100|20.00|华南商贸有限公司|2403050002|"_s,
                            u"2024-03-06|电子-00001|电阻|总仓|-3|100|-15.00|华南商贸有限公司|toxf2403060001|"_s};
    sortBy(u"商品代码"_s);
    find();
    EXPECT_EQ(listed(), (QStringList{a1, a2, back1, b1, rest[0], rest[1], rest[2]}));
    // Every line keeps its saved amount although the range holds returns.
    EXPECT_EQ(text("All_MoneyEdit"), u"74.49"_s);
    // The quantities are 10 + 2 - 1 + 3 + 1 + 1 - 3 = 13; the money adds up the same way, 50 + 10
    // - 5 + 9.49 + 5 + 20 - 15 = 74.49.
    EXPECT_EQ(text("all_numEdit"), u"13"_s);
    EXPECT_EQ(ctl<QLabel>("tjLabel")->text(), u"统计完毕"_s);
    EXPECT_EQ(ctl<QProgressBar>("ProgressBar1")->value(), 12);

    sortBy(u"备注"_s);
    find();
    // The remark decides among sales of one date and goods: a now precedes b, while the return,
    // with no remark, stays behind them and 电子-00002 stays after 电子-00001.
    EXPECT_EQ(listed(), (QStringList{a2, a1, back1, b1, rest[0], rest[1], rest[2]}));

    // The same sales without a return in the range: the same amounts.
    range(5, 5);
    find();
    EXPECT_EQ(listed(), (QStringList{rest[0], rest[1]}));
    EXPECT_EQ(text("All_MoneyEdit"), u"25"_s);

    // More returned than sold: negative totals.
    range(6, 6);
    find();
    EXPECT_EQ(text("All_MoneyEdit"), u"-15"_s);
    EXPECT_EQ(text("all_numEdit"), u"-3"_s);

    // Without a sort nothing runs: the list and its totals stay.
    ctl<QComboBox>("sortBox")->setCurrentIndex(-1);
    dialogs.expectInform(u"请选择排序方式"_s);
    find();
    // The refusal leaves the result table untouched, so the row of 6 March is still there.
    EXPECT_EQ(listed(), QStringList{rest[2]});
    EXPECT_EQ(text("All_MoneyEdit"), u"-15"_s);
}

TEST_F(SalesJournal, FiltersAndTheKeywordNarrowSalesAndReturnsAlike) {
    range(1, 15);
    sortBy(u"商品代码"_s);
    // An empty field switches its filter off; codes has one entry per listed line, so a document
    // with two matching lines appears twice.
    struct Case {
        const char* what;
        QString customer, store, keyword;  // empty: not ticked or not typed
        QStringList codes;
        QString money, quantity;
    };
    const Case cases[] = {
        {"one customer", kPlainCustomer, {}, {}, {u"ls001-2403050001"_s}, u"5"_s, u"1"_s},
        {"a name no customer has", u"无此客户"_s, {}, {}, {}, {}, {}},
        {"the document's warehouse", {}, u"二号仓"_s, {}, {u"ls001-2403050001"_s, u"2403050002"_s}, u"25"_s, u"2"_s},
        {"a goods name", {}, {}, u"电阻"_s,
         {u"2403010001"_s, u"2403010001"_s, u"toxf2403010001"_s, u"ls001-2403050001"_s, u"toxf2403060001"_s}, u"45"_s,
         u"9"_s},
        {"a specification", {}, {}, u"10uF"_s, {u"2403010001"_s, u"2403050002"_s}, u"29.49"_s, u"4"_s},
        {"a part of the goods code", {}, {}, u"00002"_s, {u"2403010001"_s, u"2403050002"_s}, u"29.49"_s, u"4"_s},
        {"a wildcard is a plain character", {}, {}, u"%"_s, {}, {}, {}},
        {"customer and keyword", kCustomer, {}, u"电阻"_s,
         {u"2403010001"_s, u"2403010001"_s, u"toxf2403010001"_s, u"toxf2403060001"_s}, u"40"_s, u"8"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctl<QCheckBox>("xfmcCheckBox")->setChecked(!c.customer.isEmpty());
        ctl<QLineEdit>("xfmcEdit")->setText(c.customer);
        ctl<QCheckBox>("ckCheckBox")->setChecked(!c.store.isEmpty());
        ctl<QComboBox>("storeBox")->setEditText(c.store);
        ctl<QLineEdit>("nameEdit")->setText(c.keyword);
        find();
        EXPECT_EQ(rows(u"show_lsz"_s, {u"Code"_s}), c.codes);
        // With no line found, the boxes are empty and not 0; a null QString compares equal to an
        // empty one. For the goods name 电阻 the sum is 50 + 10 - 5 + 5 - 15 = 45.
        EXPECT_EQ(text("All_MoneyEdit"), c.money);
        EXPECT_EQ(text("all_numEdit"), c.quantity);
    }
}

TEST_F(SalesJournal, TheFileAndThePrintout) {
    range(5, 6);
    sortBy(u"商品代码"_s);
    ctl<QCheckBox>("ckCheckBox")->setChecked(true);
    // The return of 6 March was saved in 总仓, so this filter keeps it out and two sales, 5 + 20 =
    // 25, remain.
    ctl<QComboBox>("storeBox")->setEditText(u"二号仓"_s);
    find();
    QTemporaryDir dir;
    const QString file = dir.filePath(u"journal.csv"_s);
    dialogs.expectSaveFile(file);
    clickButton(form.get(), "out_dataBitBtn");
    EXPECT_EQ(readGbkFile(file),
              u"销售日期,备注,商品代码,商品名称,规格/型号,计量单位,数量,单价,折扣(%),金额,出仓仓库,客户,销售单号\r\n"
              u"2024-03-05,,电子-00001,电阻,1K,只,1,5,0,5,二号仓,东方百货,ls001-2403050001\r\n"
              u"2024-03-05,,电子-00002,电容,10uF,只,1,20,100,20,二号仓,华南商贸有限公司,2403050002\r\n"_s);

    Tshow_lszprintForm list(Tshow_lszprintForm::labelsOf(*form));
    ASSERT_TRUE(list.ok());
    // The capitals are compared with what SmallTOBig itself returns, so this shows that they are
    // printed, not how they should be worded.
    EXPECT_TRUE(hasLines(list.printout().text(),
                         {u"本公司销售流水账"_s,
                          u"查询日期： 从 2024-03-05 到 2024-03-06 客户： 仓库： 二号仓"_s,
                          u"销售日期 商品名称 规格/型号 单位 单价 数量 金额 备注"_s,
                          u"2024-03-05 电阻 1K 只 5 1 5"_s,
                          u"销售金额合计 : ￥25元"_s,
                          u"销售金额合计(大写) : "_s + TgrobalsForm::SmallTOBig(25),
                          u"打印日期： 2024-03-15"_s, u"页码 1"_s}));

    // A negative sum prints negative, in capitals too.
    ctl<QCheckBox>("ckCheckBox")->setChecked(false);
    // With the warehouse unticked, 二号仓 is still in its box but no longer filters, and the one
    // return of the day is listed.
    range(6, 6);
    find();
    EXPECT_TRUE(hasLines(Tshow_lszprintForm(Tshow_lszprintForm::labelsOf(*form)).printout().text(),
                         {u"销售金额合计 : ￥-15元"_s, u"销售金额合计(大写) : "_s + TgrobalsForm::SmallTOBig(-15)}));

    // Nothing listed: nothing to print or to export.
    range(20, 20);
    // Nothing is dated 20 March, so the totals that held -15 must be cleared, not left standing.
    find();
    EXPECT_TRUE(text("All_MoneyEdit").isEmpty());
    EXPECT_TRUE(text("all_numEdit").isEmpty());
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(form.get(), "printBitBtn");
    // No dialog is expected for this click: with an empty list the export should neither ask for a
    // file name nor tell anything.
    clickButton(form.get(), "out_dataBitBtn");
}

// One completed order, one with no status and one on 20 March, outside the range. The amounts are
// saved in the lines; the header inserted here carries none.
class OrderJournal : public JournalTest<Treshow_lszForm> {
protected:
    void SetUp() override {
        JournalTest<Treshow_lszForm>::SetUp();
        order(u"2403020001"_s, u"2024-03-02"_s, u"C00001"_s, u"已完成"_s);
        orderLine(u"2403020001"_s, u"2024-03-02"_s, kGoodsB, 3, 3.33, 95, 9.49);
        order(u"2403030001"_s, u"2024-03-03"_s, u"C00003"_s, {});
        orderLine(u"2403030001"_s, u"2024-03-03"_s, kGoodsA, 2, 87.5, 100, 175);
        order(u"2403200001"_s, u"2024-03-20"_s, u"C00001"_s, {});
        orderLine(u"2403200001"_s, u"2024-03-20"_s, kGoodsA, 9, 1, 100, 9);
        open();
    }
    void order(const QString& code, const QString& day, const QString& customer, const QString& status) {
        sql("insert into reshow_name(code, date1, xfdm, status) values(:c, :d, :x, :s)",
            {{"c", code}, {"d", day}, {"x", customer}, {"s", status}});
    }
    void orderLine(const QString& code, const QString& day, const QString& goods, double num, double price,
                   double rate, double money) {
        sql("insert into reshow_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, remark) "
            "values(:c, :d, :g, :n, :p, :r, :m, '加急')",
            {{"c", code}, {"d", day}, {"g", goods}, {"n", num}, {"p", price}, {"r", rate}, {"m", money}});
    }
};

TEST_F(OrderJournal, CompletedAndOpenOrdersAtTheirSavedAmounts) {
    EXPECT_EQ(form->windowTitle(), u"销售订单流水账---Quorvel进销存"_s);
    // The order journal lists no warehouse and no returns, so it lacks the warehouse filter and
    // the note on negative figures.
    EXPECT_FALSE(hasControl(u"storeBox"_s));
    EXPECT_FALSE(hasControl(u"noteLabel"_s));
    range(1, 15);
    dialogs.expectInform(u"请选择排序方式"_s);
    find();
    // The remarks are all 加急, so the date decides: 2 March comes first although its goods code is
    // the higher one.
    sortBy(u"备注"_s);
    find();
    EXPECT_EQ(rows(u"reshow_lsz"_s, {u"Date1"_s, u"Wz_code"_s, u"Wz_name"_s, u"Wz_num"_s, u"Rate"_s, u"Wz_money"_s,
                                     u"Xfdm"_s, u"Code"_s, u"Remark"_s}),
              (QStringList{u"2024-03-02|电子-00002|电容|3|95|9.49|华南商贸有限公司|2403020001|加急"_s,
                           u"2024-03-03|电子-00001|电阻|2|100|175.00|东方百货|2403030001|加急"_s}));
    EXPECT_EQ(text("All_MoneyEdit"), u"184.49"_s);
    // 3 + 2 = 5, and the money is 9.49 + 175 = 184.49; the order of 20 March would add 9 to each.
    EXPECT_EQ(text("all_numEdit"), u"5"_s);

    // A customer code typed with Enter becomes the customer's name.
    ctl<QCheckBox>("xfmcCheckBox")->setChecked(true);
    ctl<QLineEdit>("xfmcEdit")->setText(u"c00003"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter turns the code into the name, in small letters too. sendEvent delivers the event
    // before it returns and does not take ownership, so the event may live on the stack.
    QApplication::sendEvent(ctl<QLineEdit>("xfmcEdit"), &enter);
    EXPECT_EQ(text("xfmcEdit"), kPlainCustomer);
    find();
    EXPECT_EQ(rows(u"reshow_lsz"_s, {u"Code"_s}), QStringList{u"2403030001"_s});

    QTemporaryDir dir;
    const QString file = dir.filePath(u"orders.csv"_s);
    dialogs.expectSaveFile(file);
    clickButton(form.get(), "out_dataBitBtn");
    EXPECT_EQ(readGbkFile(file), u"销售订单日期,备注,商品代码,商品名称,规格/型号,计量单位,数量,单价,折扣(%),金额,客户,销售单号\r\n"
                                 u"2024-03-03,加急,电子-00001,电阻,1K,只,2,87.5,100,175,东方百货,2403030001\r\n"_s);
    Treshow_lszprintForm list(Treshow_lszprintForm::labelsOf(*form));
    ASSERT_TRUE(list.ok());
    EXPECT_TRUE(hasLines(list.printout().text(),
                         {u"本公司销售订单流水账"_s, u"查询日期： 从 2024-03-01 到 2024-03-15 客户： 东方百货"_s,
                          u"销售日期 商品名称 规格/型号 单位 单价 数量 金额 备注"_s,
                          u"2024-03-03 电阻 1K 只 87.5 2 175 加急"_s, u"销售订单金额合计 : ￥175元"_s,
                          u"销售金额合计(大写) : "_s + TgrobalsForm::SmallTOBig(175), u"页码 1"_s}));

    // A keyword matching nothing: an empty list with empty totals.
    ctl<QLineEdit>("nameEdit")->setText(u"没有这种"_s);
    find();
    EXPECT_EQ(scalar("select count(*) from reshow_lsz").toInt(), 0);
    EXPECT_TRUE(text("All_MoneyEdit").isEmpty());
    EXPECT_TRUE(text("all_numEdit").isEmpty());
}

TEST(SalesJournalLaunchers, BothJournalsOpenFromTheMainForm) {
    Tshow_lszForm::registerLauncher();
    Treshow_lszForm::registerLauncher();
    EXPECT_TRUE(launchers::hasForm(u"show_lsz"_s));
    EXPECT_TRUE(launchers::hasForm(u"reshow_lsz"_s));
    // The registrations would outlast this test, so they are removed here; the checks above are
    // EXPECTs, so a failed one still lets these lines run.
    launchers::unregisterForm(u"show_lsz"_s);
    launchers::unregisterForm(u"reshow_lsz"_s);
}

}  // namespace
