// The sales statistics and the margin reports, driven through the real forms on the sales bench's history of
// 50,000 slips (about a million lines over five years) with an inbound side of 10,000 notes and a return line
// for every 50th sales line, against the same rows written straight on SQLite with statements prepared once,
// side by side in one run:
//   SalesYear      "统计" of the yearly sales statistic for every warehouse, returns counted: the year's lines
//                  and returns into show_alltemp, then per goods into tj_show1
//   MarginDetail   "查询" of the customer margin detail of one customer over a year, into margin_xf
//   MarginGoods    "查询" of the gross-margin analysis per goods over a year at the weighted average cost:
//                  in_alltemp, show_alltemp and margin_xf
// The hand-written side writes the same rows into the same tables in one commit, as the forms do, rounding
// with the connection's own half-to-even function so that both sides' figures agree to the last place; each
// case, whichever side it measures, runs the other side once after it and fails on any other row. After the
// table, each form path's time over its hand-written twin, with both sides' commits per run.
// Run: build/bench/bench_statistics (BENCH_SCALE=2 halves the history, to see the times grow with it)
#include "history.h"
#include "ground.h"
#include "prepared.h"
#include "timings.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "reports/statistics.h"
#include "reports/tmargin_xf1form.h"
#include "reports/tmargin_xf2form.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Times three report forms against hand-written SQL on a generated sales history and checks that
// both sides leave the same rows. main gives the harness the steps to allocate, fill and free one
// global Ground, which holds the program, its database and the forms with their inputs already
// set. The form cases trigger a form's handler, the hand cases run a struct of prepared
// statements, and the rows functions read back the tables both sides share. A hand struct takes
// its database handle from the ground, so it can be built only after setUpGround has run.
const history::Shape kSlips = bench::scaledShape({});
// Only the number of notes is given, so the other fields keep the defaults of Shape. Both shapes
// go through scaledShape, which keeps the inbound side in step with the sales when the history is
// scaled.
const history::Shape kInbound = bench::scaledShape({.notes = 10000});
// The year has to lie inside the generated history. Outside it the reports would come out empty,
// and the form cases fail on an empty result.
constexpr int kYear = 2023;
// Both days belong to the period. The forms are given kLast itself, while the SQL compares with
// the day after it.
const QDate kFirst(kYear, 1, 1), kLast(kYear, 12, 31);

// Members are destroyed in reverse order, so the forms go before the program ground they were
// opened on, and the box handler goes last. Keep the forms declared below base.
struct Ground {
    bench::NoBoxes dialogs;
    bench::ProgramGround base{u"bench_statistics"_s};
    db::Database* database = nullptr;
    std::unique_ptr<Ttj_show_yearForm> statistic;
    std::unique_ptr<Tmargin_xf1Form> detail;
    std::unique_ptr<Tmargin_xf2Form> analysis;
    history::Made made;
};
// A pointer, so that nothing is built during static initialisation: main's makeGround allocates
// it, and the cases and hand structs reach the database and the forms through it.
Ground* g = nullptr;

// A sales return line for every 50th sales line: one piece back at its price.
bool addReturns(db::Database& database, QString* error) {
    // Picks the lines with rowid 50, 100, 150 and so on. The rate is 100 and both money columns
    // equal the price, so a line priced 12.5 comes back as one piece for 12.5, whatever discount
    // it was sold at. Returned lines whose slip codes share their first ten characters get the
    // same return code.
    db::Query returns(database, u"insert into toxf_all(code, date1, wz_code, wz_num, wz_price, rate, store, wz_money, "
                                u"all_money) select 'toxf' || substr(code, 1, 10), date1, wz_code, 1, wz_price, 100, store, "
                                u"wz_price, wz_price from show_all where rowid % 50 = 0 order by rowid"_s);
    if (returns.exec()) return true;
    if (error) *error = returns.errorText();
    return false;
}

