#pragma once
// The lines of the document being entered: one object over a kind's scratch table through which every change
// of a draft's lines goes (a pick, a typed goods code, a scan, a typed figure, a line added or deleted, an
// import, a take-over, the till's line controls, "算折扣", a repricing). Each operation is one action (one
// transaction, joining the one around it), addresses lines by rowid and hands back the rowids it changed and
// what to tell; it never speaks to the operator and never reads a widget.
//
// Every operation that puts goods on a line fills it by the one fill (the goods master's names and the kind's
// proposal, the kind's own step, the member's discount on the kinds that sell), and every operation that
// writes a field a kept amount is declared over (LineRules::operands) recomputes that amount on the lines it
// wrote, by the one recomputation; a kept amount the operation writes itself stays as written.
#include "kinds/line_rules.h"
#include "kinds/line_sources.h"
#include "kinds/line_values.h"
#include "platform/db/query.h"
#include "platform/db/rowid_set.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace kinds {

// What an operation came to.
struct DraftOutcome {
    enum class Result {
        Done,     // done (or nothing to do): its writes stay
        Refused,  // a rule refused it: nothing of it stays; `messages` says why (empty: nothing to tell)
        Failed,   // a statement failed: nothing of it stays; the error step is told for `failedTable`
    };
    Result result = Result::Done;
    // The lines whose stored values it changed, in stored order.
    std::vector<qint64> changed;
    // Lines were added or deleted: the form reads every line again.
    bool linesChanged = false;
    // To tell, in order: a refusal's reason, or a notice beside work done.
    QStringList messages;
    // Failed: the table file whose error step is told ("show1.db"); empty when it was told already.
    QString failedTable;
    // The line the operation worked on last, for the cursor (0: none).
    qint64 line = 0;

    bool done() const { return result == Result::Done; }
};

// A stored document's lines as loading puts them back into the scratch lines: each scratch field and the SQL
// over the stored line `l` it takes.
struct StoredLines {
    QString linesTable;  // "show_all"; its column `code` holds the document's number
    struct Column {
        QString scratchField;
        QString expression;  // "l.wz_num"
        // The figure is stored to money's four decimals already (the save wrote it so): a money field takes it
        // as it is. Texts are cut by width in any case.
        bool moneyAsStored = false;
    };
    std::vector<Column> columns = {};
    // The stored column of the goods code ("l.wz_code"): each line takes its goods' shown names from the
    // goods' first row of that code. Empty: none.
    QString goodsColumn = {};
};

// What the engine is built from: the kind's scratch lines and their rules.
struct DraftKind {
    QString scratchTable;  // "in1"
    QString numberField = QStringLiteral("Code");
    QString goodsField = QStringLiteral("Wz_code");
    QString quantityField = QStringLiteral("Wz_num");
    QString priceField = QStringLiteral("Wz_price");
    // A field's label, by which a refused figure is named ("数量"); a field without one is named by itself.
    std::vector<QPair<QString, QString>> labels = {};
    // A blank line: the number and these values.
    std::vector<QPair<QString, QVariant>> blankLine = {};
    // Fields whose typed value a line keeps only once it names its goods.
    QStringList keptWithGoodsOnly = {};
    // The goods fill of lines an operation put goods on: name, specification, unit and the kind's price
    // proposal, on those lines alone. Null: nothing filled. False after a failed statement (told).
    std::function<bool(const QString& scratchTable, const QString& goodsField, const db::RowidSet& lines)> fillGoods = {};
    // Values the fill gives the filled lines' fields that hold none, after the goods fill (the purchase
    // return's discount 100: refunded at the full amount until a discount is typed).
    std::vector<QPair<QString, QVariant>> filledWhenEmpty = {};
    // The kind's own step on the filled lines, after the goods fill. False after a failed statement.
    std::function<bool(db::Database& scratch, const db::RowidSet& lines)> afterFill = {};
    // After the fill, on the lines of a pick made from the grid (the issue note's reference price).
    std::function<bool(db::Database& scratch, const db::RowidSet& lines)> afterGridPick = {};
    // After a figure or a code typed into a line was written and recomputed: the kind's own rule on that line
    // (money typed over a computed amount). False after a failed statement.
    std::function<bool(db::Database& scratch, qint64 rowid, const QString& field)> afterCellChange = {};
    // A goods code typed into a line fills it as a pick does; false: the code alone is written.
    bool typedGoodsFilled = true;
    // A scan gives its line quantity 1; false: the goods only.
    bool scanQuantityOne = true;
    // "增加商品" adds a line only when every line names its goods; false: always.
    bool addOnlyWhenEveryLineHasGoods = true;
    // The kept amounts and the fields they are declared over.
    LineRules rules = {};
    // The amounts a line must keep within money's range (the grid's calculated columns, the saved amounts, the
    // totals' terms); a figure that would take one out is refused with `outOfRange`.
    std::vector<LineAmount> amounts = {};
    QString outOfRange = QStringLiteral("输入的数值使本行金额超出范围(绝对值须小于922337203685477),不能接受");
    // The member discount of the kinds that sell: part of every fill, under the card of the partner named
    // by setHeader. Empty masterTable: none.
    struct Member {
        QString masterTable;  // "xfdm"
        QString nameField;    // "unitname"
        QString cardField = QStringLiteral("card_rate");
        // Told once for each line a pick or a typed code fills while no partner is named; empty: nothing.
        QString noPartner = {};
    };
    Member member = {};
    // How a stored document's lines are loaded (loadStored); no lines table: never.
    StoredLines stored = {};
};

