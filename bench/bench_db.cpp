// The db layer against raw SQLite on the same work: inserting document lines in one transaction, scanning
// them in stored order, and summing a money column by SQL; each side's commits per run stand beside the
// ratios. Each case then compares what both sides leave, value by value: the rows each side inserted into a
// fresh database, the values each side's scan read, the sum each side read; a difference fails it.
// Run: build-rel/bench/bench_db
#include "compare.h"
#include "timings.h"

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int Lines = 100000;
constexpr const char* Schema =
    "CREATE TABLE lines (code VARCHAR(20), date1 DATE, store VARCHAR(10), wz_code VARCHAR(18), "
    "wz_name VARCHAR(16), wz_num DOUBLE, wz_price MONEY, rate DOUBLE, wz_money MONEY, all_money MONEY);";

struct Line {
    QString code, store, wzCode, wzName;
    QDate day;
    double num, price, rate;
};

const std::vector<Line>& sampleLines() {
    static std::vector<Line> lines = [] {
        std::vector<Line> v;
        v.reserve(Lines);
        for (int i = 0; i < Lines; ++i)
            v.push_back({QStringLiteral("2612%1").arg(i / 20, 6, 10, QLatin1Char('0')), QString::fromUtf8("一号仓"),
                         QStringLiteral("A-%1").arg(i % 5000, 5, 10, QLatin1Char('0')), QString::fromUtf8("螺丝钉"),
                         QDate(2026, 1, 1).addDays(i % 365), double(i % 17 + 1), 1.25 + (i % 100) / 8.0, 100.0});
        return v;
    }();
    return lines;
}

// A fresh database folder for one benchmark run.
struct Folder {
    QTemporaryDir dir;
    QString path() const { return dir.filePath("database"); }
    Folder() {
        QDir(dir.path()).mkpath("schema");
        QFile f(dir.filePath("schema/core.sql"));
        mustSucceed(f.open(QIODevice::WriteOnly) && f.write(Schema) > 0, "writing the schema");
        f.close();
        QString e;
        mustSucceed(db::makeDatabase(path(), dir.filePath("schema"), &e), "making the database");
    }
};

const char* InsertSql =
    "INSERT INTO lines (code, date1, store, wz_code, wz_name, wz_num, wz_price, rate, wz_money, all_money) "
    "VALUES (:code, :date1, :store, :wz_code, :wz_name, :wz_num, :wz_price, :rate, :wz_money, :all_money)";

void insertThroughLayer(db::Database& d) {
    db::Transaction tx(d);
    for (const Line& l : sampleLines()) {
        db::Query q(d, QString::fromLatin1(InsertSql));
        const double money = l.num * l.price;
        q.bind("code", l.code).bind("date1", l.day).bind("store", l.store).bind("wz_code", l.wzCode)
            .bind("wz_name", l.wzName).bind("wz_num", l.num).bind("wz_price", l.price).bind("rate", l.rate)
            .bind("wz_money", money).bind("all_money", money * l.rate / 100);
        mustSucceed(q.exec(), "an insert");
    }
    mustSucceed(tx.commit(), "the commit");
}

sqlite3* openRaw(const QString& folder) {
    sqlite3* h = nullptr;
    // Opened as the layer opens its connection (one thread, no per-call locking), with the settings it runs
    // with, page cache included, so that both sides read alike.
    sqlite3_open_v2(QFile::encodeName(folder + "/tables.db").constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF; PRAGMA cache_size=-65536;",
                 nullptr, nullptr, nullptr);
    return h;
}

