#pragma once
// One database folder: a single SQLite file, `tables.db`, holding every table of the system.
// Tables are named in any case and with or without ".db"; column types come from the declared types.
#include "fieldtype.h"
#include "value.h"

#include <QAnyStringView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Table;

inline constexpr const char* DatabaseFileName = "tables.db";

// True when `folder` holds the database file.
[[nodiscard]] bool isDatabaseFolder(const QString& folder);
// Runs SQLite's integrity check on the database file of `folder`, on a connection of its own that is closed
// again (folding any log into the file). False, with the first problem in `error`, when the folder holds
// no database or the file is not whole.
[[nodiscard]] bool checkIntegrity(const QString& folder, QString* error = nullptr);
// "IN_ALL.DB", "in_all.db", "in_all" -> "in_all".
QString canonicalTableName(const QString& name);
// A table or column name as statement text: in double quotes, a quote inside doubled. The names come from the
// program, never from the operator.
QString quotedName(const QString& name);

// `a` == `b` exactly; quick for names written as ASCII literals.
bool sameName(const QString& a, QAnyStringView b);

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    int indexOf(QAnyStringView field) const;  // case-insensitive; -1 when absent
    const FieldDef* field(QAnyStringView name) const;
};

// A prepared statement owned by the database's cache. Parameters that are assigned straight to a column
// (INSERT ... VALUES (:p), UPDATE ... SET col = :p) carry that column's definition, so what they write is
// stored as the column says (cut to width, money rounded, empty text NULL).
class Statement {
public:
    ~Statement();
    sqlite3_stmt* handle() const { return stmt_; }
    int parameterIndex(QAnyStringView name) const;  // ":code" or "code"; 0 when absent
    // The same, trying `hint` first: callers bind in the statement's order, so the next index usually matches.
    int parameterIndex(QAnyStringView name, int hint) const;
    const FieldDef* parameterColumn(int index) const;
    int columnCount() const { return int(columns_.size()); }
    const FieldDef& column(int i) const { return columns_[size_t(i)]; }
    int columnIndex(const QString& name) const;  // case-insensitive; -1 when absent
    bool isReadOnly() const;

private:
    friend class Database;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    std::vector<QString> paramNames_;            // by index-1, lower case, without ':'
    std::vector<std::optional<FieldDef>> paramColumns_;
    std::vector<FieldDef> columns_;
    QHash<QString, int> columnIndex_;
    bool inUse_ = false;
    bool cached_ = true;
    Statement* twin_ = nullptr;  // the next cached statement of the same text
};

class Database {
public:
    explicit Database(QString folder);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& folder() const { return folder_; }
    QString filePath() const;
    bool isOpen() const { return handle_ != nullptr; }
    // Opens the file when it is closed; false (with lastError) when the folder holds no database.
    [[nodiscard]] bool ensureOpen();
    // Closes every open table object and statement, then the connection, so the file on disk is whole.
    void close();
    sqlite3* handle() const { return handle_; }
    const QString& lastError() const { return lastError_; }

    // Table definitions read from the file; nullptr when there is no such table.
    const TableDef* tableDef(const QString& anySpelling);
    bool hasTable(const QString& anySpelling) { return tableDef(anySpelling) != nullptr; }
    QStringList tableNames();

    // `value` as `column` of `table` stores it: text cut to the column's width in GBK bytes (whole characters),
    // empty text NULL, money to four decimals. Existence and duplicate tests compare this, never the typed
    // value, or two rows could end under one stored key. An unknown table or column leaves the value as it is.
    QVariant storedForm(const QString& table, const QString& column, const QVariant& value);
    QString storedText(const QString& table, const QString& column, const QString& text);  // "" for NULL
    // A text column's width in GBK bytes; 0 when it has none, or is no text column of a known table.
    int columnWidth(const QString& table, const QString& column);
    // Whether `text` is within the column's width, so that a stored value can equal it. A text compared with
    // a column is bound cut to the width: a look-up that must find the text whole asks this first.
    bool fitsColumn(const QString& table, const QString& column, const QString& text);

    // Statements are prepared once per text and reused. The caller releases what it acquires.
    Statement* acquire(const QString& sql);
    void release(Statement* st);