// The data is generated first, then each form is made, shown and given its inputs, so that the
// measured runs contain nothing but the handler call.
void setUpGround() {
    g->base.start(g->dialogs, QDateTime(QDate(2025, 6, 2), QTime(9, 30)), [](db::Database& fresh, QString* error) {
        return history::generate(fresh, kInbound, nullptr, error) && history::generateSales(fresh, kSlips, &g->made, error) &&
               addReturns(fresh, error);
    });
    // Taken after start, since it points at the database of the started program; the hand-written
    // statements and the row checks use this same connection.
    g->database = &g->base.database();

    g->statistic = std::make_unique<Ttj_show_yearForm>();
    g->statistic->show();
    g->statistic->yearEdit->setText(QString::number(kYear));
    // The enter handler comes before the search because findText gives -1 for a text the box does
    // not hold, and index -1 would leave no warehouse selected.
    g->statistic->storeBoxEnter();
    QComboBox* stores = g->statistic->comboBox(u"storeBox"_s);
    stores->setCurrentIndex(stores->findText(reports::kEveryWarehouse));

    g->detail = std::make_unique<Tmargin_xf1Form>();
    g->detail->show();
    g->detail->DateTimePicker1->setDate(kFirst);
    g->detail->DateTimePicker2->setDate(kLast);
    g->detail->lineEdit(u"xfmcEdit"_s)->setText(history::customerName(1));

    g->analysis = std::make_unique<Tmargin_xf2Form>();
    g->analysis->show();
    g->analysis->DateTimePicker1->setDate(kFirst);
    g->analysis->DateTimePicker2->setDate(kLast);
    // As with the warehouses, the enter handler runs before the choice: setting an index the box
    // does not have selects nothing.
    g->analysis->queryComboBoxEnter();
    g->analysis->comboBox(u"queryComboBox"_s)->setCurrentIndex(int(Tmargin_xf2Form::Grouping::Goods));
    // Handles the events left over from showing the forms now, so that they do not fall into the
    // first measured run.
    QCoreApplication::processEvents();
    std::printf("history: %lld slips, %lld lines in %.1f s; year %d\n", static_cast<long long>(g->made.notes),
                static_cast<long long>(g->made.lines), g->made.seconds, kYear);
}

using bench::Prepared;

void run(const char* sql) { bench::run(*g->database, sql); }

qint64 count(const QString& sql) { return bench::count(*g->database, sql); }

// What both sides must have left: the rows of the result tables, compared value by value.
QByteArray rowsOf(const char* sql) { return bench::rowsText(*g->database, QString::fromUtf8(sql)); }

// ISO dates sort as text in the order of the calendar, so plain string comparison selects the
// period. These two must stay below kFirst and kLast, as they are initialised in the order
// written.
const QByteArray kFrom = kFirst.toString(Qt::ISODate).toUtf8();
// The exclusive upper bound, 2024-01-01 for 2023. With "less than" this day, a value on 31
// December is still taken in even if a time of day follows the date.
const QByteArray kAfter = kLast.addDays(1).toString(Qt::ISODate).toUtf8();

// ---------------------------------------------------------------------------------------------------------
// 1. A year's sales statistics for every warehouse

QByteArray salesYearRows() {
    // The work table is compared as well as the result, so a difference in the copied lines shows
    // even where the totals per goods agree. Ordering by rowid makes the order of insertion part
    // of the comparison.
    return rowsOf("select wz_code,wz_name,wz_type,wz_unit,wz_price,wz_num,wz_money,year1 from tj_show1 order by rowid") +
           rowsOf("select code,wz_code,wz_num,wz_price,wz_money from show_alltemp order by rowid");
}

