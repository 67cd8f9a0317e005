// The stock detail report, the stock verification and the stock value report, driven through the real forms
// on a generated history of every stock-moving kind (5,000 goods in 6 warehouses; inbound notes and sales
// slips, and issue, scrap, return, transfer, loan and stock-taking lines taken from them: about a million
// lines), against the best hand-written statements for the same rows, side by side in one run:
//   DetailOne   the stock detail of one warehouse (the warehouse chosen in the box)
//   DetailAll   the stock detail of every warehouse together
//   Verify      "运行": the running stock emptied and rebuilt from every line, names filled
//   Value       "查询" of the stock value report, every warehouse row by row sorted by goods name (by the
//               name collation), each priced by jj_price
// Each form run is the operator's path: its table emptied and refilled in one commit, the grid reloaded and
// painted once. The hand-written side runs its statement in one transaction on the same connection and
// paints the rows the grid shows in a plain grid made like the form's. Each case, whichever side it
// measures, runs the other side once after it: both must leave the same rows, value by value, or it fails. The running-rounded average price has
// no SQL aggregate, so the hand side gets one in C (the best one can write for it). BENCH_SCALE=10 runs a
// tenth of the history, for the growth with its size. Run: build-rel/bench/bench_stock_reports
#include "history.h"
#include "ground.h"
#include "timings.h"

#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "reports/tkc_moneyform.h"
#include "reports/tkc_mxform.h"
#include "reports/tkc_name_allform.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// 20,000 inbound notes and as many sales slips, 20 lines each: with the lines of the other kinds the
// history holds about a million lines.
const history::Shape kShape = [] {
    history::Shape s;
    s.notes = 20000;
    return s;
}();

struct Ground {
    bench::NoBoxes dialogs;
    bench::ProgramGround base{u"bench_stock_reports"_s};
    db::Database* database = nullptr;
    std::unique_ptr<Tkc_mxForm> detail;
    std::unique_ptr<Tkc_name_allForm> verification;
    std::unique_ptr<Tkc_moneyForm> value;
    std::unique_ptr<bench::PlainGrid> detailGrid, stockGrid, valueGrid;
    qint64 lines = 0;
};
Ground* g = nullptr;

void exec(const char* sql) {
    g->database->releaseReaders();
    char* message = nullptr;
    if (sqlite3_exec(g->database->handle(), sql, nullptr, nullptr, &message) != SQLITE_OK)
        qFatal("%s: %s", message ? message : "?", sql);
}

qint64 count(const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g->database->handle(), sql, -1, &st, nullptr);
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

// The lines of the other kinds, taken from the inbound and sales lines by set-based statements.
bool otherKinds(db::Database& database, QString* error) {
    static const char* const statements[] = {
        "insert into out_all(code,date1,wz_code,wz_num,store) select code,date1,wz_code,wz_num/4,store from in_all "
        "where rowid%8=1",
        "insert into bad_all(code,date1,wz_code,wz_num,store) select code,date1,wz_code,wz_num/10,store from in_all "
        "where rowid%16=2",
        "insert into turn_all(code,date1,wz_code,wz_num,store) select code,date1,wz_code,wz_num/20,store from in_all "
        "where rowid%16=3",
        "insert into togf_all(code,date1,wz_code,wz_num,store) select code,date1,wz_code,wz_num/10,store from in_all "
        "where rowid%16=4",
        "insert into toxf_all(code,date1,wz_code,wz_num,store) select code,date1,wz_code,wz_num/10,store from show_all "
        "where rowid%16=5",
        "insert into chg_all(code,date1,wz_code,wz_num,out_store,in_store) select l.code,l.date1,l.wz_code,l.wz_num/5,"
        "l.store,(select storename from ck where rowid=l.rowid%6+1) from in_all l where l.rowid%8=6",
        "insert into loan_all(code,date1,wz_code,wz_num,store,type1) select code,date1,wz_code,wz_num/10,store,"
        "case rowid%32 when 7 then '借出' else '借入' end from in_all where rowid%16=7",
        "insert into check_all(code,date1,wz_code,wz_num,store,type1) select code,date1,wz_code,1,store,"
        "case rowid%32 when 8 then '盘赢' else '盘亏' end from in_all where rowid%16=8",
    };
    for (const char* sql : statements)
        if (!database.execScript(QString::fromUtf8(sql))) {
            if (error) *error = database.lastError();
            return false;
        }
    return true;
}