// The same work as a careful hand-written program would do it: one prepared statement, UTF-8 text, money
// rounded to four decimals, days as text.
void insertRaw(sqlite3* h) {
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, InsertSql, -1, &st, nullptr);
    for (const Line& l : sampleLines()) {
        const QByteArray code = l.code.toUtf8(), store = l.store.toUtf8(), wz = l.wzCode.toUtf8(), name = l.wzName.toUtf8();
        const QByteArray day = l.day.toString(Qt::ISODate).toUtf8();
        const double money = l.num * l.price;
        sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, day.constData(), int(day.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, store.constData(), int(store.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, wz.constData(), int(wz.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 6, l.num);
        sqlite3_bind_double(st, 7, db::Currency::fromDouble(l.price).toDouble());
        sqlite3_bind_double(st, 8, l.rate);
        sqlite3_bind_double(st, 9, db::Currency::fromDouble(money).toDouble());
        sqlite3_bind_double(st, 10, db::Currency::fromDouble(money * l.rate / 100).toDouble());
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// The rows of the lines table in stored order, as text.
QByteArray storedLines(db::Database& d) { return bench::rowsText(d, QStringLiteral("SELECT * FROM lines ORDER BY rowid")); }

// Each side's insert once more, into a fresh database of its own: both must leave the same rows.
void checkInserts(benchmark::State& state) {
    Folder layer, raw;
    QByteArray byLayer, byHand;
    {
        db::Database d(layer.path());
        mustSucceed(d.ensureOpen(), "opening the database");
        insertThroughLayer(d);
        byLayer = storedLines(d);
    }
    sqlite3* h = openRaw(raw.path());
    insertRaw(h);
    sqlite3_close(h);
    {
        db::Database d(raw.path());
        mustSucceed(d.ensureOpen(), "opening the database");
        byHand = storedLines(d);
    }
    bench::sameRows(state, byLayer, byHand);
}

void BM_InsertLayer(benchmark::State& state) {
    CommitsPerRun commits(state);
    for (auto _ : state) {
        state.PauseTiming();
        Folder f;
        db::Database d(f.path());
        mustSucceed(d.ensureOpen(), "opening the database");
        countCommitsOn(d.handle());
        state.ResumeTiming();
        insertThroughLayer(d);
        state.PauseTiming();
        d.close();  // the checkpoint on close is outside the timing, as on the raw side
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
    checkInserts(state);
}

void BM_InsertRaw(benchmark::State& state) {
    CommitsPerRun commits(state);
    for (auto _ : state) {
        state.PauseTiming();
        Folder f;
        sqlite3* h = openRaw(f.path());
        countCommitsOn(h);
        state.ResumeTiming();
        insertRaw(h);
        state.PauseTiming();
        sqlite3_close(h);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
    checkInserts(state);
}

// One filled folder shared by the read benchmarks.
Folder& filled() {
    static Folder f;
    static bool done = [] {
        db::Database d(f.path());
        mustSucceed(d.ensureOpen(), "opening the database");
        insertThroughLayer(d);
        return true;
    }();
    (void)done;
    return f;
}

// The scans: each row's quantity and goods code read in stored order, the quantities summed and the codes'
// characters counted; `values`, where given, gets every value read (one row a line).
void scanThroughLayer(db::Database& d, QByteArray* values = nullptr) {
    db::Table t(d, "lines");
    mustSucceed(t.open(), "opening the table");
    double num = 0;
    qint64 chars = 0;
    for (bool onRow = !t.eof(); onRow; onRow = t.next()) {
        const double n = t.value("wz_num").asFloat();
        const QString code = t.value("wz_code").asString();
        num += n;
        chars += code.size();
        if (values) *values += QByteArray::number(n, 'g', 15) + '|' + code.toUtf8() + '\n';
    }
    mustSucceed(!t.failed(), "the scan");
    benchmark::DoNotOptimize(num);
    benchmark::DoNotOptimize(chars);
}

void scanRaw(sqlite3* h, QByteArray* values = nullptr) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT rowid, * FROM lines ORDER BY rowid", -1, &st, nullptr);
    double num = 0;
    qint64 chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const double n = sqlite3_column_double(st, 6);
        const QString code = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)), sqlite3_column_bytes(st, 4));
        num += n;
        chars += code.size();
        if (values) *values += QByteArray::number(n, 'g', 15) + '|' + code.toUtf8() + '\n';
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(num);
    benchmark::DoNotOptimize(chars);
}

// Both scans once more, every value kept: both must read the same values.
void checkScans(benchmark::State& state) {
    QByteArray byLayer, byHand;
    {
        db::Database d(filled().path());
        mustSucceed(d.ensureOpen(), "opening the database");
        scanThroughLayer(d, &byLayer);
    }
    sqlite3* h = openRaw(filled().path());
    scanRaw(h, &byHand);
    sqlite3_close(h);
    bench::sameRows(state, byLayer, byHand);
}

void BM_ScanLayer(benchmark::State& state) {
    {
        db::Database d(filled().path());
        mustSucceed(d.ensureOpen(), "opening the database");
        countCommitsOn(d.handle());
        CommitsPerRun commits(state);
        for (auto _ : state) scanThroughLayer(d);
    }
    state.SetItemsProcessed(state.iterations() * Lines);
    checkScans(state);
}

void BM_ScanRaw(benchmark::State& state) {
    sqlite3* h = openRaw(filled().path());
    countCommitsOn(h);
    {
        CommitsPerRun commits(state);
        for (auto _ : state) scanRaw(h);
    }
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * Lines);
    checkScans(state);
}

constexpr const char* SumSql = "SELECT sum(all_money) FROM lines WHERE store = :store";

double sumThroughLayer(db::Database& d) {
    db::Query q(d, QString::fromLatin1(SumSql));
    mustSucceed(q.bind("store", QString::fromUtf8("一号仓")).exec(), "the sum");
    return q.value(0).asFloat();
}

double sumRaw(sqlite3* h, const QByteArray& store) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, SumSql, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, store.constData(), int(store.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    const double sum = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return sum;
}

// Both sums once more: both must read the same figure.
void checkSums(benchmark::State& state) {
    db::Database d(filled().path());
    mustSucceed(d.ensureOpen(), "opening the database");
    const double byLayer = sumThroughLayer(d);
    sqlite3* h = openRaw(filled().path());
    const double byHand = sumRaw(h, QString::fromUtf8("一号仓").toUtf8());
    sqlite3_close(h);
    bench::sameRows(state, QByteArray::number(byLayer, 'g', 15), QByteArray::number(byHand, 'g', 15));
}

void BM_SumLayer(benchmark::State& state) {
    {
        db::Database d(filled().path());
        mustSucceed(d.ensureOpen(), "opening the database");
        countCommitsOn(d.handle());
        CommitsPerRun commits(state);
        for (auto _ : state) benchmark::DoNotOptimize(sumThroughLayer(d));
    }
    checkSums(state);
}

void BM_SumRaw(benchmark::State& state) {
    sqlite3* h = openRaw(filled().path());
    const QByteArray store = QString::fromUtf8("一号仓").toUtf8();
    countCommitsOn(h);
    {
        CommitsPerRun commits(state);
        for (auto _ : state) benchmark::DoNotOptimize(sumRaw(h, store));
    }
    sqlite3_close(h);
    checkSums(state);
}

constexpr RatioRow kRatios[] = {
    {"Insert", "BM_InsertLayer", "BM_InsertRaw", RatioRow::Ratio},
    {"Scan", "BM_ScanLayer", "BM_ScanRaw", RatioRow::Ratio},
    {"Sum", "BM_SumLayer", "BM_SumRaw", RatioRow::Ratio},
};

}  // namespace

BENCHMARK(BM_InsertLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScanLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumRaw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, kRatios);
    benchmark::Shutdown();
    return exitStatus(reporter);
}
