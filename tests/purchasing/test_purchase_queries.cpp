// The purchase order query, the order journal and the purchase return query as the operator meets them:
// their filters over whole days, the journal's sort, goods filter, totals and file, and each list printout.
#include "purchase_fixture.h"

#include "purchasing/cbuy1_cx.h"
#include "purchasing/cbuy1_lsz.h"
#include "purchasing/ctogf_cx.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace purchase_test;

namespace {

// Drives the order query, the order journal and the return query through their controls, over one
// small set of orders built afresh for each test. The helpers type the date, supplier and person
// filters. Pressing findBitBtn leaves the result in a table (buy1_cx, buy1_lsz or togf_cx), and
// the tests read that table rather than a grid. The order of calls matters: show and activate the
// form, set the filters, search, and only then print or export. An expected message or file choice
// is queued on dialogs before the click that raises it.
class PurchaseQueries : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The clock is fixed so that the print date on the printouts is the same on whatever day
        // the tests run.
        os::Clock::setForTest(QDateTime(kToday, QTime(15, 30)));
        sql("insert into userunit(userunit, username) values('本公司', '超级用户')");
        sql("insert into gfdm(code, unitname) values('C00001', :n), ('C00002', '乙供应商')", {{"n", kSupplier}});
        sql("insert into department(department) values('采购部')");
        sql("insert into name(name, department) values('王强', '采购部'), ('李四', '采购部')");
        sql("insert into wzdm(code, name, shape) values(:a, '电阻', '1K'), (:b, '电容', '10uF'), ('五金-00001', '螺丝', 'M6')",
            {{"a", kGoodsA}, {"b", kGoodsB}});
        // Orders stored out of number order; one without lines; one of a supplier no longer on file.
        order(u"2403150002"_s, u"2024-03-15"_s, u"C00001"_s, u"王强"_s);
        order(u"2403100001"_s, u"2024-03-10"_s, u"C00002"_s, u"李四"_s);
        order(u"2403150001"_s, u"2024-03-15"_s, u"C00001"_s, u"李四"_s);
        order(u"2403160001"_s, u"2024-03-16"_s, u"C00001"_s, u"王强"_s);
        order(u"2403120001"_s, u"2024-03-12"_s, u"C00009"_s, u"王强"_s);
        line(u"2403150002"_s, u"2024-03-15"_s, kGoodsB, 2, 10, 17, u"B"_s);
        line(u"2403150002"_s, u"2024-03-15"_s, kGoodsA, 1, 10, 0, u"C"_s);
        line(u"2403100001"_s, u"2024-03-10"_s, u"五金-00001"_s, 5, 2.5, 0, u"A"_s);
        line(u"2403150001"_s, u"2024-03-15"_s, kGoodsA, 3, 10, 0, u"A"_s);
        // Dated the 16th, so the journal tests, whose ranges end on the 15th, must leave its 9
        // pieces out of both rows and totals.
        line(u"2403160001"_s, u"2024-03-16"_s, kGoodsA, 9, 1, 0, QString());
    }
    void TearDown() override {
        // The clock is process-wide state: without the reset, tests that run later would still see
        // the fixed time.
        os::Clock::reset();
        AppFixture::TearDown();
    }
    // Writes the order's header only. The supplier code is stored as given, with no row needed in
    // gfdm, which is how the order of C00009 comes to have no supplier name.
    void order(const QString& code, const QString& day, const QString& supplier, const QString& buyer) {
        sql("insert into buy1_name(code, date1, gfdm, name1, department) values(:c, :d, :g, :n, '采购部')",
            {{"c", code}, {"d", day}, {"g", supplier}, {"n", buyer}});
    }
    // Stores one goods line with its amount including tax: 2 pieces at 10 with 17% tax give 2 x 10
    // x 1.17 = 23.4. The date is kept on the line as well as on the header, so callers pass the
    // same day to both.
    void line(const QString& code, const QString& day, const QString& goods, double num, double price, double tax,
              const QString& remark) {
        sql("insert into buy1_all(code, date1, wz_code, wz_num, wz_price, tax_rate, remark, all_money) "
            "values(:c, :d, :g, :n, :p, :t, :r, :n * :p * (1 + :t / 100.0))",
            {{"c", code}, {"d", day}, {"g", goods}, {"n", num}, {"p", price}, {"t", tax}, {"r", remark}});
    }
    // The times are set against the range on purpose. For range(f, 15, 15) the start is 18:00 and
    // the end 01:00 of the same day, so a query comparing moments instead of days would find
    // nothing.
    static void range(QWidget& form, int fromDay, int toDay) {
        findControl<QDateTimeEdit>(&form, u"DateTimePicker1"_s)->setDateTime(QDateTime(QDate(2024, 3, fromDay), QTime(18, 0)));
        findControl<QDateTimeEdit>(&form, u"DateTimePicker2"_s)->setDateTime(QDateTime(QDate(2024, 3, toDay), QTime(1, 0)));
    }
    // The tick switches the filter on and the text says what to look for. Both stay set on the
    // form, so later searches on it are still limited to this supplier.
    static void supplier(QWidget& form, const QString& name) {
        findControl<QCheckBox>(&form, u"gfmcCheckBox"_s)->setChecked(true);
        findControl<QLineEdit>(&form, u"gfmcEdit"_s)->setText(name);
    }
    static void person(QWidget& form, const QString& department, const QString& name) {
        findControl<QCheckBox>(&form, u"departmentCheckBox"_s)->setChecked(true);
        findControl<QComboBox>(&form, u"departmentBox"_s)->setEditText(department);
        findControl<QComboBox>(&form, u"name1Box"_s)->setEditText(name);
    }
    template <class Form>
    void openForm(Form& form) {
        // The activation handler is called directly after showing the form, so the test does not
        // depend on the window system delivering an activation event.
        form.show();
        form.FormActivate();
    }
};