// One line of an import: field and value, as the file gives it (numbers as numbers).
using DraftRow = QList<QPair<QString, QVariant>>;

class DraftLines {
public:
    // `scratch` is the database of the kind's scratch table; the goods master and the partners are read from
    // the firm's (TgrobalsForm::vaxol).
    DraftLines(DraftKind kind, db::Database* scratch);

    const DraftKind& kind() const { return kind_; }
    db::Database* scratch() const { return scratch_; }

    // The header the next operations work under: the number new lines carry, the partner whose member card
    // the fill gives.
    void setHeader(const QString& number, const QString& partner);

    // ---- Goods onto lines ----
    // The first code onto line `rowid` (0: none, every code on a new line), the others on new lines in their
    // order; `fromGrid`: the double click on the grid (afterGridPick runs).
    DraftOutcome pick(const QStringList& codes, qint64 rowid, bool fromGrid = false);
    // The goods code typed into line `rowid`: as typeCell of the goods field.
    DraftOutcome typeGoods(qint64 rowid, const QString& code);
    // A barcode or goods code scanned: onto `current` when it names no goods, else a new line; quantity 1 by
    // the kind's rule. Refused without a message when no goods have that code or barcode.
    DraftOutcome scan(const QString& barcode, qint64 current);

    // ---- Figures ----
    // `value` typed into `field` of line `rowid` (a text for a number field, checked and kept to its places):
    // written and its kept amounts recomputed in the same action. A text that is no number, a number out of
    // range or a line amount out of range is refused with its message, the line as it was.
    DraftOutcome typeCell(qint64 rowid, const QString& field, const QVariant& value);
    // The till's line controls: quantity, price and discount of line `rowid` at once (a line without goods
    // takes none: Done, nothing changed).
    DraftOutcome setLineFigures(qint64 rowid, double quantity, double price, double rate);
    // "算折扣": every line's discount from its after-discount amount (`amountField`), which stays as it is.
    // Refused with `refused` when a line has no quantity or price.
    DraftOutcome discountFromAmounts(const QString& amountField, const QString& refused);
    // Every line of the goods in `prices` (code, price) takes that price (the issue note's "统计").
    DraftOutcome reprice(const QList<QPair<QString, double>>& prices);