// The year's lines and returns copied as they are stored, then grouped per goods code before the goods'
// texts are joined to the groups.
struct SalesYearHand {
    // Stays the first member: members are initialised in the order they are declared, and the
    // statements below are prepared on this handle.
    sqlite3* h = g->database->handle();
    Prepared clearWork{h, "delete from show_alltemp"};
    Prepared clearResult{h, "delete from tj_show1"};
    // Returns enter with negated quantity and money and with no code or price, so a plain sum per
    // goods gives the net figure. Ten sold for 200 and one returned for 20 add up to 9 and 180.
    // The numbered parameters are shared by both halves of the union and are bound once.
    Prepared copy{h, "insert into show_alltemp(code,wz_code,wz_num,wz_price,wz_money) "
                     "select code,wz_code,wz_num,wz_price,wz_money from show_all where date1>=?1 and date1<?2 "
                     "union all select null,wz_code,-wz_num,null,-all_money from toxf_all where date1>=?1 and date1<?2"};
    // The price is net money over net quantity, 180 / 9 = 20 in that case. The quantity is rounded
    // to six places before the test for zero, because floating sums can leave a tiny remainder
    // (0.1 + 0.2 - 0.3 is not exactly 0) and dividing by it would give an absurd price. The left
    // join keeps goods that have no row in wzdm, with empty texts.
    Prepared group{h, "insert into tj_show1(wz_code,wz_name,wz_type,wz_unit,wz_price,wz_num,wz_money,year1) "
                      "select s.wz_code,w.name,w.shape,w.units,"
                      "case when round_half_even(s.num,6)<>0 then round_half_even(s.money/s.num,3) else 0 end,"
                      "s.num,s.money,?1 from (select wz_code,sum(wz_num) as num,stored_money(sum(wz_money)) as money "
                      "from show_alltemp group by wz_code) s left join wzdm w on w.code=s.wz_code order by s.wz_code"};
    Prepared totals{h, "select sum(wz_money), sum(wz_num) from tj_show1"};
    const QByteArray year = QByteArray::number(kYear);

    // The grouping reads what the copy has just written, so the order of the two is fixed. One
    // transaction around them makes the run cost a single commit, and a failed step ends the
    // program rather than giving a time for half the work.
    void once() {
        run("BEGIN");
        clearWork.done();
        clearResult.done();
        copy.text(1, kFrom).text(2, kAfter);
        if (!copy.done()) qFatal("the copy failed: %s", sqlite3_errmsg(h));
        group.text(1, year);
        if (!group.done()) qFatal("the grouping failed: %s", sqlite3_errmsg(h));
        run("COMMIT");
        // Reads the totals as part of the timed work; DoNotOptimize keeps the compiler from
        // dropping a sum nobody uses.
        if (totals.row()) benchmark::DoNotOptimize(totals.real(0) + totals.real(1));
        // Ends the read, so that the statement does not stay open on the table the next run
        // empties.
        totals.reset();
    }
};

// The counts are taken after the timing and before the comparison, while the tables still hold the
// form's own rows. The twin is built inside the lambda, so its statements last only for that one
// run.
void BM_SalesYear_Form(benchmark::State& state) {
    Ttj_show_yearForm& f = *g->statistic;
    bench::measure(state, [&] { f.tjBitBtnClick(); });
    if (count(u"select count(*) from tj_show1"_s) == 0) state.SkipWithError("the statistic listed nothing");
    state.counters["lines"] = double(count(u"select count(*) from show_alltemp"_s));
    bench::checkSameRows(state, salesYearRows, [] { SalesYearHand().once(); });
}

// The struct is built outside the measured call, so preparing the statements is not part of the
// time.
void BM_SalesYear_Hand(benchmark::State& state) {
    SalesYearHand hand;
    bench::measure(state, [&] { hand.once(); });
    bench::checkSameRows(state, salesYearRows, [] { g->statistic->tjBitBtnClick(); });
}

// ---------------------------------------------------------------------------------------------------------
// 2. One customer's margin detail over a year

