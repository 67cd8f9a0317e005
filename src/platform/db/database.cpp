#include "database.h"

#include "collation.h"
#include "currency.h"
#include "gbk.h"
#include "table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <algorithm>
#include <type_traits>
#include <utility>

namespace db {

namespace {

// What the operator is told of a failure of the engine: its cause in Chinese (the file damaged, no database,
// the disk full, the file read only, the database locked, a rule refused, ...), then the engine's own words,
// for support. `code` is SQLite's result code (extended or primary). The layer's own texts that came back
// through the engine (a value refused by a function of ours) are Chinese already and are told as they stand.
// sqliteError() and every failure the layer keeps are told so.
QString failureText(int code, const QString& engineWords) {
    const auto told = [&engineWords](const char* cause) {
        const QString c = QString::fromUtf8(cause);
        return engineWords.isEmpty() ? c : c + QStringLiteral("（") + engineWords + QStringLiteral("）");
    };
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return QStringLiteral("数据库操作未完成");  // no failure of the engine's to quote
    case SQLITE_CORRUPT: return told("数据库文件已损坏");
    case SQLITE_NOTADB: return told("文件不是数据库");
    case SQLITE_FULL: return told("磁盘已满，数据未能写入");
    case SQLITE_READONLY: return told("数据库是只读的，不能写入");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL: return told("数据库已被锁定（另一个程序正在使用它），请稍后再试");
    case SQLITE_CONSTRAINT: return told("数据库的规则拒绝了这项修改");
    case SQLITE_CANTOPEN: return told("无法打开数据库文件");
    case SQLITE_IOERR: return told("读写数据库文件时出错");
    case SQLITE_PERM:
    case SQLITE_AUTH: return told("没有访问数据库文件的权限");
    case SQLITE_NOMEM: return told("内存不足");
    case SQLITE_TOOBIG: return told("数据太长，数据库不能存放");
    case SQLITE_NOLFS: return told("数据库文件太大");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return told("数据库操作被中断");
    case SQLITE_ERROR:
        // A text of ours raised by a function of the layer; the engine itself speaks English.
        if (std::ranges::any_of(engineWords, [](QChar c) { return c.unicode() >= 0x80; })) return engineWords;
        break;
    default: break;
    }
    return told("数据库操作出错");
}

}  // namespace

bool isDatabaseFolder(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(QLatin1String(DatabaseFileName))).isFile();
}

namespace {

int compareNames(void*, int aBytes, const void* a, int bBytes, const void* b) {
    return compareGbkUtf8(static_cast<const char*>(a), aBytes, static_cast<const char*>(b), bBytes);
}

// The name collation, on a connection just opened; every connection has it, so that any statement or index
// that names it works on each.
void addNameCollation(sqlite3* h) {
    sqlite3_create_collation_v2(h, NameCollation, SQLITE_UTF8, nullptr, compareNames, nullptr);
}

// Every connection of the program is opened here. A statement that may stop halfway keeps the pages it
// changes until it ends. Kept in memory, a document's lines (a few hundred kilobytes of pages) need no
// temporary file; the library's own spill to a file from a memory journal of 256 KB or more refuses the write
// as "database or disk is full", so the journal never spills: the largest statement keeps at most the pages of
// the tables it rewrites. The library takes the setting before it first starts, so before the first open.
int openConnection(const QByteArray& path, int flags, sqlite3** h) {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1) == SQLITE_OK;
    Q_UNUSED(configured);
    return sqlite3_open_v2(path.constData(), h, flags, nullptr);
}

}  // namespace

