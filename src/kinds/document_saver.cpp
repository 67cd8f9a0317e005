#include "kinds/document_saver.h"

#include "platform/db/query.h"

#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace kinds {

bool moneyInRange(double amount) { return db::Currency::fromDouble(amount).isValid(); }

std::optional<db::Currency> moneyOf(double amount) {
    const db::Currency money = db::Currency::fromDouble(amount);
    if (!money.isValid()) return std::nullopt;
    return money;
}

QString moneyOutOfRangeMessage() { return db::moneyOutOfRangeText() + u"不能存盘。"_s; }

namespace {

// Rows of one table written by one prepared insert: its text, its parameter names and its money columns are
// made once for the columns the rows share, and made again only when a row brings other columns.
class RowWriter {
public:
    RowWriter(db::Database& database, const QString& table)
        : database_(database), table_(table), def_(database.tableDef(table)) {}

    // The row's values as they are written, in its columns' order (money to its four decimals), and the
    // statement made for its columns; false when an amount is out of range.
    [[nodiscard]] bool stored(const ColumnValues& row, QVariantList& out) {
        shape(row);
        out.clear();
        out.reserve(row.size());
        for (qsizetype i = 0; i < row.size(); ++i) {
            const QVariant& value = row[i].second;
            if (money_[size_t(i)] && value.isValid() && !value.isNull() && value.typeId() != qMetaTypeId<db::Currency>()) {
                bool number = false;
                const double amount = value.toDouble(&number);
                if (number) {
                    const std::optional<db::Currency> money = moneyOf(amount);
                    if (!money) return false;
                    // As a plain double the binding takes the short way, to the same four decimals.
                    out.append(QVariant(money->toDouble()));
                    continue;
                }
            }
            out.append(value);
        }
        return true;
    }

    // Writes values in the order of the columns last given to `stored` (or `shape`).
    [[nodiscard]] bool insert(const QVariantList& values, qint64* rowid = nullptr) {
        // A binding stays from one row to the next: a value the row shares with the one before (its
        // number, date, warehouse) is not converted to its stored form again.
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QVariant& value = values[i];
            if (bound_ && sameValue(value, last_.at(i))) continue;
            query_->bindAt(int(i) + 1, value);
        }
        last_ = values;
        bound_ = true;
        if (!query_->exec()) {
            bound_ = false;  // a failed binding fails the statement: the next row binds everything anew
            return false;
        }
        if (rowid) *rowid = query_->lastInsertRowid();
        return true;
    }

    // Writes `rows`, each in the order of the columns last given to `stored`: several rows to a statement,
    // since the statement's own start and end cost about as much as writing a row.
    [[nodiscard]] bool insertAll(const std::vector<QVariantList>& rows) {
        size_t at = 0;
        if (rows.size() >= RowsPerStatement) {
            db::Query many(database_, insertSql(RowsPerStatement));
            const int width = int(columns_.size());
            for (; at + RowsPerStatement <= rows.size(); at += RowsPerStatement) {
                for (size_t r = 0; r < RowsPerStatement; ++r)
                    for (int c = 0; c < width; ++c) many.bindAt(int(r) * width + c + 1, rows[at + r].at(c));
                if (!many.exec()) return false;
            }
        }
        for (; at < rows.size(); ++at)
            if (!insert(rows[at])) return false;
        return true;
    }

    void shape(const ColumnValues& row) {
        bool same = query_ && columns_.size() == row.size();
        for (qsizetype i = 0; same && i < row.size(); ++i)
            same = columns_[i].constData() == row[i].first.constData() || columns_[i] == row[i].first;
        if (same) return;
        bound_ = false;
        columns_.clear();
        money_.clear();
        for (qsizetype i = 0; i < row.size(); ++i) {
            columns_ << row[i].first;
            const db::FieldDef* field = def_ ? def_->field(row[i].first) : nullptr;
            money_.push_back(field && field->type == db::FieldType::Money);
        }
        query_.emplace(database_, insertSql());
    }

private:
    db::Database& database_;
    QString table_;
    const db::TableDef* def_;
    QStringList columns_;
    std::vector<bool> money_;
    std::optional<db::Query> query_;
    QVariantList last_;   // the values bound last, by column
    bool bound_ = false;  // `last_` stands bound in `query_`