// The hand side's average purchase price: money summed in stored order (the index on the goods code holds
// each item's lines in stored order, so the grouping reads them so without a sort), rounded half to even to 0.01 after
// each addition (kept in ten-thousandths, as money is), over the summed quantity, to 0.001.
struct Average {
    long long money = 0;
    double quantity = 0;
};
void averageStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* a = static_cast<Average*>(sqlite3_aggregate_context(ctx, sizeof(Average)));
    long long v = a->money + std::llround(sqlite3_value_double(argv[0]) * 10000);
    long long q = v / 100, r = v % 100;
    if (r < 0) r += 100, --q;
    if (r > 50 || (r == 50 && (q & 1))) ++q;
    a->money = q * 100;
    a->quantity += sqlite3_value_double(argv[1]);
}
void averageFinal(sqlite3_context* ctx) {
    auto* a = static_cast<Average*>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_double(ctx, !a || a->quantity == 0 ? 0.0 : db::roundHalfEven(a->money / 10000.0 / a->quantity, 3));
}

void startProgram() {
    g->base.start(g->dialogs, QDateTime(QDate(2026, 1, 5), QTime(9, 30)), [](db::Database& fresh, QString* error) {
        const history::Shape shape = bench::scaledShape(kShape);
        history::Made made;
        return history::generate(fresh, shape, &made, error) && history::generateSales(fresh, shape, &made, error) &&
               otherKinds(fresh, error);
    });
    g->database = &g->base.database();
    sqlite3_create_function_v2(g->database->handle(), "bench_average", 2, SQLITE_UTF8, nullptr, nullptr, averageStep,
                               averageFinal, nullptr);
    g->lines = count("select (select count(*) from in_all)+(select count(*) from show_all)+(select count(*) from out_all)"
                     "+(select count(*) from bad_all)+(select count(*) from turn_all)+(select count(*) from togf_all)"
                     "+(select count(*) from toxf_all)+(select count(*) from chg_all)+(select count(*) from loan_all)"
                     "+(select count(*) from check_all)");
    g->detail = std::make_unique<Tkc_mxForm>();
    g->detail->show();
    g->verification = std::make_unique<Tkc_name_allForm>();
    g->verification->show();
    g->value = std::make_unique<Tkc_moneyForm>();
    g->value->show();
    QCoreApplication::processEvents();
    // The running stock as the documents make it, so both sides of the value report list the same rows.
    g->verification->findBitBtnClick();
    g->detailGrid = std::make_unique<bench::PlainGrid>(*g->detail->findChild<QTableView*>(u"DBGrid1"_s));
    g->stockGrid = std::make_unique<bench::PlainGrid>(*g->verification->DBGrid1);
    g->valueGrid = std::make_unique<bench::PlainGrid>(*g->value->findChild<QTableView*>(u"DBGrid1"_s));
    std::printf("history: %lld lines of every kind, %lld stock rows\n", static_cast<long long>(g->lines),
                static_cast<long long>(count("select count(*) from kc_name_all")));
}

// ---------------------------------------------------------------------------------------------------------
// The program's paths: one run each, as the operator's, the grid painted once.

void detailOnce(const QString& entry) {
    Tkc_mxForm& f = *g->detail;
    auto* stores = f.findChild<QComboBox*>(u"storeBox"_s);
    f.storeBoxEnter();  // entering the box, then choosing: the choice runs the report
    stores->setCurrentIndex(stores->findText(entry));
    f.findChild<QTableView*>(u"DBGrid1"_s)->viewport()->repaint();
}