QByteArray detailRows() {
    return rowsOf("select Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num,Wz_show,Wz_in,Margin,Margin_rate from margin_xf "
                  "order by rowid");
}

struct DetailHand {
    sqlite3* h = g->database->handle();
    // Stores the period in userunit with the last day itself as its end, unlike the row selection,
    // which uses the day after.
    Prepared period{h, "update userunit set date1=?1, date2=?2"};
    Prepared clear{h, "delete from margin_xf"};
    // Sales are quantity times price times rate, cost is quantity times the average taxed purchase
    // price over all receipts of the goods, whatever their date. Untaxed receipts of 10 at 5 and
    // 30 at 7 average 260 / 40 = 6.5; 4 sold at 10 with rate 90 show 36, cost 26, margin 10 and
    // '28%'. Goods never received cost 0, and sales of 0 give '0%' instead of a division by zero.
    // If several customers share the name, the one with the lowest rowid counts. Adding 0.0 turns
    // a negative zero into a plain one.
    Prepared detail{
        h,
        "insert into margin_xf(Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num,Wz_show,Wz_in,Margin,Margin_rate) "
        "select s.wz_code,w.name,w.shape,w.units,s.num,s.show,s.cost,round_half_even(s.show-s.cost,4),"
        "case when s.show=0 then '0%' else printf('%.0f', round_half_even((s.show-s.cost)/s.show*100,0)+0.0) || '%' end from ("
        " select s.wz_code,s.num,s.show,round_half_even(s.num*coalesce(p.price,0),4) as cost from ("
        "  select l.wz_code,sum(l.wz_num) as num,round_half_even(sum(l.wz_num*l.wz_price*round_half_even(l.rate,2)/100),4) as show "
        "  from show_name h join show_all l on l.code=h.code "
        "  where h.xfdm=(select code from xfdm where unitname=?3 order by rowid limit 1) and h.date1>=?1 and h.date1<?2 "
        "  and l.date1>=?1 and l.date1<?2 group by l.wz_code) s "
        " left join (select i.wz_code,case when sum(i.wz_num)<>0 then "
        "  round_half_even(round_half_even(sum(i.wz_price*i.wz_num*(1+i.tax_rate/100)),4)/sum(i.wz_num),4) else 0 end as price "
        "  from in_all i where i.wz_code in (select l.wz_code from show_name h join show_all l on l.code=h.code "
        "   where h.xfdm=(select code from xfdm where unitname=?3 order by rowid limit 1) and h.date1>=?1 and h.date1<?2 "
        "   and l.date1>=?1 and l.date1<?2) group by i.wz_code) p on p.wz_code=s.wz_code) s "
        "left join wzdm w on w.code=s.wz_code order by s.wz_code"};
    Prepared totals{h, "select sum(round_half_even(Wz_show,2)), sum(round_half_even(Wz_in,2)), sum(round_half_even(Margin,2)) "
                       "from margin_xf"};
    const QByteArray last = kLast.toString(Qt::ISODate).toUtf8(), customer = history::customerName(1).toUtf8();

    void once() {
        run("BEGIN");
        period.text(1, kFrom).text(2, last);
        period.done();
        clear.done();
        // The second parameter here is the day after the period, not the last day bound to the
        // period statement above.
        detail.text(1, kFrom).text(2, kAfter).text(3, customer);
        if (!detail.done()) qFatal("the detail failed: %s", sqlite3_errmsg(h));
        run("COMMIT");
        if (totals.row()) benchmark::DoNotOptimize(totals.real(0) + totals.real(1) + totals.real(2));
        totals.reset();
    }
};

// Calls tj directly. The goods counter is the number of rows in margin_xf, one for each goods code
// the customer bought in the year.
void BM_MarginDetail_Form(benchmark::State& state) {
    Tmargin_xf1Form& f = *g->detail;
    bench::measure(state, [&] { f.tj(); });
    state.counters["goods"] = double(count(u"select count(*) from margin_xf"_s));
    if (count(u"select count(*) from margin_xf"_s) == 0) state.SkipWithError("the detail listed nothing");
    bench::checkSameRows(state, detailRows, [] { DetailHand().once(); });
}