    static constexpr size_t RowsPerStatement = 16;

    // The insert of `rows` rows of `columns_` into the table: composed once for a table and its columns, as
    // every save of a kind writes the same columns.
    QString insertSql(size_t rows = 1) const {
        static QHash<QString, QString> composed;
        const QString key = table_ + QChar(0x1e) + columns_.join(QChar(0x1f)) + QChar(0x1e) + QString::number(rows);
        if (const auto it = composed.constFind(key); it != composed.constEnd()) return *it;
        QStringList fields, tuples;
        for (qsizetype i = 0; i < columns_.size(); ++i) fields << db::quotedName(columns_[i]);
        for (size_t r = 0; r < rows; ++r) {
            QStringList params;
            for (qsizetype i = 0; i < columns_.size(); ++i) params << u":id%1"_s.arg(qsizetype(r) * columns_.size() + i + 1);
            tuples << u"("_s + params.join(u',') + u")"_s;
        }
        const QString sql = u"insert into %1(%2) values%3"_s.arg(db::quotedName(table_), fields.join(u','),
                                                                  tuples.join(u','));
        composed.insert(key, sql);
        return sql;
    }

    static bool sameValue(const QVariant& a, const QVariant& b) {
        if (a.typeId() != b.typeId()) return false;
        switch (a.typeId()) {
        case QMetaType::QString: return a.toString() == b.toString();
        case QMetaType::QDate: return a.toDate() == b.toDate();
        case QMetaType::UnknownType: return true;
        default: return false;  // anything else is bound again
        }
    }
};

// The rows of one kind among the kinds that share the tables: the type word bound as :id2.
QString typeFilter() { return u" and (%1=:id2)"_s.arg(db::quotedName(u"type1"_s)); }

}  // namespace

QVariant SavedDocument::headerValue(const QString& column) const {
    for (const auto& [name, value] : header)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return value;
    return {};
}

bool insertValues(db::Database& database, const QString& table, const ColumnValues& row, qint64* rowid) {
    RowWriter writer(database, table);
    writer.shape(row);
    QVariantList values;
    values.reserve(row.size());
    for (const auto& column : row) values.append(column.second);
    return writer.insert(values, rowid);
}

DocumentSaver::DocumentSaver(db::Database& database, Tables tables, Posting posting)
    : database_(database), tables_(std::move(tables)), posting_(std::move(posting)) {}

bool DocumentSaver::removeRows(const QString& number, QString* failedTable) {
    for (const QString& table : {tables_.lines, tables_.header}) {
        if (table.isEmpty()) continue;
        const bool typed = !tables_.typeWord.isEmpty();
        db::Query del(database_, u"delete from %1 where (%2=:id1)%3"_s.arg(db::quotedName(table),
                                                                              db::quotedName(tables_.numberColumn),
                                                                              typed ? typeFilter() : QString()));
        del.bind(u"id1"_s, number);
        if (typed) del.bind(u"id2"_s, tables_.typeWord);
        if (!del.exec()) {
            *failedTable = table;
            return false;
        }
    }
    return true;
}

std::optional<std::optional<QString>> DocumentSaver::savedAt(const QString& number) {
    const db::TableDef* def = database_.tableDef(tables_.header);
    if (!def) return std::nullopt;
    const bool typed = !tables_.typeWord.isEmpty();
    db::Query q(database_, u"select %1 from %2 where (%3=:id1)%4 order by rowid limit 1"_s.arg(
                               def->indexOf(u"store"_s) >= 0 ? db::quotedName(u"store"_s) : u"null"_s,
                               db::quotedName(tables_.header), db::quotedName(tables_.numberColumn),
                               typed ? typeFilter() : QString()));
    q.bind(u"id1"_s, number);
    if (typed) q.bind(u"id2"_s, tables_.typeWord);
    if (!q.exec()) return std::nullopt;
    if (q.eof()) return std::make_optional(std::optional<QString>());
    return std::make_optional(std::make_optional(q.value(0).asString()));
}

