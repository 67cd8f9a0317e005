/*
 * Builds and runs the updates that fill the money and discount fields of a scratch table, and
 * looks up the member card rate. Kept amounts pass through keptMoney on their way into the table.
 * applyMemberDiscount writes only the rate field, so amounts computed from that field keep their
 * old values until a recompute follows.
 */
#include "kinds/line_rules.h"

#include "kinds/member_discount.h"
#include "platform/db/database.h"
#include "platform/db/query.h"


using namespace Qt::StringLiterals;

namespace kinds {

namespace {

bool run(db::Query& q, QString* error) {
    if (q.exec()) return true;
    if (error) *error = q.errorText();
    return false;
}

}  // namespace

bool LineRules::recompute(db::Database& scratch, const QString& where, const QList<QPair<QString, QVariant>>& binds,
                          QString* error) const {
    // With nothing kept the set list would be empty and the update not valid SQL.
    if (kept.empty()) return true;
    QStringList sets;
    // SQL evaluates the assignments against the row as it was before the update, so one kept
    // amount cannot build on another's new value here.
    for (const KeptAmount& k : kept) sets << u"%1=%2"_s.arg(k.field, keptMoney(k.amount.over({})));
    db::Query q(scratch, u"update %1 set %2%3"_s.arg(scratchTable, sets.join(u','),
                                                      where.isEmpty() ? QString() : u" where "_s + where));
    for (const auto& [name, value] : binds) q.bind(name, value);
    return run(q, error);
}

bool LineRules::recomputeLines(db::Database& scratch, const db::RowidSet& lines, QString* error) const {
    return recompute(scratch, db::RowidSet::rowidIn(u"lines"_s), {{u"lines"_s, lines.json()}}, error);
}

bool LineRules::applyMemberDiscount(db::Database& scratch, const db::RowidSet& lines, std::optional<double> cardRate,
                                    QString* error) const {
    db::Query q(scratch, u"update %1 set %2=%3 where %4"_s.arg(scratchTable, rateField,
                                                                memberDiscountSql(rateField, u":card"_s),
                                                                db::RowidSet::rowidIn(u"lines"_s)));
    // Without a card the parameter is bound as null, which leaves that case to the discount SQL.
    q.bind(u"card"_s, cardRate ? QVariant(*cardRate) : QVariant()).bind(u"lines"_s, lines.json());
    return run(q, error);
}

bool memberCardRate(db::Database& database, const QString& masterTable, const QString& nameField,
                    const QString& cardField, const QString& name, std::optional<double>& rate, QString* error) {
    // Cleared first, so neither a failed read nor an unknown name leaves the caller's earlier rate
    // behind.
    rate.reset();
    db::Query q(database, u"select %1 from %2 where %3=:id1 order by rowid limit 1"_s.arg(
                                 db::quotedName(cardField), db::quotedName(masterTable), db::quotedName(nameField)));
    q.bind(u"id1"_s, database.storedText(masterTable, nameField, name));
    if (!run(q, error)) return false;
    if (!q.eof()) rate = q.value(0).asFloat();
    return true;
}

// The case has no else, so an amount of 10^15, which scales to 10^19, becomes null.
QString keptMoney(const QString& expression) {
    // The bound Currency keeps: four decimals, an absolute value of fewer than 2^63 units of 10^-4.
    return u"case when abs(round_half_even(%1,4))*10000<9223372036854775808.0 then stored_money(%1) end"_s.arg(
        expression);
}

}  // namespace kinds