bool checkIntegrity(const QString& folder, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!isDatabaseFolder(folder)) return fail(QStringLiteral("目录 %1 中没有数据库").arg(QDir::toNativeSeparators(folder)));
    const QString file = QDir(folder).filePath(QLatin1String(DatabaseFileName));
    const QByteArray path = QFile::encodeName(file);
    sqlite3* h = nullptr;
    if (const int rc = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &h);
        rc != SQLITE_OK) {
        const QString why = failureText(rc, h ? QString::fromUtf8(sqlite3_errmsg(h)) : QDir::toNativeSeparators(file));
        sqlite3_close(h);
        return fail(why);
    }
    addNameCollation(h);
    // The check reads index pages again and again: a page cache as large as the file (with room for each
    // page's own header, up to 256 MB) keeps those reads off the disk.
    constexpr qint64 kCacheCap = qint64(256) << 20;
    const qint64 cache = std::min(QFileInfo(file).size() * 9 / 8, kCacheCap);
    const QByteArray cacheSql = "PRAGMA cache_size=-" + QByteArray::number(std::max<qint64>(cache / 1024, 2000));
    QString problem;
    sqlite3_stmt* st = nullptr;
    const auto engineFailure = [h] { return failureText(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h))); };
    if (sqlite3_exec(h, cacheSql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem = engineFailure();
    } else if (sqlite3_prepare_v2(h, "PRAGMA integrity_check(1)", -1, &st, nullptr) != SQLITE_OK) {
        problem = engineFailure();
    } else if (const int rc = sqlite3_step(st); rc != SQLITE_ROW) {
        problem = engineFailure();
    } else if (const QString answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
               answer != QLatin1String("ok")) {
        problem = failureText(SQLITE_CORRUPT, answer);  // the check's first finding
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return problem.isEmpty() ? true : fail(problem);
}

QString canonicalTableName(const QString& name) {
    QString n = name.trimmed().toLower();
    if (n.endsWith(QLatin1String(".db"))) n.chop(3);
    return n;
}

QString quotedName(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

namespace {

// A name as it is usually written, an ASCII literal, seen as Latin-1: then it compares unit by unit, sizes
// first, and one look-up checks for other characters once, not per candidate.
QAnyStringView comparable(QAnyStringView name) {
    return name.visit([&](auto v) -> QAnyStringView {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QUtf8StringView>) {
            for (const char c : v)
                if (static_cast<unsigned char>(c) >= 0x80) return v;
            return QLatin1StringView(v.data(), v.size());
        } else {
            return v;
        }
    });
}

}  // namespace

bool sameName(const QString& a, QAnyStringView b) {
    return b.visit([&](auto v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QUtf8StringView>) {
            const char* p = v.data();
            const qsizetype n = v.size();
            // Equal lengths: compared as ASCII until a character needs decoding. Unequal lengths: equal only
            // when some character takes several bytes.
            for (qsizetype i = 0; i < n; ++i) {
                const auto c = static_cast<unsigned char>(p[i]);
                if (c >= 0x80) return QAnyStringView::equal(a, v);
                if (n == a.size() && a[i].unicode() != c) return false;
            }
            return n == a.size();
        } else {
            return a.size() == v.size() && QStringView(a) == v;
        }
    });
}

int TableDef::indexOf(QAnyStringView name) const {
    const QAnyStringView field = comparable(name);
    for (size_t i = 0; i < fields.size(); ++i)  // the schema's own spelling first
        if (sameName(fields[i].name, field)) return int(i);
    for (size_t i = 0; i < fields.size(); ++i)
        if (QAnyStringView::compare(fields[i].name, field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

const FieldDef* TableDef::field(QAnyStringView name) const {
    int i = indexOf(name);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

// ---------------------------------------------------------------------------------------------------------
// Statement text: a small tokenizer, enough to normalise table names and to see which parameter is assigned
// to which column.

namespace {

enum class Tok { Ident, QuotedIdent, String, Param, Number, Punct, Space };

struct Token {
    Tok kind;
    int begin;
    int end;
    QString text;  // identifier text (unquoted), parameter name (without ':'), or the punctuation
};

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80; }

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        QChar c = s[i];
        int start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            out.push_back({Tok::Space, start, i, {}});
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
            out.push_back({Tok::Space, start, i, {}});
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            int e = int(s.indexOf(QLatin1String("*/"), i + 2));
            i = e < 0 ? n : e + 2;
            out.push_back({Tok::Space, start, i, {}});
        } else if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back({Tok::String, start, i, {}});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            QString text;
            while (i < n) {
                if (s[i] == close) {
                    if (close != QLatin1Char(']') && i + 1 < n && s[i + 1] == close) { text += close; i += 2; continue; }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            out.push_back({Tok::QuotedIdent, start, i, text});
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) && i + 1 < n &&
                   isIdentPart(s[i + 1])) {
            ++i;
            while (i < n && isIdentPart(s[i])) ++i;
            out.push_back({Tok::Param, start, i, s.mid(start + 1, i - start - 1)});
        } else if (c.isDigit()) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('.'))) ++i;
            out.push_back({Tok::Number, start, i, {}});
        } else if (isIdentStart(c)) {
            while (i < n && isIdentPart(s[i])) ++i;
            out.push_back({Tok::Ident, start, i, s.mid(start, i - start)});
        } else {
            ++i;
            out.push_back({Tok::Punct, start, i, QString(c)});
        }
    }
    return out;
}

