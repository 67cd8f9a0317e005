// The supplier purchase summary and the purchase price history, driven through their forms on a history of
// 50,000 inbound notes (a million lines, five years, 5,000 goods) with a purchase return of every seventh
// note, against the same result written as one statement straight on SQLite, side by side in one run:
//   Summary       "查询" of the summary for one supplier over one year: gfdm_mx filled, priced, totalled
//   PriceHistory  "查询" of the price history of one goods item over every year: the work table in_price1
//                 and in_price filled, with its highest, lowest and average price
// The form's run ends with one paint of its grid; the hand-written side paints the rows the grid shows in a
// plain grid made like the form's (bench::PlainGrid). Each case, whichever side it measures, runs the other
// side once after it: both must leave the same rows, or the case fails. After the table, each
// form path's time over its hand-written twin with both sides' commits per run. Run: build-rel/bench/bench_purchase_summary
#include "history.h"
#include "ground.h"
#include "prepared.h"
#include "timings.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "purchasing/cgfdm_mx.h"
#include "purchasing/cgfdm_price.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

const history::Shape kShape = bench::scaledShape({});
constexpr int kYear = 2023;
const int kSupplier = 7;
const int kGoods = 123;

struct Ground {
    bench::NoBoxes dialogs;
    bench::ProgramGround base{u"bench_purchase_summary"_s};
    db::Database* database = nullptr;
    std::unique_ptr<Tgfdm_mxForm> summary;
    std::unique_ptr<Tgfdm_priceForm> prices;
    std::unique_ptr<bench::PlainGrid> summaryGrid, pricesGrid;  // the hand-written side's, made like the forms'
    history::Made made;
    history::Made returns;
};

Ground* g = nullptr;

void range(QDateTimeEdit* from, QDateTimeEdit* to, const QDate& first, const QDate& last) {
    from->setDateTime(QDateTime(first, QTime(9, 30)));
    to->setDateTime(QDateTime(last, QTime(9, 30)));
}

// The delivered database with the history in it, the program started on it, and the two forms shown once
// with the supplier, the goods item and the ranges the operator sets.
void setUpGround() {
    g->base.start(g->dialogs, QDateTime(QDate(2025, 12, 31), QTime(9, 30)), [](db::Database& fresh, QString* error) {
        return history::generate(fresh, kShape, &g->made, error) &&
               history::generatePurchaseReturns(fresh, &g->returns, error);
    });
    g->database = &g->base.database();

    g->summary = std::make_unique<Tgfdm_mxForm>();
    g->summary->show();
    range(g->summary->DateTimePicker1, g->summary->DateTimePicker2, QDate(kYear, 1, 1), QDate(kYear, 12, 31));
    g->summary->lineEdit(u"gfmcEdit"_s)->setText(history::supplierName(kSupplier));
    g->prices = std::make_unique<Tgfdm_priceForm>();
    g->prices->show();
    range(g->prices->DateTimePicker1, g->prices->DateTimePicker2, kShape.firstDay, kShape.firstDay.addDays(kShape.days));
    g->prices->findChild<QCheckBox*>(u"wzdmCheckBox"_s)->setChecked(true);
    g->prices->findChild<QLineEdit*>(u"wzmcEdit"_s)->setText(history::goodsCode(kGoods));
    QCoreApplication::processEvents();
    g->summaryGrid = std::make_unique<bench::PlainGrid>(*g->summary->DBGrid1);
    g->pricesGrid = std::make_unique<bench::PlainGrid>(*g->prices->DBGrid1);
    std::printf("history: %lld notes, %lld lines in %.1f s; %lld returns, %lld lines\n", static_cast<long long>(g->made.notes),
                static_cast<long long>(g->made.lines), g->made.seconds, static_cast<long long>(g->returns.notes),
                static_cast<long long>(g->returns.lines));
}

using bench::Prepared;

sqlite3* handle() { return g->database->handle(); }

void exec(const char* sql) { bench::run(*g->database, sql); }

// The form's "查询", then one paint of its grid, as the operator sees the list.
void findAndPaint(frames::DocumentQueryForm& form) {
    form.findBitBtnClick();
    form.DBGrid1->viewport()->repaint();
}

qint64 rowsOf(const char* table) {
    db::Query q(*g->database, u"select count(*) from %1"_s.arg(QLatin1String(table)));
    if (!q.exec() || q.eof()) qFatal("cannot count %s", table);
    return q.value(0).asInteger();
}

