#pragma once
// The document saver: given a kind's tables, a header (values by column) and lines, it saves a document with
// its stock posting, or deletes it with its posting reversed, each in one transaction. It knows no widget and
// shows nothing: a failure comes back as a status naming the step and its table, for the caller to report.
//
// Money columns (as the database declares them) are written as db::Currency; an amount outside Currency's
// range fails the save before anything is written.
#include "kind_rows/document_kinds.h"
#include "platform/db/currency.h"
#include "platform/db/database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace kinds {

using ColumnValues = QList<QPair<QString, QVariant>>;

// Whether `amount` can be kept as money (Currency's range, about 9.22 x 10^14).
[[nodiscard]] bool moneyInRange(double amount);
// `amount` as money; nothing when it is out of range.
[[nodiscard]] std::optional<db::Currency> moneyOf(double amount);
// The message for an amount out of range.
QString moneyOutOfRangeMessage();

// insert into `table`(columns) values(...), every value bound; the new row's rowid into `rowid` when given.
[[nodiscard]] bool insertValues(db::Database& database, const QString& table, const ColumnValues& row,
                                qint64* rowid = nullptr);

struct SavedDocument {
    QString number;
    QString store;                          // the warehouse the posting uses (a transfer's lines carry theirs)
    const DocumentKind* posting = nullptr;  // null: the document posts nothing
    ColumnValues header;
    std::vector<ColumnValues> lines;
    // The lines as rows of a table on the saver's own connection, written by one insert ... select in place
    // of `lines`: each column's value is SQL over that table's columns and the named parameters in `bound`,
    // stored as its column keeps it (text cut to its width, empty text null, money to four decimals), the
    // rows in their rowid order.
    struct SelectedLines {
        QString table;
        QString where;                           // which of its rows are stored; empty: every row
        QList<QPair<QString, QString>> columns;  // a lines column and the SQL of its value
        ColumnValues bound;
    };
    std::optional<SelectedLines> selectedLines = {};
    // The header's value of `column` (any letter case); invalid when the header has no such column.
    QVariant headerValue(const QString& column) const;
};

struct SaveStatus {
    enum class Step { Done, NoTransaction, RemoveOld, Header, Line, Posting, ExtraRows, Remove, Commit, MoneyRange };
    Step step = Step::Done;
    QString table;  // the table of the failed step
    explicit operator bool() const { return step == Step::Done; }
};

class DocumentSaver {
public:
    // Posts a stored document (reverse false) or takes its posting back (reverse true); false after a failed
    // statement, whose error the posting has reported itself.
    using Posting = std::function<bool(const DocumentKind& kind, const QString& number, const QString& store,
                                       bool reverse)>;
    // A kind's further rows, written (or removed) inside the document's transaction; false fails it.
    using ExtraRows = std::function<bool(db::Database& database, const SavedDocument& document)>;
    using ExtraRemoval = std::function<bool(db::Database& database, const QString& number)>;

    struct Tables {
        QString header;
        QString lines;  // empty for a kind kept in one table
        ExtraRows extraRows = {};
        ExtraRemoval extraRemoval = {};
        // Where kinds share their tables, a document's rows are those of its number and this type1.
        QString typeWord = {};
        QString numberColumn = QStringLiteral("code");
        // One table for both (a payment): no header row of its own, its values written on every line.
        bool headerOnEveryLine = false;
        // Saved inside a transaction its caller rolls back whole when the save fails (a user's action):
        // the save is part of it rather than a savepoint of its own.
        bool partOfCallersTransaction = false;
    };

    DocumentSaver(db::Database& database, Tables tables, Posting posting);

    // Replaces the rows of the document's number by the document and posts it; a stored document of that
    // number has its posting taken back first. All or nothing.
    [[nodiscard]] SaveStatus save(const SavedDocument& document);
    // Reverses the posting of `number` (at `store`, by `posting`), then removes its rows. All or nothing.
    [[nodiscard]] SaveStatus remove(const QString& number, const QString& store, const DocumentKind* posting);

private:
    db::Database& database_;
    Tables tables_;
    Posting posting_;

    [[nodiscard]] bool removeRows(const QString& number, QString* failedTable);
    [[nodiscard]] SaveStatus::Step insertSelected(const SavedDocument::SelectedLines& lines);
    // The warehouse of the stored header of `number` (empty where the table keeps none); an empty optional when
    // none is stored, nothing when the look-up failed.
    [[nodiscard]] std::optional<std::optional<QString>> savedAt(const QString& number);
};

}  // namespace kinds