void BM_MarginDetail_Hand(benchmark::State& state) {
    DetailHand hand;
    bench::measure(state, [&] { hand.once(); });
    bench::checkSameRows(state, detailRows, [] { g->detail->tj(); });
}

// ---------------------------------------------------------------------------------------------------------
// 3. The gross-margin analysis per goods over a year

QByteArray analysisRows() {
    // Begins with the margin_xf rows, which have the same columns as in the detail, then adds both
    // work tables, so that a wrong purchase sum or line price is caught where it arises.
    return detailRows() +
           rowsOf("select code,wz_code,wz_num,wz_price,rate,wz_money,xfdm,name1,in_price from show_alltemp order by rowid") +
           rowsOf("select wz_code,wz_num,wz_money from in_alltemp order by rowid");
}

struct AnalysisHand {
    sqlite3* h = g->database->handle();
    Prepared clear{h, "delete from show_alltemp"};
    Prepared clearSums{h, "delete from in_alltemp"};
    // The other three view tables are emptied too, although the grouping per goods fills margin_xf
    // alone.
    Prepared clearViews[4] = {{h, "delete from margin_xf"}, {h, "delete from margin_xf1"}, {h, "delete from margin_xf2"},
                              {h, "delete from margin_xf3"}};
    // Sums purchases over a wider window than the year (?3 and ?4), but only for goods sold or
    // returned within it (?1 and ?2). Receipts whose money is 0 or null are left out and so do not
    // pull the average down.
    Prepared sums{h, "insert into in_alltemp(wz_code,wz_num,wz_money) select wz_code,sum(wz_num),round_half_even(sum(all_money),4) "
                     "from in_all where date1>=?3 and date1<?4 and all_money<>0 and wz_code in "
                     "(select wz_code from show_all where date1>=?1 and date1<?2 union "
                     "select wz_code from toxf_all where date1>=?1 and date1<?2) group by wz_code order by wz_code"};
    // Gives each line its average purchase price, rounded to two places: 40 pieces for 260 make
    // 6.5. Goods without receipts in the window get null, a quantity sum of 0 gives 0. Returns
    // come in negated, so they take back cost as well as sales.
    Prepared lines{h, "insert into show_alltemp(code,wz_code,wz_num,wz_price,rate,wz_money,xfdm,name1,in_price) "
                      "select s.code,s.wz_code,s.wz_num,s.wz_price,s.rate,s.wz_money,s.xfdm,s.name1,"
                      "case when a.wz_code is null then null when a.wz_num<>0 then round_half_even(a.wz_money/a.wz_num,2) else 0 end "
                      "from (select l.code,l.wz_code,l.wz_num,l.wz_price,l.rate,round_half_even(l.wz_money,4) as wz_money,h.xfdm,h.name1 "
                      "from show_all l left join show_name h on h.code=l.code where l.date1>=?1 and l.date1<?2 "
                      "union all select null,wz_code,-wz_num,null,null,-coalesce(all_money,0),null,null from toxf_all "
                      "where date1>=?1 and date1<?2) s left join in_alltemp a on a.wz_code=s.wz_code"};
    // With that price of 6.5, 10 sold for 100 and 1 returned for 10 give quantity 9, sales 90,
    // cost 58.5, margin 31.5 and '35%'. The rate is printed with two decimals, then zeros and a
    // bare point are trimmed: 12.50 becomes 12.5, and 100.00 becomes 100 because the point stops
    // the first trim. Lines with a null price add nothing to the cost.
    Prepared view{h, "insert into margin_xf(Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num,Wz_show,Wz_in,Margin,Margin_rate) "
                     "select g.wz_code,w.name,w.shape,w.units,g.num,g.show,g.cost,round_half_even(g.show-g.cost,4),"
                     "case when g.show=0 then '0%' else rtrim(rtrim(printf('%.2f', round_half_even((g.show-g.cost)*100/g.show,2)+0.0),"
                     "'0'),'.') || '%' end from (select wz_code,sum(wz_num) as num,round_half_even(sum(wz_money),4) as show,"
                     "round_half_even(coalesce(sum(in_price*wz_num),0),2) as cost from show_alltemp group by wz_code) g "
                     "left join wzdm w on w.code=g.wz_code order by g.wz_code"};
    Prepared totals{h, "select sum(round_half_even(Wz_show,2)), sum(round_half_even(Wz_in,2)), sum(round_half_even(Margin,2)) "
                       "from margin_xf"};
    // 61 days before 1 January 2023 is 1 November 2022, so purchases of the two months before the
    // year count towards the average.
    const QByteArray windowFrom = kFirst.addDays(-61).toString(Qt::ISODate).toUtf8();
    // Exclusive, so for 2023 the window runs through 1 January 2024, one day past the year.
    const QByteArray windowAfter = kLast.addDays(2).toString(Qt::ISODate).toUtf8();

