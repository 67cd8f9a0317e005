/*
 * Turns the rules of a draft's lines into SQL updates on a scratch table: amounts computed from
 * expressions, values copied among the lines of one goods item, and a member discount. An event is
 * mapped to a reach, which widens the written rowids to the lines it concerns; the edit of a
 * single cell takes its own path, copying first and recomputing after. Failures come back as false
 * or an empty optional, with the database's text in the error if the caller gave one.
 */
#include "frames/line_rules.h"

#include "kinds/member_discount.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames {

namespace {

bool run(db::Query& q, QString* error) {
    if (q.exec()) return true;
    if (error) *error = q.errorText();
    return false;
}

}  // namespace

LineRules::Reach LineRules::reach(Event event) const {
    switch (event) {
    // A goods code typed into a line fills as a pick does.
    case Event::Pick:
    case Event::TypedGoods: return pickReach;
    case Event::Scan: return Reach::TheLines;
    case Event::Import:
    case Event::TakeOver: return Reach::EveryLine;
    }
    // A value outside the listed events gets the narrowest reach.
    return Reach::TheLines;
}

bool LineRules::recomputes(Event event) const {
    return std::find(recomputedOn.begin(), recomputedOn.end(), event) != recomputedOn.end();
}

// One update sets all kept fields, and SQL evaluates the right-hand sides on the row as it was: an
// expression naming another kept field sees its value from before this update. An empty `where`
// recomputes the whole table.
bool LineRules::recompute(db::Database& scratch, const QString& where, const QList<QPair<QString, QVariant>>& binds,
                          QString* error) const {
    if (kept.empty()) return true;
    QStringList sets;
    for (const KeptAmount& k : kept) sets << u"%1=%2"_s.arg(k.field, k.expression);
    db::Query q(scratch, u"update %1 set %2%3"_s.arg(scratchTable, sets.join(u','),
                                                      where.isEmpty() ? QString() : u" where "_s + where));
    for (const auto& [name, value] : binds) q.bind(name, value);
    return run(q, error);
}

bool LineRules::recomputeLines(db::Database& scratch, const db::RowidSet& lines, QString* error) const {
    return recompute(scratch, db::RowidSet::rowidIn(u"lines"_s), {{u"lines"_s, lines.json()}}, error);
}

std::optional<db::RowidSet> LineRules::reached(db::Database& scratch, Event event, const db::RowidSet& written,
                                               QString* error) const {
    const Reach r = reach(event);
    if (r == Reach::TheLines) return written;
    const QString table = db::quotedName(scratchTable);
    const QString goods = db::quotedName(goodsField);
    db::Query q(scratch, r == Reach::EveryLine
                             ? u"select rowid from %1 order by rowid"_s.arg(table)
                             : u"select rowid from %1 where %2 in (select %2 from %1 where %3) order by rowid"_s.arg(
                                   table, goods, db::RowidSet::rowidIn(u"lines"_s)));
    if (r == Reach::EveryLineOfTheirGoods) q.bind(u"lines"_s, written.json());
    if (!run(q, error)) return std::nullopt;
    db::RowidSet lines;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) lines.add(q.value(0).asInteger());
    // The loop above also ends on a read error, so this tells a complete list from a cut one.
    if (q.failed()) {
        if (error) *error = q.errorText();
        return std::nullopt;
    }
    return lines;
}

bool LineRules::cellChanged(db::Database& scratch, qint64 rowid, const QString& field, QString* error) const {
    const auto among = [&field](const QStringList& fields) { return fields.contains(field, Qt::CaseInsensitive); };
    if (among(copyTriggers) && !copied.isEmpty()) {
        // Every line of the goods item takes the edited line's values; a line without goods has no others.
        QStringList sets;
        for (const QString& f : copied) sets << u"%1=(select %1 from %2 where rowid=:id1)"_s.arg(f, scratchTable);
        db::Query same(scratch, u"update %1 set %2 where %3=(select %3 from %1 where rowid=:id1)"_s.arg(
                                    scratchTable, sets.join(u", "_s), goodsField));
        if (!run(same.bind(u"id1"_s, rowid), error)) return false;
        db::Query goods(scratch, u"select %1 from %2 where rowid=:id1"_s.arg(goodsField, scratchTable));
        if (!run(goods.bind(u"id1"_s, rowid), error)) return false;
        // The copy may have changed operands on each line of the goods item, so all are
        // recomputed; a line without a goods code goes on to the recompute of its own row.
        if (!goods.eof() && !goods.value(0).asString().isEmpty())
            return recompute(scratch, u"%1=:id1"_s.arg(goodsField), {{u"id1"_s, goods.value(0).variant()}}, error);
    }
    if (!among(operands) && !among(copyTriggers)) return true;
    return recompute(scratch, u"rowid=:id1"_s, {{u"id1"_s, rowid}}, error);
}

bool LineRules::applyMemberDiscount(db::Database& scratch, const db::RowidSet& lines, std::optional<double> cardRate,
                                    QString* error) const {
    db::Query q(scratch, u"update %1 set %2=%3 where %4"_s.arg(scratchTable, rateField,
                                                                kinds::memberDiscountSql(rateField, u":card"_s),
                                                                db::RowidSet::rowidIn(u"lines"_s)));
    // No card is bound as null, which the discount's SQL can tell from a rate of 0.
    q.bind(u"card"_s, cardRate ? QVariant(*cardRate) : QVariant()).bind(u"lines"_s, lines.json());
    return run(q, error);
}

// True with an empty rate means that no row has the name; false means that the query failed. Where
// several rows share the name, the one with the lowest rowid counts.
bool memberCardRate(db::Database& database, const QString& masterTable, const QString& nameField,
                    const QString& cardField, const QString& name, std::optional<double>& rate, QString* error) {
    rate.reset();
    db::Query q(database, u"select %1 from %2 where %3=:id1 order by rowid limit 1"_s.arg(
                                 db::quotedName(cardField), db::quotedName(masterTable), db::quotedName(nameField)));
    q.bind(u"id1"_s, database.storedText(masterTable, nameField, name));
    if (!run(q, error)) return false;
    if (!q.eof()) rate = q.value(0).asFloat();
    return true;
}

// 12.5 makes 125000 units and is kept; 10^15 would make 10^19 units, beyond the bound, and the
// case without an else yields null.
QString keptMoney(const QString& expression) {
    // The bound Currency keeps: four decimals, an absolute value of fewer than 2^63 units of 10^-4.
    return u"case when abs(round_half_even(%1,4))*10000<9223372036854775808.0 then stored_money(%1) end"_s.arg(
        expression);
}

}  // namespace frames
