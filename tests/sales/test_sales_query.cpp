/*
 * Fills the shared sales tables with slips of several kinds, runs the query form on them through
 * its own controls, and checks what it lists and prints. Each test opens the form, sets dates and
 * filters, clicks the find button and reads the result back from the show_cx table, one string per
 * row. The fixture's slips are common to the tests, so the expected rows and totals depend on
 * their dates, warehouses, people and amounts. The form must be open before a query is run,
 * because the query helper works on its controls.
 */
#include "sales_fixture.h"

#include "sales/cshow_cx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace sales_test;

namespace {

// The sales document query over slips of every kind around the first days of March 2024.
class SalesQuery : public SalesFormTest<Tshow_cxForm> {
protected:
    void SetUp() override {
        SalesFormTest<Tshow_cxForm>::SetUp();
        slip(u"2403010001"_s, QDate(2024, 3, 1), u"销售"_s, u"C00001"_s, u"总仓"_s, u"李娜"_s,
             {{2, 10, 85.5}, {1, 5, 0}});  // 17.1 + 5 (a discount of 0 counts as none)
        slip(u"ls001-2403050001"_s, QDate(2024, 3, 5), u"超市"_s, u"C00003"_s, u"二号仓"_s, u"王强"_s, {{3, 2, 100}});
        slip(u"2403050002"_s, QDate(2024, 3, 5), u"现款销售"_s, u"C00001"_s, u"二号仓"_s, u"李娜"_s, {{1, 7.5, 100}});
        // A header with no show_all rows must still be listed, with its amount blank rather than
        // 0.00.
        slip(u"2403080001"_s, QDate(2024, 3, 8), u"销售"_s, u"C00001"_s, u"总仓"_s, u"王强"_s, {});  // no line
        // This slip and the next lie one day outside 1 to 8 March on either side; 2024 is a leap
        // year, so 29 February is the eve of 1 March.
        slip(u"2403090001"_s, QDate(2024, 3, 9), u"销售"_s, u"C00001"_s, u"总仓"_s, u"李娜"_s, {{1, 100, 100}});
        slip(u"2402290001"_s, QDate(2024, 2, 29), u"销售"_s, u"C00001"_s, u"总仓"_s, u"李娜"_s, {{1, 100, 100}});
    }
    // The rate is the percentage paid, not the percentage taken off: 2 x 10 at 85.5 gives 17.10.
    struct Line {
        double num, price, rate;
    };
    void slip(const QString& code, const QDate& day, const QString& type, const QString& customer,
              const QString& store, const QString& person, const QList<Line>& lines) {
        // The header is stored without a total, so a listed amount has to be worked out from the
        // show_all lines.
        sql("insert into show_name(code, date1, xfdm, store, name1, type1) values(:c, :d, :x, :s, :p, :t)",
            {{"c", code}, {"d", day}, {"x", customer}, {"s", store}, {"p", person}, {"t", type}});
        for (const Line& l : lines)
            sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, store, type1) "
                "values(:c, :d, 'g', :n, :p, :r, :s, :t)",
                {{"c", code}, {"d", day}, {"n", l.num}, {"p", l.price}, {"r", l.rate}, {"s", store}, {"t", type}});
    }
    // The clock times would spoil a comparison that used them: 18:00 on the first day to 06:00 on
    // the last is even a backward range when both days are the same. Only the dates may count.
    QStringList query(const QDate& from, const QDate& to) {
        ctl<QDateTimeEdit>("DateTimePicker1")->setDateTime(QDateTime(from, QTime(18, 0)));
        ctl<QDateTimeEdit>("DateTimePicker2")->setDateTime(QDateTime(to, QTime(6, 0)));
        clickButton(form.get(), "findBitBtn");
        return rows("show_cx", {"Code", "Date1", "Xfmc", "Money1", "Name1", "Store"});
    }
};

TEST_F(SalesQuery, ARangeTakesBothEndDaysAndEveryKindOfSlip) {
    Tshow_cxForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"销售单据查询---Quorvel进销存"_s);
    // Rows are expected in order of number, not date, so the ls001 slip of 5 March comes after the
    // slip of 8 March.
    EXPECT_EQ(query(QDate(2024, 3, 1), QDate(2024, 3, 8)),
              (QStringList{u"2403010001|2024-03-01|华南商贸有限公司|22.10|李娜|总仓"_s,
                           u"2403050002|2024-03-05|华南商贸有限公司|7.50|李娜|二号仓"_s,
                           u"2403080001|2024-03-08|华南商贸有限公司||王强|总仓"_s,
                           u"ls001-2403050001|2024-03-05|东方百货|6.00|王强|二号仓"_s}));
    EXPECT_EQ(query(QDate(2024, 3, 5), QDate(2024, 3, 5)).size(), 2);
    EXPECT_TRUE(query(QDate(2024, 3, 10), QDate(2024, 3, 31)).isEmpty());  // and no message
}