    // ---- The set of lines ----
    // A blank line after the others (Refused without a message where a line still names no goods, unless
    // `always`: a document shown with no line gets its blank one).
    DraftOutcome addLine(bool always = false);
    DraftOutcome deleteLine(qint64 rowid);
    // Every line gone; with `blank`, one blank line put in.
    DraftOutcome clear(bool blank = false);
    // The lines replaced by `rows` (each given the number), their kept amounts recomputed.
    DraftOutcome importLines(const std::vector<DraftRow>& rows);
    // The lines replaced by those of the stored document `sourceNumber` of `source` (read from `stored`),
    // named as the source says.
    DraftOutcome takeOver(const LineSource& source, db::Database& stored, const QString& sourceNumber);

    // The lines of the stored document `number`, read from `stored`, added after the lines there are, as the
    // kind's StoredLines says; `changed` names them. When they cannot all be copied none is: Failed, told for
    // the lines table.
    DraftOutcome loadStored(db::Database& stored, const QString& number);

    // ---- Lists made from stored documents (a settlement's open documents, one document's lines shown) ----
    // The lines replaced by the rows `selection` reads on `source`, into `fields` in its order. When they
    // cannot all be read the lines are left empty, never part of the list nor the lines before it: Failed,
    // `linesChanged`, told for `readTable` (empty: the lines' own table).
    DraftOutcome listRows(db::Database& source, const QStringList& fields, const db::Selection& selection,
                          const QString& readTable = {});
    // The columns of a list of documents and what a settlement pays on them.
    struct PaidColumns {
        QString amount = QStringLiteral("all_money");  // what the document comes to
        QString paidSoFar = QStringLiteral("moneyed");
        QString open = QStringLiteral("unmoney");     // the amount less what was paid so far
        QString paid;                                 // what this settlement pays ("sfk_money")
        QString kind = QStringLiteral("kind");        // the line's kind of document
    };
    // A stored settlement's lines: what it paid shown as paid so far, the rest as open, every line a
    // document's of kind `documentKind`.
    DraftOutcome showPaidAsSettled(const PaidColumns& columns, const QString& documentKind);

    // ---- The one fill and the one recomputation ----
    // The goods fill, the kind's own step and the member discount on `rowids`, then their kept amounts.
    // `noPartnerNotice`: the member rule's notice for lines filled without a partner goes into `out`.
    [[nodiscard]] bool fill(const db::RowidSet& rowids, DraftOutcome& out, bool noPartnerNotice = false);
    // The kept amounts of `rowids` (none: every line) recomputed, but for those of `keptAsWritten`.
    [[nodiscard]] bool recompute(const db::RowidSet* rowids, DraftOutcome& out, const QStringList& keptAsWritten = {});

    // ---- Reading ----
    // Whether `field` is one a kept amount is declared over.
    bool isOperand(const QString& field) const;
    // The goods code of line `rowid` (empty: none, or no such line).
    QString goodsOf(qint64 rowid) const;

private:
    DraftOutcome failed(DraftOutcome out, const QString& table = {}) const;
    QString tableFile() const { return kind_.scratchTable + QStringLiteral(".db"); }
    // One new line for each of `codes` (empty codes: one blank line), in their order.
    [[nodiscard]] bool appendLines(const QStringList& codes, db::RowidSet& added);
    [[nodiscard]] bool insertBlank(qint64* rowid);
    [[nodiscard]] bool replaceLines(const std::vector<DraftRow>& rows, DraftOutcome& out);
    bool anyLineWithoutGoods(bool& any) const;
    QString labelOf(const QString& field) const;
    // The written fields' kept amounts of `rowids`, where one of `written` is an operand.
    [[nodiscard]] bool recomputeWritten(const db::RowidSet& rowids, const QStringList& written, DraftOutcome& out);
    void changedAll(DraftOutcome& out) const;
    // The columns and the selection of loadStored's copy (its number bound by the caller).
    void storedLinesCopy(QStringList& into, db::Selection& stored) const;

    DraftKind kind_;
    db::Database* scratch_ = nullptr;
    QString number_;
    QString partner_;
    // loadStored's copy on the scratch table's own connection, composed once for each opening of it.
    std::optional<db::PreparedCopy> storedCopy_;
    quint64 storedCopyEpoch_ = 0;
};

}  // namespace kinds
