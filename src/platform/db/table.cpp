/*
 * Keeps a position in one SQLite table, walks it in rowid order and changes one row at a time
 * through a buffer. The position is the rowid; the open statement behind it is a pending read that
 * seek() can start again once the database's epoch or generation has moved on. A move passes
 * checkBrowse(), which posts a pending edit, then lands through seek() or standOn(). edit() or
 * append() prepares the buffer, setValue() fills it in stored form, and post() writes the changed
 * fields or cancel() drops them. A failed read is told from the end of the table by moveFailed_.
 */
#include "table.h"

#include "query.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace db {

namespace {

// A buffered value (stored form) read back as the column's type.
Value fromStorage(const FieldDef& def, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Value::null(def.type);
    // These readings must mirror what toStorage() puts in the buffer: money as a double, a date as
    // ISO text, a timestamp as text like "2024-03-05 14:07:00".
    switch (def.type) {
    case FieldType::Money: return Value::money(Currency::fromDouble(v.toDouble()), def.type);
    case FieldType::Float: return Value::number(v.toDouble(), def.type);
    case FieldType::Integer: return Value::integer(v.toLongLong(), def.type);
    case FieldType::Boolean: return Value::logical(v.toBool(), def.type);
    case FieldType::Date: return Value::day(QDate::fromString(v.toString(), Qt::ISODate), def.type);
    case FieldType::Timestamp:
        return Value(QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")), def.type);
    default: return Value(v, def.type);
    }
}

// Puts a value sought in a non-text column into the form compared with stored ones: the date 5
// March 2024 becomes "2024-03-05", money becomes a double.
QVariant forComparison(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>().toDouble();
    return v;
}

}  // namespace

Table::~Table() { close(); }

// Closes while db_ still names the old database, because the cursor and the registration have to
// be given back there. An unposted edit is dropped.
void Table::setDatabase(Database* db) {
    close();
    db_ = db;
}

void Table::setTableName(const QString& name) {
    close();
    name_ = name;
}

// Returns false so that callers can return its result directly. moveFailed_ stays set until the
// next checkBrowse().
bool Table::fail(const QString& e) {
    error_ = e;
    moveFailed_ = true;
    if (db_) db_->setError(e);
    return false;
}

// Lets the pending read go but keeps rowid_, so the position can be taken up again. A statement
// from an earlier epoch is not handed back, just forgotten.
void Table::releaseCursor() const {
    if (!cursor_) return;
    if (db_) {
        if (epoch_ == db_->epoch()) db_->release(cursor_);
        db_->notStanding(this);
    }
    cursor_ = nullptr;
}

// The epoch tells whether the statement may still be touched, the generation whether its read may
// go on. False does not mean the end of the table: next() and value() then seek again from rowid_.
bool Table::cursorValid() const {
    return cursor_ && db_ && epoch_ == db_->epoch() && generation_ == db_->generation();
}

// Makes the table active without reading a row; the caller must set the position afterwards.
bool Table::openOnly() {
    error_.clear();
    if (!db_) return fail(QStringLiteral("数据表 %1 没有可用的数据库").arg(name_));
    if (!db_->ensureOpen()) return fail(db_->lastError());
    def_ = db_->tableDef(name_);
    if (!def_) return fail(QStringLiteral("数据库中没有数据表 %1").arg(name_));
    state_ = State::Browse;
    db_->registerTable(this);
    return true;
}

// Opens without a read and takes the table as having no rows: rowid_ 0 with both end flags set. A
// table already open keeps its position.
bool Table::openEmptied() {
    if (isActive()) return true;
    if (!openOnly()) return false;
    rowid_ = 0;
    bof_ = eof_ = true;
    return true;
}

bool Table::open() {
    if (isActive()) return true;
    if (!openOnly()) return false;
    // first() is also false for an empty table, which opens normally; moveFailed_ separates the
    // two.
    if (!first() && moveFailed_) {
        // A table whose first row cannot be read is not open.
        const QString why = error_;
        close();
        return fail(why);
    }
    return true;
}

// Discards a pending edit instead of posting it. error_ is left alone, so the reason for a failure
// outlives the close.
void Table::close() {
    releaseCursor();
    if (db_ && state_ != State::Inactive) db_->unregisterTable(this);
    state_ = State::Inactive;
    rowid_ = 0;
    eof_ = bof_ = true;
    buffer_.clear();
    changed_.clear();
    def_ = nullptr;
}

// Stands on the first row past fromRowid, or at it when inclusive. With rows 3, 7 and 9, seek(7,
// true) gives 7, while seek(7, false) and seek(8, true) both give 9, so an inclusive seek may land
// on a later row than asked.
bool Table::seek(qint64 fromRowid, bool inclusive) {
    releaseCursor();
    // A table moves by one of two texts, made once for the table it stands on.
    if (seekTextsOf_ != def_) {
        // The rowid must stay column 0 with the fields after it, since standOn() and value() count
        // on that layout; the statement in locate() follows it too.
        const QString select = QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid %2 ?1 ORDER BY rowid");
        seekTexts_[0] = select.arg(quotedName(def_->name), QStringLiteral(">"));
        seekTexts_[1] = select.arg(quotedName(def_->name), QStringLiteral(">="));
        seekTextsOf_ = def_;
    }
    Statement* st = db_->acquire(seekTexts_[inclusive ? 1 : 0]);
    if (!st) return fail(db_->lastError());
    sqlite3_bind_int64(st->handle(), 1, fromRowid);
    return standOn(st);
}

// Takes over `st`, which becomes the cursor or is released, so callers must not use it afterwards.
// The old cursor is released here once a row is found, which lets locate() miss without losing its
// place.
bool Table::standOn(Statement* st) {
    const int rc = sqlite3_step(st->handle());
    if (rc == SQLITE_ROW) {
        releaseCursor();
        cursor_ = st;
        db_->standing(this);
        epoch_ = db_->epoch();
        generation_ = db_->generation();
        rowid_ = sqlite3_column_int64(st->handle(), 0);
        return true;
    }
    db_->release(st);
    if (rc != SQLITE_DONE) fail(db_->sqliteError());
    return false;
}

// `ok` is false for a NULL answer as well as for a failure, so max(rowid) over no rows is not
// mistaken for rowid 0. `arg` is ignored when the statement has no parameter.
qint64 Table::scalar(const QString& sql, qint64 arg, bool* ok) {
    Statement* st = db_->acquire(sql);
    if (ok) *ok = false;
    if (!st) {
        fail(db_->lastError());
        return 0;
    }
    if (sqlite3_bind_parameter_count(st->handle()) > 0) sqlite3_bind_int64(st->handle(), 1, arg);
    qint64 r = 0;
    const int rc = sqlite3_step(st->handle());
    if (rc == SQLITE_ROW && sqlite3_column_type(st->handle(), 0) != SQLITE_NULL) {
        r = sqlite3_column_int64(st->handle(), 0);
        if (ok) *ok = true;
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        fail(db_->sqliteError());  // a NULL answer is no row; a failed step is an error
    }
    db_->release(st);
    return r;
}

// Leaving a row saves it: a pending edit is posted, and if that fails the move is refused with the
// row still in the buffer.
bool Table::checkBrowse() {
    moveFailed_ = false;  // each move answers for itself
    if (state_ == State::Inactive) return fail(QStringLiteral("数据表 %1 没有打开").arg(name_));
    if (state_ == State::Edit || state_ == State::Insert) return post();
    return true;
}

bool Table::first() {
    if (!checkBrowse()) return false;
    // Starting from the smallest 64-bit number takes in negative rowids too.
    bool found = seek(std::numeric_limits<qint64>::min(), true);
    if (!found) rowid_ = 0;
    bof_ = true;
    eof_ = !found;
    return found;
}

// Sets eof_ even though it stands on a row. With no rows, max(rowid) is NULL, so rowid_ becomes 0
// and bof_ is set as well.
bool Table::last() {
    if (!checkBrowse()) return false;
    bool ok = false;
    qint64 r = scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(quotedName(def_->name)), 0, &ok);
    bool found = ok && seek(r, true);
    if (!found) rowid_ = 0;
    eof_ = true;
    bof_ = !found;
    return found;
}

