// The stock posting of one saved inbound note of 200 lines into a running stock of 100,000 rows: through the
// shared services object against the same posting written straight on SQLite, side by side.
// Each run posts inside the save's transaction and rolls it back, so every iteration sees the same stock and
// the figures are the posting's own work, not the disk's. The hand-written side is three postings of the same
// result (update and insert where nothing changed, an upsert per line, one upsert statement for the note); the
// ratio, in processor time, is taken against the fastest of them. Each case checks that its posting leaves the
// warehouse's stock rows, value by value, as the other side's does (the layer's against the one-statement
// posting, each hand-written one against the layer's), or fails. Run: build-rel/bench/bench_posting
// --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true (the medians are compared; the
// interleaving spreads a busy machine's load over both sides alike)
#include "compare.h"
#include "timings.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifndef QUORVEL_SCHEMA_DIR
#error "QUORVEL_SCHEMA_DIR must name the schema folder"
#endif

namespace {

constexpr int StockRows = 100000;
constexpr int Goods = 1000;    // x 100 warehouses = the stock rows
constexpr int Lines = 200;
constexpr int OtherLines = 20000;  // lines of other notes around the posted one
const char* const Number = "2601150001";

QString goodsCode(int i) { return QStringLiteral("螺丝-%1").arg(i, 5, 10, QLatin1Char('0')); }
QString warehouse(int i) { return QStringLiteral("仓库%1").arg(i, 3, 10, QLatin1Char('0')); }

void run(sqlite3* h, const char* sql) { sqlite3_exec(h, sql, nullptr, nullptr, nullptr); }

// A delivered database with the aliases on it, a running stock of 100,000 rows and the note's lines.
struct Ground {
    QTemporaryDir root;
    db::Database* database = nullptr;
    std::unique_ptr<TgrobalsForm> grobals;
    QString store = warehouse(7);