void verifyOnce() {
    g->verification->findBitBtnClick();
    g->verification->DBGrid1->viewport()->repaint();
}

void valueChosen() {
    Tkc_moneyForm& f = *g->value;
    f.storeBoxEnter();
    f.sortComboBoxEnter();
    auto* stores = f.findChild<QComboBox*>(u"storeBox"_s);
    stores->setCurrentIndex(stores->findText(u"全部仓库明细"_s));
    f.findChild<QComboBox*>(u"sortComboBox"_s)->setCurrentIndex(1);  // by goods name
}

void valueOnce() {
    g->value->tj();
    g->value->findChild<QTableView*>(u"DBGrid1"_s)->viewport()->repaint();
}

// The result tables as they stand, row by row: both sides must leave the same rows, value by value.
QByteArray detailRows() {
    return bench::rowsText(*g->database, u"select Code1,Store,Wz_name,Wz_type,Wz_unit,Num,Last_num,In1,Out1,Bad1,Turn1,"
                                         u"Togf,Toxf,Show,Chg_in,Chg_out,Loan_out,Loan_in,Check_in,Check_out from kc_mx "
                                         u"order by rowid"_s);
}
QByteArray stockRows() {
    return bench::rowsText(*g->database, u"select code1,store,num,wz_name,wz_type,wz_unit from kc_name_all order by rowid"_s);
}
QByteArray valueRows() {
    return bench::rowsText(*g->database, u"select Code1,Wz_name,Wz_type,Wz_unit,Store,Num,Price1,Money1 from kc_money "
                                         u"order by rowid"_s);
}

// ---------------------------------------------------------------------------------------------------------
// By hand: each list filled by one statement and committed; then the rows the grid shows read and painted.

// The thirteen movements: one grouped scan each, pivoted per goods code. ?1 the warehouse.
#define DETAIL_PIVOT(WHERE_IN, WHERE_CHG_IN, WHERE_CHG_OUT, AND)                                                    \
    "SELECT code1, min(phase) AS first, max(CASE phase WHEN 0 THEN 0.0 END) AS last_num,"                          \
    "max(CASE phase WHEN 0 THEN qty END) AS in1, max(CASE phase WHEN 1 THEN qty END) AS out1,"                     \
    "max(CASE phase WHEN 2 THEN qty END) AS bad1, max(CASE phase WHEN 3 THEN qty END) AS turn1,"                   \
    "max(CASE phase WHEN 4 THEN qty END) AS togf, max(CASE phase WHEN 5 THEN qty END) AS toxf,"                    \
    "max(CASE phase WHEN 6 THEN qty END) AS show, max(CASE phase WHEN 7 THEN qty END) AS chg_in,"                  \
    "max(CASE phase WHEN 8 THEN qty END) AS chg_out, max(CASE phase WHEN 9 THEN qty END) AS loan_out,"             \
    "max(CASE phase WHEN 10 THEN qty END) AS loan_in, max(CASE phase WHEN 11 THEN qty END) AS check_in,"           \
    "max(CASE phase WHEN 12 THEN qty END) AS check_out FROM ("                                                      \
    "SELECT 0 AS phase, wz_code AS code1, total(wz_num) AS qty FROM in_all " WHERE_IN " GROUP BY wz_code "         \
    "UNION ALL SELECT 1, wz_code, total(wz_num) FROM out_all " WHERE_IN " GROUP BY wz_code "                       \
    "UNION ALL SELECT 2, wz_code, total(wz_num) FROM bad_all " WHERE_IN " GROUP BY wz_code "                       \
    "UNION ALL SELECT 3, wz_code, total(wz_num) FROM turn_all " WHERE_IN " GROUP BY wz_code "                      \
    "UNION ALL SELECT 4, wz_code, total(wz_num) FROM togf_all " WHERE_IN " GROUP BY wz_code "                      \
    "UNION ALL SELECT 5, wz_code, total(wz_num) FROM toxf_all " WHERE_IN " GROUP BY wz_code "                      \
    "UNION ALL SELECT 6, wz_code, total(wz_num) FROM show_all " WHERE_IN " GROUP BY wz_code "                      \
    "UNION ALL SELECT 7, wz_code, total(wz_num) FROM chg_all " WHERE_CHG_IN " GROUP BY wz_code "                   \
    "UNION ALL SELECT 8, wz_code, total(wz_num) FROM chg_all " WHERE_CHG_OUT " GROUP BY wz_code "                  \
    "UNION ALL SELECT 9, wz_code, total(wz_num) FROM loan_all WHERE type1='借出' " AND " GROUP BY wz_code "        \
    "UNION ALL SELECT 10, wz_code, total(wz_num) FROM loan_all WHERE type1='借入' " AND " GROUP BY wz_code "       \
    "UNION ALL SELECT 11, wz_code, total(wz_num) FROM check_all WHERE type1='盘赢' " AND " GROUP BY wz_code "      \
    "UNION ALL SELECT 12, wz_code, total(wz_num) FROM check_all WHERE type1='盘亏' " AND " GROUP BY wz_code "      \
    ") GROUP BY code1"

