// The other income and expense queries: today's entries at the opening, the range over whole days, the two
// keyword rules with "%" and "_" as plain characters, the totals, and the printed list.
#include "support/app_fixture.h"
#include "support/controls.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/os/clock.h"
#include "settlements/funds_journal_query.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Drives the income and expense query forms over a small journal of March 2024 and checks the
// listed entries, the total and the printed list. The fixture fills one journal per direction, and
// each test opens a form, which lists today's entries, then searches through the same pickers,
// keyword box and button an operator uses. Results are read back from the form's result table and
// its total field. "Today" is the pinned clock's day, so the clock must be set before a form is
// shown.
class FundsQueries : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // 15 March is the day the opening lists and the day the printout carries.
        os::Clock::setForTest(QDateTime(QDate(2024, 3, 15), QTime(15, 30)));
        grobalsForm->setOperator(kSuperUserName);
        sql("insert into userunit(userunit, username) values('本公司', '超级用户')");
        // The expected lists follow the order of these inserts, not the dates: the 15 March income
        // rows come before those of the 12th and 10th.
        entry(u"zj2_in_all"_s, u"in_money"_s, u"2024-03-15"_s, u"2403150001"_s, u"房租收入"_s, u"三月房租"_s, 1000);
        // The remark contains 房租 and the summary does not, so an either-or match would wrongly
        // list this row.
        entry(u"zj2_in_all"_s, u"in_money"_s, u"2024-03-15"_s, u"2403150002"_s, u"利息"_s, u"银行房租户"_s, 12.5);
        entry(u"zj2_in_all"_s, u"in_money"_s, u"2024-03-12"_s, u"2403120001"_s, u"房租"_s, u"二月房租"_s, 900);
        entry(u"zj2_in_all"_s, u"in_money"_s, u"2024-03-10"_s, u"2403100001"_s, u"100%退款"_s, u"100%"_s, 30);
        entry(u"zj2_out_all"_s, u"out_money"_s, u"2024-03-12"_s, u"FK-A001"_s, u"快递"_s, QString(), 20);
        entry(u"zj2_out_all"_s, u"out_money"_s, u"2024-03-12"_s, u"2403120002"_s, u"fk费用"_s, QString(), 5.5);
        // "fk" stands only in the remark, which the expense rule does not look at.
        entry(u"zj2_out_all"_s, u"out_money"_s, u"2024-03-13"_s, u"2403130001"_s, u"邮费"_s, u"fk"_s, 8);
    }
    // The pinned time is shared beyond this fixture, so it is released here rather than left for
    // the next test.
    void TearDown() override {
        os::Clock::reset();
        AppFixture::TearDown();
    }
    void entry(const QString& journal, const QString& amount, const QString& day, const QString& code, const QString& brief,
               const QString& remarks, double money) {
        // Table and column names cannot be bound as SQL parameters, so they are put into the text;
        // the values are bound.
        sql(u"insert into %1(date1, department, brief, code1, %2, name1, remarks) values(:d, '财务部', :b, :c, :m, '王会计', :r)"_s
                .arg(journal, amount),
            {{"d", day}, {"b", brief}, {"c", code}, {"m", money}, {"r", remarks}});
    }
    // The times are set against the range on purpose: from 20:00 on the first day to 00:30 on the
    // last. Only the dates may count, and for a single day the start is even later than the end.
    static void search(FundsQueryForm& f, int fromDay, int toDay, const QString& keyword) {
        findControl<QDateTimeEdit>(&f, u"DateTimePicker1"_s)->setDateTime(QDateTime(QDate(2024, 3, fromDay), QTime(20, 0)));
        findControl<QDateTimeEdit>(&f, u"DateTimePicker2"_s)->setDateTime(QDateTime(QDate(2024, 3, toDay), QTime(0, 30)));
        f.findEdit()->setText(keyword);
        clickButton(&f, u"findBitBtn"_s);
    }
};