// Drops the ".db" of table names written as files ("in_all.db", "IN_ALL.DB", "\"in_all.db\"").
QString normaliseTableNames(const QString& sql) {
    if (!sql.contains(QLatin1String(".db"), Qt::CaseInsensitive)) return sql;
    std::vector<Token> t = tokenize(sql);
    QString out;
    int copied = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.kind == Tok::Ident && i + 2 < t.size() && t[i + 1].kind == Tok::Punct && t[i + 1].text == QLatin1String(".") &&
            t[i + 2].kind == Tok::Ident && t[i + 2].text.compare(QLatin1String("db"), Qt::CaseInsensitive) == 0) {
            out += sql.mid(copied, k.end - copied);
            copied = t[i + 2].end;
            i += 2;
        } else if (k.kind == Tok::QuotedIdent && k.text.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) {
            out += sql.mid(copied, k.begin - copied);
            out += QLatin1Char('"') + k.text.left(k.text.size() - 3) + QLatin1Char('"');
            copied = k.end;
        }
    }
    out += sql.mid(copied);
    return out;
}

bool isWord(const Token& t, const char* w) {
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}
bool isPunct(const Token& t, char c) { return t.kind == Tok::Punct && t.text == QChar::fromLatin1(c); }

bool isName(const Token& t) { return t.kind == Tok::Ident || t.kind == Tok::QuotedIdent; }

// Words that may follow a table name and are no alias of it.
bool isClauseWord(const Token& t) {
    static const char* const words[] = {"where", "join", "inner", "left", "right", "cross", "natural", "full",
                                        "outer", "on", "using", "order", "group", "having", "limit", "union",
                                        "except", "intersect", "set", "values", "default", "select", "window"};
    for (const char* w : words)
        if (isWord(t, w)) return true;
    return false;
}

// An operator that would make an operand part of a larger expression.
bool isOperator(const Token& t) {
    return t.kind == Tok::Punct && QStringLiteral("|+-*/%<>!=&~").contains(t.text);
}

struct TableRef {
    QString name;
    QString alias;
};

// The tables a statement names after FROM, JOIN, UPDATE or INTO, with their aliases.
std::vector<TableRef> namedTables(const std::vector<Token>& t) {
    std::vector<TableRef> out;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(isWord(t[i], "from") || isWord(t[i], "join") || isWord(t[i], "update") || isWord(t[i], "into"))) continue;
        size_t k = i + 1;
        while (k < t.size()) {
            if (!isName(t[k]) || isClauseWord(t[k])) break;
            TableRef ref{t[k].text, {}};
            ++k;
            if (k < t.size() && isWord(t[k], "as")) ++k;
            if (k < t.size() && isName(t[k]) && !isClauseWord(t[k])) ref.alias = t[k++].text;
            out.push_back(ref);
            if (k < t.size() && isPunct(t[k], ',')) ++k;  // FROM a, b
            else break;
        }
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

namespace {

QAnyStringView withoutColon(QAnyStringView name) {
    if (name.isEmpty() || name.front() != QLatin1Char(':')) return name;
    return name.visit([](auto v) { return QAnyStringView(v.sliced(1)); });
}

}  // namespace

int Statement::parameterIndex(QAnyStringView name, int hint) const {
    const QAnyStringView n = comparable(withoutColon(name));
    if (hint >= 1 && size_t(hint) <= paramNames_.size() && sameName(paramNames_[size_t(hint - 1)], n))
        return hint;
    return parameterIndex(name);
}

int Statement::parameterIndex(QAnyStringView name) const {
    const QAnyStringView n = comparable(withoutColon(name));
    for (size_t i = 0; i < paramNames_.size(); ++i)  // the usual spelling first: an exact match
        if (sameName(paramNames_[i], n)) return int(i) + 1;
    for (size_t i = 0; i < paramNames_.size(); ++i)
        if (QAnyStringView::compare(paramNames_[i], n, Qt::CaseInsensitive) == 0) return int(i) + 1;
    return 0;
}

const FieldDef* Statement::parameterColumn(int index) const {
    if (index < 1 || size_t(index) > paramColumns_.size()) return nullptr;
    const auto& c = paramColumns_[size_t(index - 1)];
    return c ? &*c : nullptr;
}