bool Table::next() {
    if (!checkBrowse()) return false;
    if (rowid_ == 0) {
        eof_ = true;
        return false;
    }
    const qint64 here = rowid_;
    bool moved = false;
    // A usable pending read just steps on; otherwise a new one starts strictly after the current
    // rowid.
    if (cursorValid()) {
        int rc = sqlite3_step(cursor_->handle());
        if (rc == SQLITE_ROW) {
            rowid_ = sqlite3_column_int64(cursor_->handle(), 0);
            moved = true;
        } else {
            releaseCursor();
            if (rc != SQLITE_DONE) {
                // A read that fails is no end of the table: the cursor stays on its row and says so.
                fail(db_->sqliteError());
                eof_ = true;
                return false;
            }
        }
    } else {
        moved = seek(here, false);
    }
    if (moved) {
        eof_ = bof_ = false;
        return true;
    }
    // Past the end: stay on the last row there is.
    eof_ = true;
    // The read is used up, so the row is sought again to stay readable. If 9, the last of 3, 7 and
    // 9, was deleted meanwhile, nothing is found at or after it and last() falls back to 7.
    if (!seek(here, true) && !last()) rowid_ = 0;
    eof_ = true;
    return false;
}

// The cursor runs forward only, so the row before is looked up as the greatest smaller rowid and a
// new read starts there: from 7 in 3, 7, 9 that is 3.
bool Table::prior() {
    if (!checkBrowse()) return false;
    if (rowid_ == 0) {
        bof_ = true;
        return false;
    }
    bool ok = false;
    qint64 r = scalar(QStringLiteral("SELECT max(rowid) FROM %1 WHERE rowid < ?1").arg(quotedName(def_->name)), rowid_, &ok);
    if (ok && seek(r, true)) {
        eof_ = bof_ = false;
        return true;
    }
    bof_ = true;
    // With no earlier row the position stays, and a lost cursor is restored on it.
    if (!cursorValid()) seek(rowid_, true);
    return false;
}

