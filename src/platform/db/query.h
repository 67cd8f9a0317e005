#pragma once
// A statement with named parameters (":id1", ":code"), run at once; rows are read by field name.
#include "database.h"
#include "value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace db {

class Query {
public:
    explicit Query(Database& db) : db_(&db) {}
    Query(Database& db, QString sql) : db_(&db), sql_(std::move(sql)) {}
    ~Query() { close(); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    // Binds a value to ":name" (the colon is optional); a name the statement does not use is ignored.
    // Bindings stay until setSql, clearBindings or close.
    Query& bind(QAnyStringView name, const QVariant& value);
    Query& bind(QAnyStringView name, Currency value) { return bind(name, QVariant::fromValue(value)); }
    // Binds a value to the parameter at `index` (from 1), as `bind` does by name: for a row writer that made
    // the statement's parameters in its columns' order.
    Query& bindAt(int index, const QVariant& value);
    void clearBindings();
    // Binds to ":name" the value `source` holds in `column` of its current row, as SQLite holds it, stored as
    // the parameter's column says (text cut to width, empty text NULL, money to four decimals): a row copied
    // from one statement into another without turning each value into a QVariant and back.
    Query& bindColumn(QAnyStringView name, const Query& source, int column);

    // Runs the statement. A row-returning statement stands on its first row (eof() when there is none).
    [[nodiscard]] bool exec();
    // To the next row: false at the end (eof()) or on an error (failed()).
    [[nodiscard]] bool next();
    bool eof() const { return !onRow_; }
    // The last exec() or next() failed (errorText() says why); the end of the rows is no failure.
    bool failed() const { return !error_.isEmpty(); }
    void close();                        // releases the statement; rows can no longer be read

    int fieldCount() const;
    QString fieldName(int i) const;
    int fieldIndex(const QString& name) const;  // -1 when absent
    Value value(int i) const;
    Value value(const QString& field) const;   // an unknown field reads as null
    // Column `i` as value(i) reads it, as a number (asFloat, asInteger), without a Value where SQLite holds a
    // number: a loop over many rows' figures. Nothing where value(i) is null.
    std::optional<double> number(int i) const;
    std::optional<qint64> integer(int i) const;
    // Column `i` of the current row as SQLite's UTF-8 text, valid until the next step: tells a key repeated
    // from the row before without making a string of it on every row. Empty when there is no such value.
    QByteArrayView utf8(int i) const;
    // Column `i` of the current row as the text it shows: a text column's own characters, read without a
    // Value; any other column as value(i).asString().
    QString text(int i) const;
    // The same text as UTF-8: a text column's bytes as SQLite holds them (valid until the next step), any other
    // column's text written into `other` and viewed there.
    QByteArrayView textUtf8(int i, QByteArray& other) const;

    int rowsAffected() const { return changes_; }
    qint64 lastInsertRowid() const;
    const QString& errorText() const { return error_; }
    Database& database() const { return *db_; }

private:
    Database* db_;
    QString sql_;
    Statement* st_ = nullptr;
    bool stepped_ = false;   // the statement has run since it was last reset
    bool onRow_ = false;
    bool bindFailed_ = false;
    int lastIndex_ = 0;  // the parameter bound last
    int changes_ = 0;
    QString error_;
    quint64 epoch_ = 0;
    bool step();
    bool prepare();
    // Readies the statement for new values: prepared, and reset when it has run. False when it cannot be.
    bool readyToBind();
    // Readies the statement for a new value of ":name": its index, 0 when the statement has no such parameter.
    int parameterToBind(QAnyStringView name);
    void bindIndex(int index, const QVariant& value);
    void bound(bool ok, const QString& why = QString());  // a failed binding fails the next exec()
    bool live() const { return st_ && epoch_ == db_->epoch(); }
    // Column `i` of the current row can be read.
    bool readable(int i) const { return st_ && onRow_ && epoch_ == db_->epoch() && i >= 0 && i < st_->columnCount(); }
    // Column `i` shows its own characters: a text or memo column.
    bool showsOwnText(int i) const;
};

// A selection to copy: its column expressions, the rest of the statement ("from … where … order by …") and
// the values of its named parameters. `onConflict` ("on conflict(…) do update …") turns the copy into an
// upsert; it needs one connection, and `rest` must end in a where or order by clause.
struct Selection {
    QStringList columns;
    QString rest;
    QList<QPair<QString, QVariant>> bound;
    QString onConflict = {};
    // The columns (by index) whose figures the caller knows are already to money's four decimals and within
    // its range (a stored figure read back): a money target takes them as they are, not rounded again.
    QList<int> moneyAsStored = {};
    // The columns (by index) whose texts the caller binds already as the target stores them (cut to its width,
    // empty text null): a text target takes them as they are.
    QList<int> textAsStored = {};
};

// Appends the rows of `selection`, read on `source`, to `fields` of `table` on `target`, in the selection's
// order, each value stored as its column says. On one connection this is one INSERT … SELECT, in which only
// the columns that may not already be in their stored form go through the width and money functions; across
// two, row by row in one transaction of `target`. The rows written, or -1 (the statement's error in `error`).
[[nodiscard]] int insertSelected(Database& target, const QString& table, const QStringList& fields, Database& source,
                                 const Selection& selection, QString* error = nullptr);

// The same copy on one connection, its statement composed once and run again with new values of its
// parameters (a form showing one stored document after another) on the connection it was composed for.
class PreparedCopy {
public:
    PreparedCopy(Database& database, const QString& table, const QStringList& fields, const Selection& selection);
    Database& database() const { return *database_; }
    // The rows written, or -1 (why in `error`); `bound` as Selection::bound.
    [[nodiscard]] int run(const QList<QPair<QString, QVariant>>& bound, QString* error = nullptr) const;

private:
    Database* database_;
    QString sql_;
    QString error_;  // why there is no statement
};

// Binds `value` to parameter `index` of `st` as its column (if any) stores it. A value no column may hold (money
// out of range) is refused: false, and `error` says why. Any other failure leaves `error` as it was.
[[nodiscard]] bool bindValue(Statement& st, int index, const QVariant& value, QString* error = nullptr);
// Reads column `i` of the current row of `st`, typed by its declared type.
Value readColumn(const Statement& st, int i);

}  // namespace db
