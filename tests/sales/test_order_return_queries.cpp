// The sales order query and the sales return query: both end days of the range, their filters (the order's
// status from the pick list), the customer shown for a saved code, and their list printouts.
#include "sales_fixture.h"

#include "sales/creshow_cx.h"
#include "sales/ctoxf_cx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace sales_test;

namespace {

// Saves order and return headers by SQL, then drives the two query forms as an operator would:
// dates set, find clicked, the form's result table read back as rows joined by '|'. The two
// fixtures differ in their saved data and in the table and fields they read. The form keeps its
// ticks and texts between queries, so a test must clear a filter it no longer wants. The printouts
// are built from the labels of the same form after a query has filled the list.
template <class Form>
class QueryTest : public SalesFormTest<Form> {
protected:
    // Sets the dates alone and leaves the filters as the test put them. The first picker's 18:00
    // is later than midnight, so an order dated 1 March would be lost from a range starting that
    // day if the time took part in the comparison.
    QStringList query(const QDate& from, const QDate& to, const QString& table, const QStringList& fields) {
        // Late on the first day and early on the last: whole days count.
        this->template ctl<QDateTimeEdit>("DateTimePicker1")->setDateTime(QDateTime(from, QTime(18, 0)));
        this->template ctl<QDateTimeEdit>("DateTimePicker2")->setDateTime(QDateTime(to, QTime(6, 0)));
        clickButton(this->form.get(), "findBitBtn");
        return this->rows(table, fields);
    }
};

// Four orders lie in 1 to 8 March and one on the day before. They are saved out of number order,
// so a sorted list cannot come from the order of insertion.
class OrderQuery : public QueryTest<Treshow_cxForm> {
protected:
    void SetUp() override {
        QueryTest<Treshow_cxForm>::SetUp();
        order(u"2403050002"_s, QDate(2024, 3, 5), u"C00001"_s, u"李娜"_s, u"已完成"_s, 120.5);
        order(u"2403010001"_s, QDate(2024, 3, 1), u"C00001"_s, u"李娜"_s, u"未完成"_s, 0);
        order(u"2403080001"_s, QDate(2024, 3, 8), u"C00003"_s, u"王强"_s, {}, 33);
        order(u"2403080002"_s, QDate(2024, 3, 8), u"C00009"_s, u"李娜"_s, u"未完成"_s, 1);  // no such customer
        order(u"2402290001"_s, QDate(2024, 2, 29), u"C00001"_s, u"李娜"_s, u"未完成"_s, 9);
    }
    // An empty status is bound as a null value, so 2403080001 stands for an order with no status
    // at all; a query without the status filter must still list it.
    void order(const QString& code, const QDate& day, const QString& customer, const QString& person,
               const QString& status, double total) {
        sql("insert into reshow_name(code, date1, xfdm, name1, status, wz_money) values(:c, :d, :x, :p, :s, :m)",
            {{"c", code}, {"d", day}, {"x", customer}, {"p", person}, {"s", status.isEmpty() ? QVariant() : status},
             {"m", total}});
    }
    // Hides the four-argument query of the base, so the call below has to name QueryTest:: to
    // reach it.
    QStringList query(const QDate& from, const QDate& to) {
        return QueryTest::query(from, to, u"reshow_cx"_s, {u"Code"_s, u"Date1"_s, u"Name1"_s, u"Xfmc"_s, u"Money1"_s});
    }
};

TEST_F(OrderQuery, EveryOrderOfTheRangeWithItsSavedTotal) {
    Treshow_cxForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"销售订单单据查询---Quorvel进销存"_s);
    EXPECT_EQ(query(QDate(2024, 3, 1), QDate(2024, 3, 8)),
              (QStringList{u"2403010001|2024-03-01|李娜|华南商贸有限公司|0.00"_s,
                           u"2403050002|2024-03-05|李娜|华南商贸有限公司|120.50"_s,
                           u"2403080001|2024-03-08|王强|东方百货|33.00"_s,
                           u"2403080002|2024-03-08|李娜||1.00"_s}));
}