int Statement::columnIndex(const QString& name) const {
    auto it = columnIndex_.constFind(name.toLower());
    return it == columnIndex_.constEnd() ? -1 : *it;
}

bool Statement::isReadOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }

Database::Database(QString folder) : folder_(std::move(folder)) {}

Database::~Database() { close(); }

QString Database::filePath() const { return QDir(folder_).filePath(QLatin1String(DatabaseFileName)); }

Database::WriteMark Database::writeMark() const {
    if (!handle_) return {};
    WriteMark mark;
    // The commits of other connections, which the row count misses: asked of the file itself. Its statement
    // is kept with the others, which changes nothing of the database.
    auto* self = const_cast<Database*>(this);
    Statement* st = self->acquire(QStringLiteral("PRAGMA data_version"));
    if (!st) return {};
    const bool read = sqlite3_step(st->handle()) == SQLITE_ROW;
    if (read) mark.dataVersion = unsigned(sqlite3_column_int64(st->handle(), 0));
    self->release(st);
    if (read) mark.changes = sqlite3_total_changes64(handle_);
    return mark;
}

qint64 Database::lastInsertRowid() const { return handle_ ? sqlite3_last_insert_rowid(handle_) : 0; }

QString Database::sqliteError() const {
    return handle_ ? failureText(sqlite3_extended_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_))) : lastError_;
}

namespace {

// stored_text(x, width): x as a text column of `width` GBK bytes stores it (0: no width): cut to whole
// characters, empty text NULL.
void sqlStoredText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int bytes = sqlite3_value_bytes(v);
    const int width = sqlite3_value_int(argv[1]);
    if (bytes == 0 || !text) return sqlite3_result_null(ctx);
    // Copied into the result's own buffer, which SQLite keeps from row to row (handing the value itself on
    // would free and take memory for every row).
    if (fitsGbkWidth(text, bytes, width)) return sqlite3_result_text(ctx, text, bytes, SQLITE_TRANSIENT);
    const QByteArray cut = cutToGbkWidth(QString::fromUtf8(text, bytes), width).toUtf8();
    if (cut.isEmpty()) return sqlite3_result_null(ctx);
    sqlite3_result_text(ctx, cut.constData(), int(cut.size()), SQLITE_TRANSIENT);
}

// stored_money(x): x as a money column stores it, to four decimals; empty text NULL.
void sqlStoredMoney(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER: return sqlite3_result_value(ctx, v);
    case SQLITE_TEXT:
        if (sqlite3_value_bytes(v) == 0) return sqlite3_result_null(ctx);
        [[fallthrough]];
    default:
        if (const Currency c = Currency::fromDouble(sqlite3_value_double(v)); c.isValid())
            return sqlite3_result_double(ctx, c.toDouble());
        const QByteArray why = moneyOutOfRangeText().toUtf8();
        sqlite3_result_error(ctx, why.constData(), int(why.size()));
    }
}