QByteArray isoDay(const QDate& day) { return day.toString(Qt::ISODate).toUtf8(); }

// The result tables as they stand, row by row: both sides must leave the same rows.
QByteArray summaryRows() {
    return bench::rowsText(*g->database, u"select Wz_code,Wz_num,Wz_money,Wz_price,Wz_name,Wz_type,Wz_unit from gfdm_mx "
                                         u"order by rowid"_s);
}
QByteArray priceRows() {
    return bench::rowsText(*g->database, u"select Date1,Wz_name,Wz_price,Gfmc,Name1,Department from in_price order by rowid"_s) +
           bench::rowsText(*g->database, u"select Date1,Wz_code,Wz_price,Gfmc,Name1,Department,Code,rate,tax_rate,Wz_name,"
                                         u"Wz_type,Wz_unit from in_price1 order by rowid"_s);
}

// The supplier's lines of the year and its returns negated, each line valued after its discount (a discount
// of 0 counts as none) and kept as money, summed per goods item, the quantity rounded as a report rounds it
// and the price once to 0.001 half to even. A line
// is dated as its note, so the notes of the year are found by their own date first.
struct SummaryHand {
    Prepared clear{handle(), "delete from gfdm_mx"};
    Prepared fill{handle(),
        "insert into gfdm_mx(Wz_code,Wz_num,Wz_money,Wz_price,Wz_name,Wz_type,Wz_unit) "
        "select t.wz_code, t.num, t.amount, case when t.num<>0 then round_half_even(stored_money(t.amount)/t.num,3) else 0 end, "
        "w.name, w.shape, w.units from (select s.wz_code, round_half_even(sum(s.num),3) as num, sum(s.amount) as amount from ("
        " select l.wz_code, coalesce(l.wz_num,0) as num, stored_money(l.wz_num*l.wz_price*(1+coalesce(l.tax_rate,0)/100.0)"
        "*(case when coalesce(l.rate,0)=0 then 100 else l.rate end)/100.0) as amount"
        " from in_name h join in_all l on l.code=h.code where h.gfdm=?1 and h.date1>=?2 and h.date1<?3"
        " and l.date1>=?2 and l.date1<?3"
        " union all"
        " select l.wz_code, -coalesce(l.wz_num,0), -stored_money(l.wz_num*l.wz_price*(1+coalesce(l.tax_rate,0)/100.0)"
        "*(case when coalesce(l.rate,0)=0 then 100 else l.rate end)/100.0)"
        " from togf_name h join togf_all l on l.code=h.code where h.gfdm=?1 and h.date1>=?2 and h.date1<?3"
        " and l.date1>=?2 and l.date1<?3"
        ") s group by s.wz_code) t left join wzdm w on w.code=t.wz_code order by t.wz_code"};
    Prepared totals{handle(), "select sum(Wz_money), sum(Wz_num) from gfdm_mx"};
    Prepared shown{handle(), "select Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num,Wz_price,Wz_money from gfdm_mx "
                             "order by rowid limit ?1"};
    const QByteArray supplier = history::supplierCode(kSupplier).toUtf8();

    void once() {
        exec("BEGIN");
        clear.done();
        fill.text(1, supplier).text(2, isoDay(QDate(kYear, 1, 1))).text(3, isoDay(QDate(kYear + 1, 1, 1)));
        if (!fill.done()) qFatal("the summary's fill failed");
        const int rows = sqlite3_changes(handle());
        while (totals.row()) benchmark::DoNotOptimize(totals.real(0) + totals.real(1));
        totals.reset();
        exec("COMMIT");
        bench::paintShownRows(*g->summaryGrid, shown.statement(), rows);
    }
};

// The supplier's return lines of the year, which the summary nets against its purchases: without them the
// check would not cover the returns.
qint64 returnLinesOfYear() {
    db::Query q(*g->database, u"select count(*) from togf_name h join togf_all l on l.code=h.code where h.gfdm=:id1 "
                              u"and h.date1>=:id2 and h.date1<:id3"_s);
    q.bind(u"id1"_s, history::supplierCode(kSupplier)).bind(u"id2"_s, QDate(kYear, 1, 1));
    q.bind(u"id3"_s, QDate(kYear + 1, 1, 1));
    if (!q.exec() || q.eof()) qFatal("cannot count the returns");
    return q.value(0).asInteger();
}

