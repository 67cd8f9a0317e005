// The sales journal, the customer sales summary and the sales price history, driven through their forms on
// the sales history (50,000 slips, about a million lines, five years, 5,000 goods) with a return of every
// third line of every 25th slip, against the same result written as one statement straight on SQLite, side
// by side in one run:
//   Journal       "查询" of the sales journal over one year, by goods code: show_lsz filled with the year's
//                 sales and returns in date and goods order, totalled
//   Summary       "查询" of the customer summary of one customer over one year: xfdm_mx filled, priced, totalled
//   PriceHistory  "查询" of the price history of one goods item over every year: the work table show_price1
//                 and show_price filled, with its highest, lowest and average price
// Each form run commits once, as the operator's "查询" does; the hand-written side commits once as well.
// After the table, each form path's time over its hand-written twin. Run: build-rel/bench/bench_sales_reports
#include "history.h"
#include "ground.h"
#include "prepared.h"
#include "timings.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "sales/cshow_lsz.h"
#include "sales/cxfdm_price.h"
#include "sales/txfdm_mxform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The inbound side only supplies goods, warehouses and staff here.
const history::Shape kInbound{.notes = 500};
const history::Shape kSlips = bench::scaledShape({});
constexpr int kYear = 2023;
constexpr int kCustomer = 14;  // one of the customers whose slips are returned (every 25th slip)
constexpr int kGoods = 123;

struct Ground {
    bench::NoBoxes dialogs;
    bench::ProgramGround base{u"bench_sales_reports"_s};
    db::Database* database = nullptr;
    std::unique_ptr<Tshow_lszForm> journal;
    std::unique_ptr<Txfdm_mxForm> summary;
    std::unique_ptr<Txfdm_priceForm> prices;
    history::Made made;
    qint64 returnLines = 0;
};
Ground* g = nullptr;

