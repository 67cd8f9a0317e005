/*
 * Binds values to SQLite statements, steps through their rows, reads columns back by declared
 * type, and copies selections into tables. A Query acquires its statement from the Database, notes
 * the database's epoch and releases the statement on close; once the epoch has changed, the
 * statement pointer must not be used. Binding resets a statement that has run, exec takes the
 * first step and next the later ones, so the first row is readable straight after exec. Copies
 * within one connection run as a single INSERT … SELECT, while copies between two carry rows over
 * one by one in a transaction.
 */
#include "query.h"

#include "gbk.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>
#include <optional>
#include <type_traits>

namespace db {

// Returns false in two ways: with a reason in `error` when the value itself is refused, or with
// `error` untouched when SQLite refuses, in which case Query::bound fetches SQLite's own message.
// A parameter tied to no column takes its value without conversion by type.
bool bindValue(Statement& st, int index, const QVariant& raw, QString* error) {
    sqlite3_stmt* h = st.handle();
    const FieldDef* col = st.parameterColumn(index);
    auto refuse = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // The usual cases straight to SQLite: text into a text column, a number into a number column.
    if (col && raw.typeId() == QMetaType::QString && col->type == FieldType::Text) {
        // The type id has been checked, so constData points at a QString and can be read in place
        // without a copy.
        const QString* text = static_cast<const QString*>(raw.constData());
        if (text->isEmpty()) return sqlite3_bind_null(h, index) == SQLITE_OK;
        const QByteArray u = (col->width > 0 ? cutToGbkWidth(*text, col->width) : *text).toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because `u` is gone once
        // this function returns.
        return sqlite3_bind_text(h, index, u.constData(), int(u.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    if (col && raw.typeId() == QMetaType::QDate && col->type == FieldType::Date) {
        // As toStorage writes a day ('YYYY-MM-DD'), without the round trip through a QString.
        const QDate* day = static_cast<const QDate*>(raw.constData());
        if (!day->isValid()) return sqlite3_bind_null(h, index) == SQLITE_OK;
        int y = 0, m = 0, d = 0;
        day->getDate(&y, &m, &d);
        // Only years of one to four digits fit the fixed layout; others go on to toStorage. For
        // 2024 the four divisions give 2, 0, 2 and 4, and a month of 3 gives '0' and '3'.
        if (y >= 1 && y <= 9999) {
            const char text[10] = {char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10),
                                   char('0' + y % 10), '-', char('0' + m / 10), char('0' + m % 10), '-',
                                   char('0' + d / 10), char('0' + d % 10)};
            // The array has no terminating zero, so the length of 10 has to be passed.
            return sqlite3_bind_text(h, index, text, 10, SQLITE_TRANSIENT) == SQLITE_OK;
        }
    }
    if (col && raw.typeId() == QMetaType::Double) {
        const double d = *static_cast<const double*>(raw.constData());
        if (col->type == FieldType::Float) return sqlite3_bind_double(h, index, d) == SQLITE_OK;
        if (col->type == FieldType::Money) {
            // Rounds as toStorage does and refuses an amount out of range with the column's name.
            // A double for any column other than Float or Money falls through to the general
            // conversion below.
            const Currency c = Currency::fromDouble(d);
            if (!c.isValid()) return refuse(moneyOutOfRangeText(col->name));
            return sqlite3_bind_double(h, index, c.toDouble()) == SQLITE_OK;
        }
    }
    QVariant v = col ? toStorage(*col, raw) : raw;
    // This has to precede the switch: its default branch binds a Currency by its double without
    // asking whether it is valid.
    if (QString why = refusedStorage(v, col ? col->name : QString()); !why.isEmpty()) return refuse(why);
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(h, index) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Bool: return sqlite3_bind_int(h, index, v.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: return sqlite3_bind_int64(h, index, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(h, index, v.toDouble()) == SQLITE_OK;
    // A value is still a QDate or QDateTime here only when there is no column or its type is
    // Other, since toStorage turns it into text or a number for the rest.
    case QMetaType::QDate: return sqlite3_bind_text16(h, index, v.toDate().toString(Qt::ISODate).utf16(), -1, SQLITE_TRANSIENT) == SQLITE_OK;
    case QMetaType::QDateTime: {
        const QString s = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The length is in bytes, two for each UTF-16 unit: the 19 characters of a timestamp make
        // 38.
        return sqlite3_bind_text16(h, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QString: {
        const QByteArray u = v.toString().toUtf8();
        return sqlite3_bind_text(h, index, u.constData(), int(u.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default:
        if (v.typeId() == qMetaTypeId<Currency>()) return sqlite3_bind_double(h, index, v.value<Currency>().toDouble()) == SQLITE_OK;
        const QByteArray u = v.toString().toUtf8();
        return sqlite3_bind_text(h, index, u.constData(), int(u.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
}

namespace {

// Gives -1 for a character that is no ASCII digit, which ends the digit loop in dayFromText.
int digit(const char* p, int i) { return p[i] >= '0' && p[i] <= '9' ? p[i] - '0' : -1; }

// A day as the layer writes it ('YYYY-MM-DD', then anything): read from the bytes. Any other text goes the
// way of QDate's own reading of its first ten characters.
QDate dayFromText(const char* p, int n) {
    // The length is tested first so that the separators can be read. "2024-03-05 08:30" yields the
    // digits 2 0 2 4 0 3 0 5 and so 5 March 2024; what follows the tenth byte is not looked at.
    if (n >= 10 && p[4] == '-' && p[7] == '-') {
        int d[8];
        bool digits = true;
        for (int k = 0, j = 0; k < 10 && digits; ++k)
            if (k != 4 && k != 7) digits = (d[j++] = digit(p, k)) >= 0;
        const int year = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
        if (digits && year > 0) return QDate(year, d[4] * 10 + d[5], d[6] * 10 + d[7]);
    }
    return QDate::fromString(QString::fromUtf8(p, n).left(10), Qt::ISODate);
}

}  // namespace

// The declared type decides which kind of Value comes back, and SQLite converts what it holds to
// match. NULL keeps the declared type too. Only a column of type Other goes by the kind of value
// actually held in the row.
Value readColumn(const Statement& st, int i) {
    sqlite3_stmt* h = st.handle();
    const FieldDef& def = st.column(i);
    if (def.type == FieldType::Text || def.type == FieldType::Memo) {
        // Read as text at once; no pointer is NULL (or the rare empty blob, read as the text it is).
        if (const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(h, i)))
            return Value::text(QString::fromUtf8(p, sqlite3_column_bytes(h, i)), def.type);
        if (sqlite3_column_type(h, i) == SQLITE_NULL) return Value::null(def.type);
        return Value::text(QString(), def.type);
    }
    // The kind is asked before any read that converts the value, because SQLite leaves the
    // reported type undefined after a conversion.
    const int kind = sqlite3_column_type(h, i);
    if (kind == SQLITE_NULL) return Value::null(def.type);
    auto bytes = [&] { return reinterpret_cast<const char*>(sqlite3_column_text(h, i)); };
    auto text = [&] {
        // The pointer is fetched before the length: sqlite3_column_text may convert the value, and
        // sqlite3_column_bytes then counts the bytes of the converted text.
        const char* p = bytes();
        return QString::fromUtf8(p, sqlite3_column_bytes(h, i));
    };
    switch (def.type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Time:
        return Value::text(text(), def.type);
    case FieldType::Float:
        return Value::number(sqlite3_column_double(h, i), def.type);
    case FieldType::Money:
        // Goes through Currency on reading as well, so a column filled by other means still yields
        // an amount rounded by the same rule.
        return Value::money(Currency::fromDouble(sqlite3_column_double(h, i)), def.type);
    case FieldType::Integer:
        return Value::integer(sqlite3_column_int64(h, i), def.type);
    case FieldType::Boolean:
        return Value::logical(sqlite3_column_int(h, i) != 0, def.type);
    case FieldType::Date: {
        const char* p = bytes();
        return Value::day(dayFromText(p, sqlite3_column_bytes(h, i)), def.type);
    }
    case FieldType::Timestamp:
        // The text must match this pattern in full, the one toStorage writes; otherwise the
        // QDateTime is invalid.
        return Value(QDateTime::fromString(text(), QStringLiteral("yyyy-MM-dd HH:mm:ss")), def.type);
    case FieldType::Other:
        break;
    }
    // For type Other, such as an expression with no declared type, integers and reals keep their
    // kind, and text or a blob is read as text.
    switch (kind) {
    case SQLITE_INTEGER: return Value::integer(sqlite3_column_int64(h, i), FieldType::Integer);
    case SQLITE_FLOAT: return Value::number(sqlite3_column_double(h, i), FieldType::Float);
    default: return Value::text(text(), FieldType::Text);
    }
}

// The old statement is released first, since it belongs to the old text; the new one is acquired
// at the next prepare, bind or exec.
void Query::setSql(const QString& sql) {
    close();
    sql_ = sql;
}

// Does nothing while the statement is live, so bind and exec can both call it. On failure st_
// stays null and the database's message is kept in error_.
bool Query::prepare() {
    if (live()) return true;
    st_ = db_->acquire(sql_);
    if (!st_) {
        error_ = db_->lastError();
        return false;
    }
    epoch_ = db_->epoch();
    stepped_ = false;
    return true;
}

bool Query::readyToBind() {
    if (!prepare()) return false;
    if (stepped_) {
        // SQLite rejects a binding on a statement that has been stepped and not reset. A reset
        // keeps the values already bound, so a second run needs to bind only those that change.
        sqlite3_reset(st_->handle());  // new values: the rows of the last run are gone
        stepped_ = onRow_ = false;
    }
    return true;
}

// Returns 0 when preparing failed or the name has no parameter, and the callers then bind nothing.
// The position after the last one bound is passed along to the lookup.
int Query::parameterToBind(QAnyStringView name) {
    if (!readyToBind()) return 0;
    const int idx = st_->parameterIndex(name, lastIndex_ + 1);
    if (idx > 0) lastIndex_ = idx;
    return idx;
}

// The mark stays set even if later bindings succeed, so exec cannot run with a parameter missing;
// clearBindings or close lifts it. A reason given by bindValue goes before SQLite's message.
void Query::bound(bool ok, const QString& why) {
    if (ok) return;
    error_ = why.isEmpty() ? db_->sqliteError() : why;
    bindFailed_ = true;
}

void Query::bindIndex(int index, const QVariant& value) {
    QString why;
    const bool ok = bindValue(*st_, index, value, &why);
    bound(ok, why);
}

// A name the statement does not have is passed over without setting the failure mark, so one list
// of values can serve statements that use only some of them.
Query& Query::bind(QAnyStringView name, const QVariant& value) {
    if (const int idx = parameterToBind(name); idx > 0) bindIndex(idx, value);
    return *this;
}

Query& Query::bindAt(int index, const QVariant& value) {
    // SQLite numbers parameters from 1. An index outside 1 to the count is passed over, like an
    // unknown name in bind.
    if (readyToBind() && index >= 1 && index <= sqlite3_bind_parameter_count(st_->handle())) bindIndex(index, value);
    return *this;
}

namespace {

// Binds `v` to `index` as it stands when the column stores it unchanged; false when it needs converting.
// `from` is the declared type of the value's own column, which stored it by the same rules.
bool bindStoredAsIs(Statement& st, int index, const FieldDef* col, FieldType from, sqlite3_value* v) {
    sqlite3_stmt* h = st.handle();
    const int kind = sqlite3_value_type(v);
    // NULL is the same for every type, so it goes in before the column is looked at, even for a
    // parameter that has none.
    if (kind == SQLITE_NULL) return sqlite3_bind_null(h, index) == SQLITE_OK;
    if (!col) return false;
    switch (col->type) {
    case FieldType::Date:
        // Only a Date column is known to hold days in the stored form; text from any other column
        // goes through conversion first.
        return from == FieldType::Date && kind == SQLITE_TEXT && sqlite3_bind_value(h, index, v) == SQLITE_OK;
    case FieldType::Text:
    case FieldType::Memo:
        if (kind != SQLITE_TEXT) return false;
        // Empty text becomes NULL, just as toStorage would make it.
        if (sqlite3_value_bytes(v) == 0) return sqlite3_bind_null(h, index) == SQLITE_OK;
        // Text too wide is handed back unbound, and bindValue then cuts it. With a width of 10,
        // six ASCII characters and two Chinese ones just fit: 6 + 4 = 10.
        if (!fitsGbkWidth(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), col->width))
            return false;
        return sqlite3_bind_value(h, index, v) == SQLITE_OK;
    case FieldType::Float:
        return (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) && sqlite3_bind_value(h, index, v) == SQLITE_OK;
    case FieldType::Money:
        if (kind == SQLITE_INTEGER) return sqlite3_bind_value(h, index, v) == SQLITE_OK;
        if (kind != SQLITE_FLOAT) return false;
        if (from == FieldType::Money) return sqlite3_bind_value(h, index, v) == SQLITE_OK;  // already rounded
        if (const Currency c = Currency::fromDouble(sqlite3_value_double(v)); c.isValid())
            return sqlite3_bind_double(h, index, c.toDouble()) == SQLITE_OK;
        return false;  // refused, with its message, by bindValue
    case FieldType::Integer:
        // A real in an Integer column is left to toStorage, which makes a whole number of it.
        return kind == SQLITE_INTEGER && sqlite3_bind_value(h, index, v) == SQLITE_OK;
    default:
        return false;
    }
}

}  // namespace

// Takes a value from the row `source` stands on, straight from SQLite where no conversion is
// needed. If `source` has no current row, its database has been closed since, or the column is out
// of range, the parameter is bound to NULL, so no value of an earlier run stays in it.
Query& Query::bindColumn(QAnyStringView name, const Query& source, int column) {
    if (!source.st_ || !source.onRow_ || source.epoch_ != source.db_->epoch() || column < 0 ||
        column >= source.st_->columnCount())
        return bind(name, QVariant());
    const int idx = parameterToBind(name);
    if (idx <= 0) return *this;
    sqlite3_value* v = sqlite3_column_value(source.st_->handle(), column);
    QString why;
    // The Value is built only when the direct way returns false. That covers a refusal by SQLite
    // too, so the second try is the one that settles the outcome and the reason.
    const bool ok = bindStoredAsIs(*st_, idx, st_->parameterColumn(idx), source.st_->column(column).type, v) ||
                    bindValue(*st_, idx, readColumn(*source.st_, column).variant(), &why);
    bound(ok, why);
    return *this;
}

void Query::clearBindings() {
    if (live()) {
        sqlite3_reset(st_->handle());
        // Both calls are needed: sqlite3_reset alone leaves the old values bound.
        sqlite3_clear_bindings(st_->handle());
        stepped_ = onRow_ = false;
    }
    bindFailed_ = false;
}

// The SQL text is kept, so a closed query can be run again; it then acquires a statement anew and
// needs its values bound again.
void Query::close() {
    if (st_) {
        // A statement may have been finalised by a close of the whole database in the meantime.
        if (epoch_ == db_->epoch()) db_->release(st_);
        st_ = nullptr;
    }
    stepped_ = onRow_ = bindFailed_ = false;
}

// True means the run went well, with or without a row; a write or an empty selection returns true
// as well. Running again starts over from the first row with the values still bound.
bool Query::exec() {
    changes_ = 0;
    // Tested before error_ is cleared, so that the message of the failed binding survives for the
    // caller.
    if (bindFailed_ && live()) return false;  // error_ tells which binding failed
    error_.clear();
    // The bound values were lost with the statement, so the run fails instead of quietly preparing
    // a new statement with empty parameters. With st_ dropped, the caller can bind and run again.
    if (st_ && !live()) {
        st_ = nullptr;
        error_ = QStringLiteral("数据库已关闭，查询须重新执行");
        return false;
    }
    if (!prepare()) return false;
    if (stepped_) sqlite3_reset(st_->handle());
    if (!st_->isReadOnly()) db_->releaseReaders();
    stepped_ = true;
    return step();
}

// Returns true both on a row and at the end; onRow_ tells the two apart. After an error the
// statement is reset, and the message is kept here and in the database.
bool Query::step() {
    int rc = sqlite3_step(st_->handle());
    if (rc == SQLITE_ROW) {
        onRow_ = true;
        return true;
    }
    onRow_ = false;
    if (rc == SQLITE_DONE) {
        // sqlite3_changes keeps the count of the last write on the connection, so after a SELECT
        // it would report the rows of some earlier statement.
        changes_ = st_->isReadOnly() ? 0 : sqlite3_changes(db_->handle());
        return true;
    }
    error_ = db_->sqliteError();
    db_->setError(error_);
    sqlite3_reset(st_->handle());
    return false;
}

// False means either the end of the rows or an error, so a caller that must know whether it saw
// them all has to check failed() after its loop.
bool Query::next() {
    if (!st_ || !onRow_) return false;
    // A close of the database between two rows leaves a stale pointer, which is dropped here
    // without being passed to SQLite.
    if (epoch_ != db_->epoch()) {
        st_ = nullptr;
        onRow_ = false;
        error_ = QStringLiteral("数据库已关闭，查询须重新执行");
        return false;
    }
    if (!step()) return false;
    // A step that reached the end succeeded too, so only onRow_ says whether there is another row.
    return onRow_;
}

// These three ask the prepared statement, so without a live one they give 0, an empty name and -1.
int Query::fieldCount() const { return live() ? st_->columnCount() : 0; }
QString Query::fieldName(int i) const { return live() ? st_->column(i).name : QString(); }
int Query::fieldIndex(const QString& name) const { return live() ? st_->columnIndex(name) : -1; }

Value Query::value(int i) const {
    if (!readable(i)) return Value();
    return readColumn(*st_, i);
}

Value Query::value(const QString& field) const { return value(fieldIndex(field)); }

namespace {

// Column `i` of the row `st` stands on as value(i) reads it, as a double or an integer: a number SQLite holds
// that the column's declared type hands on as it is comes without a Value, anything else through readColumn.
template <typename T>
std::optional<T> figureOf(const Statement& st, int i) {
    // The column's value read once; its type and number then come without the statement's own checks.
    sqlite3_value* held = sqlite3_column_value(st.handle(), i);
    const int kind = sqlite3_value_type(held);
    if (kind == SQLITE_NULL) return std::nullopt;
    const FieldType type = st.column(i).type;
    if constexpr (std::is_same_v<T, double>) {
        if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) {
            // Money is left out here because it must be rounded through Currency, and Boolean
            // because any number other than 0 reads as true.
            if (type == FieldType::Float || type == FieldType::Other) return sqlite3_value_double(held);
            // Read as an integer first so that the result agrees with value(i): a real 2.7 held in
            // an Integer column gives 2.0, not 2.7.
            if (type == FieldType::Integer) return double(sqlite3_value_int64(held));
        }
    } else if (kind == SQLITE_INTEGER && (type == FieldType::Integer || type == FieldType::Other)) {
        // A real, or a column of another type, goes on to readColumn, so that the declared type
        // still decides what the number means.
        return sqlite3_value_int64(held);
    }
    const Value v = readColumn(st, i);
    if (v.isNull()) return std::nullopt;
    if constexpr (std::is_same_v<T, double>) return v.asFloat();
    else return v.asInteger();
}

}  // namespace

std::optional<double> Query::number(int i) const {
    return readable(i) ? figureOf<double>(*st_, i) : std::nullopt;
}

std::optional<qint64> Query::integer(int i) const {
    return readable(i) ? figureOf<qint64>(*st_, i) : std::nullopt;
}

// Uses st_ unchecked: the callers make sure that the column is readable first.
bool Query::showsOwnText(int i) const {
    const FieldType type = st_->column(i).type;
    return type == FieldType::Text || type == FieldType::Memo;
}

// Text and Memo come straight from SQLite's bytes; other types are written out by their Value.
// NULL in a text column gives an empty string, so a caller who must tell them apart needs
// value(i).
QString Query::text(int i) const {
    if (!readable(i)) return {};
    if (!showsOwnText(i)) return readColumn(*st_, i).asString();
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_->handle(), i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st_->handle(), i)) : QString();
}

// The view points either into SQLite's memory or into `other`. It must not be used after the
// statement moves on or is reset, nor once `other` has changed or gone.
QByteArrayView Query::textUtf8(int i, QByteArray& other) const {
    if (!readable(i)) return {};
    if (showsOwnText(i)) return utf8(i);
    other = readColumn(*st_, i).asString().toUtf8();
    return other;
}

// Gives the column as SQLite itself writes it in text, whatever its declared type, so a number is
// not formatted as text(i) would do it. The view lasts no longer than the current row.
QByteArrayView Query::utf8(int i) const {
    if (!readable(i)) return {};
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_->handle(), i));
    return p ? QByteArrayView(p, sqlite3_column_bytes(st_->handle(), i)) : QByteArrayView();
}

qint64 Query::lastInsertRowid() const { return db_->lastInsertRowid(); }

namespace {

// What every copy starts from: the target's table, its INSERT head and the selection's SELECT; nothing, with
// why in `error`, when the table is not there or the fields and columns do not pair up.
struct CopyParts {
    const TableDef* def;
    QString into;
    QString select;
};

std::optional<CopyParts> copyParts(Database& target, const QString& table, const QStringList& fields,
                                   const Selection& selection, QString* error) {
    const TableDef* def = target.tableDef(table);
    if (!def) {
        *error = target.lastError().isEmpty() ? QStringLiteral("数据库中没有数据表 %1").arg(table) : target.lastError();
        return std::nullopt;
    }
    // Fields and columns pair up by position, so the counts must agree before any SQL is put
    // together.
    if (fields.size() != selection.columns.size()) {
        *error = QStringLiteral("%1 fields for %2 columns").arg(fields.size()).arg(selection.columns.size());
        return std::nullopt;
    }
    // With table t, fields a and b, columns x and y and the rest "from s", this gives "insert into
    // t(a,b) " and "select x,y from s". The trailing space of the first lets a SELECT or a VALUES
    // list follow directly.
    return CopyParts{def, QStringLiteral("insert into %1(%2) ").arg(table, fields.join(QLatin1Char(','))),
                     QStringLiteral("select ") + selection.columns.join(QLatin1Char(',')) + QLatin1Char(' ') +
                         selection.rest};
}

// The INSERT … SELECT of a copy on one connection, or why there is none (`error`). The selection's own
// statement tells each column's declared type. A column read from a column of the target's type that is no
// wider is already stored as the target stores it (the layer wrote it so) and goes in as it is; any other text
// is cut to width and any other money rounded by the connection's own functions, but for the figures and texts
// the selection names as stored already. Numbers and days go in as the selection holds them.
QString copySql(Database& target, const QString& table, const QStringList& fields, const Selection& selection,
                QString* error) {
    const std::optional<CopyParts> parts = copyParts(target, table, fields, selection, error);
    if (!parts) return {};
    // Prepared only to learn its column types and never stepped. It must be released on every way
    // out.
    Statement* plain = target.acquire(parts->select);
    if (!plain) {
        *error = target.lastError();
        return {};
    }
    // Counted again on the prepared statement because one entry of the list can stand for several
    // columns, as "s.*" does.
    if (plain->columnCount() != fields.size()) {
        target.release(plain);
        *error = QStringLiteral("%1 fields for %2 columns").arg(fields.size()).arg(plain->columnCount());
        return {};
    }
    QStringList values;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef* f = parts->def->field(fields[i]);
        const FieldDef& from = plain->column(i);
        const QString& e = selection.columns[i];
        const bool text = f && (f->type == FieldType::Text || f->type == FieldType::Memo);
        // For a target of width 10, a source of width 8 fits, while one of 12 or of width 0, which
        // sets no limit, does not. A target of width 0 takes any Text or Memo column.
        const bool fits = text ? (from.type == FieldType::Text || from.type == FieldType::Memo) &&
                                     (f->width == 0 || (from.width > 0 && from.width <= f->width))
                               : f && from.type == f->type;
        // A column that may be too wide is wrapped, so that expression x for width 10 becomes
        // stored_text(x,10) and is cut as SQLite runs the copy.
        if (text && !fits && !selection.textAsStored.contains(i))
            values << QStringLiteral("stored_text(%1,%2)").arg(e).arg(f->width);
        else if (f && f->type == FieldType::Money && !fits && !selection.moneyAsStored.contains(i))
            values << QStringLiteral("stored_money(%1)").arg(e);
        else
            values << e;
    }
    // Released only after the loop, since `from` refers to the statement's own column definitions.
    target.release(plain);
    QString sql = parts->into + QStringLiteral("select ") + values.join(QLatin1Char(',')) + QLatin1Char(' ') + selection.rest;
    // The conflict clause belongs after the whole SELECT. SQLite takes an ON directly after the
    // FROM tables for a join condition, so the selection then needs a WHERE, if only "where true".
    if (!selection.onConflict.isEmpty()) sql += QLatin1Char(' ') + selection.onConflict;
    return sql;
}

}  // namespace

PreparedCopy::PreparedCopy(Database& database, const QString& table, const QStringList& fields,
                           const Selection& selection)
    : database_(&database) {
    // Composing reads the table's definition and the selection's column types: a report run again and again
    // composes each of its copies once.
    const QChar part(0x1e);
    // The key holds everything that shapes the SQL. Control characters separate the parts and the
    // list items, so the fields "a" and "b" cannot be confused with a single "a,b". The bound
    // values are left out because they do not change the text.
    QString key = table + part + fields.join(QChar(0x1f)) + part + selection.columns.join(QChar(0x1f)) + part +
                  selection.rest + part + selection.onConflict + part;
    for (const int i : selection.moneyAsStored) key += QString::number(i) + QChar(0x1f);
    // Keeps the two index lists apart: column 1 named as stored money and column 1 named as stored
    // text call for different SQL.
    key += part;
    for (const int i : selection.textAsStored) key += QString::number(i) + QChar(0x1f);
    if (const QString* kept = database.composed(key)) {
        sql_ = *kept;
        return;
    }
    sql_ = copySql(database, table, fields, selection, &error_);
    // A failure is not kept, so a later copy composes again and can succeed once the table is
    // there.
    if (!sql_.isEmpty()) database.keepComposed(key, sql_);
}

// Returns the number of rows written, or -1 with the reason in `error` if the caller gave one.
int PreparedCopy::run(const QList<QPair<QString, QVariant>>& bound, QString* error) const {
    auto failed = [&](const QString& e) {
        if (error) *error = e;
        return -1;
    };
    // The constructor has no way to report, so what went wrong while composing comes out here.
    if (sql_.isEmpty()) return failed(error_);
    Query insert(*database_, sql_);  // prepared once: the connection keeps its statement
    for (const auto& [name, value] : bound) insert.bind(name, value);
    // A binding that failed in the loop shows up here, since exec refuses to run after one.
    if (!insert.exec()) return failed(insert.errorText());
    return insert.rowsAffected();
}

// Returns the rows copied, or -1 with the reason in `error`. Within one connection SQLite does the
// whole copy in one statement; between two, each row is read from `source` and bound to an INSERT
// on `target`.
int insertSelected(Database& target, const QString& table, const QStringList& fields, Database& source,
                   const Selection& selection, QString* error) {
    auto failed = [&](const QString& e) {
        if (error) *error = e;
        return -1;
    };
    if (&target == &source) return PreparedCopy(target, table, fields, selection).run(selection.bound, error);
    QString why;
    const std::optional<CopyParts> parts = copyParts(target, table, fields, selection, &why);
    if (!parts) return failed(why);
    // The row-by-row INSERT below carries no conflict clause, so a selection that has one is
    // refused before anything is read.
    if (!selection.onConflict.isEmpty()) return failed(QStringLiteral("合并写入只能在同一个数据库连接上复制"));
    Query from(source, parts->select);
    for (const auto& [name, value] : selection.bound) from.bind(name, value);
    if (!from.exec()) return failed(from.errorText());
    QStringList params;
    // Two fields give "values(:c0,:c1)", and the same names serve to bind each row below.
    for (int i = 0; i < fields.size(); ++i) params << QStringLiteral(":c%1").arg(i);
    Query insert(target, parts->into + QStringLiteral("values(%1)").arg(params.join(QLatin1Char(','))));
    // All rows go in under one transaction, and the commit comes only after the last of them, so
    // each failure on the way returns without having committed.
    Transaction transaction(target);
    int copied = 0;
    // exec has already stepped onto the first row, so the body runs before next is called; calling
    // next first would lose that row.
    for (bool onRow = !from.eof(); onRow; onRow = from.next()) {
        // Every parameter is bound anew for each row, with NULL where the source holds NULL, so
        // nothing is carried over from the row before.
        for (int i = 0; i < params.size(); ++i) insert.bindColumn(params[i], from, i);
        if (!insert.exec()) return failed(insert.errorText());
        ++copied;
    }
    // The loop ends alike at the last row and on an error. Without this test a selection that
    // broke off halfway would be committed as a complete copy.
    if (from.failed()) return failed(from.errorText());  // the selection broke off while read
    from.close();
    if (!transaction.commit()) return failed(target.lastError());
    return copied;
}

}  // namespace db
