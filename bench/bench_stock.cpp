// The stock quantity report and the issue note's "统计", driven through the real forms on the generated
// history (a million inbound lines; 5,000 goods in 6 warehouses, 30,000 stock rows), against one
// hand-written statement for the same list, side by side in one run:
//   StockOne      "查询" on one warehouse, sorted by goods name
//   StockRows     "查询" on every warehouse row by row, sorted by quantity
//   StockSummed   "查询" summed per goods item over every warehouse
//   StockKeyword  "查询" on every warehouse with a keyword that matches one goods item in five
//   IssueStats    "统计" on an issue note of 20 goods: each line repriced at the average purchase price
// The form's run is the operator's path: the report table emptied and refilled in one commit, the grid
// reloaded and painted once. The hand-written side empties and refills the same table with one statement on
// the same connection, commits, and paints the rows the grid shows in a plain grid made like the form's
// (bench::PlainGrid), reading only those rows. "统计" by hand reads the goods' inbound lines once, prices them
// with the same running rounding, sets the prices, reads the lines back and, painted, paints them in a plain
// grid made like the note's. Each hand-written side must leave the same rows as its form. The target is 1.5x
// for every case. After the table, both sides' commits per run stand beside each ratio. Run: build-rel/bench/bench_stock
#include "history.h"
#include "ground.h"
#include "timings.h"

#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "reports/tkc_nameform.h"
#include "warehouse/toutform.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const history::Shape kShape;
constexpr int kIssueGoods = 20;

struct Ground {
    bench::NoBoxes dialogs;
    bench::ProgramGround base{u"bench_stock"_s};
    db::Database* database = nullptr;
    std::unique_ptr<Tkc_nameForm> report;
    std::unique_ptr<Toutform> issue;
    std::unique_ptr<bench::PlainGrid> reportGrid;  // the hand-written side's, made like the report's
    std::unique_ptr<bench::PlainGrid> issueGrid;   // and made like the issue note's lines grid
    history::Made made;
};
Ground* g = nullptr;

void startProgram() {
    g->base.start(g->dialogs, QDateTime(QDate(2026, 1, 5), QTime(9, 30)), [](db::Database& fresh, QString* error) {
        return history::generate(fresh, kShape, &g->made, error);
    });
    g->database = &g->base.database();
    g->report = std::make_unique<Tkc_nameForm>();
    g->report->show();
    g->issue = std::make_unique<Toutform>();
    g->issue->show();
    QCoreApplication::processEvents();
    g->reportGrid = std::make_unique<bench::PlainGrid>(*g->report->findChild<QTableView*>(u"DBGrid1"_s));
    g->issueGrid = std::make_unique<bench::PlainGrid>(*g->issue->gridView());
    std::printf("history: %lld notes, %lld inbound lines, %lld stock rows in %.1f s\n",
                static_cast<long long>(g->made.notes), static_cast<long long>(g->made.lines),
                static_cast<long long>(g->made.stockRows), g->made.seconds);
}

void exec(const char* sql) {
    g->database->releaseReaders();
    char* message = nullptr;
    if (sqlite3_exec(g->database->handle(), sql, nullptr, nullptr, &message) != SQLITE_OK)
        qFatal("%s: %s", message ? message : "?", sql);
}

// ---------------------------------------------------------------------------------------------------------
// The stock quantity report

struct Choice {
    QString warehouse;
    int sort;  // 0 code, 1 name, 2 quantity
    QString keyword;
    const char* handSql;  // the same list by hand; ?1 the warehouse or the keyword
};

// Every list shows the quantity as a report rounds it, half to even to 0.001 with the registered function
// (and sorts by that figure), so the hand-written statements round it too; names and warehouses sort by the
// registered name collation, as the report sorts them.

