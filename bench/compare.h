#pragma once
// What both sides of a benchmark case must leave alike, compared value by value: rows read as text, files
// byte by byte. A difference fails the case (and so the run), with where the sides part.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace benchmark {
class State;
}
namespace db {
class Database;
}

namespace bench {

// Every row of `sql` as one text, each value as SQLite's text of it (a null as "\N"): what both sides of a
// case must leave alike; ?1 bound to `bound` when it is given. A failure stops the run.
QByteArray rowsText(db::Database& database, const QString& sql, const QString& bound = {});
// `measured` (this side's rows) against `other` (the other side's): a difference fails the case, told with
// the first row where they part.
void sameRows(benchmark::State& state, const QByteArray& measured, const QByteArray& other);
// Both sides of a case must leave the same rows: `rows` as the measured side left them against `rows` after
// the other side has run once more, unmeasured, so that each case checks itself whatever ran before it. A
// difference fails the case.
void checkSameRows(benchmark::State& state, const std::function<QByteArray()>& rows, const std::function<void()>& otherSide);
// The same for a case whose every run is taken back out (`undo`): this side's work once more, its rows read
// and taken out, then the other side's once, read and taken out.
void checkSameWork(benchmark::State& state, const std::function<QByteArray()>& rows, const std::function<void()>& thisSide,
                   const std::function<void()>& otherSide, const std::function<void()>& undo);
// Each of `copies` must hold the bytes of `original`: a copy missing, short or other fails the case.
void checkSameFiles(benchmark::State& state, const QString& original, const QStringList& copies);

}  // namespace bench