TEST_F(OrderQuery, FiltersCountWhenTickedAndChosen) {
    Treshow_cxForm& f = open();
    // The status box lists the pick list's statuses.
    enter(ctl("statusBox"));
    EXPECT_EQ(ctl<QComboBox>("statusBox")->count(), 2);
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList codes;
    };
    const QList<Case> cases = {
        {"completed only", [&] { ctl<QCheckBox>("statusCheckBox")->setChecked(true); ctl<QComboBox>("statusBox")->setEditText(u"已完成"_s); },
         {u"2403050002"_s}},
        {"status unticked", [&] { ctl<QComboBox>("statusBox")->setEditText(u"已完成"_s); },
         {u"2403010001"_s, u"2403050002"_s, u"2403080001"_s, u"2403080002"_s}},
        {"salesperson and status", [&] {
             ctl<QCheckBox>("statusCheckBox")->setChecked(true); ctl<QComboBox>("statusBox")->setEditText(u"未完成"_s);
             // departmentCheckBox also switches on the salesperson in name1Box. 李娜 has three
             // orders in the range; with 未完成 added, the completed 2403050002 drops out and two
             // remain.
             ctl<QCheckBox>("departmentCheckBox")->setChecked(true); ctl<QComboBox>("name1Box")->setEditText(u"李娜"_s); },
         {u"2403010001"_s, u"2403080002"_s}},
        {"customer", [&] { ctl<QCheckBox>("xfmcCheckBox")->setChecked(true); ctl<QLineEdit>("xfmcEdit")->setText(kCustomer); },
         {u"2403010001"_s, u"2403050002"_s}},
        {"unknown customer finds nothing", [&] {
             // A name that leads to no customer must empty the list, not drop the filter; nor may
             // it match 2403080002, whose code has no customer.
             ctl<QCheckBox>("xfmcCheckBox")->setChecked(true); ctl<QLineEdit>("xfmcEdit")->setText(u"无此客户"_s); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the ticks but not the texts, so the second case meets an unticked status box
        // holding 已完成 and must still list four orders.
        for (const char* box : {"statusCheckBox", "departmentCheckBox", "xfmcCheckBox"})
            ctl<QCheckBox>(QString::fromLatin1(box))->setChecked(false);
        c.set();
        QStringList codes;
        for (const QString& row : query(QDate(2024, 3, 1), QDate(2024, 3, 8))) codes << row.section(u'|', 0, 0);
        EXPECT_EQ(codes, c.codes);
    }
    // A customer picked stays open to typing.
    expectCustomerPick(u"C00003"_s);
    clickButton(&f, "selexfdmBitBtn");
    EXPECT_EQ(text("xfmcEdit"), kPlainCustomer);
    EXPECT_FALSE(ctl<QLineEdit>("xfmcEdit")->isReadOnly());
}

TEST_F(OrderQuery, TheListPrintsTheSavedTotalsInFiguresAndCapitals) {
    Treshow_cxForm& f = open();
    // No query has run yet, so the list is empty; the expected message is queued before the click
    // that raises it.
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(&f, "printBitBtn");
    query(QDate(2024, 3, 1), QDate(2024, 3, 8));
    // Set after the query and left unticked: the heading prints what the boxes hold, while the
    // list and its total still cover the four orders, 120.5 + 0 + 33 + 1 = 154.5.
    ctl<QComboBox>("statusBox")->setEditText(u"未完成"_s);
    ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
    Treshow_cxprintForm list(Treshow_cxprintForm::labelsOf(f));
    ASSERT_TRUE(list.ok());
    EXPECT_TRUE(hasLines(list.printout().text(),
                         {u"本公司销售订单单据查询列表"_s, u"查询日期： 从 2024-03-01 到 2024-03-08"_s,
                          u"订单状况: 未完成 客户： 华南商贸有限公司 业务员："_s,
                          u"单据号 客户名称 日期 销售实洋 业务员"_s,
                          u"2403050002 华南商贸有限公司 2024-03-05 120.5 李娜"_s,
                          u"销售金额合计 : ￥154.5元"_s, u"销售金额合计(大写) : 壹百伍拾肆元伍角零分"_s,
                          u"打印日期： 2024-03-15"_s}));
}

class ReturnQuery : public QueryTest<Ttoxf_cxForm> {
protected:
    void SetUp() override {
        QueryTest<Ttoxf_cxForm>::SetUp();
        sales(u"toxf2403080001"_s, QDate(2024, 3, 8), u"C00001"_s, u"总仓"_s, u"李娜"_s);
        // C0000 begins both C00001 and C00003, so a match on part of the code would show a
        // customer's name here.
        sales(u"toxf2403010001"_s, QDate(2024, 3, 1), u"C0000"_s, u"二号仓"_s, u"王强"_s);  // a part of a code
        sales(u"toxf2403050001"_s, QDate(2024, 3, 5), {}, u"总仓"_s, u"王强"_s);
        sales(u"toxf2403090001"_s, QDate(2024, 3, 9), u"C00003"_s, u"总仓"_s, u"李娜"_s);
    }
    void sales(const QString& code, const QDate& day, const QString& customer, const QString& store, const QString& person) {
        sql("insert into toxf_name(code, date1, xfdm, store, name1) values(:c, :d, :x, :s, :p)",
            {{"c", code}, {"d", day}, {"x", customer.isEmpty() ? QVariant() : customer}, {"s", store}, {"p", person}});
    }
    QStringList query(const QDate& from, const QDate& to) {
        return QueryTest::query(from, to, u"toxf_cx"_s, {u"Code"_s, u"Date1"_s, u"Xfmc"_s, u"Store"_s, u"Name1"_s});
    }
};

TEST_F(ReturnQuery, ReturnsOfTheRangeByNumberWithTheirCustomerOrItsCode) {
    Ttoxf_cxForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"销售退款单据查询---Quorvel进销存"_s);
    // The customer is found by the whole code; a code of no customer, or none, is shown as it stands.
    EXPECT_EQ(query(QDate(2024, 3, 1), QDate(2024, 3, 8)),
              (QStringList{u"toxf2403010001|2024-03-01|C0000|二号仓|王强"_s,
                           u"toxf2403050001|2024-03-05||总仓|王强"_s,
                           u"toxf2403080001|2024-03-08|华南商贸有限公司|总仓|李娜"_s}));
    ctl<QCheckBox>("ckCheckBox")->setChecked(true);
    ctl<QComboBox>("storeBox")->setEditText(u"总仓"_s);
    ctl<QCheckBox>("departmentCheckBox")->setChecked(true);
    ctl<QComboBox>("name1Box")->setEditText(u"李娜"_s);
    // The filters add up, as nothing is unticked between the queries: 总仓 with 李娜 leaves 8 and 9
    // March, and 东方百货 then leaves 9 March alone.
    EXPECT_EQ(query(QDate(2024, 3, 1), QDate(2024, 3, 9)).size(), 2);
    ctl<QCheckBox>("xfmcCheckBox")->setChecked(true);
    ctl<QLineEdit>("xfmcEdit")->setText(kPlainCustomer);
    EXPECT_EQ(query(QDate(2024, 3, 1), QDate(2024, 3, 9)), QStringList{u"toxf2403090001|2024-03-09|东方百货|总仓|李娜"_s});

    // The list has no amount and no total.
    Ttoxf_cxprintForm list(Ttoxf_cxprintForm::labelsOf(f));
    ASSERT_TRUE(list.ok());
    const QString printed = list.printout().text();
    EXPECT_TRUE(hasLines(printed, {u"本公司销售退货退款单据查询列表"_s, u"储存仓库: 总仓 客户： 东方百货 业务员： 李娜"_s,
                                   u"日期 单据号 仓库 进货单位 经手人"_s, u"2024-03-09 toxf2403090001 总仓 东方百货 李娜"_s,
                                   u"打印日期： 2024-03-15"_s}));
    // hasLines looks for lines that are present; the absence of a total has to be checked on the
    // whole text.
    EXPECT_FALSE(printed.contains(u"合计"_s));
}

}  // namespace