    // Statement texts the layer composes from the table definitions (a copy's INSERT … SELECT), kept by
    // what they are composed of until close(), as the definitions are: nullptr when none is kept.
    const QString* composed(const QString& key) const {
        const auto it = composed_.constFind(key);
        return it == composed_.constEnd() ? nullptr : &*it;
    }
    void keepComposed(const QString& key, const QString& sql) { composed_.insert(key, sql); }

    // Runs statements that take no parameters (one or several, separated by ';').
    [[nodiscard]] bool execScript(const QString& sql);

    // Nested transactions through savepoints; see Transaction.
    [[nodiscard]] bool begin();
    [[nodiscard]] bool commit();
    [[nodiscard]] bool rollback();
    int transactionDepth() const { return depth_; }
    // A part of the open transaction failed that had no savepoint of its own (Transaction::Nesting::Join):
    // the outermost commit then fails, and its guard rolls everything back.
    void spoilTransaction() { spoiled_ = depth_ > 0; }
    bool transactionSpoiled() const { return spoiled_; }
    // Bumped whenever a rollback or a close may have invalidated pending reads.
    quint64 generation() const { return generation_; }
    // Bumped by close(): statements acquired before it are gone.
    quint64 epoch() const { return epoch_; }
    // Moves whenever a row may have changed since it was last asked: a row written on this connection (in any
    // table, committed or not) or a commit of another connection seen. What was read while it stood still
    // reads the same again, within one epoch.
    struct WriteMark {
        qint64 changes = -1;
        unsigned dataVersion = 0;
        bool known() const { return changes >= 0; }
        friend bool operator==(const WriteMark&, const WriteMark&) = default;
    };
    WriteMark writeMark() const;

    // Called before a write outside any transaction and when the outermost transaction begins and ends: the open
    // tables let go of the statements they stand on (they read their row again when next asked). A statement
    // left stepping keeps a read transaction open, and then the write-ahead log could never start again from
    // its beginning but would grow for as long as the program runs.
    void releaseReaders();

    void registerTable(Table* t) { tables_.insert(t); }
    void unregisterTable(Table* t) { tables_.erase(t); }
    // A table whose cursor holds one of the connection's statements, and one that let it go: the ones a
    // transaction's start and commit release, without a look at every open table.
    void standing(const Table* t) { standing_.push_back(t); }
    void notStanding(const Table* t) { std::erase(standing_, t); }

    void setError(const QString& e) { lastError_ = e; }
    QString sqliteError() const;
    // The rowid of the row the connection's last insert added (0 before any).
    qint64 lastInsertRowid() const;

private:
    QString folder_;
    sqlite3* handle_ = nullptr;
    QString lastError_;
    QHash<QString, std::shared_ptr<TableDef>> defs_;
    QHash<QString, Statement*> cache_;
    QHash<QString, QString> composed_;
    std::vector<Statement*> loose_;
    std::set<Table*> tables_;
    std::vector<const Table*> standing_;
    int depth_ = 0;
    bool spoiled_ = false;
    quint64 generation_ = 0;
    quint64 epoch_ = 0;
    void analyse(Statement* st);
    void releaseTableStatements();
};

// Guards one document save: everything done through the database between construction and commit() stays,
// or nothing does. A guard destroyed without commit() rolls back. Guards nest.
class Transaction {
public:
    enum class Nesting {
        Savepoint,  // inside another transaction: a savepoint, rolled back alone
        // Inside another transaction: part of it, with no savepoint (whose record of each page it changes
        // costs as much as the change); a rollback of this part spoils the whole, which then rolls back.
        Join,
    };
    explicit Transaction(Database& db, Nesting nesting = Nesting::Savepoint);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool isActive() const { return active_; }
    [[nodiscard]] bool commit();
    void rollback();

private:
    Database& db_;
    bool active_ = false;
    bool joined_ = false;
};

// Makes a delivered database in `folder` from the schema files (core.sql first, then the rest by name).
// Refuses, changing nothing, when the folder already holds a database.
[[nodiscard]] bool makeDatabase(const QString& folder, const QString& schemaDir, QString* error);

}  // namespace db
