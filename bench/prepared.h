#pragma once
// Hand-written SQL for the benchmarks' twins: a statement prepared once on a connection, values bound as
// UTF-8 (an empty text as null), rows read by column number.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <sqlite3.h>

namespace bench {

class Prepared {
public:
    Prepared(sqlite3* h, const char* sql) {
        if (sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sqlite3_errmsg(h), sql);
    }
    ~Prepared() { sqlite3_finalize(st_); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    Prepared& text(int i, const QByteArray& v) {
        if (v.isEmpty()) sqlite3_bind_null(st_, i);
        else sqlite3_bind_text(st_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Prepared& number(int i, double v) {
        sqlite3_bind_double(st_, i, v);
        return *this;
    }
    bool row() { return sqlite3_step(st_) == SQLITE_ROW; }
    bool done() {
        const bool ok = sqlite3_step(st_) == SQLITE_DONE;
        sqlite3_reset(st_);
        return ok;
    }
    void reset() { sqlite3_reset(st_); }
    QString string(int i) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)), sqlite3_column_bytes(st_, i));
    }
    // Column `i` as SQLite's UTF-8 text, valid until the next step.
    QByteArrayView utf8(int i) const {
        return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)), sqlite3_column_bytes(st_, i));
    }
    double real(int i) const { return sqlite3_column_double(st_, i); }
    int columns() const { return sqlite3_column_count(st_); }
    sqlite3_value* value(int i) const { return sqlite3_column_value(st_, i); }
    sqlite3_stmt* statement() const { return st_; }

private:
    sqlite3_stmt* st_ = nullptr;
};

// The save's check that each line it stores names goods the goods master holds: one statement over the
// scratch table's lines.
class GoodsCheck {
public:
    GoodsCheck(sqlite3* h, const QString& scratch)
        : sql_(QStringLiteral("select 1 from %1 l where coalesce(l.Wz_code,'')<>'' and not exists "
                              "(select 1 from wzdm w where w.code=l.Wz_code) limit 1")
                   .arg(scratch)
                   .toUtf8()),
          check_(h, sql_.constData()) {}
    // Whether some line names goods the master lacks.
    bool refuses() {
        const bool found = check_.row();
        check_.reset();
        return found;
    }

private:
    QByteArray sql_;
    Prepared check_;
};

}  // namespace bench