#define DETAIL_INSERT(PIVOT, STORE)                                                                                 \
    "INSERT INTO kc_mx(Code1,Store,Wz_name,Wz_type,Wz_unit,Num,Last_num,In1,Out1,Bad1,Turn1,Togf,Toxf,Show,"         \
    "Chg_in,Chg_out,Loan_out,Loan_in,Check_in,Check_out) SELECT m.code1," STORE ",w.name,w.shape,w.units,"           \
    "round_half_even((ifnull(m.last_num,0)+ifnull(in1,0)+ifnull(turn1,0)+ifnull(toxf,0)+ifnull(chg_in,0)"             \
    "+ifnull(loan_in,0)+ifnull(check_in,0))-(ifnull(out1,0)+ifnull(bad1,0)+ifnull(togf,0)+ifnull(show,0)"             \
    "+ifnull(chg_out,0)+ifnull(loan_out,0)+ifnull(check_out,0)),3),m.last_num,in1,out1,bad1,turn1,togf,toxf,show,"    \
    "chg_in,chg_out,loan_out,loan_in,check_in,check_out FROM (" PIVOT ") m LEFT JOIN wzdm w ON w.code=m.code1 "       \
    "ORDER BY m.first, m.code1"

const QString kEveryWarehouse = u"全部仓库"_s;
const char* const kDetailOneSql = DETAIL_INSERT(
    DETAIL_PIVOT("WHERE store=?1", "WHERE in_store=?1", "WHERE out_store=?1", "AND store=?1"), "?1");
const char* const kDetailAllSql = DETAIL_INSERT(DETAIL_PIVOT("", "", "", ""), "'全部仓库'");

// Per goods item, warehouse and movement the signed sum to 0.001; per goods item and warehouse the sum of
// the non-zero ones.
#define STOCK_PART(SIGN, TABLE, STORE, WORD)                                                                        \
    "SELECT wz_code AS code1, " STORE " AS store, round_half_even(" SIGN "total(wz_num),3) AS num FROM " TABLE      \
    " WHERE " STORE " IN (SELECT storename FROM ck)" WORD " GROUP BY " STORE ", wz_code"