// True does not promise the exact row. With rows 3, 7 and 9, asking for 8 lands on 9, and asking
// for 12 falls back to last(), on 9 with eof_ set.
bool Table::moveToRowid(qint64 rowid) {
    if (!checkBrowse()) return false;
    if (seek(rowid, true)) {
        eof_ = bof_ = false;
        return true;
    }
    return last();
}

// Counts in the database on every call, so a row still being inserted is not included. A closed
// table or a failed count gives 0.
int Table::recordCount() {
    if (!isActive()) return 0;
    return int(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quotedName(def_->name)), 0));
}

Value Table::value(int index) const {
    if (!def_ || index < 0 || index >= int(def_->fields.size())) return Value();
    const FieldDef& f = def_->fields[size_t(index)];
    // During an edit the buffer answers, so a value set reads back before it is posted.
    if (state_ == State::Edit || state_ == State::Insert) return fromStorage(f, buffer_[size_t(index)]);
    if (rowid_ == 0) return Value::null(f.type);
    if (!cursorValid()) {
        // A rollback or a close may have discarded the pending read: stand on the row again.
        auto* self = const_cast<Table*>(this);
        if (!self->seek(rowid_, true)) return Value::null(f.type);
    }
    // Column 0 is the rowid, so field 0 is column 1.
    return readColumn(*cursor_, index + 1);
}

int Table::fieldIndex(QAnyStringView field) const {
    if (!def_) return -1;
    // A small cache keyed by the address of the name's characters, for callers that pass the same
    // literal repeatedly. An address can come to hold another name and def_ can change, so a hit
    // is checked against the schema; names sharing a slot replace each other.
    Found& f = found_[(reinterpret_cast<quintptr>(field.data()) >> 3) % found_.size()];
    // The schema holds no two fields of one name, so an exact hit is the field a full look-up would find.
    if (f.chars == field.data() && f.index >= 0 && size_t(f.index) < def_->fields.size() &&
        sameName(def_->fields[size_t(f.index)].name, field))
        return f.index;
    const int i = def_->indexOf(field);
    if (i >= 0) f = {field.data(), i};
    return i;
}

Value Table::value(QAnyStringView field) const { return value(fieldIndex(field)); }

bool Table::setValue(const QString& field, const QVariant& v) {
    if (state_ != State::Edit && state_ != State::Insert) return fail(QStringLiteral("数据表 %1 不在编辑状态").arg(name_));
    int i = fieldIndex(field);
    if (i < 0) return fail(QStringLiteral("数据表 %1 没有字段 %2").arg(name_, field));
    const FieldDef& f = def_->fields[size_t(i)];
    buffer_[size_t(i)] = toStorage(f, v);
    // Marked even when the value equals the old one; post() writes marked fields and leaves the
    // other columns out of its statement.
    changed_[size_t(i)] = true;
    // Kept in the buffer even when refused, so a caller that ignores the answer still cannot post it.
    if (QString why = refusedStorage(buffer_[size_t(i)], f.name); !why.isEmpty()) return fail(why);
    return true;
}

// A row already being edited is posted first. rowid_ keeps the row stood on, which is where
// cancel() returns.
bool Table::append() {
    if (!checkBrowse()) return false;
    buffer_.assign(def_->fields.size(), QVariant());
    changed_.assign(def_->fields.size(), false);
    state_ = State::Insert;
    return true;
}