// Returns of the slips: every 25th slip gives back one unit of every third of its lines on its own day, at
// the line's price after discount, as the return form saves it (refund in wz_money and all_money).
bool addReturns(db::Database& database, QString* error) {
    const char* statements[] = {
        "INSERT INTO toxf_name(code, date1, input_date, name1, store, xfdm, department, show_code, all_money) "
        "SELECT 'toxf' || h.code, h.date1, h.date1, h.name1, h.store, h.xfdm, h.department, h.code, 0 "
        "FROM show_name h WHERE h.rowid % 25 = 0 ORDER BY h.rowid",
        "INSERT INTO toxf_all(code, date1, wz_code, wz_num, wz_price, rate, store, wz_money, all_money) "
        "SELECT 'toxf' || l.code, l.date1, l.wz_code, 1, l.wz_price, l.rate, l.store, "
        "round(l.wz_price * l.rate / 100.0, 2), round(l.wz_price * l.rate / 100.0, 2) "
        "FROM show_name h JOIN show_all l ON l.code = h.code WHERE h.rowid % 25 = 0 AND l.rowid % 3 = 0 "
        "ORDER BY h.rowid, l.rowid",
        "UPDATE toxf_name SET all_money = (SELECT round(sum(l.all_money), 2) FROM toxf_all l WHERE l.code = toxf_name.code)",
    };
    for (const char* sql : statements) {
        char* message = nullptr;
        if (sqlite3_exec(database.handle(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
            if (error) *error = QString::fromUtf8(message ? message : "?");
            sqlite3_free(message);
            return false;
        }
    }
    return true;
}

void range(QDateTimeEdit* from, QDateTimeEdit* to, const QDate& first, const QDate& last) {
    from->setDateTime(QDateTime(first, QTime(9, 30)));
    to->setDateTime(QDateTime(last, QTime(9, 30)));
}

qint64 count(const QString& sql) { return bench::count(*g->database, sql); }

// The history with its returns, the program started on it, and the three forms shown once with the
// customer, the goods item, the sort and the ranges the operator sets.
void setUpGround() {
    g->base.start(g->dialogs, QDateTime(QDate(2025, 12, 31), QTime(9, 30)), [](db::Database& fresh, QString* error) {
        return history::generate(fresh, kInbound, nullptr, error) &&
               history::generateSales(fresh, kSlips, &g->made, error) && addReturns(fresh, error);
    });
    g->database = &g->base.database();
    g->returnLines = count(u"select count(*) from toxf_all"_s);

    g->journal = std::make_unique<Tshow_lszForm>();
    g->journal->show();
    range(g->journal->DateTimePicker1, g->journal->DateTimePicker2, QDate(kYear, 1, 1), QDate(kYear, 12, 31));
    g->journal->comboBox(u"sortBox"_s)->setCurrentIndex(0);
    g->summary = std::make_unique<Txfdm_mxForm>();
    g->summary->show();
    range(g->summary->DateTimePicker1, g->summary->DateTimePicker2, QDate(kYear, 1, 1), QDate(kYear, 12, 31));
    g->summary->lineEdit(u"xfmcEdit"_s)->setText(history::customerName(kCustomer));
    g->prices = std::make_unique<Txfdm_priceForm>();
    g->prices->show();
    range(g->prices->DateTimePicker1, g->prices->DateTimePicker2, kSlips.firstDay, kSlips.firstDay.addDays(kSlips.days));
    g->prices->findChild<QCheckBox*>(u"wzdmCheckBox"_s)->setChecked(true);
    g->prices->findChild<QLineEdit*>(u"wzmcEdit"_s)->setText(history::goodsCode(kGoods));
    QCoreApplication::processEvents();
    std::printf("history: %lld slips, %lld lines, %lld returned lines in %.1f s\n", static_cast<long long>(g->made.notes),
                static_cast<long long>(g->made.lines), static_cast<long long>(g->returnLines), g->made.seconds);
}

using bench::Prepared;

void run(const char* sql) { bench::run(*g->database, sql); }

QByteArray isoDay(const QDate& day) { return day.toString(Qt::ISODate).toUtf8(); }

// The result tables as they stand, row by row: both sides must leave the same rows, value by value.
QByteArray journalRows() {
    return bench::rowsText(*g->database, u"select Date1,Wz_code,Wz_name,Wz_type,Wz_Unit,Store,Wz_price,Wz_num,Rate,"
                                         u"Wz_money,Xfdm,Code,Remark from show_lsz order by rowid"_s);
}
QByteArray summaryRows() {
    return bench::rowsText(*g->database, u"select Wz_code,Wz_num,Wz_money,Wz_price,Wz_name,Wz_type,Wz_unit from xfdm_mx "
                                         u"order by rowid"_s);
}
QByteArray priceRows() {
    return bench::rowsText(*g->database, u"select date1,wz_name,wz_type,wz_unit,wz_price,xfmc,name1,department "
                                         u"from show_price order by rowid"_s) +
           bench::rowsText(*g->database, u"select date1,wz_code,wz_price,xfmc,name1,department,code,rate,wz_name,"
                                         u"wz_type,wz_unit from show_price1 order by rowid"_s);
}

// The form's "查询" run after run; `rows` counts what it leaves in its result table, and none is a failure.
// Then the hand-written twin runs once and must leave the same rows.
void formRuns(benchmark::State& state, frames::DocumentQueryForm& form, const char* rows,
              QByteArray (*result)(), const std::function<void()>& byHand) {
    bench::measure(state, [&] { form.findBitBtnClick(); });
    const qint64 listed = count(u"select count(*) from %1"_s.arg(form.descriptor().resultTable));
    state.counters[rows] = double(listed);
    if (listed == 0) state.SkipWithError("the form listed nothing");
    bench::checkSameRows(state, result, byHand);
}

// A work table filled first (`fill`, bound with the values) where the form keeps one; the result's fill then
// reads it.
struct WorkStage {
    const char* table = nullptr;
    const char* fill = nullptr;
};

// The hand-written twin in one transaction (a unary + keeps the planner off an index that reads more rows):
// `table` emptied, `fill` run with `values` as ?1, ?2, ..., and the figures of `figures` read as the form
// reads its totals.
class HandQuery {
public:
    HandQuery(const char* table, const char* fill, const char* figures, QList<QByteArray> values, WorkStage work = {})
        : table_(table),
          clear_(handle(), QByteArray("delete from ").append(table).constData()),
          copy_(handle(), fill),
          sums_(handle(), figures),
          values_(std::move(values)),
          workTable_(work.table) {
        if (work.table) {
            clearWork_ = std::make_unique<Prepared>(handle(), QByteArray("delete from ").append(work.table).constData());
            copyWork_ = std::make_unique<Prepared>(handle(), work.fill);
        }
    }

    void once() {
        run("BEGIN");
        clear_.done();
        Prepared& bound = workTable_ ? *copyWork_ : copy_;
        if (workTable_) clearWork_->done();
        for (int i = 0; i < values_.size(); ++i) bound.text(i + 1, values_[i]);
        if (workTable_ && !copyWork_->done()) qFatal("the copy into %s failed", workTable_);
        if (!copy_.done()) qFatal("the copy into %s failed", table_);
        while (sums_.row()) benchmark::DoNotOptimize(sums_.real(0));
        sums_.reset();
        run("COMMIT");
    }

    // Run after run as the measured work; then the form once, which must leave the same rows.
    void measure(benchmark::State& state, const char* rows, QByteArray (*result)(), frames::DocumentQueryForm& form) {
        bench::measure(state, [this] { once(); });
        state.counters[rows] = double(count(u"select count(*) from %1"_s.arg(QLatin1String(table_))));
        bench::checkSameRows(state, result, [&form] { form.findBitBtnClick(); });
    }

private:
    static sqlite3* handle() { return g->database->handle(); }
    const char* table_;
    Prepared clear_, copy_, sums_;
    QList<QByteArray> values_;
    const char* workTable_;
    std::unique_ptr<Prepared> clearWork_, copyWork_;
};

// ---------------------------------------------------------------------------------------------------------

HandQuery journalByHand() {
    return HandQuery(
        "show_lsz",
        "insert into show_lsz(Date1,Wz_code,Wz_name,Wz_type,Wz_Unit,Store,Wz_price,Wz_num,Rate,Wz_money,Xfdm,Code,Remark) "
        "select s.date1, s.wz_code, w.name, w.shape, w.units, s.store, s.wz_price, s.num, s.rate, s.money, "
        "c.unitname, s.code, s.remark from ("
        "select l.date1, l.wz_code, l.store, l.wz_price, l.wz_num as num, l.rate, l.wz_money as money, h.xfdm, "
        "l.code, l.remark, 1 as side, h.rowid as hr, l.rowid as lr from show_all l join show_name h on h.code=l.code "
        "where l.date1>=?1 and l.date1<?2 "
        "union all "
        "select l.date1, l.wz_code, l.store, l.wz_price, -l.wz_num, l.rate, -l.wz_money, h.xfdm, "
        "l.code, l.remark, -1, h.rowid, l.rowid from toxf_all l join toxf_name h on h.code=l.code "
        "where l.date1>=?1 and l.date1<?2) s "
        "left join wzdm w on w.code=s.wz_code left join xfdm c on c.code=s.xfdm "
        "order by s.date1, s.wz_code, s.side desc, s.hr, s.lr",
        "select round(sum(Wz_money),2), sum(Wz_num) from show_lsz",
        {isoDay(QDate(kYear, 1, 1)), isoDay(QDate(kYear + 1, 1, 1))});
}

void BM_Journal_Form(benchmark::State& state) {
    formRuns(state, *g->journal, "lines", journalRows, [] { journalByHand().once(); });
    if (count(u"select count(*) from show_lsz where Wz_num<0"_s) == 0) state.SkipWithError("the journal lists no return");
}

void BM_Journal_Hand(benchmark::State& state) { journalByHand().measure(state, "lines", journalRows, *g->journal); }

HandQuery summaryByHand() {
    return HandQuery(
        "xfdm_mx",
        "insert into xfdm_mx(Wz_code,Wz_num,Wz_money,Wz_price,Wz_name,Wz_type,Wz_unit) "
        "select t.wz_code, t.num, t.money, case when t.num<>0 then round_half_even(stored_money(t.money)/t.num,3) else 0 end, "
        "w.name, w.shape, w.units from (select s.wz_code, round_half_even(sum(s.num),3) as num, sum(s.money) as money "
        "from (select l.wz_code, coalesce(l.wz_num,0) as num, stored_money(l.wz_money) as money from show_name h "
        "join show_all l on l.code=h.code where h.xfdm=?1 and l.date1>=?2 and l.date1<?3 "
        "union all select l.wz_code, -coalesce(l.wz_num,0), -stored_money(l.wz_money) from toxf_name h "
        "join toxf_all l on l.code=h.code where h.xfdm=?1 and l.date1>=?2 and l.date1<?3) s group by s.wz_code) t "
        "left join wzdm w on w.code=t.wz_code order by t.wz_code",
        "select round(sum(Wz_money),2), sum(Wz_num) from xfdm_mx",
        {history::customerCode(kCustomer).toUtf8(), isoDay(QDate(kYear, 1, 1)), isoDay(QDate(kYear + 1, 1, 1))});
}

void BM_Summary_Form(benchmark::State& state) {
    formRuns(state, *g->summary, "goods", summaryRows, [] { summaryByHand().once(); });
    if (count(u"select count(*) from toxf_name where xfdm='%1' and date1>='%2' and date1<'%3'"_s.arg(
            history::customerCode(kCustomer), QString::fromUtf8(isoDay(QDate(kYear, 1, 1))),
            QString::fromUtf8(isoDay(QDate(kYear + 1, 1, 1))))) == 0)
        state.SkipWithError("the customer returned nothing in the year");
}

void BM_Summary_Hand(benchmark::State& state) { summaryByHand().measure(state, "goods", summaryRows, *g->summary); }

// Both of the form's tables: the goods item's sold lines into the work table show_price1, then the prices after
// discount with the customers' names into show_price.
HandQuery pricesByHand() {
    return HandQuery(
        "show_price",
        "insert into show_price(date1,wz_name,wz_type,wz_unit,wz_price,xfmc,name1,department) "
        "select p.date1, p.wz_name, p.wz_type, p.wz_unit, p.wz_price*p.rate/100.0, c.unitname, p.name1, p.department "
        "from show_price1 p left join xfdm c on c.code=p.xfmc order by p.rowid",
        "select max(wz_price), min(wz_price), avg(wz_price) from show_price",
        {history::goodsCode(kGoods).toUtf8(), isoDay(kSlips.firstDay), isoDay(kSlips.firstDay.addDays(kSlips.days + 1))},
        {"show_price1",
         "insert into show_price1(date1,wz_code,wz_price,xfmc,name1,department,code,rate,wz_name,wz_type,wz_unit) "
         "select l.date1, l.wz_code, l.wz_price, h.xfdm, h.name1, h.department, l.code, l.rate, w.name, w.shape, w.units "
         "from show_all l join show_name h on h.code=l.code left join wzdm w on w.code=l.wz_code "
         "where l.wz_code=?1 and +l.date1>=?2 and +l.date1<?3 order by l.date1, l.code, l.rowid"});
}

void BM_PriceHistory_Form(benchmark::State& state) {
    formRuns(state, *g->prices, "lines", priceRows, [] { pricesByHand().once(); });
}

void BM_PriceHistory_Hand(benchmark::State& state) { pricesByHand().measure(state, "lines", priceRows, *g->prices); }

constexpr RatioRow kRatios[] = {
    {"Journal (year)", "BM_Journal_Form", "BM_Journal_Hand", RatioRow::Ratio},
    {"Summary (customer, year)", "BM_Summary_Form", "BM_Summary_Hand", RatioRow::Ratio},
    {"PriceHistory (goods, all)", "BM_PriceHistory_Form", "BM_PriceHistory_Hand", RatioRow::Ratio},
};

}  // namespace

BENCHMARK(BM_Journal_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Journal_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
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
