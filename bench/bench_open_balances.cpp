// The open payables and receivables and the payment and receipt queries, driven through their forms on a
// history of 50,000 inbound notes and 50,000 sales slips (a million lines each, five years) with their
// payments, receipts and returns, against the same rows written by the best hand-made statements straight on
// SQLite, side by side in one run:
//   Payables        "查询" of the open payables over the whole history: un_fk filled, named, totalled
//   Receivables     the same of the open receivables: un_sk
//   PaymentQuery    "查询" of the payment query over one year: in_fk_cx filled, totalled
//   ReceiptQuery    the same of the receipt query: show_sk_cx
// Each case, whichever side it measures, runs the other side once after it and fails on any other row. After
// the table, each form path's time over its hand-written twin, with both sides' commits per run. BENCH_NOTES sets the number of notes and
// of slips (to see the growth with the history). Run: build-rel/bench/bench_open_balances
#include "ground.h"
#include "history.h"
#include "prepared.h"
#include "timings.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "settlements/open_balances.h"
#include "settlements/settlement_query.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

constexpr int kYear = 2023;

history::Shape shape() {
    history::Shape s;
    if (const int notes = qEnvironmentVariableIntValue("BENCH_NOTES"); notes > 0) s.notes = notes;
    return bench::scaledShape(s);
}

struct Ground {
    bench::NoBoxes dialogs;
    bench::ProgramGround base{u"bench_open_balances"_s};
    db::Database* database = nullptr;
    std::unique_ptr<Tun_fkForm> payables;
    std::unique_ptr<Tun_skForm> receivables;
    std::unique_ptr<Tin_fk_cxForm> payments;
    std::unique_ptr<Tshow_sk_cxForm> receipts;
    history::Made notes;
    history::Made slips;
};

Ground* g = nullptr;

// Payments on two notes in three (three fifths of each), a return on every tenth note; receipts on two slips in
// three (a half), a sales return on every tenth slip. One undiscounted sales line in seven is stored at rate 0
// or none instead of 100, as an import leaves it: worth the same, so the slips' totals stay.
bool settle(db::Database& database, QString* error) {
    const char* statements[] = {
        "insert into in_fk(code, in_code, all_money, fk_money, fk_date, in_date, gfdm, department, name1) "
        "select 'F'||code, code, all_money, round(all_money*0.6, 2), date(date1, '+10 days'), date1, gfdm, department, "
        "name1 from in_name where rowid % 3 <> 0",
        "insert into togf_name(code, date1, gfdm, in_code, all_money) select 'togf'||code, date1, gfdm, code, 12.5 "
        "from in_name where rowid % 10 = 0",
        "insert into togf_all(code, date1, wz_code, wz_num, wz_price, all_money) "
        "select 'togf'||code, date1, '', 1, 12.5, 12.5 from in_name where rowid % 10 = 0",
        "insert into show_sk(code, show_code, all_money, sk_money, sk_date, show_date, xfdm, department, name1, "
        "show_name) select 'S'||code, code, wz_money, round(wz_money*0.5, 2), date(date1, '+5 days'), date1, xfdm, "
        "department, name1, name1 from show_name where rowid % 3 <> 0",
        "insert into toxf_name(code, date1, xfdm, show_code) select 'toxf'||code, date1, xfdm, code from show_name "
        "where rowid % 10 = 0",
        "insert into toxf_all(code, date1, wz_code, wz_num, wz_price, rate) select 'toxf'||code, date1, '', 2, 7.5, 100 "
        "from show_name where rowid % 10 = 0",
        "update show_all set rate=case when rowid % 2 = 0 then 0 end where rate=100 and rowid % 7 = 0",
    };
    db::Transaction all(database);
    for (const char* statement : statements) {
        db::Query q(database, QString::fromUtf8(statement));
        if (!q.exec()) {
            *error = q.errorText();
            return false;
        }
    }
    return all.commit();
}

void year(QWidget& form) {
    form.findChild<QDateTimeEdit*>(u"DateTimePicker1"_s)->setDateTime(QDateTime(QDate(kYear, 1, 1), QTime(9, 30)));
    form.findChild<QDateTimeEdit*>(u"DateTimePicker2"_s)->setDateTime(QDateTime(QDate(kYear, 12, 31), QTime(9, 30)));
}

void setUpGround() {
    const history::Shape s = shape();
    g->base.start(g->dialogs, QDateTime(QDate(2025, 12, 31), QTime(9, 30)), [s](db::Database& fresh, QString* error) {
        return history::generate(fresh, s, &g->notes, error) && history::generateSales(fresh, s, &g->slips, error) &&
               settle(fresh, error);
    });
    g->database = &g->base.database();
    g->payables = std::make_unique<Tun_fkForm>();
    g->payables->show();
    g->receivables = std::make_unique<Tun_skForm>();
    g->receivables->show();
    g->payments = std::make_unique<Tin_fk_cxForm>();
    g->payments->show();
    year(*g->payments);
    g->receipts = std::make_unique<Tshow_sk_cxForm>();
    g->receipts->show();
    year(*g->receipts);
    QCoreApplication::processEvents();
    std::printf("history: %lld notes, %lld slips, %lld + %lld lines\n", static_cast<long long>(g->notes.notes),
                static_cast<long long>(g->slips.notes), static_cast<long long>(g->notes.lines),
                static_cast<long long>(g->slips.lines));
}