    Ground() {
        const QString folder = root.filePath(QStringLiteral("database"));
        QString error;
        if (!db::makeDatabase(folder, QStringLiteral(QUORVEL_SCHEMA_DIR), &error)) qFatal("%s", qPrintable(error));
        db::Engine& engine = db::Engine::instance();
        engine.reset();
        engine.setConfigPath(root.filePath(QStringLiteral("engine.cfg")));
        if (!engine.addAlias(QStringLiteral("vaxol"), QStringLiteral("STANDARD"), folder) ||
            !engine.addAlias(QStringLiteral("vaxol_temp"), QStringLiteral("STANDARD"), folder))
            qFatal("cannot name the database");
        database = engine.database(QStringLiteral("vaxol"));
        countCommitsOn(database->handle());
        grobals = std::make_unique<TgrobalsForm>();

        sqlite3* h = database->handle();
        run(h, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "insert into kc_name_all(code1,store,num) values(?1,?2,?3)", -1, &st, nullptr);
        for (int i = 0; i < StockRows; ++i) {
            const QByteArray code = goodsCode(i % Goods).toUtf8(), w = warehouse(i / Goods).toUtf8();
            sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, w.constData(), int(w.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, double(i % 50));
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_prepare_v2(h, "insert into in_all(code,wz_code,wz_num,store) values(?1,?2,?3,?4)", -1, &st, nullptr);
        const QByteArray w = store.toUtf8();
        for (int i = 0; i < Lines + OtherLines; ++i) {
            const QByteArray code = i < Lines ? QByteArray(Number) : QStringLiteral("2512%1").arg(i / 20, 6, 10, QLatin1Char('0')).toUtf8();
            const QByteArray goods = goodsCode((i * 7) % Goods).toUtf8();
            sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, goods.constData(), int(goods.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, 1.5 + i % 9);
            sqlite3_bind_text(st, 4, w.constData(), int(w.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        run(h, "COMMIT");
        run(h, "ANALYZE");
    }
    ~Ground() {
        grobals.reset();
        db::Engine::instance().reset();
    }
};

Ground& ground() {
    static Ground g;
    return g;
}

// What a posting adds to the stock, read back before it is rolled back: the sum over the posted warehouse.
double stockOfStore(sqlite3* h, const QByteArray& store) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "select total(num) from kc_name_all where store=?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, store.constData(), int(store.size()), SQLITE_STATIC);
    const double sum = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : 0;
    sqlite3_finalize(st);
    return sum;
}

double linesTotal(sqlite3* h) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "select total(wz_num) from in_all where code=?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, Number, -1, SQLITE_STATIC);
    const double sum = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : 0;
    sqlite3_finalize(st);
    return sum;
}

// Runs `post` once inside a save that is rolled back and checks that it added the note's lines to the stock.
template <typename Post>
bool postsTheNote(Ground& g, Post post) {
    sqlite3* h = g.database->handle();
    const QByteArray store = g.store.toUtf8();
    const double before = stockOfStore(h, store);
    db::Transaction save(*g.database);
    const bool ok = post();
    const double after = stockOfStore(h, store);
    save.rollback();
    return ok && std::abs(after - before - linesTotal(h)) < 1e-6;
}

// The posted warehouse's stock rows as `post` leaves them, read before its save is rolled back.
template <typename Post>
QByteArray postedStock(Ground& g, const Post& post) {
    db::Transaction save(*g.database);
    if (!post()) qFatal("the posting failed");
    const QByteArray rows = bench::rowsText(*g.database, QStringLiteral("select code1,store,num from kc_name_all "
                                                                        "where store=?1 order by code1"), g.store);
    save.rollback();
    return rows;
}

bool postThroughLayer(Ground& g, db::Query& lines) {
    return g.grobals->cacu_kc_name_all1(lines, QStringLiteral("in_all"), QString::fromLatin1(Number), g.store, +1);
}

// The stock as the layer's posting leaves it: what every hand-written posting must leave too.
QByteArray stockByLayer(Ground& g) {
    db::Query lines(*g.database);
    return postedStock(g, [&] { return postThroughLayer(g, lines); });
}

QByteArray stockByOneStatement(Ground& g);

void BM_PostingLayer(benchmark::State& state) {
    Ground& g = ground();
    db::Query lines(*g.database);
    auto post = [&] { return postThroughLayer(g, lines); };
    if (!postsTheNote(g, post)) return state.SkipWithError("the posting did not add the note's lines");
    bench::sameRows(state, postedStock(g, post), stockByOneStatement(g));
    CommitsPerRun commits(state);
    for (auto _ : state) {
        db::Transaction save(*g.database);
        if (!post()) state.SkipWithError("posting failed");
        save.rollback();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}

// The best postings written straight on SQLite, on the same connection with its settings, inside the same
// kind of save that is rolled back: statements prepared once, values bound as bytes, the stored quantity
// rounded half to even to 0.001 by the registered function, as every posting keeps it.
struct Raw {
    sqlite3* h;
    std::vector<sqlite3_stmt*> statements;
    explicit Raw(Ground& g) : h(g.database->handle()) {}
    ~Raw() {
        for (sqlite3_stmt* st : statements) sqlite3_finalize(st);
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(h));
        statements.push_back(st);
        return st;
    }
};

template <typename Post>
void measureRaw(benchmark::State& state, Ground& g, Post post) {
    if (!postsTheNote(g, post)) return state.SkipWithError("the posting did not add the note's lines");
    bench::sameRows(state, postedStock(g, post), stockByLayer(g));
    CommitsPerRun commits(state);
    for (auto _ : state) {
        db::Transaction save(*g.database);
        if (!post()) state.SkipWithError("posting failed");
        save.rollback();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}

// A posting line by line: `write(code, delta)` for every line of the note, in the order found.
template <typename Write>
bool eachLine(sqlite3_stmt* lines, Write write) {
    bool ok = true;
    sqlite3_bind_text(lines, 1, Number, -1, SQLITE_STATIC);
    while (ok && sqlite3_step(lines) == SQLITE_ROW) ok = write(sqlite3_column_value(lines, 0), sqlite3_column_double(lines, 1));
    sqlite3_reset(lines);
    return ok;
}

bool step(sqlite3_stmt* st) {
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    return ok;
}

// Per line: add to the row; insert it only where the update changed nothing.
void BM_PostingRawUpdateThenInsert(benchmark::State& state) {
    Ground& g = ground();
    Raw raw(g);
    sqlite3_stmt* lines = raw.prepare("select wz_code,wz_num from in_all where code=?1");
    sqlite3_stmt* update = raw.prepare("update kc_name_all set num=round_half_even(num+?1,3) where code1=?2 and store=?3");
    sqlite3_stmt* insert = raw.prepare("insert into kc_name_all(code1,store,num) values(?1,?2,round_half_even(?3,3))");
    const QByteArray store = g.store.toUtf8();
    sqlite3_bind_text(update, 3, store.constData(), int(store.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, store.constData(), int(store.size()), SQLITE_STATIC);
    measureRaw(state, g, [&] {
        return eachLine(lines, [&](sqlite3_value* code, double delta) {
            sqlite3_bind_double(update, 1, delta);
            sqlite3_bind_value(update, 2, code);
            if (!step(update)) return false;
            if (sqlite3_changes(raw.h) > 0) return true;
            sqlite3_bind_value(insert, 1, code);
            sqlite3_bind_double(insert, 3, delta);
            return step(insert);
        });
    });
}

// Per line: one upsert.
void BM_PostingRawUpsertPerLine(benchmark::State& state) {
    Ground& g = ground();
    Raw raw(g);
    sqlite3_stmt* lines = raw.prepare("select wz_code,wz_num from in_all where code=?1");
    sqlite3_stmt* upsert = raw.prepare("insert into kc_name_all(code1,store,num) values(?1,?2,round_half_even(?3,3)) "
                                       "on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)");
    const QByteArray store = g.store.toUtf8();
    sqlite3_bind_text(upsert, 2, store.constData(), int(store.size()), SQLITE_STATIC);
    measureRaw(state, g, [&] {
        return eachLine(lines, [&](sqlite3_value* code, double delta) {
            sqlite3_bind_value(upsert, 1, code);
            sqlite3_bind_double(upsert, 3, delta);
            return step(upsert);
        });
    });
}

// The whole note in one statement: its lines upserted straight from the lines table.
struct OneStatement {
    Raw raw;
    sqlite3_stmt* post;
    const QByteArray store;
    explicit OneStatement(Ground& g)
        : raw(g),
          post(raw.prepare("insert into kc_name_all(code1,store,num) "
                           "select wz_code,?2,round_half_even(wz_num,3) from in_all where code=?1 order by rowid "
                           "on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)")),
          store(g.store.toUtf8()) {
        sqlite3_bind_text(post, 1, Number, -1, SQLITE_STATIC);
        sqlite3_bind_text(post, 2, store.constData(), int(store.size()), SQLITE_STATIC);
    }
    bool operator()() const { return step(post); }
};

QByteArray stockByOneStatement(Ground& g) {
    const OneStatement post(g);
    return postedStock(g, [&] { return post(); });
}

void BM_PostingRawOneStatement(benchmark::State& state) {
    Ground& g = ground();
    const OneStatement post(g);
    measureRaw(state, g, [&] { return post(); });
}

// After the table: the layer's posting over the fastest hand-written one of this run, in processor time.
void printRatio(const TimingsReporter& timings) {
    const TimingsReporter::Time* layer = timings.find("BM_PostingLayer");
    if (!layer) return;
    std::string best;
    double bestMs = 0;
    for (const auto& [name, time] : timings.times())
        if (name != "BM_PostingLayer" && (best.empty() || time.cpuMs < bestMs)) {
            best = name;
            bestMs = time.cpuMs;
        }
    if (best.empty()) return;
    const double ratio = layer->cpuMs / bestMs;
    std::printf("\nposting: layer %.1f us, best hand-written (%s) %.1f us, ratio %.2f (target 1.5: %s); commits per "
                "run %s/%s (each run's save is rolled back)\n",
                layer->cpuMs * 1e3, best.c_str(), bestMs * 1e3, ratio, ratio <= 1.5 ? "met" : "MISSED",
                commitsText(layer->commits).c_str(), commitsText(timings.find(best)->commits).c_str());
}

}  // namespace

BENCHMARK(BM_PostingLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostingRawUpdateThenInsert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostingRawUpsertPerLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostingRawOneStatement)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter);
    benchmark::Shutdown();
    return exitStatus(reporter);
}