// round_half_even(x, places): x rounded as roundHalfEven rounds it, so a statement rounds a figure exactly as
// the program does; null stays null.
void sqlRoundHalfEven(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, roundHalfEven(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

}  // namespace

bool Database::ensureOpen() {
    if (handle_) return true;
    if (!isDatabaseFolder(folder_)) {
        lastError_ = QStringLiteral("目录 %1 中没有数据库").arg(QDir::toNativeSeparators(folder_));
        return false;
    }
    sqlite3* h = nullptr;
    // One GUI thread uses the connection: no per-call locking.
    int rc = openConnection(QFile::encodeName(filePath()), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &h);
    if (rc != SQLITE_OK) {
        lastError_ = failureText(rc, h ? QString::fromUtf8(sqlite3_errmsg(h)) : QDir::toNativeSeparators(filePath()));
        sqlite3_close(h);
        return false;
    }
    handle_ = h;
    sqlite3_busy_timeout(handle_, 2000);
    // A saved row must survive a crash: full sync on every commit; the write-ahead log keeps commits cheap.
    // A page cache to hold the working set of a long history (64 MB).
    // A connection that cannot be set up so is not opened: its commits would not be safe.
    if (!execScript(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF; PRAGMA cache_size=-65536;"))) {
        sqlite3_close(handle_);
        handle_ = nullptr;
        return false;
    }
    // What a statement's rows are stored as when one statement copies them (see insertSelected).
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;
    sqlite3_create_function_v2(handle_, "stored_text", 2, flags, nullptr, sqlStoredText, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle_, "stored_money", 1, flags, nullptr, sqlStoredMoney, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle_, "round_half_even", 2, flags, nullptr, sqlRoundHalfEven, nullptr, nullptr, nullptr);
    addNameCollation(handle_);
    return true;
}

void Database::close() {
    for (Table* t : std::set<Table*>(tables_)) t->close();
    tables_.clear();
    standing_.clear();
    for (Statement* st : cache_)
        while (st) delete std::exchange(st, st->twin_);
    cache_.clear();
    for (Statement* st : loose_) delete st;
    loose_.clear();
    if (handle_) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
    defs_.clear();
    composed_.clear();
    depth_ = 0;
    spoiled_ = false;
    ++generation_;
    ++epoch_;
}

const TableDef* Database::tableDef(const QString& anySpelling) {
    const QString name = canonicalTableName(anySpelling);
    if (auto it = defs_.constFind(name); it != defs_.constEnd()) return it->get();
    // A file that cannot be read keeps why in lastError, for the failure's log.
    const auto failed = [this](const QString& why) -> const TableDef* {
        lastError_ = why;
        return nullptr;
    };
    if (!ensureOpen()) return nullptr;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = "SELECT name, type FROM pragma_table_info(?1)";
    if (sqlite3_prepare_v2(handle_, sql.constData(), -1, &st, nullptr) != SQLITE_OK) return failed(sqliteError());
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    auto def = std::make_shared<TableDef>();
    def->name = name;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QString field = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        def->fields.push_back(parseDeclaredType(field, type));
    }
    if (rc != SQLITE_DONE) {
        const QString why = sqliteError();  // read before the finalize resets it
        sqlite3_finalize(st);
        return failed(why);
    }
    sqlite3_finalize(st);
    if (def->fields.empty()) return nullptr;
    defs_.insert(name, def);
    return def.get();
}

QStringList Database::tableNames() {
    QStringList names;
    if (!ensureOpen()) return names;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle_, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st,
                           nullptr) != SQLITE_OK)
        return names;
    while (sqlite3_step(st) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return names;
}

namespace {

// A column operand ("code" or "w.code"): its qualifier, if any, and its name.
struct Operand {
    QString qualifier;
    QString column;
};

// Parameters compared for equality with a text column ("code = :id", "w.code = :id", ":id = code"), by name,
// with that column. They are bound in the column's stored form, cut to its width, so a look-up finds what a
// write of the same value stored. Only plain text columns count.
std::vector<std::pair<QString, FieldDef>> comparedTextParameters(Database& db, const std::vector<Token>& t) {
    std::vector<std::pair<QString, FieldDef>> out;
    std::vector<TableRef> tables;
    bool tablesRead = false;
    auto columnOf = [&](const Operand& op) -> const FieldDef* {
        if (!tablesRead) {
            tables = namedTables(t);
            tablesRead = true;
        }
        const FieldDef* found = nullptr;
        for (const TableRef& ref : tables) {
            if (!op.qualifier.isEmpty() && op.qualifier.compare(ref.alias, Qt::CaseInsensitive) != 0 &&
                canonicalTableName(op.qualifier) != canonicalTableName(ref.name))
                continue;
            const TableDef* def = db.tableDef(ref.name);
            const FieldDef* f = def ? def->field(op.column) : nullptr;
            if (!f) continue;
            if (found) return nullptr;  // an unqualified name two tables hold
            found = f;
        }
        return found && (found->type == FieldType::Text || found->type == FieldType::Memo) ? found : nullptr;
    };
    // The column operand whose name is t[at], read leftwards; false when it is part of a larger expression.
    auto operandLeft = [&](size_t at, Operand* op) {
        if (!isName(t[at])) return false;
        op->column = t[at].text;
        size_t before = at;
        if (at >= 2 && isPunct(t[at - 1], '.') && isName(t[at - 2])) {
            op->qualifier = t[at - 2].text;
            before = at - 2;
        }
        return before == 0 || !isOperator(t[before - 1]);
    };
    auto operandRight = [&](size_t at, Operand* op) {
        if (!isName(t[at])) return false;
        size_t last = at;
        if (at + 2 < t.size() && isPunct(t[at + 1], '.') && isName(t[at + 2])) {
            op->qualifier = t[at].text;
            op->column = t[at + 2].text;
            last = at + 2;
        } else {
            op->column = t[at].text;
        }
        return last + 1 >= t.size() || !(isOperator(t[last + 1]) || isPunct(t[last + 1], '('));
    };
    auto map = [&](const Token& param, const Operand& op) {
        if (const FieldDef* f = columnOf(op)) out.emplace_back(param.text, *f);
    };
    for (size_t j = 1; j + 1 < t.size(); ++j) {
        if (!isPunct(t[j], '=') || isOperator(t[j - 1]) || isOperator(t[j + 1])) continue;
        Operand op;
        if (t[j + 1].kind == Tok::Param) {
            const bool lone = j + 2 >= t.size() || !(isOperator(t[j + 2]) || isPunct(t[j + 2], '.'));
            if (lone && operandLeft(j - 1, &op)) map(t[j + 1], op);
        } else if (t[j - 1].kind == Tok::Param) {
            const bool lone = j < 2 || !isOperator(t[j - 2]);
            if (lone && operandRight(j + 1, &op)) map(t[j - 1], op);
        }
    }
    return out;
}

}  // namespace