const QString kKeyword = u"-01"_s;  // 螺丝-01000 to 螺丝-01999: one goods item in five
const Choice kChoices[] = {
    {history::storeName(3), 1, {},
     "INSERT INTO kc_name(Code1,Wz_name,Wz_type,Wz_unit,Store,Num) SELECT k.code1,w.name,w.shape,w.units,k.store,"
     "round_half_even(k.num,3) FROM kc_name_all k LEFT JOIN wzdm w ON w.code=k.code1 WHERE k.store=?1 ORDER BY w.name COLLATE gbk,k.code1,k.store COLLATE gbk"},
    {u"全部仓库明细"_s, 2, {},
     "INSERT INTO kc_name(Code1,Wz_name,Wz_type,Wz_unit,Store,Num) SELECT k.code1,w.name,w.shape,w.units,k.store,"
     "round_half_even(k.num,3) FROM kc_name_all k LEFT JOIN wzdm w ON w.code=k.code1 ORDER BY round_half_even(k.num,3),k.code1,k.store COLLATE gbk"},
    // Grouped first, then named: 5,000 sums joined to the goods, not 30,000 rows joined and then grouped.
    {u"全部仓库汇总"_s, 0, {},
     "INSERT INTO kc_name(Code1,Wz_name,Wz_type,Wz_unit,Store,Num) SELECT s.code1,w.name,w.shape,w.units,'全部仓库',"
     "round_half_even(s.num,3) FROM (SELECT code1,sum(num) AS num FROM kc_name_all WHERE code1<>'' GROUP BY code1) s "
     "LEFT JOIN wzdm w ON w.code=s.code1 ORDER BY s.code1"},
    {u"全部仓库明细"_s, 0, kKeyword,
     "INSERT INTO kc_name(Code1,Wz_name,Wz_type,Wz_unit,Store,Num) SELECT k.code1,w.name,w.shape,w.units,k.store,"
     "round_half_even(k.num,3) FROM kc_name_all k LEFT JOIN wzdm w ON w.code=k.code1 WHERE instr(upper(k.code1),?1)>0 "
     "OR instr(upper(w.name),?1)>0 OR instr(upper(w.shape),?1)>0 ORDER BY k.code1,k.store COLLATE gbk"},
};

qint64 listed() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g->database->handle(), "select count(*) from kc_name", -1, &st, nullptr);
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

// The list as it stands in kc_name, row by row in its order: both sides must leave the same.
QByteArray listedRows() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g->database->handle(),
                       "select group_concat(coalesce(Code1,'')||'|'||coalesce(Wz_name,'')||'|'||coalesce(Wz_type,'')||'|'||"
                       "coalesce(Wz_unit,'')||'|'||coalesce(Store,'')||'|'||coalesce(Num,''),char(10)) "
                       "from (select * from kc_name order by rowid)",
                       -1, &st, nullptr);
    QByteArray rows;
    if (sqlite3_step(st) == SQLITE_ROW)
        rows = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    return rows;
}

void runReport(const Choice& choice) {
    Tkc_nameForm& f = *g->report;
    f.storeBoxEnter();
    f.sortComboBoxEnter();
    auto* stores = f.findChild<QComboBox*>(u"storeBox"_s);
    stores->setCurrentIndex(stores->findText(choice.warehouse));
    f.findChild<QComboBox*>(u"sortComboBox"_s)->setCurrentIndex(choice.sort);
    f.findChild<QLineEdit*>(u"nameEdit"_s)->setText(choice.keyword);
    f.tj();
}

void reportThroughForm(benchmark::State& state, const Choice& choice, bool paint = true) {
    Tkc_nameForm& f = *g->report;
    f.storeBoxEnter();
    f.sortComboBoxEnter();
    auto* stores = f.findChild<QComboBox*>(u"storeBox"_s);
    stores->setCurrentIndex(stores->findText(choice.warehouse));
    f.findChild<QComboBox*>(u"sortComboBox"_s)->setCurrentIndex(choice.sort);
    f.findChild<QLineEdit*>(u"nameEdit"_s)->setText(choice.keyword);
    QTableView* grid = f.findChild<QTableView*>(u"DBGrid1"_s);
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            f.tj();
            if (paint) grid->viewport()->repaint();
        }
    }
    state.counters["rows"] = double(listed());
}

// The list filled by one statement and committed; then the rows the grid shows read and painted.
void reportByHand(benchmark::State& state, const Choice& choice, bool paint = true) {
    sqlite3* h = g->database->handle();
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* fill = nullptr;
    sqlite3_stmt* shown = nullptr;
    sqlite3_prepare_v3(h, "delete from kc_name", -1, SQLITE_PREPARE_PERSISTENT, &clear, nullptr);
    if (sqlite3_prepare_v3(h, choice.handSql, -1, SQLITE_PREPARE_PERSISTENT, &fill, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(h, "select Code1,Wz_name,Wz_type,Wz_unit,Num,Store from kc_name order by rowid limit ?1", -1,
                           SQLITE_PREPARE_PERSISTENT, &shown, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(h));
    const QByteArray bound = (choice.keyword.isEmpty() ? choice.warehouse : choice.keyword).toUtf8();
    if (sqlite3_bind_parameter_count(fill) > 0)
        sqlite3_bind_text(fill, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
    bench::PlainGrid& grid = *g->reportGrid;
    sqlite3_bind_int(shown, 1, grid.visibleRows());
    auto text = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(shown, i)), sqlite3_column_bytes(shown, i));
    };
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            exec("BEGIN");
            sqlite3_step(clear);
            sqlite3_reset(clear);
            if (sqlite3_step(fill) != SQLITE_DONE) qFatal("%s", sqlite3_errmsg(h));
            const int rows = sqlite3_changes(h);
            sqlite3_reset(fill);
            exec("COMMIT");
            if (!paint) continue;
            std::vector<QStringList> texts;
            while (sqlite3_step(shown) == SQLITE_ROW)
                texts.push_back({text(0), text(1), text(2), text(3), QString::number(sqlite3_column_double(shown, 4), 'g', 15),
                                 text(5)});
            sqlite3_reset(shown);
            grid.show(rows, std::move(texts));
            grid.paint();
        }
    }
    sqlite3_finalize(clear);
    sqlite3_finalize(fill);
    sqlite3_finalize(shown);
    state.counters["rows"] = double(listed());
    // Both sides must make the same list, row for row in the same order.
    const QByteArray byHand = listedRows();
    runReport(choice);
    if (listedRows() != byHand) state.SkipWithError("the hand-written list is not the report's");
}