TEST_F(PurchaseQueries, OrderQueryFiltersBySupplierAndBuyerOverWholeDays) {
    struct Case {
        const char* name;
        std::function<void(Tbuy1_cxForm&)> set;
        QStringList listed;
    };
    // The first case also shows that an order without lines is listed, and that an unknown
    // supplier leaves the name empty. In the second, 2403120001 drops out for its supplier and
    // 2403150001 for its buyer, which leaves one order each on the 15th and 16th.
    const QList<Case> cases = {
        {"the to-date's orders are found, in number order", [](Tbuy1_cxForm& f) { range(f, 10, 15); },
         {u"2403100001|2024-03-10||乙供应商|采购部|李四"_s, u"2403120001|2024-03-12|||采购部|王强"_s,
          u"2403150001|2024-03-15||华星电子有限公司|采购部|李四"_s, u"2403150002|2024-03-15||华星电子有限公司|采购部|王强"_s}},
        {"supplier and buyer", [](Tbuy1_cxForm& f) { range(f, 1, 31); supplier(f, kSupplier); person(f, u"采购部"_s, u"王强"_s); },
         {u"2403150002|2024-03-15||华星电子有限公司|采购部|王强"_s, u"2403160001|2024-03-16||华星电子有限公司|采购部|王强"_s}},
        {"a department without a buyer filters nothing", [](Tbuy1_cxForm& f) { range(f, 16, 16); person(f, u"采购部"_s, QString()); },
         {u"2403160001|2024-03-16||华星电子有限公司|采购部|王强"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so that ticks and texts of the case before cannot narrow this
        // one.
        Tbuy1_cxForm f;
        openForm(f);
        EXPECT_EQ(f.windowTitle(), u"采购订单单据查询---Quorvel进销存"_s);
        // This query has no warehouse filter, and the Store column of its rows stays empty.
        EXPECT_EQ(f.findChild<QWidget*>(u"storeBox"_s), nullptr);
        c.set(f);
        clickButton(&f, "findBitBtn");
        EXPECT_EQ(rows("buy1_cx", {"Code", "Date1", "Store", "Gfmc", "Department", "Name1"}), c.listed);
    }

    // A name no supplier has finds nothing, and says so.
    Tbuy1_cxForm f;
    openForm(f);
    range(f, 1, 31);
    // The text is the beginning of a stored supplier's name, so finding nothing shows that the
    // name must match whole, not in part.
    supplier(f, u"华星电子"_s);
    dialogs.expectInform(u"没有符合条件的数据"_s);
    clickButton(&f, "findBitBtn");
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(&f, "printBitBtn");
}

TEST_F(PurchaseQueries, OrderQueryListPrintout) {
    Tbuy1_cxForm f;
    openForm(f);
    range(f, 15, 15);
    person(f, u"采购部"_s, u"李四"_s);
    findControl<QCheckBox>(&f, u"departmentCheckBox"_s)->setChecked(false);  // printed all the same
    clickButton(&f, "findBitBtn");
    // The heading texts are taken from the form as it stands now, so the list is built after the
    // filters are set and the search has run.
    Tbuy1_cxprintForm list(Tbuy1_cxprintForm::labelsOf(f));
    ASSERT_TRUE(list.ok());
    EXPECT_TRUE(hasLines(list.printout().text(),
                         {u"本公司采购订单据查询列表"_s,
                          u"查询日期： 从 2024-03-15 到 2024-03-15"_s,
                          u"采购人： 李四 进货单位："_s,
                          u"日期 单据号 仓库 进货单位 经手人"_s,
                          u"2024-03-15 2403150001 华星电子有限公司 李四"_s,
                          u"打印日期： 2024-03-15"_s,
                          u"页码 1"_s}));
}

TEST_F(PurchaseQueries, JournalSortsFiltersTotalsAndExports) {
    Tbuy1_lszForm f;
    openForm(f);
    EXPECT_EQ(f.windowTitle(), u"进货订单流水账---Quorvel进销存"_s);
    range(f, 10, 15);
    dialogs.expectInform(u"请选择排序方式"_s);
    clickButton(&f, "findBitBtn");

    // Both sorts list by date and goods code; the order without lines has no row.
    const QStringList byDateAndGoods = {u"2024-03-10|五金-00001|螺丝|M6|乙供应商|2403100001|A|"_s,
                                        u"2024-03-15|电子-00001|电阻|1K|华星电子有限公司|2403150002|C|"_s,
                                        u"2024-03-15|电子-00001|电阻|1K|华星电子有限公司|2403150001|A|"_s,
                                        u"2024-03-15|电子-00002|电容|10uF|华星电子有限公司|2403150002|B|"_s};
    QComboBox* sort = findControl<QComboBox>(&f, u"sortBox"_s);
    // No sort is preselected, which is why the search above was refused.
    EXPECT_EQ(sort->currentIndex(), -1);
    for (const QString& way : {u"商品代码"_s, u"备注"_s}) {
        SCOPED_TRACE(way.toStdString());
        sort->setCurrentText(way);
        clickButton(&f, "findBitBtn");
        // Gfdm holds the supplier's name in this table, not the code that the column of the same
        // name holds in buy1_name.
        QStringList listed = rows("buy1_lsz", {"Date1", "Wz_code", "Wz_name", "Wz_type", "Gfdm", "Code", "Remark", "Store"});
        // Lines of one date and goods may stand in either order.
        ASSERT_EQ(listed.size(), 4);
        // Brings the two lines of 电子-00001 into the expected order. The size check before it must
        // stop the test on failure, since a shorter list would make these indexes invalid.
        if (listed[1].contains(u"2403150001"_s)) listed.swapItemsAt(1, 2);
        EXPECT_EQ(listed, byDateAndGoods);
        // The tax-inclusive amounts of the four lines: 12.5 + 10 + 30 + 23.4 = 75.9. The quantity
        // below is 5 + 1 + 3 + 2 = 11.
        EXPECT_EQ(findControl<QLineEdit>(&f, u"All_MoneyEdit"_s)->text(), u"75.9"_s);
        EXPECT_EQ(findControl<QLineEdit>(&f, u"all_numEdit"_s)->text(), u"11"_s);
        EXPECT_EQ(findControl<QProgressBar>(&f, u"ProgressBar1"_s)->value(), 12);
    }

    // The goods text keeps a line when its code, name or specification holds it.
    for (const auto& [typed, count] : std::vector<std::pair<QString, int>>{{u"00001"_s, 3}, {u"电容"_s, 1}, {u"M6"_s, 1}}) {
        // "00001" finds three lines because it occurs in two codes: the two lines of 电子-00001 and
        // the one of 五金-00001. The date range and the sort chosen earlier still apply.
        findControl<QLineEdit>(&f, u"wz_nameEdit"_s)->setText(typed);
        clickButton(&f, "findBitBtn");
        EXPECT_EQ(scalar("select count(*) from buy1_lsz").toInt(), count) << typed.toStdString();
    }

    // A search that finds nothing clears the totals of the one before.
    findControl<QLineEdit>(&f, u"wz_nameEdit"_s)->setText(u"没有这种"_s);
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(scalar("select count(*) from buy1_lsz").toInt(), 0);
    // The boxes are emptied rather than set to 0.
    EXPECT_TRUE(findControl<QLineEdit>(&f, u"All_MoneyEdit"_s)->text().isEmpty());
    EXPECT_TRUE(findControl<QLineEdit>(&f, u"all_numEdit"_s)->text().isEmpty());

    // One supplier, exported.
    findControl<QLineEdit>(&f, u"wz_nameEdit"_s)->clear();
    supplier(f, u"乙供应商"_s);
    clickButton(&f, "findBitBtn");
    QTemporaryDir dir;
    const QString file = dir.filePath(u"journal.csv"_s);
    // The path is queued first because the export asks for a file name during the click.
    dialogs.expectSaveFile(file);
    clickButton(&f, "out_dataBitBtn");
    // The file is GBK text with CRLF line ends and a heading row. Unit and warehouse have no
    // stored value and come out as empty fields, so the commas keep the later columns in place.
    EXPECT_EQ(readGbkFile(file), u"进仓日期,备注,商品代码,商品名称,规格/型号,计量单位,数量,单价,税率(%),金额,出仓仓库,客户,进仓单号\r\n"
                                 u"2024-03-10,A,五金-00001,螺丝,M6,,5,2.5,0,12.5,,乙供应商,2403100001\r\n"_s);
}

TEST_F(PurchaseQueries, JournalPrintout) {
    Tbuy1_lszForm f;
    openForm(f);
    range(f, 15, 15);
    supplier(f, kSupplier);
    findControl<QComboBox>(&f, u"sortBox"_s)->setCurrentText(u"商品代码"_s);
    clickButton(&f, "findBitBtn");
    Tbuy1_lszprintForm list(Tbuy1_lszprintForm::labelsOf(f));
    ASSERT_TRUE(list.ok());
    // The total covers the supplier's three lines of the 15th: 23.4 + 10 + 30 = 63.4, printed in
    // figures and in words. The goods have no unit, so the price follows directly after the
    // specification in the line checked.
    EXPECT_TRUE(hasLines(list.printout().text(),
                         {u"本公司进货订单流水账"_s,
                          u"查询日期： 从 2024-03-15 到 2024-03-15 供应商： 华星电子有限公司"_s,
                          u"订单日期 商品名称 规格/型号 单位 单价 税率(%) 数量 金额"_s,
                          u"2024-03-15 电容 10uF 10 17 2 23.4"_s,
                          u"订单金额合计 : ￥63.4元"_s,
                          u"订单金额合计(大写) : 陆拾叁元肆角零分"_s,
                          u"打印日期： 2024-03-15"_s}));
}

TEST_F(PurchaseQueries, ReturnQueryFiltersAndShowsAnUnknownSupplierByItsCode) {
    // Stores a return's header without a department and without lines; the query needs neither to
    // list it.
    auto stored = [this](const QString& code, const QString& day, const QString& supplierCode, const QString& store,
                         const QString& handler) {
        sql("insert into togf_name(code, date1, gfdm, store, name1) values(:c, :d, :g, :s, :n)",
            {{"c", code}, {"d", day}, {"g", supplierCode}, {"s", store}, {"n", handler}});
    };
    stored(u"togf2403150002"_s, u"2024-03-15"_s, u"C00001"_s, kStore, u"王强"_s);
    stored(u"togf2403150001"_s, u"2024-03-15"_s, u"C00001"_s, u"二号仓"_s, u"王强"_s);
    stored(u"togf2403140001"_s, u"2024-03-14"_s, u"C00009"_s, kStore, u"李四"_s);
    stored(u"togf2403160001"_s, u"2024-03-16"_s, u"C00001"_s, kStore, u"王强"_s);

    Ttogf_cxForm f;
    openForm(f);
    EXPECT_EQ(f.windowTitle(), u"进货退款单据查询---Quorvel进销存"_s);
    range(f, 14, 15);
    clickButton(&f, "findBitBtn");
    // The rows come in number order although 0002 was stored before 0001, and the return of the
    // 16th is outside the range. Unlike the order query, an unknown supplier is shown by its code,
    // C00009.
    EXPECT_EQ(rows("togf_cx", {"Code", "Date1", "Store", "Gfmc", "Name1"}),
              (QStringList{u"togf2403140001|2024-03-14|总仓|C00009|李四"_s, u"togf2403150001|2024-03-15|二号仓|华星电子有限公司|王强"_s,
                           u"togf2403150002|2024-03-15|总仓|华星电子有限公司|王强"_s}));

    supplier(f, kSupplier);
    findControl<QCheckBox>(&f, u"ckCheckBox"_s)->setChecked(true);
    findControl<QComboBox>(&f, u"storeBox"_s)->setEditText(kStore);
    person(f, u"采购部"_s, u"王强"_s);
    clickButton(&f, "findBitBtn");
    // The supplier filter leaves the two returns of the 15th, and the warehouse filter then drops
    // 0001, which went out of 二号仓. The stored returns have no department, so the one typed with
    // the buyer does not exclude them.
    EXPECT_EQ(rows("togf_cx", {"Code"}), QStringList{u"togf2403150002"_s});

    Ttogf_cxprintForm list(Ttogf_cxprintForm::labelsOf(f));
    ASSERT_TRUE(list.ok());
    EXPECT_TRUE(hasLines(list.printout().text(),
                         {u"本公司进货退货退款单据查询列表"_s,
                          u"储存仓库: 总仓 进货单位： 华星电子有限公司 业务员： 王强"_s,
                          u"日期 单据号 仓库 进货单位 经手人"_s,
                          u"2024-03-15 togf2403150002 总仓 华星电子有限公司 王强"_s}));

    // Nothing found: no message, an empty list.
    range(f, 1, 2);
    // The table still holds the row of the search before, so the count of 0 shows that a search
    // without result also clears the old list.
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(scalar("select count(*) from togf_cx").toInt(), 0);
}

}  // namespace
