#pragma once
// A cursor on one table in stored order (rowid): browse, edit, append, post, cancel, delete, locate.
// What it writes is stored as the columns say (text cut to width, empty text NULL, money rounded).
#include "database.h"
#include "value.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <functional>
#include <vector>

namespace db {

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // the field starts with the value
};

class Table {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using LocateOptions = db::LocateOptions;

    Table() = default;
    Table(Database& db, QString name) : db_(&db), name_(std::move(name)) {}
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void setDatabase(Database* db);
    void setTableName(const QString& name);  // closes the table first
    Database* database() const { return db_; }
    const QString& tableName() const { return name_; }
    const TableDef* definition() const { return def_; }

    [[nodiscard]] bool open();     // stands on the first row
    // Opens a table its caller has just emptied on this connection: there is no first row to read.
    [[nodiscard]] bool openEmptied();
    void close();
    bool isActive() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    // Moves answer true when they stand on a row. False is the end (eof()/bof(), or an empty table) or an
    // error: failed() tells the two apart, until the next move.
    [[nodiscard]] bool first();
    [[nodiscard]] bool next();     // at the last row: eof() and the cursor stays on that row
    [[nodiscard]] bool prior();    // at the first row: bof() and the cursor stays on that row
    [[nodiscard]] bool last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // The last move (or open) failed: errorText() says why; reaching the end is no failure.
    bool failed() const { return moveFailed_; }
    bool isEmpty() const { return rowid_ == 0; }
    int recordCount();
    qint64 rowid() const { return rowid_; }
    [[nodiscard]] bool moveToRowid(qint64 rowid);  // to that row, or the next one after it

    Value value(QAnyStringView field) const;
    Value value(int index) const;
    [[nodiscard]] bool setValue(const QString& field, const QVariant& v);  // in the edit or insert state
    int fieldCount() const { return def_ ? int(def_->fields.size()) : 0; }
    int fieldIndex(QAnyStringView field) const;

    [[nodiscard]] bool append();   // a new empty row in the insert state
    [[nodiscard]] bool edit();
    [[nodiscard]] bool post();     // writes the row; moving while editing posts too
    void cancel();
    [[nodiscard]] bool remove();   // deletes the current row (asks the before-delete hook first)
    [[nodiscard]] bool refresh();  // rereads the current row
    [[nodiscard]] bool locate(const QString& field, const QVariant& value, LocateOptions options = {});
    [[nodiscard]] bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});

    // Asked before a row is deleted; false keeps the row.
    void setBeforeDelete(std::function<bool()> hook) { beforeDelete_ = std::move(hook); }

    const QString& errorText() const { return error_; }

private:
    friend class Database;  // lets go of the statement the table stands on before a write
    Database* db_ = nullptr;
    QString name_;
    const TableDef* def_ = nullptr;
    State state_ = State::Inactive;
    mutable Statement* cursor_ = nullptr;   // forward statement standing on the current row
    mutable quint64 generation_ = 0;
    mutable quint64 epoch_ = 0;
    qint64 rowid_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    bool moveFailed_ = false;
    std::vector<QVariant> buffer_;          // edit/insert buffer in stored form
    std::vector<bool> changed_;
    std::function<bool()> beforeDelete_;
    QString error_;
    // Fields found by name lately, by where the name's characters lie: a row read by the same names over and
    // over finds each field with one comparison. Each hit is checked against the name, so a reused address
    // costs a full look-up, never a wrong field.
    struct Found {
        const void* chars = nullptr;
        int index = -1;
    };
    mutable std::array<Found, 8> found_{};
    // The text of the last few look-ups, by what shapes it: the fields sought, which of them are sought empty,
    // and the options. A form seeking its document by number builds it once.
    struct LocateText {
        QStringList fields;
        std::vector<bool> empty;
        bool caseInsensitive = false, partialKey = false;
        QString sql;
    };
    std::array<LocateText, 4> locateTexts_{};
    QString seekTexts_[2];  // after a row, from a row; made for the definition below
    const TableDef* seekTextsOf_ = nullptr;
    unsigned nextLocateText_ = 0;

    bool openOnly();  // open, standing nowhere yet
    bool checkBrowse();
    bool seek(qint64 fromRowid, bool inclusive);  // stands on the first row >= / > fromRowid; false when none
    // Steps `st`, reading rows as a seek does, onto its first row and takes it as the cursor; false when it has
    // none (a failed step told), the table then standing where it stood.
    bool standOn(Statement* st);
    qint64 scalar(const QString& sql, qint64 arg, bool* ok = nullptr);
    void releaseCursor() const;
    bool cursorValid() const;
    bool fail(const QString& e);
};

}  // namespace db