const char* const kVerifySql =
    "INSERT INTO kc_name_all(code1,store,num,wz_name,wz_type,wz_unit) SELECT s.code1,s.store,s.num,w.name,w.shape,"
    "w.units FROM (SELECT code1,store,round_half_even(total(num),3) AS num FROM (" STOCK_PART("", "in_all", "store", "")
    " UNION ALL " STOCK_PART("-", "out_all", "store", "") " UNION ALL " STOCK_PART("-", "bad_all", "store", "")
    " UNION ALL " STOCK_PART("", "turn_all", "store", "") " UNION ALL " STOCK_PART("-", "togf_all", "store", "")
    " UNION ALL " STOCK_PART("", "toxf_all", "store", "") " UNION ALL " STOCK_PART("-", "show_all", "store", "")
    " UNION ALL " STOCK_PART("", "chg_all", "in_store", "") " UNION ALL " STOCK_PART("-", "chg_all", "out_store", "")
    " UNION ALL " STOCK_PART("-", "loan_all", "store", " AND type1='借出'")
    " UNION ALL " STOCK_PART("", "loan_all", "store", " AND type1='借入'")
    " UNION ALL " STOCK_PART("", "check_all", "store", " AND type1='盘赢'")
    " UNION ALL " STOCK_PART("-", "check_all", "store", " AND type1='盘亏'")
    ") WHERE num<>0 GROUP BY code1,store) s LEFT JOIN wzdm w ON w.code=s.code1 ORDER BY s.code1,s.store COLLATE gbk";

const char* const kValueSql =
    "INSERT INTO kc_money(Code1,Wz_name,Wz_type,Wz_unit,Store,Num,Price1,Money1) SELECT k.code1,w.name,w.shape,"
    "w.units,k.store,k.num,ifnull(p.price,0),round_half_even(k.num*ifnull(p.price,0),2) FROM kc_name_all k "
    "LEFT JOIN wzdm w ON w.code=k.code1 LEFT JOIN (SELECT wz_code, bench_average(all_money, wz_num) AS price FROM "
    "in_all INDEXED BY in_all_wz_code GROUP BY wz_code) p "
    "ON p.wz_code=k.code1 WHERE k.code1<>'' ORDER BY w.name COLLATE gbk, k.code1, k.store COLLATE gbk";

