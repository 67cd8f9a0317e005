#pragma once
// Taking lines over from another stored document, as data: a kind names the documents it takes lines from
// (an inbound note a supplier's purchase orders, a purchase return the supplier's inbound notes, a transfer
// an inbound note); the entry form lists them in its box and the draft's lines (kinds/draft_lines.h) copy
// one as one action whose copy is one statement.
#include "kind_rows/document_kinds.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace kinds {

// A kind of document whose lines the entry form takes over.
struct LineSource {
    // ---- The box the operator names the source document in ----
    enum class Box {
        PickBox,  // an editable pick box that lists the source documents
        Edit,     // a plain edit: the number is typed, nothing is listed
    };
    Box box = Box::PickBox;
    QString control;  // its object name ("buy1_codeBox")
    QString label;    // "进货订单号导入"
    // The header column that keeps the source number: the box is then the header field of that column (stored
    // and loaded with the header, enabled as the header is). Empty: the frame adds the box after the header
    // fields; it keeps nothing and takes typing only while the lines may change.
    QString headerColumn = {};
    // When the box lists: on entering it (a pick box), the partner's documents in stored order, none chosen.
    // `keepTypedText`: the typed text stays in the box; else it is emptied with the list.
    bool keepTypedText = false;
    // Shown before the error step when the list cannot be read; empty: the error step alone.
    QString listFailureText = QStringLiteral("数据库出错,恢复原来数据库");
    // When it copies: whenever the box's text changes to a non-empty number, while the lines may change; the
    // lines shown are replaced by the copy, in one action. A take-over that fails at any statement is told by
    // the error step and leaves the draft as it was: its lines, the price column and the box's former text.

    // ---- The source ----
    const DocumentKind* kind = nullptr;  // its header and lines tables
    // The header column naming the source's partner: only the partner's documents are listed; empty: all.
    QString partnerColumn = {};
    // Which of them are open (SQL over the source header's columns); empty: every one.
    QString openFilter = {};
    // Which of a chosen document's lines come over (SQL over the source line `l`); empty: every one.
    QString lineFilter = {};

    // ---- The copy ----
    // A scratch field and its value: SQL over the source line `l` (and the goods row `w` where the names
    // are copied); ":number" is the number of the document on screen.
    struct Column {
        QString field;
        QString value;
    };
    std::vector<Column> columns;
    enum class Names {
        Filled,  // the copy writes the goods names from the goods item's first row in the goods master (`w`)
        Copied,  // as Filled; the source's columns may read that row `w` too
        None,    // the lines show no names until they are stored and loaded again
    };
    Names names = Names::Filled;
    // False: the price column is opened for the copy and closed after it, so the source's prices stand.
    bool priceStaysOpen = true;
    // The lines shown are replaced only when the text names a saved source document exactly (its header);
    // any other text, such as a number half typed, leaves them as they are. False: every text replaces them,
    // by no line when no document has that number.
    bool onlySavedNumber = false;
    // Told when the text names a saved source document of another partner than the one on screen (by
    // `partnerColumn`): nothing is taken over and the box is emptied. Empty: any partner's document comes over.
    QString otherPartnerRefused = {};
};

// The numbers of the source documents a partner may take lines from, in stored order. `partnerCode` is
// ignored where the source names no partner; nothing where it does and the code is empty. Nothing, with
// the reason in `error`, when they cannot be read.
[[nodiscard]] std::optional<QStringList> sourceNumbers(db::Database& database, const LineSource& source,
                                                       const QString& partnerCode, QString* error = nullptr);

// Whether a source document is saved under exactly `sourceNumber`; nothing, with the reason in `error`, when
// that cannot be read.
[[nodiscard]] std::optional<bool> sourceSaved(db::Database& database, const LineSource& source,
                                              const QString& sourceNumber, QString* error = nullptr);

// Whether a source document is saved under exactly `sourceNumber` for another partner than `partnerCode` (an
// empty code: for any partner); nothing, with the reason in `error`, when that cannot be read.
[[nodiscard]] std::optional<bool> sourceOfOtherPartner(db::Database& database, const LineSource& source,
                                                       const QString& sourceNumber, const QString& partnerCode,
                                                       QString* error = nullptr);

// Appends the lines of source document `sourceNumber` to `scratchTable` on `scratch` in one statement, each
// line's values as the source's columns say, `number` as ":number", the value of `quantityField` kept to a
// quantity's places. The lines written, or -1.
[[nodiscard]] int copySourceLines(db::Database& database, db::Database& scratch, const QString& scratchTable,
                                  const QString& quantityField, const LineSource& source, const QString& sourceNumber,
                                  const QString& number);

}  // namespace kinds