void Database::analyse(Statement* st) {
    sqlite3_stmt* h = st->stmt_;
    const int pc = sqlite3_bind_parameter_count(h);
    st->paramNames_.resize(size_t(pc));
    st->paramColumns_.assign(size_t(pc), std::nullopt);
    for (int i = 1; i <= pc; ++i) {
        const char* n = sqlite3_bind_parameter_name(h, i);
        st->paramNames_[size_t(i - 1)] = n ? QString::fromUtf8(n + 1) : QString();
    }
    const int cc = sqlite3_column_count(h);
    st->columns_.reserve(size_t(cc));
    for (int i = 0; i < cc; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(h, i));
        const char* decl = sqlite3_column_decltype(h, i);
        st->columns_.push_back(parseDeclaredType(name, decl ? QString::fromUtf8(decl) : QString()));
        const QString key = name.toLower();
        if (!st->columnIndex_.contains(key)) st->columnIndex_.insert(key, i);  // the first of a repeated name wins
    }
    if (pc == 0) return;

    // Which parameters are written straight into a column?
    std::vector<Token> all = tokenize(st->sql_);
    std::vector<Token> t;
    for (auto& k : all)
        if (k.kind != Tok::Space) t.push_back(k);
    // Compared parameters first: an assignment of the same parameter (mapped below) then decides.
    for (const auto& [name, column] : comparedTextParameters(*this, t))
        if (const int idx = st->parameterIndex(name); idx > 0 && !st->paramColumns_[size_t(idx - 1)])
            st->paramColumns_[size_t(idx - 1)] = column;
    auto assign = [&](const TableDef* def, const QString& column, const Token& value) {
        if (!def || value.kind != Tok::Param) return;
        const FieldDef* f = def->field(column);
        int idx = st->parameterIndex(value.text);
        if (f && idx > 0) st->paramColumns_[size_t(idx - 1)] = *f;
    };
    size_t i = 0;
    auto skipOr = [&] {
        if (i < t.size() && isWord(t[i], "or")) i += 2;
    };
    if (i < t.size() && (isWord(t[i], "insert") || isWord(t[i], "replace"))) {
        ++i;
        skipOr();
        if (i < t.size() && isWord(t[i], "into")) ++i;
        if (i >= t.size()) return;
        const TableDef* def = tableDef(t[i].text);
        ++i;
        QStringList cols;
        if (i < t.size() && isPunct(t[i], '(')) {
            ++i;
            while (i < t.size() && !isPunct(t[i], ')')) {
                if (t[i].kind == Tok::Ident || t[i].kind == Tok::QuotedIdent) cols << t[i].text;
                ++i;
            }
            ++i;
        } else if (def) {
            for (auto& f : def->fields) cols << f.name;
        }
        if (i >= t.size() || !isWord(t[i], "values")) return;
        ++i;
        while (i < t.size() && isPunct(t[i], '(')) {
            ++i;
            int col = 0;
            while (i < t.size() && !isPunct(t[i], ')')) {
                // An expression is mapped only when it is a lone parameter.
                bool lone = t[i].kind == Tok::Param && i + 1 < t.size() && (isPunct(t[i + 1], ',') || isPunct(t[i + 1], ')'));
                if (lone && col < cols.size()) assign(def, cols[col], t[i]);
                int depth = 0;
                while (i < t.size()) {
                    if (isPunct(t[i], '(')) ++depth;
                    else if (isPunct(t[i], ')')) { if (depth == 0) break; --depth; }
                    else if (isPunct(t[i], ',') && depth == 0) { ++i; break; }
                    ++i;
                }
                ++col;
            }
            ++i;
            if (i < t.size() && isPunct(t[i], ',')) ++i;
        }
    } else if (i < t.size() && isWord(t[i], "update")) {
        ++i;
        skipOr();
        if (i >= t.size()) return;
        const TableDef* def = tableDef(t[i].text);
        ++i;
        if (i >= t.size() || !isWord(t[i], "set")) return;
        ++i;
        while (i + 2 < t.size()) {
            if ((t[i].kind == Tok::Ident || t[i].kind == Tok::QuotedIdent) && isPunct(t[i + 1], '=')) {
                bool lone = t[i + 2].kind == Tok::Param &&
                            (i + 3 >= t.size() || isPunct(t[i + 3], ',') || isWord(t[i + 3], "where") || isPunct(t[i + 3], ';'));
                if (lone) assign(def, t[i].text, t[i + 2]);
            }
            // move to the next assignment at depth 0
            int depth = 0;
            while (i < t.size()) {
                if (isPunct(t[i], '(')) ++depth;
                else if (isPunct(t[i], ')')) --depth;
                else if (depth == 0 && (isPunct(t[i], ',') || isWord(t[i], "where") || isWord(t[i], "from"))) break;
                ++i;
            }
            if (i >= t.size() || !isPunct(t[i], ',')) break;
            ++i;
        }
    }
}