    void once() {
        run("BEGIN");
        clear.done();
        clearSums.done();
        for (Prepared& c : clearViews) c.done();
        sums.text(1, kFrom).text(2, kAfter).text(3, windowFrom).text(4, windowAfter);
        lines.text(1, kFrom).text(2, kAfter);
        // The order matters: lines reads the sums in in_alltemp, and view reads the lines in
        // show_alltemp. The || runs them from left to right and stops at the first failure, so the
        // message belongs to the statement that failed.
        if (!sums.done() || !lines.done() || !view.done()) qFatal("the analysis failed: %s", sqlite3_errmsg(h));
        run("COMMIT");
        if (totals.row()) benchmark::DoNotOptimize(totals.real(0) + totals.real(1) + totals.real(2));
        totals.reset();
    }
};

// The counter gives the lines copied, returns included, as these make up the bulk of the work; the
// check for an empty result looks at margin_xf instead.
void BM_MarginGoods_Form(benchmark::State& state) {
    Tmargin_xf2Form& f = *g->analysis;
    bench::measure(state, [&] { f.findBitBtnClick(); });
    state.counters["lines"] = double(count(u"select count(*) from show_alltemp"_s));
    if (count(u"select count(*) from margin_xf"_s) == 0) state.SkipWithError("the analysis listed nothing");
    bench::checkSameRows(state, analysisRows, [] { AnalysisHand().once(); });
}

void BM_MarginGoods_Hand(benchmark::State& state) {
    AnalysisHand hand;
    bench::measure(state, [&] { hand.once(); });
    bench::checkSameRows(state, analysisRows, [] { g->analysis->findBitBtnClick(); });
}

// The case names are plain strings, so the compiler will not notice when a function is renamed;
// change them here too.
constexpr RatioRow kRatios[] = {
    {"SalesYear (all warehouses)", "BM_SalesYear_Form", "BM_SalesYear_Hand", RatioRow::Ratio},
    {"MarginDetail (one customer)", "BM_MarginDetail_Form", "BM_MarginDetail_Hand", RatioRow::Ratio},
    {"MarginGoods (a year)", "BM_MarginGoods_Form", "BM_MarginGoods_Hand", RatioRow::Ratio},
};

}  // namespace

// Wall-clock time is used because CPU time would leave out the waiting for the disk at a commit.
BENCHMARK(BM_SalesYear_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SalesYear_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MarginDetail_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MarginDetail_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MarginGoods_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MarginGoods_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();

// makeGround only allocates; setUpGround then does the long work of generating data and opening
// forms. In tearDown, exchange clears g before the delete begins, so nothing can reach a
// half-destroyed ground through it.
int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
