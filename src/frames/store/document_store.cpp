/*
 * Writes and deletes whole documents, each inside one transaction, and reports the step and table
 * where it stopped. Saving first turns money amounts into currency values, then replaces the rows
 * stored under the number, posts the stock and runs the kind's extra step. Deleting reverses the
 * posting, runs the extra removal and then drops the rows. Both paths share removeRows and return
 * at the first failure, before the commit.
 */
#include "frames/store/document_store.h"

#include "platform/db/query.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace frames {

bool moneyInRange(double amount) { return db::Currency::fromDouble(amount).isValid(); }

std::optional<db::Currency> moneyOf(double amount) {
    const db::Currency money = db::Currency::fromDouble(amount);
    if (!money.isValid()) return std::nullopt;
    return money;
}

QString moneyOutOfRangeMessage() { return db::moneyOutOfRangeText() + u"不能存盘。"_s; }

// Columns and placeholders are numbered together from 1: a row of columns a and b gives ("a","b")
// values(:id1,:id2). The rowid is written only after a successful insert, and the caller may pass
// null.
bool insertValues(db::Database& database, const QString& table, const ColumnValues& row, qint64* rowid) {
    QStringList fields, params;
    for (int i = 0; i < row.size(); ++i) {
        fields << u"\"%1\""_s.arg(row[i].first);
        params << u":id%1"_s.arg(i + 1);
    }
    db::Query q(database, u"insert into %1(%2) values(%3)"_s.arg(table, fields.join(u','), params.join(u',')));
    for (int i = 0; i < row.size(); ++i) q.bind(u"id%1"_s.arg(i + 1), row[i].second);
    if (!q.exec()) return false;
    if (rowid) *rowid = q.lastInsertRowid();
    return true;
}

DocumentStore::DocumentStore(db::Database& database, Tables tables, Posting posting)
    : database_(database), tables_(std::move(tables)), posting_(std::move(posting)) {}

// Copies the row in its order, converting amounts bound for money columns; false means that one is
// out of range, and out then holds only the values before it.
bool DocumentStore::asStored(const QString& table, const ColumnValues& row, ColumnValues& out) {
    const db::TableDef* def = database_.tableDef(table);
    out.clear();
    out.reserve(row.size());
    for (const auto& [column, value] : row) {
        const db::FieldDef* field = def ? def->field(column) : nullptr;
        // Null values and values that already are currency pass unchanged, as does everything when
        // the table has no definition.
        if (field && field->type == db::FieldType::Money && value.isValid() && !value.isNull() &&
            value.typeId() != qMetaTypeId<db::Currency>()) {
            bool number = false;
            const double amount = value.toDouble(&number);
            // Text that reads as a number, such as "12.5", is converted too; other text is kept as
            // it is.
            if (number) {
                const std::optional<db::Currency> money = moneyOf(amount);
                if (!money) return false;
                out.append({column, QVariant::fromValue(*money)});
                continue;
            }
        }
        out.append({column, value});
    }
    return true;
}

// Deletes lines before the header, skipping a table without a name. No matching row is no failure,
// so a first save passes through here as well.
bool DocumentStore::removeRows(const QString& number, QString* failedTable) {
    for (const QString& table : {tables_.lines, tables_.header}) {
        if (table.isEmpty()) continue;
        // With a type word, only rows whose type1 equals it go, so documents of another type under
        // the same number stay. The second bind must follow the same condition as the clause.
        const bool typed = !tables_.typeWord.isEmpty();
        db::Query del(database_, u"delete from %1 where (%2=:id1)%3"_s.arg(table, tables_.numberColumn,
                                                                              typed ? u" and (type1=:id2)"_s : QString()));
        del.bind(u"id1"_s, number);
        if (typed) del.bind(u"id2"_s, tables_.typeWord);
        if (!del.exec()) {
            *failedTable = table;
            return false;
        }
    }
    return true;
}

StoreStatus DocumentStore::save(const StoredDocument& document) {
    using Step = StoreStatus::Step;
    // Every amount is checked before anything is written, so a refused save leaves the tables as they were.
    ColumnValues header;
    if (!asStored(tables_.header, document.header, header)) return {Step::MoneyRange, tables_.header};
    std::vector<ColumnValues> lines(document.lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        if (!asStored(tables_.lines, document.lines[i], lines[i])) return {Step::MoneyRange, tables_.lines};

    // Header, lines, posting and the kind's further rows stand or fall together.
    db::Transaction save(database_);
    if (!save.isActive()) return {Step::NoTransaction, tables_.header};
    QString failed;
    // The old rows are found by document.number, while the new ones carry the number in their own
    // values; the two must agree, or a later save or removal misses them.
    if (!removeRows(document.number, &failed)) return {Step::RemoveOld, failed};
    if (!tables_.headerOnEveryLine && !insertValues(database_, tables_.header, header))
        return {Step::Header, tables_.header};
    // With headerOnEveryLine the header's columns are repeated in each line row: 5 header and 3
    // line columns give rows of 8, and a document without lines stores nothing.
    for (const ColumnValues& line : lines)
        if (!insertValues(database_, tables_.lines, tables_.headerOnEveryLine ? header + line : line))
            return {Step::Line, tables_.lines};
    // Runs once the new lines are in their table; false asks for a forward posting, not a
    // reversal.
    if (document.posting && !posting_(*document.posting, document.number, document.store, false))
        return {Step::Posting, tables_.lines};
    if (tables_.extraRows && !tables_.extraRows(database_, document)) return {Step::ExtraRows, tables_.header};
    if (!save.commit()) return {Step::Commit, tables_.header};
    return {};
}

StoreStatus DocumentStore::remove(const QString& number, const QString& store, const DocumentKind* posting) {
    using Step = StoreStatus::Step;
    // The stock comes back before the rows go, and both or neither happen.
    db::Transaction removal(database_);
    if (!removal.isActive()) return {Step::NoTransaction, tables_.header};
    // A null kind leaves the stock alone; true asks for the reversal.
    if (posting && !posting_(*posting, number, store, true)) return {Step::Posting, tables_.lines};
    if (tables_.extraRemoval && !tables_.extraRemoval(database_, number)) return {Step::ExtraRows, tables_.header};
    QString failed;
    if (!removeRows(number, &failed)) return {Step::Remove, failed};
    if (!removal.commit()) return {Step::Commit, tables_.header};
    return {};
}

}  // namespace frames
