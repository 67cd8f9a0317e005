/*
 * Turns what each side of a benchmark case left behind into bytes and fails the case where they
 * differ. rowsText flattens a query into one text, sameRows compares two such texts, and
 * checkSameRows and checkSameWork settle when each text is read, since the second side's work may
 * replace the first's. Files are compared as they are. A failing statement ends the process, while
 * a difference only marks the benchmark state as failed.
 */
#include "compare.h"

#include "platform/db/database.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

namespace bench {

QByteArray rowsText(db::Database& database, const QString& sql, const QString& bound) {
    database.releaseReaders();
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(database.handle(), utf8.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sqlite3_errmsg(database.handle()), utf8.constData());
    const QByteArray value = bound.toUtf8();
    // A null string means no value, and ?1 then stays NULL; an empty string that is not null is
    // bound as empty text.
    if (!bound.isNull()) sqlite3_bind_text(st, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    QByteArray rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            if (i > 0) rows += '|';
            // The type is read before the text, since sqlite3_column_text may convert the value.
            // Fifteen digits hide the noise of different summing orders: 0.30000000000000004 and
            // 0.3 both read 0.3.
            const int type = sqlite3_column_type(st, i);
            // A figure by its value: 3 and 3.0 are the same amount.
            if (type == SQLITE_NULL) rows += "\\N";
            else if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) rows += QByteArray::number(sqlite3_column_double(st, i), 'g', 15);
            else rows += QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
        }
        rows += '\n';
    }
    // An error ends the loop too, and a text cut short could match another cut short at the same
    // row, so only SQLITE_DONE counts as the end.
    if (rc != SQLITE_DONE) qFatal("%s: %s", sqlite3_errmsg(database.handle()), utf8.constData());
    sqlite3_finalize(st);
    return rows;
}

void sameRows(benchmark::State& state, const QByteArray& measured, const QByteArray& other) {
    if (measured == other) return;
    qsizetype at = 0;
    while (at < measured.size() && at < other.size() && measured[at] == other[at]) ++at;
    const qsizetype line = measured.lastIndexOf('\n', at - 1) + 1;
    std::fprintf(stderr, "the two sides differ at row %lld:\n  this side:  %s\n  other side: %s\n",
                 static_cast<long long>(measured.left(line).count('\n')) + 1,
                 measured.mid(line, measured.indexOf('\n', line) - line).constData(),
                 other.mid(line, other.indexOf('\n', line) - line).constData());
    state.SkipWithError("the hand-written side and the program left other rows");
}

void checkSameRows(benchmark::State& state, const std::function<QByteArray()>& rows, const std::function<void()>& otherSide) {
    const QByteArray measured = rows();
    otherSide();
    sameRows(state, measured, rows());
}

void checkSameWork(benchmark::State& state, const std::function<QByteArray()>& rows, const std::function<void()>& thisSide,
                   const std::function<void()>& otherSide, const std::function<void()>& undo) {
    thisSide();
    // The undo can come first in here because checkSameRows has read this side's rows before it
    // calls this.
    checkSameRows(state, rows, [&] {
        undo();
        otherSide();
    });
    // Takes out the other side's work, also after a difference, as SkipWithError returns normally.
    undo();
}

void checkSameFiles(benchmark::State& state, const QString& original, const QStringList& copies) {
    QFile source(original);
    if (!source.open(QIODevice::ReadOnly)) return state.SkipWithError("the original cannot be read");
    const QByteArray bytes = source.readAll();
    for (const QString& path : copies) {
        QFile copy(path);
        const QByteArray copied = copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
        if (copied == bytes) continue;
        // Where one file is the start of the other, this stops at the shorter size: 4096 bytes of
        // an 8192-byte original part at byte 4096.
        qsizetype at = 0;
        while (at < bytes.size() && at < copied.size() && bytes[at] == copied[at]) ++at;
        std::fprintf(stderr, "%s: %lld bytes, the original %lld; they part at byte %lld\n", qPrintable(path),
                     static_cast<long long>(copied.size()), static_cast<long long>(bytes.size()), static_cast<long long>(at));
        return state.SkipWithError("a copy is not the database's bytes");
    }
}

}  // namespace bench