// One hand-written list: the fill in one transaction, then the rows the grid shows read and painted.
class HandList {
public:
    HandList(const char* table, const char* fillSql, const QString& bound, const char* shownSql, bench::PlainGrid& grid)
        : grid_(grid) {
        sqlite3* h = g->database->handle();
        const QByteArray clearSql = QByteArray("DELETE FROM ") + table;
        if (sqlite3_prepare_v3(h, clearSql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &clear_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(h, fillSql, -1, SQLITE_PREPARE_PERSISTENT, &fill_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(h, shownSql, -1, SQLITE_PREPARE_PERSISTENT, &shown_, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(h));
        const QByteArray value = bound.toUtf8();
        if (sqlite3_bind_parameter_count(fill_) > 0)
            sqlite3_bind_text(fill_, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    ~HandList() {
        sqlite3_finalize(clear_);
        sqlite3_finalize(fill_);
        sqlite3_finalize(shown_);
    }
    HandList(const HandList&) = delete;
    HandList& operator=(const HandList&) = delete;

    void once() {
        sqlite3* h = g->database->handle();
        exec("BEGIN");
        sqlite3_step(clear_);
        sqlite3_reset(clear_);
        if (sqlite3_step(fill_) != SQLITE_DONE) qFatal("%s", sqlite3_errmsg(h));
        const int rows = sqlite3_changes(h);
        sqlite3_reset(fill_);
        exec("COMMIT");
        bench::paintShownRows(grid_, shown_, rows);
    }

private:
    bench::PlainGrid& grid_;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* fill_ = nullptr;
    sqlite3_stmt* shown_ = nullptr;
};

const char* const kDetailShown =
    "SELECT Code1,Wz_name,Wz_type,Wz_unit,Num,In1,Turn1,Loan_in,Toxf,Chg_in,Check_in,Show,Out1,Bad1,Togf,Loan_out,"
    "Chg_out,Check_out,Store FROM kc_mx ORDER BY rowid LIMIT ?1";

// The lists by hand, each made afresh for its run.
std::unique_ptr<HandList> detailByHand(const QString& entry) {
    return std::make_unique<HandList>("kc_mx", entry == kEveryWarehouse ? kDetailAllSql : kDetailOneSql, entry,
                                      kDetailShown, *g->detailGrid);
}
std::unique_ptr<HandList> verifyByHand() {
    return std::make_unique<HandList>("kc_name_all", kVerifySql, QString(),
                                      "SELECT code1,wz_name,wz_type,wz_unit,num,store FROM kc_name_all ORDER BY rowid LIMIT ?1",
                                      *g->stockGrid);
}
std::unique_ptr<HandList> valueByHand() {
    return std::make_unique<HandList>(
        "kc_money", kValueSql, QString(),
        "SELECT Code1,Wz_name,Wz_type,Wz_unit,Price1,Num,Money1,Store FROM kc_money ORDER BY rowid LIMIT ?1", *g->valueGrid);
}

// A case measured, its rows counted, then the other side once: both must leave the same rows.
void measured(benchmark::State& state, const std::function<void()>& once, const char* table, QByteArray (*rows)(),
              const std::function<void()>& otherSide) {
    bench::measure(state, once);
    state.counters["rows"] = double(count((QByteArray("select count(*) from ") + table).constData()));
    bench::checkSameRows(state, rows, otherSide);
}

void BM_DetailOne_Form(benchmark::State& s) {
    measured(s, [] { detailOnce(history::storeName(3)); }, "kc_mx", detailRows,
             [] { detailByHand(history::storeName(3))->once(); });
}
void BM_DetailOne_Hand(benchmark::State& s) {
    const std::unique_ptr<HandList> hand = detailByHand(history::storeName(3));
    measured(s, [&] { hand->once(); }, "kc_mx", detailRows, [] { detailOnce(history::storeName(3)); });
}
void BM_DetailAll_Form(benchmark::State& s) {
    measured(s, [] { detailOnce(kEveryWarehouse); }, "kc_mx", detailRows, [] { detailByHand(kEveryWarehouse)->once(); });
}
void BM_DetailAll_Hand(benchmark::State& s) {
    const std::unique_ptr<HandList> hand = detailByHand(kEveryWarehouse);
    measured(s, [&] { hand->once(); }, "kc_mx", detailRows, [] { detailOnce(kEveryWarehouse); });
}
// The stored running stock, rebuilt by both sides.
void BM_Verify_Form(benchmark::State& s) {
    measured(s, verifyOnce, "kc_name_all", stockRows, [] { verifyByHand()->once(); });
}
void BM_Verify_Hand(benchmark::State& s) {
    const std::unique_ptr<HandList> hand = verifyByHand();
    measured(s, [&] { hand->once(); }, "kc_name_all", stockRows, verifyOnce);
}
void BM_Value_Form(benchmark::State& s) {
    valueChosen();
    measured(s, valueOnce, "kc_money", valueRows, [] { valueByHand()->once(); });
}
void BM_Value_Hand(benchmark::State& s) {
    valueChosen();
    const std::unique_ptr<HandList> hand = valueByHand();
    measured(s, [&] { hand->once(); }, "kc_money", valueRows, valueOnce);
}

constexpr RatioRow kRatios[] = {
    {"DetailOne", "BM_DetailOne_Form", "BM_DetailOne_Hand", RatioRow::Ratio},
    {"DetailAll", "BM_DetailAll_Form", "BM_DetailAll_Hand", RatioRow::Ratio},
    {"Verify", "BM_Verify_Form", "BM_Verify_Hand", RatioRow::Ratio},
    {"Value", "BM_Value_Form", "BM_Value_Hand", RatioRow::Ratio},
};

}  // namespace

BENCHMARK(BM_DetailOne_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetailOne_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetailAll_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetailAll_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Verify_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Verify_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Value_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Value_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = startProgram,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