void BM_StockOne_Form(benchmark::State& s) { reportThroughForm(s, kChoices[0]); }
void BM_StockOne_Hand(benchmark::State& s) { reportByHand(s, kChoices[0]); }
void BM_StockRows_Form(benchmark::State& s) { reportThroughForm(s, kChoices[1]); }
void BM_StockRows_FormNoPaint(benchmark::State& s) { reportThroughForm(s, kChoices[1], false); }
void BM_StockRows_Hand(benchmark::State& s) { reportByHand(s, kChoices[1]); }
void BM_StockRows_HandNoPaint(benchmark::State& s) { reportByHand(s, kChoices[1], false); }
void BM_StockSummed_Form(benchmark::State& s) { reportThroughForm(s, kChoices[2]); }
void BM_StockSummed_Hand(benchmark::State& s) { reportByHand(s, kChoices[2]); }
void BM_StockKeyword_Form(benchmark::State& s) { reportThroughForm(s, kChoices[3]); }
void BM_StockKeyword_Hand(benchmark::State& s) { reportByHand(s, kChoices[3]); }

// ---------------------------------------------------------------------------------------------------------
// The issue note's "统计": 20 goods lines, each goods item with about 200 inbound lines in the history.

// The note's lines with their prices, in order.
QByteArray pricesOfIssue() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g->database->handle(),
                       "select group_concat(Wz_code||'='||coalesce(Wz_price,''),',') from (select * from out1 order by rowid)",
                       -1, &st, nullptr);
    QByteArray rows;
    if (sqlite3_step(st) == SQLITE_ROW)
        rows = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    return rows;
}

void issueLines() {
    exec("BEGIN");
    exec("delete from out1");
    for (int i = 1; i <= kIssueGoods; ++i) {
        const QByteArray sql = QStringLiteral("insert into out1(Code, Wz_code, Wz_num) values('2601050001', '%1', 3)")
                                   .arg(history::goodsCode(i * 97))
                                   .toUtf8();
        exec(sql.constData());
    }
    exec("COMMIT");
}

void issueStatsThroughForm(benchmark::State& state, bool paint) {
    Toutform& f = *g->issue;
    issueLines();
    f.refreshLines();
    QTableView* grid = f.gridView();
    CommitsPerRun commits(state);
    for (auto _ : state) {
        f.tjBitBtnClick();
        if (paint) grid->viewport()->repaint();
    }
}
void BM_IssueStats_Form(benchmark::State& s) { issueStatsThroughForm(s, true); }
void BM_IssueStats_FormNoPaint(benchmark::State& s) { issueStatsThroughForm(s, false); }

