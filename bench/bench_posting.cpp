// The stock posting of one saved inbound note of 200 lines into a running stock of 100,000 rows: through the
// shared services object against the same posting written straight on SQLite, side by side.
// Each run posts inside the save's transaction and rolls it back, so every iteration sees the same stock and
// the figures are the posting's own work, not the disk's. Run: build/bench/bench_posting
#include "core/grobals/tgrobals.h"
#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <memory>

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
        engine.addAlias(QStringLiteral("vaxol"), QStringLiteral("STANDARD"), folder);
        engine.addAlias(QStringLiteral("vaxol_temp"), QStringLiteral("STANDARD"), folder);
        database = engine.database(QStringLiteral("vaxol"));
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

void BM_PostingLayer(benchmark::State& state) {
    Ground& g = ground();
    db::Query lines(*g.database);
    for (auto _ : state) {
        db::Transaction save(*g.database);
        if (!g.grobals->cacu_kc_name_all1(lines, QStringLiteral("in_all"), QString::fromLatin1(Number), g.store, +1))
            state.SkipWithError("posting failed");
        save.rollback();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}

// The same posting as a careful hand-written program would do it on the same connection: statements
// prepared once, codes passed from row to statement as bytes, the same savepoint and the same rounding.
void BM_PostingRaw(benchmark::State& state) {
    Ground& g = ground();
    sqlite3* h = g.database->handle();
    sqlite3_stmt *lines = nullptr, *find = nullptr, *update = nullptr, *insert = nullptr;
    sqlite3_prepare_v3(h, "select wz_code,wz_num from in_all where code=?1", -1, SQLITE_PREPARE_PERSISTENT, &lines, nullptr);
    sqlite3_prepare_v3(h, "select num from kc_name_all where (code1=?1) and (store=?2)", -1, SQLITE_PREPARE_PERSISTENT, &find, nullptr);
    sqlite3_prepare_v3(h, "update kc_name_all SET num=?1 where (code1=?2) and (store=?3)", -1, SQLITE_PREPARE_PERSISTENT, &update, nullptr);
    sqlite3_prepare_v3(h, "insert into kc_name_all(code1,store,num) values(?1,?2,?3)", -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
    const QByteArray store = g.store.toUtf8();
    for (auto _ : state) {
        run(h, "SAVEPOINT save");
        run(h, "SAVEPOINT posting");
        bool ok = true;
        sqlite3_bind_text(lines, 1, Number, -1, SQLITE_STATIC);
        while (ok && sqlite3_step(lines) == SQLITE_ROW) {
            const char* code = reinterpret_cast<const char*>(sqlite3_column_text(lines, 0));
            const int codeBytes = sqlite3_column_bytes(lines, 0);
            const double delta = sqlite3_column_double(lines, 1);
            sqlite3_bind_text(find, 1, code, codeBytes, SQLITE_TRANSIENT);
            sqlite3_bind_text(find, 2, store.constData(), int(store.size()), SQLITE_STATIC);
            const int found = sqlite3_step(find);
            const double num = found == SQLITE_ROW ? sqlite3_column_double(find, 0) : 0;
            sqlite3_reset(find);
            sqlite3_stmt* write = found == SQLITE_ROW ? update : insert;
            if (write == update) {
                sqlite3_bind_double(update, 1, db::roundHalfEven(num + delta, 3));
                sqlite3_bind_text(update, 2, code, codeBytes, SQLITE_TRANSIENT);
                sqlite3_bind_text(update, 3, store.constData(), int(store.size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_text(insert, 1, code, codeBytes, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, store.constData(), int(store.size()), SQLITE_STATIC);
                sqlite3_bind_double(insert, 3, db::roundHalfEven(delta, 3));
            }
            ok = sqlite3_step(write) == SQLITE_DONE;
            sqlite3_reset(write);
        }
        sqlite3_reset(lines);
        if (ok) run(h, "RELEASE posting");
        else run(h, "ROLLBACK TO posting; RELEASE posting");
        if (!ok) state.SkipWithError("posting failed");
        run(h, "ROLLBACK TO save; RELEASE save");
    }
    for (sqlite3_stmt* st : {lines, find, update, insert}) sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * Lines);
}

}  // namespace

BENCHMARK(BM_PostingLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostingRaw)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