TEST_F(FundsQueries, TheOpeningListsTodaysEntriesAndTheirTotal) {
    Tzj2_in_cxForm income;
    income.show();
    EXPECT_EQ(income.windowTitle(), TgrobalsForm::withSoftwareName(u"其它收入情况查询"_s));
    EXPECT_EQ(rows(u"zj2_in"_s, {u"code1"_s}), (QStringList{u"2403150001"_s, u"2403150002"_s}));
    EXPECT_EQ(income.totalShown(), u"1012.5"_s);
    // The income form has this field too, and it stays empty while the income total is filled.
    EXPECT_EQ(findControl<QLineEdit>(&income, u"all_outEdit"_s)->text(), QString());
    // A day without entries: an empty list and an empty total at the opening, 0 after a search.
    Tzj2_out_cxForm expense;
    expense.show();
    EXPECT_EQ(rows(u"zj2_out"_s, {u"code1"_s}), QStringList());
    EXPECT_EQ(expense.totalShown(), QString());
    // The latest expense is of 13 March, so this range holds none.
    search(expense, 14, 15, QString());
    EXPECT_EQ(expense.totalShown(), u"0"_s);
}

TEST_F(FundsQueries, TheKeywordRulesOfIncomeAndExpense) {
    struct Case {
        const char* what;
        // A factory rather than a form, so that each case starts on a newly opened one.
        std::function<std::unique_ptr<FundsQueryForm>()> make;
        QString keyword;
        QStringList listed;
        QString total;
    };
    auto income = [] { return std::make_unique<Tzj2_in_cxForm>(); };
    auto expense = [] { return std::make_unique<Tzj2_out_cxForm>(); };
    // Totals are the sums of the rows listed: 1000 + 12.5 + 900 + 30 = 1942.5 for all income, 20 +
    // 5.5 = 25.5 for "fk". With "_" as a wildcard, "房_" would match 房租 and list two rows instead
    // of none.
    const Case cases[] = {
        {"income, no keyword, both end days", income, QString(),
         {u"2403150001"_s, u"2403150002"_s, u"2403120001"_s, u"2403100001"_s}, u"1942.5"_s},
        // In the summary and in the remark: the interest's summary lacks it.
        {"income, summary and remark", income, u"房租"_s, {u"2403150001"_s, u"2403120001"_s}, u"1900"_s},
        {"income, a percent sign is a plain character", income, u"0%"_s, {u"2403100001"_s}, u"30"_s},
        {"income, an underscore is a plain character", income, u"房_"_s, {}, u"0"_s},
        // In the number or the summary, letter case aside.
        {"expense, number or summary", expense, u"fk"_s, {u"FK-A001"_s, u"2403120002"_s}, u"25.5"_s},
        {"expense, no keyword", expense, QString(), {u"FK-A001"_s, u"2403120002"_s, u"2403130001"_s}, u"33.5"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<FundsQueryForm> f = c.make();
        f->show();
        // 10 to 15 March spans every entry, so the keyword alone decides what is listed.
        search(*f, 10, 15, c.keyword);
        EXPECT_EQ(rows(f->side().resultTable, {u"code1"_s}), c.listed);
        EXPECT_EQ(f->totalShown(), c.total);
        EXPECT_TRUE(findControl<QLineEdit>(f.get(), f->side().totalControl)->isReadOnly());
    }
    // No journal row changed.
    EXPECT_EQ(scalar("select count(*) from zj2_in_all").toInt(), 4);
    EXPECT_EQ(scalar("select count(*) from zj2_out_all").toInt(), 3);
}

// A row the result table refuses is told and passed over, at the opening and in a search, in both queries;
// the total is that of the rows listed.
TEST_F(FundsQueries, ARowThatFailsToCopyIsToldAndTheNextIsTried) {
    // The numbers repeat those of today's two income entries, so one trigger condition refuses the
    // first row of the day in both result tables.
    entry(u"zj2_out_all"_s, u"out_money"_s, u"2024-03-15"_s, u"2403150001"_s, u"打印纸"_s, QString(), 40);
    entry(u"zj2_out_all"_s, u"out_money"_s, u"2024-03-15"_s, u"2403150002"_s, u"墨盒"_s, QString(), 60);
    for (const char* table : {"zj2_in", "zj2_out"})
        sql(u"create trigger %1_refused before insert on %1 when new.code1='2403150001' "
            "begin select raise(abort, 'refused'); end"_s.arg(QLatin1String(table)));
    // Each message is expected before the step that raises it, since showing the form already
    // copies today's rows. Without the refused row, income comes to 12.5 + 900 + 30 = 942.5 and
    // expense to 20 + 5.5 + 8 + 60 = 93.5.
    auto passedOver = [this](FundsQueryForm& f, const QStringList& opening, const QString& openingTotal,
                             const QStringList& searched, const QString& searchedTotal) {
        SCOPED_TRACE(f.side().resultTable.toStdString());
        dialogs.expectInform(u"数据重复,恢复原来数据库"_s);
        f.show();
        EXPECT_EQ(rows(f.side().resultTable, {u"code1"_s}), opening);
        EXPECT_EQ(f.totalShown(), openingTotal);
        dialogs.expectInform(u"数据重复,恢复原来数据库"_s);
        search(f, 10, 15, QString());
        EXPECT_EQ(rows(f.side().resultTable, {u"code1"_s}), searched);
        EXPECT_EQ(f.totalShown(), searchedTotal);
    };
    Tzj2_in_cxForm income;
    passedOver(income, {u"2403150002"_s}, u"12.5"_s, {u"2403150002"_s, u"2403120001"_s, u"2403100001"_s}, u"942.5"_s);
    Tzj2_out_cxForm expense;
    passedOver(expense, {u"2403150002"_s}, u"60"_s, {u"FK-A001"_s, u"2403120002"_s, u"2403130001"_s, u"2403150002"_s},
               u"93.5"_s);
}

// A search that fails lists nothing, and its total speaks of that empty list.
TEST_F(FundsQueries, AFailedSearchShowsNoTotalOverItsEmptyList) {
    Tzj2_in_cxForm f;
    f.show();
    ASSERT_EQ(f.totalShown(), u"1012.5"_s);
    // With the journal renamed away, the search has no table to read.
    sql("alter table zj2_in_all rename to zj2_in_all_away");
    dialogs.expectInform(u"恢复原来数据库"_s).expectInform(u"恢复原来数据库"_s);
    search(f, 10, 15, QString());
    EXPECT_EQ(rows(u"zj2_in"_s, {u"code1"_s}), QStringList());
    // Empty, unlike the 0 of a search that succeeds and finds nothing; the opening's 1012.5 must
    // not linger either.
    EXPECT_EQ(f.totalShown(), QString());
    sql("alter table zj2_in_all_away rename to zj2_in_all");
}

TEST_F(FundsQueries, ThePrintedListCarriesItsTotalInYuanAndTheDayOfPrinting) {
    Tzj2_out_cxForm f;
    f.show();
    // No expense is dated today, so the list is still empty and printing is refused.
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(&f, u"printBitBtn"_s);
    // The printout is built from the form after this search, so it holds the two entries of the
    // 12th: 20 + 5.5 = 25.5.
    search(f, 12, 12, QString());
    FundsListPrintout list(f);
    ASSERT_TRUE(list.ok());
    QStringList lines;
    // Runs of blanks shrink to one, so the wanted lines need not repeat the column padding.
    for (const QString& line : list.printout().text().split(u"\r\n"_s)) lines << line.simplified();
    for (const QString& wanted : {u"本公司其它支出表"_s, u"打印日期： 2024-03-15"_s, u"日期 摘要 单号 部门 支出金额 经手人"_s,
                                  u"2024-03-12 快递 FK-A001 财务部 20 王会计"_s, u"支出合计： 25.5元"_s, u"页码 1"_s})
        EXPECT_TRUE(lines.contains(wanted)) << wanted.toStdString();
    EXPECT_FALSE(list.printout().text().contains(u"￥"_s));
}

TEST_F(FundsQueries, TheLaunchersOpenBothQueries) {
    registerFundsQueryLaunchers();
    for (const QString& key : {u"zj2_in_cx"_s, u"zj2_out_cx"_s}) {
        std::unique_ptr<QDialog> made = launchers::makeForm(key);
        ASSERT_NE(made, nullptr) << key.toStdString();
        EXPECT_EQ(made->objectName(), key + u"Form"_s);
        // The registration outlives the form made from it, so each key is taken out again.
        launchers::unregisterForm(key);
    }
}

}  // namespace