// The same repricing by hand: every inbound line of the note's goods read once in stored order, the money
// added up in ten-thousandths and rounded to cents half to even after each line (as the average price is
// defined), the price rounded to 0.001; each line's price set, then the lines read back with their total, as
// the grid shows them.
void issueStatsByHand(benchmark::State& state, bool paint) {
    issueLines();
    sqlite3* h = g->database->handle();
    sqlite3_stmt* lines = nullptr;
    sqlite3_stmt* reprice = nullptr;
    sqlite3_stmt* shown = nullptr;
    if (sqlite3_prepare_v3(h,
                           "select wz_code, all_money, wz_num from in_all where wz_code in "
                           "(select distinct Wz_code from out1 where Wz_code is not null) order by wz_code, rowid",
                           -1, SQLITE_PREPARE_PERSISTENT, &lines, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(h, "update out1 set Wz_price=?2 where Wz_code=?1", -1, SQLITE_PREPARE_PERSISTENT, &reprice,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(h, "select Wz_code, Wz_name, Wz_type, Wz_unit, Wz_num, Wz_price, Wz_num*Wz_price from out1 order by rowid", -1,
                           SQLITE_PREPARE_PERSISTENT, &shown, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(h));
    auto toCents = [](long long units) {  // ten-thousandths to whole cents, half to even
        long long q = units / 100, r = units % 100;
        const long long ar = r < 0 ? -r : r;
        if (ar > 50 || (ar == 50 && q % 2 != 0)) q += units < 0 ? -1 : 1;
        return q * 100;
    };
    auto setPrice = [&](const QByteArray& code, long long units, double quantity) {
        const double price = quantity != 0.0 ? db::roundHalfEven(double(units) / 10000.0 / quantity, 3) : 0.0;
        sqlite3_bind_text(reprice, 1, code.constData(), int(code.size()), SQLITE_STATIC);
        sqlite3_bind_double(reprice, 2, price);
        if (sqlite3_step(reprice) != SQLITE_DONE) qFatal("%s", sqlite3_errmsg(h));
        sqlite3_reset(reprice);
    };
    double shownTotal = 0;
    {
    CommitsPerRun commits(state);
    for (auto _ : state) {
        exec("BEGIN");
        QByteArray code;
        long long units = 0;
        double quantity = 0;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const QByteArrayView item(reinterpret_cast<const char*>(sqlite3_column_text(lines, 0)), sqlite3_column_bytes(lines, 0));
            if (item != code) {
                if (!code.isEmpty()) setPrice(code, units, quantity);
                code = item.toByteArray();
                units = 0;
                quantity = 0;
            }
            units = toCents(units + std::llround(sqlite3_column_double(lines, 1) * 10000.0));
            quantity += sqlite3_column_double(lines, 2);
        }
        sqlite3_reset(lines);
        if (!code.isEmpty()) setPrice(code, units, quantity);
        exec("COMMIT");
        shownTotal = 0;
        std::vector<QStringList> cells;
        int rows = 0;
        auto text = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(shown, i)), sqlite3_column_bytes(shown, i));
        };
        const int inSight = paint ? g->issueGrid->visibleRows() : 0;
        while (sqlite3_step(shown) == SQLITE_ROW) {
            shownTotal += sqlite3_column_double(shown, 6);
            if (rows++ < inSight)
                cells.push_back({text(0), text(1), text(2), text(3), QString::number(sqlite3_column_double(shown, 4), 'g', 15),
                                 QString::number(sqlite3_column_double(shown, 5), 'g', 15),
                                 QString::number(sqlite3_column_double(shown, 6), 'f', 2)});
        }
        sqlite3_reset(shown);
        if (paint) {
            g->issueGrid->show(rows, std::move(cells));
            g->issueGrid->paint();
        }
    }
    }
    benchmark::DoNotOptimize(shownTotal);
    sqlite3_finalize(lines);
    sqlite3_finalize(reprice);
    sqlite3_finalize(shown);
    // The prices must be the form's.
    const QByteArray byHand = pricesOfIssue();
    g->issue->refreshLines();
    g->issue->tjBitBtnClick();
    if (pricesOfIssue() != byHand) state.SkipWithError("the hand-written prices are not the form's");
}
void BM_IssueStats_Hand(benchmark::State& s) { issueStatsByHand(s, false); }
void BM_IssueStats_HandPainted(benchmark::State& s) { issueStatsByHand(s, true); }

constexpr RatioRow kRatios[] = {
    {"StockOne", "BM_StockOne_Form", "BM_StockOne_Hand", RatioRow::Ratio},
    {"StockRows", "BM_StockRows_Form", "BM_StockRows_Hand", RatioRow::Ratio},
    {"StockSummed", "BM_StockSummed_Form", "BM_StockSummed_Hand", RatioRow::Ratio},
    {"StockKeyword", "BM_StockKeyword_Form", "BM_StockKeyword_Hand", RatioRow::Ratio},
    {"IssueStats", "BM_IssueStats_Form", "BM_IssueStats_HandPainted", RatioRow::Ratio},
    {"IssueStats, no paint", "BM_IssueStats_FormNoPaint", "BM_IssueStats_Hand", RatioRow::Ratio},
    {"(StockRows, no paint)", "BM_StockRows_FormNoPaint", "BM_StockRows_HandNoPaint", RatioRow::Quoted},
};

}  // namespace

BENCHMARK(BM_StockOne_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockOne_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockRows_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockRows_FormNoPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockRows_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockRows_HandNoPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockSummed_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockSummed_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockKeyword_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockKeyword_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IssueStats_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IssueStats_FormNoPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IssueStats_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IssueStats_HandPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = startProgram,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