void BM_Summary_Form(benchmark::State& state) {
    bench::measure(state, [&] { findAndPaint(*g->summary); });
    state.counters["goods"] = double(rowsOf("gfdm_mx"));
    state.counters["returned"] = double(returnLinesOfYear());
    if (rowsOf("gfdm_mx") == 0) state.SkipWithError("the summary is empty");
    if (returnLinesOfYear() == 0) state.SkipWithError("the supplier returned nothing in the year");
    bench::checkSameRows(state, summaryRows, [] { SummaryHand().once(); });
}

void BM_Summary_Hand(benchmark::State& state) {
    SummaryHand hand;
    bench::measure(state, [&] { hand.once(); });
    state.counters["goods"] = double(rowsOf("gfdm_mx"));
    bench::checkSameRows(state, summaryRows, [] { findAndPaint(*g->summary); });
}

// Both of the form's tables: the goods item's bought lines into the work table in_price1, then the prices
// tax included after discount with the suppliers' names into in_price.
struct PriceHistoryHand {
    Prepared clearWork{handle(), "delete from in_price1"};
    Prepared fillWork{handle(),
        "insert into in_price1(Date1,Wz_code,Wz_price,Gfmc,Name1,Department,Code,rate,Wz_name,Wz_type,Wz_unit,tax_rate) "
        "select l.date1, l.wz_code, l.wz_price, h.gfdm, h.name1, h.department, l.code, l.rate, w.name, w.shape, w.units, "
        "l.tax_rate from in_all l join in_name h on h.code=l.code left join wzdm w on w.code=l.wz_code "
        "where l.wz_code=?1 and +l.date1>=?2 and +l.date1<?3 order by l.date1, l.code, l.rowid"};
    Prepared clear{handle(), "delete from in_price"};
    Prepared fill{handle(),
        "insert into in_price(Date1,Wz_name,Wz_type,Wz_unit,Wz_price,Gfmc,Name1,Department) "
        "select p.date1, p.wz_name, p.wz_type, p.wz_unit, p.wz_price*(1+p.tax_rate/100.0)*p.rate/100.0, s.unitname, "
        "p.name1, p.department from in_price1 p left join gfdm s on s.code=p.gfmc order by p.rowid"};
    Prepared figures{handle(), "select max(Wz_price), min(Wz_price), avg(Wz_price) from in_price"};
    Prepared shown{handle(), "select Date1,Wz_name,Wz_type,Wz_unit,Wz_price,Gfmc,Department,Name1 from in_price "
                             "order by rowid limit ?1"};
    const QByteArray goods = history::goodsCode(kGoods).toUtf8();

    void once() {
        exec("BEGIN");
        clearWork.done();
        fillWork.text(1, goods).text(2, isoDay(kShape.firstDay)).text(3, isoDay(kShape.firstDay.addDays(kShape.days + 1)));
        if (!fillWork.done()) qFatal("the price history's work table failed");
        clear.done();
        if (!fill.done()) qFatal("the price history's fill failed");
        const int rows = sqlite3_changes(handle());
        while (figures.row()) benchmark::DoNotOptimize(figures.real(0) + figures.real(1) + figures.real(2));
        figures.reset();
        exec("COMMIT");
        bench::paintShownRows(*g->pricesGrid, shown.statement(), rows);
    }
};

void BM_PriceHistory_Form(benchmark::State& state) {
    bench::measure(state, [&] { findAndPaint(*g->prices); });
    state.counters["lines"] = double(rowsOf("in_price"));
    if (rowsOf("in_price") == 0) state.SkipWithError("the history is empty");
    bench::checkSameRows(state, priceRows, [] { PriceHistoryHand().once(); });
}

void BM_PriceHistory_Hand(benchmark::State& state) {
    PriceHistoryHand hand;
    bench::measure(state, [&] { hand.once(); });
    state.counters["lines"] = double(rowsOf("in_price"));
    bench::checkSameRows(state, priceRows, [] { findAndPaint(*g->prices); });
}

const RatioRow kRatios[] = {
    {"Summary (supplier, year)", "BM_Summary_Form", "BM_Summary_Hand", RatioRow::Ratio},
    {"PriceHistory (goods, all)", "BM_PriceHistory_Form", "BM_PriceHistory_Hand", RatioRow::Ratio},
};

}  // namespace

BENCHMARK(BM_Summary_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Summary_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PriceHistory_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PriceHistory_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