QVariant Database::storedForm(const QString& table, const QString& column, const QVariant& value) {
    const TableDef* def = tableDef(table);
    const FieldDef* f = def ? def->field(column) : nullptr;
    return f ? toStorage(*f, value) : value;
}

QString Database::storedText(const QString& table, const QString& column, const QString& text) {
    return storedForm(table, column, text).toString();
}

int Database::columnWidth(const QString& table, const QString& column) {
    const TableDef* def = tableDef(table);
    const FieldDef* f = def ? def->field(column) : nullptr;
    return f && (f->type == FieldType::Text || f->type == FieldType::Memo) ? f->width : 0;
}

bool Database::fitsColumn(const QString& table, const QString& column, const QString& text) {
    const int width = columnWidth(table, column);
    return width <= 0 || gbkWidth(text) <= width;
}

Statement* Database::acquire(const QString& rawSql) {
    if (!ensureOpen()) return nullptr;
    // Two open tables on one table read through the same text at once: a few twins are kept for it, so
    // that neither prepares its statement again each time it moves.
    constexpr int kTwins = 4;
    auto it = cache_.find(rawSql);
    Statement* last = nullptr;
    int kept = 0;
    if (it != cache_.end())
        for (Statement* st = *it; st; last = st, st = st->twin_, ++kept)
            if (!st->inUse_) {
                st->inUse_ = true;
                return st;
            }
    const QString sql = normaliseTableNames(rawSql);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* h = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(handle_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &h, &tail) != SQLITE_OK) {
        lastError_ = sqliteError();
        return nullptr;
    }
    if (!h) {
        lastError_ = QStringLiteral("数据库语句是空的");
        return nullptr;
    }
    auto* st = new Statement;
    st->stmt_ = h;
    st->sql_ = sql;
    analyse(st);
    st->inUse_ = true;
    if (it == cache_.end()) {
        cache_.insert(rawSql, st);
    } else if (kept < kTwins) {
        last->twin_ = st;
    } else {
        st->cached_ = false;  // every cached twin is busy; this one lives until released
        loose_.push_back(st);
    }
    return st;
}

void Database::release(Statement* st) {
    if (!st) return;
    sqlite3_reset(st->stmt_);
    sqlite3_clear_bindings(st->stmt_);
    st->inUse_ = false;
    if (!st->cached_) {
        std::erase(loose_, st);
        delete st;
    }
}