SaveStatus::Step DocumentSaver::insertSelected(const SavedDocument::SelectedLines& lines) {
    const db::TableDef* def = database_.tableDef(tables_.lines);
    QStringList fields, values;
    for (const auto& [column, sql] : lines.columns) {
        fields << db::quotedName(column);
        const db::FieldDef* field = def ? def->field(column) : nullptr;
        const db::FieldType type = field ? field->type : db::FieldType::Other;
        if (type == db::FieldType::Text || type == db::FieldType::Memo)
            values << u"stored_text(%1,%2)"_s.arg(sql).arg(field->width);
        else if (type == db::FieldType::Money)
            values << u"stored_money(%1)"_s.arg(sql);
        else
            values << sql;
    }
    db::Query insert(database_, u"insert into %1(%2) select %3 from %4%5 order by rowid"_s.arg(
                                    db::quotedName(tables_.lines), fields.join(u','), values.join(u','),
                                    db::quotedName(lines.table), lines.where.isEmpty() ? QString() : u" where "_s + lines.where));
    for (const auto& [name, value] : lines.bound) insert.bind(name, value);
    if (insert.exec()) return SaveStatus::Step::Done;
    // An amount out of range stops the statement, which has written nothing of the document.
    return insert.errorText().contains(db::moneyOutOfRangeText()) ? SaveStatus::Step::MoneyRange : SaveStatus::Step::Line;
}

SaveStatus DocumentSaver::save(const SavedDocument& document) {
    using Step = SaveStatus::Step;
    // Every amount is checked before anything is written, so a refused save leaves the tables as they were.
    RowWriter headerRows(database_, tables_.header);
    QVariantList header;
    if (!headerRows.stored(document.header, header)) return {Step::MoneyRange, tables_.header};
    RowWriter lineRows(database_, tables_.lines);
    std::vector<QVariantList> lines(document.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // A header on every line: each written row is the header's columns, then the line's.
        const bool ok = tables_.headerOnEveryLine ? lineRows.stored(document.header + document.lines[i], lines[i])
                                                  : lineRows.stored(document.lines[i], lines[i]);
        if (!ok) return {Step::MoneyRange, tables_.lines};
    }

    // Header, lines, posting and the kind's further rows stand or fall together.
    db::Transaction save(database_, tables_.partOfCallersTransaction ? db::Transaction::Nesting::Join
                                                                      : db::Transaction::Nesting::Savepoint);
    if (!save.isActive()) return {Step::NoTransaction, tables_.header};
    // A number already stored is replaced: its posting is taken back before its rows go, or its stock would
    // count twice.
    if (document.posting) {
        const std::optional<std::optional<QString>> stored = savedAt(document.number);
        if (!stored) return {Step::RemoveOld, tables_.header};
        if (*stored && !posting_(*document.posting, document.number, **stored, true))
            return {Step::Posting, tables_.lines};
    }
    QString failed;
    if (!removeRows(document.number, &failed)) return {Step::RemoveOld, failed};
    if (!tables_.headerOnEveryLine && !headerRows.insert(header)) return {Step::Header, tables_.header};
    if (document.selectedLines) {
        if (const Step step = insertSelected(*document.selectedLines); step != Step::Done) return {step, tables_.lines};
    } else if (!lineRows.insertAll(lines)) {
        return {Step::Line, tables_.lines};
    }
    if (document.posting && !posting_(*document.posting, document.number, document.store, false))
        return {Step::Posting, tables_.lines};
    if (tables_.extraRows && !tables_.extraRows(database_, document)) return {Step::ExtraRows, tables_.header};
    if (!save.commit()) return {Step::Commit, tables_.header};
    return {};
}

SaveStatus DocumentSaver::remove(const QString& number, const QString& store, const DocumentKind* posting) {
    using Step = SaveStatus::Step;
    // The stock comes back before the rows go, and both or neither happen.
    db::Transaction removal(database_);
    if (!removal.isActive()) return {Step::NoTransaction, tables_.header};
    if (posting && !posting_(*posting, number, store, true)) return {Step::Posting, tables_.lines};
    if (tables_.extraRemoval && !tables_.extraRemoval(database_, number)) return {Step::ExtraRows, tables_.header};
    QString failed;
    if (!removeRows(number, &failed)) return {Step::Remove, failed};
    if (!removal.commit()) return {Step::Commit, tables_.header};
    return {};
}

}  // namespace kinds