bool Table::edit() {
    if (state_ == State::Edit || state_ == State::Insert) return true;
    if (!checkBrowse()) return false;
    if (rowid_ == 0) return fail(QStringLiteral("数据表 %1 中没有记录").arg(name_));
    buffer_.resize(def_->fields.size());
    // The whole row is copied, since value() reads every field from the buffer during an edit.
    for (size_t i = 0; i < def_->fields.size(); ++i) {
        Value v = value(int(i));
        buffer_[i] = v.isNull() ? QVariant() : toStorage(def_->fields[i], v.variant());
    }
    changed_.assign(def_->fields.size(), false);
    // Must follow the loop: in the Edit state value() would read the buffer being filled instead
    // of the row.
    state_ = State::Edit;
    return true;
}

// With nothing being edited this succeeds as long as the table is open.
bool Table::post() {
    if (state_ != State::Edit && state_ != State::Insert) return state_ != State::Inactive;
    QStringList cols;
    std::vector<size_t> idx;
    for (size_t i = 0; i < def_->fields.size(); ++i)
        if (changed_[i]) {
            cols << quotedName(def_->fields[i].name);
            idx.push_back(i);
        }
    QString sql;
    if (state_ == State::Insert) {
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(def_->name));
        } else {
            QStringList marks;
            for (size_t k = 0; k < idx.size(); ++k) marks << QStringLiteral("?%1").arg(k + 1);
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quotedName(def_->name), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
    } else {
        if (cols.isEmpty()) {
            state_ = State::Browse;
            return true;
        }
        QStringList sets;
        for (size_t k = 0; k < idx.size(); ++k) sets << QStringLiteral("%1 = ?%2").arg(cols[int(k)]).arg(k + 1);
        // The rowid takes the number after the changed fields: with a and c changed, a = ?1, c =
        // ?2 and rowid = ?3.
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3").arg(quotedName(def_->name), sets.join(QLatin1Char(','))).arg(idx.size() + 1);
    }
    releaseCursor();
    db_->releaseReaders();
    Statement* st = db_->acquire(sql);
    if (!st) return fail(db_->lastError());
    QString refused;
    bool bound = true;
    for (size_t k = 0; k < idx.size() && bound; ++k) {
        bound = bindValue(*st, int(k) + 1, buffer_[idx[k]], &refused);
        // The reason from bindValue() is replaced by one that names the field.
        if (!refused.isEmpty()) refused = refusedStorage(buffer_[idx[k]], def_->fields[idx[k]].name);
    }
    if (state_ == State::Edit) sqlite3_bind_int64(st->handle(), int(idx.size()) + 1, rowid_);
    // A failed binding skips the step; the code put in its place just leads to the error path
    // below.
    int rc = bound ? sqlite3_step(st->handle()) : SQLITE_MISUSE;
    if (rc != SQLITE_DONE) {
        // The message is taken before the release and the seek, whose own SQLite calls could
        // replace it.
        QString e = bound || refused.isEmpty() ? db_->sqliteError() : refused;
        db_->release(st);
        seek(rowid_, true);
        return fail(e);  // the row stays in the edit buffer
    }
    db_->release(st);
    if (state_ == State::Insert) rowid_ = sqlite3_last_insert_rowid(db_->handle());
    state_ = State::Browse;
    buffer_.clear();
    changed_.clear();
    seek(rowid_, true);
    eof_ = bof_ = false;
    return true;
}

void Table::cancel() {
    if (state_ != State::Edit && state_ != State::Insert) return;
    // The state must change before first() is called, or checkBrowse() would post the very edit
    // being given up.
    state_ = State::Browse;
    buffer_.clear();
    changed_.clear();
    // The row given up is gone: on to the first; a failure stays in failed() and errorText().
    if (rowid_ != 0 && !seek(rowid_, true)) (void)first();
}

bool Table::remove() {
    // A row being inserted is not in the database yet, so dropping the buffer removes it.
    if (state_ == State::Insert) {
        cancel();
        return true;
    }
    if (state_ == State::Edit) cancel();
    if (state_ == State::Inactive) return fail(QStringLiteral("数据表 %1 没有打开").arg(name_));
    if (rowid_ == 0) return fail(QStringLiteral("数据表 %1 中没有记录").arg(name_));
    // The hook runs before anything is deleted and can refuse; the false returned then sets no
    // error.
    if (beforeDelete_ && !beforeDelete_()) return false;
    releaseCursor();
    db_->releaseReaders();
    Statement* st = db_->acquire(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quotedName(def_->name)));
    if (!st) return fail(db_->lastError());
    sqlite3_bind_int64(st->handle(), 1, rowid_);
    int rc = sqlite3_step(st->handle());
    QString e = rc == SQLITE_DONE ? QString() : db_->sqliteError();
    db_->release(st);
    const qint64 gone = rowid_;
    if (!e.isEmpty()) {
        seek(gone, true);
        return fail(e);
    }
    // Moves to the row after the deleted one. With rows 3, 7 and 9, deleting 7 stands on 9, and
    // deleting 9 falls back to 7 with eof_ set.
    if (seek(gone, false)) {
        eof_ = bof_ = false;
    } else {
        // The row is deleted whatever follows; a cursor that cannot stand on the last row says so in failed().
        (void)last();
    }
    return true;
}