bool Database::execScript(const QString& sql) {
    if (!handle_ && !ensureOpen()) return false;
    char* err = nullptr;
    const QByteArray utf8 = normaliseTableNames(sql).toUtf8();
    if (sqlite3_exec(handle_, utf8.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        lastError_ = err ? failureText(sqlite3_extended_errcode(handle_), QString::fromUtf8(err)) : sqliteError();
        sqlite3_free(err);
        return false;
    }
    return true;
}

void Database::releaseReaders() {
    if (depth_ == 0) releaseTableStatements();
}

void Database::releaseTableStatements() {
    // Each table lets its statement go; the list is emptied first, so none is released twice.
    for (const Table* t : std::exchange(standing_, {})) t->releaseCursor();
}

bool Database::begin() {
    if (!ensureOpen()) return false;
    releaseReaders();
    // The outermost level is a plain transaction: a savepoint would keep a copy of every page changed in it,
    // which only a rollback to a point inside a transaction needs.
    if (!execScript(depth_ == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT save%1").arg(depth_ + 1)))
        return false;
    ++depth_;
    return true;
}

bool Database::commit() {
    if (depth_ == 0) return false;
    if (depth_ == 1 && spoiled_) return false;  // the guard rolls it back
    // Nothing left reading the state before the commit: the log can then be copied back whole.
    if (depth_ == 1) releaseTableStatements();
    if (!execScript(depth_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE save%1").arg(depth_))) return false;
    --depth_;
    return true;
}

bool Database::rollback() {
    if (depth_ == 0 || !handle_) return false;
    QString saved = lastError_;
    bool ok = execScript(depth_ == 1 ? QStringLiteral("ROLLBACK")
                                     : QStringLiteral("ROLLBACK TO save%1; RELEASE save%1").arg(depth_));
    --depth_;
    if (depth_ == 0) spoiled_ = false;
    ++generation_;
    lastError_ = saved;
    return ok;
}

Transaction::Transaction(Database& db, Nesting nesting) : db_(db) {
    if (nesting == Nesting::Join && db_.transactionDepth() > 0) {
        active_ = joined_ = true;
        return;
    }
    active_ = db_.begin();
}

namespace {
// A rollback has nobody to answer to (a guard going out of scope, a commit already failed): its failure is
// logged, and the caller's own failure stands.
void rollbackOrLog(Database& db) {
    if (!db.rollback()) qWarning("rollback failed: %s", qUtf8Printable(db.sqliteError()));
}
}  // namespace

Transaction::~Transaction() {
    if (!active_) return;
    if (joined_) db_.spoilTransaction();
    else rollbackOrLog(db_);
}

bool Transaction::commit() {
    if (!active_) return false;
    active_ = false;
    if (joined_) return true;  // the transaction it is part of commits it
    if (db_.commit()) return true;
    rollbackOrLog(db_);
    return false;
}

void Transaction::rollback() {
    if (!active_) return;
    active_ = false;
    if (joined_) db_.spoilTransaction();
    else rollbackOrLog(db_);
}

// ---------------------------------------------------------------------------------------------------------

bool makeDatabase(const QString& folder, const QString& schemaDir, QString* error) {
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    if (isDatabaseFolder(folder)) return fail(QStringLiteral("%1 already holds a database; nothing was changed").arg(folder));
    QDir schema(schemaDir);
    QStringList files = schema.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) return fail(QStringLiteral("no schema files in %1").arg(schemaDir));
    if (files.removeAll(QStringLiteral("core.sql")) > 0) files.prepend(QStringLiteral("core.sql"));
    if (!QDir().mkpath(folder)) return fail(QStringLiteral("cannot create folder %1").arg(folder));

    // Built beside the final name and renamed at the end, so a failure never leaves a half-made database.
    const QString target = QDir(folder).filePath(QLatin1String(DatabaseFileName));
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    sqlite3* h = nullptr;
    if (openConnection(QFile::encodeName(part), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &h) != SQLITE_OK) {
        sqlite3_close(h);
        return fail(QStringLiteral("cannot create %1").arg(part));
    }
    addNameCollation(h);
    auto run = [&](const QByteArray& sql, const QString& what) {
        char* err = nullptr;
        if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            QString e = QStringLiteral("%1: %2").arg(what, err ? QString::fromUtf8(err) : QStringLiteral("error"));
            sqlite3_free(err);
            return fail(e);
        }
        return true;
    };
    bool ok = run("PRAGMA journal_mode=DELETE; BEGIN", QStringLiteral("begin"));
    for (const QString& f : files) {
        if (!ok) break;
        QFile file(schema.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) { ok = fail(QStringLiteral("cannot read %1").arg(file.fileName())); break; }
        ok = run(file.readAll(), f);
    }
    ok = ok && run("COMMIT; PRAGMA journal_mode=WAL", QStringLiteral("commit"));
    sqlite3_close(h);
    if (!ok || !QFile::rename(part, target)) {
        QFile::remove(part);
        if (ok) return fail(QStringLiteral("cannot rename %1").arg(part));
        return false;
    }
    return true;
}

}  // namespace db