// Steps a hand-written statement to its end, reading each row's first figure as the form reads its figures.
void run(bench::Prepared& statement) {
    while (statement.row()) benchmark::DoNotOptimize(statement.real(0));
    statement.reset();
}

void exec(const char* sql) {
    if (std::string_view(sql) == "BEGIN") g->database->releaseReaders();
    char* message = nullptr;
    if (sqlite3_exec(g->database->handle(), sql, nullptr, nullptr, &message) != SQLITE_OK)
        qFatal("%s: %s", message ? message : "?", sql);
}

QByteArray isoDay(const QDate& day) { return day.toString(Qt::ISODate).toUtf8(); }

qint64 rowsOf(const char* table) {
    db::Query q(*g->database, u"select count(*) from %1"_s.arg(QLatin1String(table)));
    if (!q.exec() || q.eof()) qFatal("cannot count %s", table);
    return q.value(0).asInteger();
}

// The balances per partner in one statement: each document at its total as it shows it (its lines by the
// kind's rule, summed by number and rounded half to even to the cent by the connection's rounding function),
// signed, its partner from its header (a line of rate 0 or none undiscounted); the settlements summed per
// partner and kept as money; settled and purchase-less partners left out.
#define QV_RATE "(case when coalesce(rate,0)=0 then 100 else rate end)"
#define QV_INBOUND "round_half_even(sum(wz_num*wz_price*(1+coalesce(tax_rate,0)/100.0)*" QV_RATE "/100.0), 2)"
#define QV_SALES "round_half_even(sum(wz_num*wz_price*" QV_RATE "/100), 2)"
constexpr const char* kPayablesHand =
    "insert into un_fk(gfdm, all_money, moneyed, unmoney) "
    "with docs as (select h.gfdm as p, d.a as a from (select code, " QV_INBOUND " as a from in_all group by code) d "
    "join in_name h on h.code=d.code "
    "union all select h.gfdm, -d.a from (select code, " QV_INBOUND " as a from togf_all group by code) d "
    "join togf_name h on h.code=d.code), "
    "owed as (select p, round(sum(a), 4) as a from docs group by p), "
    "paid as (select h.gfdm as p, round(sum(f.fk_money), 4) as m from in_fk f join in_name h on h.code=f.in_code group by h.gfdm) "
    "select s.unitname, o.a, coalesce(paid.m, 0), round(o.a-coalesce(paid.m, 0), 4) from owed o "
    "left join paid on paid.p=o.p left join gfdm s on s.code=o.p "
    "where o.a<>0 and round(o.a-coalesce(paid.m, 0), 4)<>0";
constexpr const char* kReceivablesHand =
    "insert into un_sk(xfdm, all_money, moneyed, unmoney) "
    "with docs as (select h.xfdm as p, d.a as a from (select code, " QV_SALES " as a from show_all "
    "group by code) d join show_name h on h.code=d.code "
    "union all select h.xfdm, -d.a from (select code, " QV_SALES " as a from toxf_all group by code) d "
    "join toxf_name h on h.code=d.code), "
    "owed as (select p, round(sum(a), 4) as a from docs group by p), "
    "paid as (select h.xfdm as p, round(sum(f.sk_money), 4) as m from show_sk f join show_name h on h.code=f.show_code "
    "group by h.xfdm) "
    "select s.unitname, o.a, coalesce(paid.m, 0), round(o.a-coalesce(paid.m, 0), 4) from owed o "
    "left join paid on paid.p=o.p left join xfdm s on s.code=o.p "
    "where o.a<>0 and round(o.a-coalesce(paid.m, 0), 4)<>0";
#undef QV_SALES
#undef QV_INBOUND
#undef QV_RATE

// One case's hand-written side: its result table emptied and filled (the year bound as ?1 and ?2 where it
// takes one), its totals read, in one commit; `rows` is what both sides must leave.
struct HandSql {
    const char* table;
    const char* fill;
    const char* totals;
    const char* rows;
    bool year = false;
};

