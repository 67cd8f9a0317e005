#include "kinds/line_sources.h"

#include "core/grobals/quantity.h"
#include "core/grobals/tgrobals.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace kinds {

std::optional<QStringList> sourceNumbers(db::Database& database, const LineSource& source, const QString& partnerCode,
                                         QString* error) {
    Q_ASSERT(source.kind);
    QStringList where;
    if (!source.partnerColumn.isEmpty()) {
        if (partnerCode.isEmpty()) return QStringList();
        where << u"(%1=:partner)"_s.arg(source.partnerColumn);
    }
    if (!source.openFilter.isEmpty()) where << u"(%1)"_s.arg(source.openFilter);
    db::Query q(database, u"select %1 from %2%3 order by rowid"_s.arg(
                              source.kind->numberColumn, source.kind->headerTable,
                              where.isEmpty() ? QString() : u" where "_s + where.join(u" and "_s)));
    q.bind(u"partner"_s, partnerCode);
    QStringList numbers;
    if (q.exec())
        for (bool onRow = !q.eof(); onRow; onRow = q.next()) numbers << q.value(0).asString();
    if (!q.errorText().isEmpty()) {
        if (error) *error = q.errorText();
        return std::nullopt;
    }
    return numbers;
}

namespace {

// Whether a header row of the source kind holds `sourceNumber` (looked up whole, as the copy looks it up),
// and, given a partner code, names another partner than it.
std::optional<bool> sourceHeaderExists(db::Database& database, const LineSource& source, const QString& sourceNumber,
                                       const std::optional<QString>& otherThanPartner, QString* error) {
    // A number wider than its column is no stored one.
    if (!database.fitsColumn(source.kind->headerTable, source.kind->numberColumn, sourceNumber)) return false;
    QString sql = u"select 1 from %1 where %2=:source"_s.arg(source.kind->headerTable, source.kind->numberColumn);
    if (otherThanPartner) sql += u" and coalesce(%1,'')<>:partner"_s.arg(source.partnerColumn);
    db::Query q(database, sql + u" limit 1"_s);
    q.bind(u"source"_s, sourceNumber);
    if (otherThanPartner) q.bind(u"partner"_s, *otherThanPartner);
    if (!q.exec()) {
        if (error) *error = q.errorText();
        return std::nullopt;
    }
    return !q.eof();
}

}  // namespace

std::optional<bool> sourceSaved(db::Database& database, const LineSource& source, const QString& sourceNumber,
                                QString* error) {
    Q_ASSERT(source.kind);
    return sourceHeaderExists(database, source, sourceNumber, std::nullopt, error);
}

std::optional<bool> sourceOfOtherPartner(db::Database& database, const LineSource& source,
                                         const QString& sourceNumber, const QString& partnerCode, QString* error) {
    Q_ASSERT(source.kind && !source.partnerColumn.isEmpty());
    return sourceHeaderExists(database, source, sourceNumber, partnerCode, error);
}

int copySourceLines(db::Database& database, db::Database& scratch, const QString& scratchTable,
                    const QString& quantityField, const LineSource& source, const QString& sourceNumber,
                    const QString& number) {
    Q_ASSERT(source.kind);
    const QString lines = source.kind->linesTable.isEmpty() ? source.kind->headerTable : source.kind->linesTable;
    if (!database.fitsColumn(lines, source.kind->numberColumn, sourceNumber)) return 0;  // no such document
    QStringList into;
    db::Selection selection;
    selection.bound = {{u"source"_s, sourceNumber}, {u"number"_s, number}};
    for (const LineSource::Column& c : source.columns) {
        if (c.value.compare(u":number"_s, Qt::CaseInsensitive) == 0) {
            // The document's number, bound as its field stores it, so the statement need not cut it on every line.
            const QString parameter = u"number%1"_s.arg(into.size());
            selection.textAsStored << int(into.size());
            selection.bound << qMakePair(parameter, scratch.storedForm(scratchTable, c.field, number));
            selection.columns << u":"_s + parameter;
        } else {
            selection.columns << (c.field.compare(quantityField, Qt::CaseInsensitive) == 0 ? quantity::roundedSql(c.value)
                                                                                           : c.value);
        }
        into << c.field;
    }
    QString from = u"from %1 l"_s.arg(lines);
    if (source.names != LineSource::Names::None) {
        // Named in the copy itself, not by a second pass over the lines written: the goods item's first row
        // names the line, as the line's fields store it; a line without goods, or of goods the master does
        // not hold, shows no names.
        for (const TgrobalsForm::ShownGoodsField& f : TgrobalsForm::shownGoodsFields()) {
            into << f.lineField;
            selection.columns << u"w."_s + f.goodsField;
        }
        from += u" left join wzdm w on w.rowid=(select g.rowid from wzdm g where g.code=l.wz_code "
                u"and l.wz_code<>'' order by g.rowid limit 1)"_s;
    }
    QString where = u"l.%1=:source"_s.arg(source.kind->numberColumn);
    if (!source.lineFilter.isEmpty()) where += u" and (%1)"_s.arg(source.lineFilter);
    selection.rest = u"%1 where %2 order by l.rowid"_s.arg(from, where);
    return db::insertSelected(scratch, scratchTable, into, database, selection);
}

}  // namespace kinds