TEST_F(SalesQuery, ASlipIsListedAtItsTotalToTheCent) {
    // 3 x 9.99 at 95 % is 28.4715, the slip's total 28.47; three lines of 0.125 make 0.38.
    slip(u"2403110001"_s, QDate(2024, 3, 11), u"销售"_s, u"C00001"_s, u"总仓"_s, u"李娜"_s, {{3, 9.99, 95}});
    // Rounding belongs to the sum, 0.375; rounding each line first would give 0.39 or 0.36.
    slip(u"ls001-2403110001"_s, QDate(2024, 3, 11), u"超市"_s, u"C00003"_s, u"总仓"_s, u"李娜"_s,
         {{1, 0.125, 100}, {1, 0.125, 100}, {1, 0.125, 100}});
    open();
    ASSERT_EQ(query(QDate(2024, 3, 11), QDate(2024, 3, 11)).size(), 2);
    // Four decimals show whether the stored value itself is rounded; an unrounded one would read
    // 28.4715 or 0.3750.
    EXPECT_EQ(scalar("select group_concat(printf('%.4f', Money1), ' ') from show_cx").toString(), u"28.4700 0.3800"_s);
}

TEST_F(SalesQuery, FiltersCountWhenTickedAndFilled) {
    Tshow_cxForm& f = open();
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList codes;
    };
    const QList<Case> cases = {
        {"customer", [&] { ctl<QCheckBox>("xfmcCheckBox")->setChecked(true); ctl<QLineEdit>("xfmcEdit")->setText(kPlainCustomer); },
         {u"ls001-2403050001"_s}},
        {"warehouse and person", [&] {
             // Two slips left this warehouse and three in the range are this person's; just one
             // meets both conditions.
             ctl<QCheckBox>("ckCheckBox")->setChecked(true); ctl<QComboBox>("storeBox")->setEditText(u"二号仓"_s);
             ctl<QCheckBox>("departmentCheckBox")->setChecked(true); ctl<QComboBox>("name1Box")->setEditText(u"李娜"_s); },
         {u"2403050002"_s}},
        {"person box empty: no filter", [&] {
             ctl<QCheckBox>("departmentCheckBox")->setChecked(true); ctl<QComboBox>("name1Box")->setEditText(QString()); },
         {u"2403010001"_s, u"2403050002"_s, u"2403080001"_s, u"2403090001"_s, u"ls001-2403050001"_s}},
        {"unknown customer finds nothing", [&] {
             ctl<QCheckBox>("xfmcCheckBox")->setChecked(true); ctl<QLineEdit>("xfmcEdit")->setText(u"无此客户"_s); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the ticks are cleared. Text from earlier cases stays in the boxes, so a filter that
        // ignored its tick would fail: the customer left by the first case would hide the slip
        // expected by the second.
        for (const char* box : {"xfmcCheckBox", "ckCheckBox", "departmentCheckBox"})
            ctl<QCheckBox>(QString::fromLatin1(box))->setChecked(false);
        c.set();
        QStringList codes;
        for (const QString& row : query(QDate(2024, 3, 1), QDate(2024, 3, 9))) codes << row.section(u'|', 0, 0);
        EXPECT_EQ(codes, c.codes);
    }
    (void)f;
}

TEST_F(SalesQuery, TheListPrintsItsRowsAndTheirTotal) {
    Tshow_cxForm& f = open();
    // With nothing queried yet, printing is refused with this message, which has to be announced
    // before the click.
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(&f, "printBitBtn");
    ASSERT_EQ(query(QDate(2024, 3, 1), QDate(2024, 3, 9)).size(), 5);
    // The warehouse is changed after the query, so the five rows stay and the total is 22.1 + 7.5
    // + 6 + 100 = 135.6, the slip without lines adding nothing.
    ctl<QComboBox>("storeBox")->setEditText(u"总仓"_s);  // printed as shown, ticked or not
    Tshow_cxprintForm list(Tshow_cxprintForm::labelsOf(f));
    ASSERT_TRUE(list.ok());
    EXPECT_TRUE(hasLines(list.printout().text(),
                         {u"本公司销售单据查询列表"_s, u"查询日期： 从 2024-03-01 到 2024-03-09"_s,
                          u"业务员： 储存仓库: 总仓 客户："_s, u"日期 单据号 仓库 客户名称 业务员 销售金额"_s,
                          u"2024-03-01 2403010001 总仓 华南商贸有限公司 李娜 22.1"_s,
                          u"销售金额合计 : ￥135.6元"_s, u"销售金额合计(大写) : 壹百叁拾伍元陆角零分"_s,
                          u"打印日期： 2024-03-15"_s}));
}

}  // namespace