class Hand {
public:
    explicit Hand(const HandSql& sql)
        : sql_(sql), clear_(h(), ("delete from " + std::string(sql.table)).c_str()), fill_(h(), sql.fill),
          totals_(h(), sql.totals) {}
    void once() {
        exec("BEGIN");
        run(clear_);
        if (sql_.year) fill_.text(1, isoDay(QDate(kYear, 1, 1))).text(2, isoDay(QDate(kYear + 1, 1, 1)));
        run(fill_);
        run(totals_);
        exec("COMMIT");
    }

private:
    static sqlite3* h() { return g->database->handle(); }
    const HandSql& sql_;
    bench::Prepared clear_, fill_, totals_;
};

// The form's "查询" run after run, then checked against its hand-written twin; `counted` names the counter of
// its rows, and no row is a failure.
void formCase(benchmark::State& state, frames::ReportForm& form, const HandSql& sql, const char* counted) {
    bench::measure(state, [&] { form.findBitBtnClick(); });
    state.counters[counted] = double(rowsOf(sql.table));
    if (rowsOf(sql.table) == 0) state.SkipWithError("the form listed nothing");
    bench::checkSameRows(state, [&] { return bench::rowsText(*g->database, QString::fromUtf8(sql.rows)); },
                         [&] { Hand(sql).once(); });
}

void handCase(benchmark::State& state, frames::ReportForm& form, const HandSql& sql, const char* counted) {
    Hand hand(sql);
    bench::measure(state, [&] { hand.once(); });
    state.counters[counted] = double(rowsOf(sql.table));
    bench::checkSameRows(state, [&] { return bench::rowsText(*g->database, QString::fromUtf8(sql.rows)); },
                         [&] { form.findBitBtnClick(); });
}

const HandSql kPayables{"un_fk", kPayablesHand, "select sum(all_money), sum(unmoney), sum(moneyed) from un_fk",
                        "select gfdm, all_money, moneyed, unmoney, in_name from un_fk order by gfdm, rowid"};
const HandSql kReceivables{"un_sk", kReceivablesHand, "select sum(all_money), sum(unmoney), sum(moneyed) from un_sk",
                           "select xfdm, all_money, moneyed, unmoney, show_name from un_sk order by xfdm, rowid"};
const HandSql kPayments{
    "in_fk_cx",
    "insert into in_fk_cx(code, in_code, in_date, all_money, fk_money, fk_date, gfmc, department, name1) "
    "select h.code, h.in_code, h.in_date, h.all_money, h.fk_money, h.fk_date, "
    "(select s.unitname from gfdm s where s.code=h.gfdm), h.department, h.name1 from in_fk h "
    "where h.fk_date>=?1 and h.fk_date<?2 order by h.rowid",
    "select sum(fk_money) from in_fk_cx", "select * from in_fk_cx order by rowid", true};
const HandSql kReceipts{
    "show_sk_cx",
    "insert into show_sk_cx(code, show_code, show_date, all_money, sk_money, sk_date, xfmc, department, "
    "name1, show_name) select h.code, h.show_code, h.show_date, h.all_money, h.sk_money, h.sk_date, "
    "(select s.unitname from xfdm s where s.code=h.xfdm), h.department, h.name1, h.show_name from show_sk h "
    "where h.sk_date>=?1 and h.sk_date<?2 order by h.rowid",
    "select sum(sk_money) from show_sk_cx", "select * from show_sk_cx order by rowid", true};

void BM_Payables_Form(benchmark::State& state) { formCase(state, *g->payables, kPayables, "partners"); }
void BM_Payables_Hand(benchmark::State& state) { handCase(state, *g->payables, kPayables, "partners"); }
void BM_Receivables_Form(benchmark::State& state) { formCase(state, *g->receivables, kReceivables, "partners"); }
void BM_Receivables_Hand(benchmark::State& state) { handCase(state, *g->receivables, kReceivables, "partners"); }
void BM_PaymentQuery_Form(benchmark::State& state) { formCase(state, *g->payments, kPayments, "rows"); }
void BM_PaymentQuery_Hand(benchmark::State& state) { handCase(state, *g->payments, kPayments, "rows"); }
void BM_ReceiptQuery_Form(benchmark::State& state) { formCase(state, *g->receipts, kReceipts, "rows"); }
void BM_ReceiptQuery_Hand(benchmark::State& state) { handCase(state, *g->receipts, kReceipts, "rows"); }

const RatioRow kRatios[] = {
    {"Payables (whole history)", "BM_Payables_Form", "BM_Payables_Hand", RatioRow::Ratio},
    {"Receivables (whole history)", "BM_Receivables_Form", "BM_Receivables_Hand", RatioRow::Ratio},
    {"PaymentQuery (one year)", "BM_PaymentQuery_Form", "BM_PaymentQuery_Hand", RatioRow::Ratio},
    {"ReceiptQuery (one year)", "BM_ReceiptQuery_Form", "BM_ReceiptQuery_Hand", RatioRow::Ratio},
};

}  // namespace

BENCHMARK(BM_Payables_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Payables_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Receivables_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Receivables_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaymentQuery_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaymentQuery_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiptQuery_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiptQuery_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