// Posts a pending edit, then reads the row anew. An empty table counts as refreshed.
bool Table::refresh() {
    if (!checkBrowse()) return false;
    if (rowid_ == 0) return first() || !moveFailed_;
    if (seek(rowid_, true)) return true;
    if (moveFailed_) return false;
    return last() || !moveFailed_;  // the row is gone: on to the last there is
}

bool Table::locate(const QString& field, const QVariant& value, LocateOptions options) {
    return locate(QStringList{field}, QVariantList{value}, options);
}

// Finds the lowest rowid that matches all the fields, searching from the start of the table, not
// from the current row. Fields and values pair by position, and a missing value is sought as NULL.
bool Table::locate(const QStringList& fields, const QVariantList& values, LocateOptions options) {
    if (!checkBrowse()) return false;
    QVariantList binds;
    std::vector<bool> empty;  // by field: sought as NULL
    QStringList columns;
    columns.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef* f = def_->field(fields[i]);
        if (!f) return fail(QStringLiteral("数据表 %1 没有字段 %2").arg(name_, fields[i]));
        // Text is sought as the column stores it, cut to its width, so a value typed too long finds its row.
        const bool text = f->type == FieldType::Text || f->type == FieldType::Memo;
        QVariant v = text ? toStorage(*f, values.value(i)) : forComparison(values.value(i));
        columns << f->name;
        empty.push_back(v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()));
        if (!empty.back()) binds << v;
    }
    // Which fields are empty is part of the match, because IS NULL takes no parameter and so
    // changes the text.
    const auto same = [&](const LocateText& t) {
        return !t.sql.isEmpty() && t.empty == empty && t.caseInsensitive == options.caseInsensitive &&
               t.partialKey == options.partialKey && t.fields == columns;
    };
    const auto known = std::find_if(locateTexts_.begin(), locateTexts_.end(), same);
    const QString* sql = known != locateTexts_.end() ? &known->sql : nullptr;
    if (!sql) {
        QStringList where;
        int bound = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const QString col = quotedName(columns[i]);
            if (empty[size_t(i)]) {
                where << QStringLiteral("%1 IS NULL").arg(col);
                continue;
            }
            // Numbers count the non-empty values alone, in the order of `binds`: for a, b, c with
            // b empty, a uses ?1, b is IS NULL and c uses ?2.
            const QString p = QStringLiteral("?%1").arg(++bound);
            if (options.partialKey && options.caseInsensitive)
                where << QStringLiteral("upper(substr(%1, 1, length(%2))) = upper(%2)").arg(col, p);
            else if (options.partialKey)
                where << QStringLiteral("substr(%1, 1, length(%2)) = %2").arg(col, p);
            else if (options.caseInsensitive)
                where << QStringLiteral("upper(%1) = upper(%2)").arg(col, p);
            else
                where << QStringLiteral("%1 = %2").arg(col, p);
        }
        // New texts overwrite the slots in rotation, so the array stays at its fixed size.
        LocateText& made = locateTexts_[nextLocateText_++ % locateTexts_.size()];
        made = {columns, empty, options.caseInsensitive, options.partialKey,
                // The row found and those after it, as a seek reads them: the table stands on it at once.
                QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid >= (SELECT rowid FROM %1 WHERE %2 ORDER BY rowid "
                               "LIMIT 1) ORDER BY rowid")
                    .arg(quotedName(def_->name), where.join(QLatin1String(" AND ")))};
        sql = &made.sql;
    }
    // Without a match the inner select is NULL, and no rowid compares as >= NULL, so the statement
    // returns no row.
    Statement* st = db_->acquire(*sql);
    if (!st) return fail(db_->lastError());
    for (int i = 0; i < binds.size(); ++i) {
        // A value no column may hold is an error, not a row that is not there.
        QString why;
        if (!bindValue(*st, i + 1, binds[i], &why)) {
            db_->release(st);
            return fail(why.isEmpty() ? QStringLiteral("数据表 %1 中要找的值不能用来查找").arg(def_->name) : why);
        }
    }
    // Not found, the table stays where it stood.
    if (!standOn(st)) return false;
    eof_ = bof_ = false;
    return true;
}

}  // namespace db
