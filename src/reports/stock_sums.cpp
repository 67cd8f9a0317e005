/*
 * Builds the SQL that adds stored document lines up into stock figures. Both public functions walk
 * the same movement table, have movementGroup write one grouped select per movement, join those
 * with union all and collect the bound values alongside. stockDetailRows only returns its
 * selection for a caller to run, while rebuildRunningStock runs its own and replaces kc_name_all.
 * A movement's position in the table matters: it names the bound parameter and, in the detail
 * rows, serves as the phase that decides column and row order.
 */
#include "reports/stock_sums.h"

#include "frames/report_frame.h"
#include "kinds/stock_movements.h"
#include "platform/db/collation.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// The goods master's first row of a code, as every stock list names its goods.
const QString kGoodsOf = u"left join wzdm w on w.rowid=(select g.rowid from wzdm g where g.code=%1 order by g.rowid limit 1)"_s;

// The index keeps the names apart when the groups meet in one statement: movements 0 and 3 bind t0
// and t3, so neither type word overwrites the other.
QString typeParameter(size_t index) { return u"t%1"_s.arg(index); }

// The lines a movement counts, by goods code (and warehouse, unless `byStore` is empty); `where` tests more.
QString movementGroup(const kinds::StockMovement& m, size_t index, const QString& selected, QStringList where,
                      const QString& byStore, QList<QPair<QString, QVariant>>& bound) {
    // A movement without a type word counts the table's lines whatever their type1, and binds
    // nothing.
    if (!m.typeWord.isEmpty()) {
        where << u"l.type1=:%1"_s.arg(typeParameter(index));
        bound << qMakePair(typeParameter(index), QVariant(m.typeWord));
    }
    QString part = u"select %1 from %2 l"_s.arg(selected, m.linesTable);
    if (!where.isEmpty()) part += u" where "_s + where.join(u" and "_s);
    part += byStore.isEmpty() ? u" group by l.wz_code"_s : u" group by %1, l.wz_code"_s.arg(byStore);
    return part;
}

}  // namespace

// Built once, on the first call. The order has to match the columns stockDetailRows selects, fixed
// ones first and then one per movement, because fields and values pair up by position.
const QStringList& stockDetailFields() {
    static const QStringList fields = [] {
        QStringList f{u"Code1"_s, u"Store"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Num"_s, u"Last_num"_s};
        for (const kinds::StockMovement& m : kinds::stockMovements()) f << m.column;
        return f;
    }();
    return fields;
}

db::Selection stockDetailRows(const StockDetailRequest& request) {
    db::Selection s;
    const auto movements = kinds::stockMovements();
    QStringList groups, pivot{u"code1"_s, u"min(phase) as first"_s, u"max(case when phase=0 then 0.0 end) as Last_num"_s};
    QStringList inflows{u"ifnull(m.Last_num,0)"_s}, outflows;
    for (size_t i = 0; i < movements.size(); ++i) {
        const kinds::StockMovement& m = movements[i];
        QStringList where;
        if (!request.everyWarehouse) where << u"l.%1=:store"_s.arg(m.storeColumn);
        groups << movementGroup(m, i,
                                u"%1 as phase, l.wz_code as code1, %2 as qty"_s.arg(i).arg(
                                    frames::reportQuantitySql(u"total(l.wz_num)"_s)),
                                where, {}, s.bound);
        // A code has at most one row per phase, so max merely picks that quantity out; a phase
        // without lines leaves the column null. The balance therefore wraps each term in ifnull,
        // as one null would make the whole sum null: 10 in, 4 out and nothing else gives 6.
        pivot << u"max(case when phase=%1 then qty end) as %2"_s.arg(i).arg(m.column);
        (m.sign > 0 ? inflows : outflows) << u"ifnull(m.%1,0)"_s.arg(m.column);
    }
    // The inbound movement comes first: it is the one whose rows carry an opening quantity of 0.
    Q_ASSERT(movements.front().column == u"In1"_s);
    // Bound once although every group's test uses it, and only when those tests were written.
    if (!request.everyWarehouse) s.bound << qMakePair(u"store"_s, QVariant(request.warehouse));
    s.bound << qMakePair(u"entry"_s, QVariant(request.storeText));

    s.columns = {u"m.code1"_s, u":entry"_s, u"w.name"_s, u"w.shape"_s, u"w.units"_s,
                 frames::reportQuantitySql(u"(%1)-(%2)"_s.arg(inflows.join(u"+"_s), outflows.join(u"+"_s))), u"m.Last_num"_s};
    for (const kinds::StockMovement& m : movements) s.columns << u"m."_s + m.column;
    s.rest = u"from (select %1 from (%2) group by code1) m "_s.arg(pivot.join(u", "_s), groups.join(u" union all "_s)) +
             kGoodsOf.arg(u"m.code1"_s);
    const frames::BoundClause keyword = frames::keywordMatch({u"m.code1"_s, u"w.name"_s, u"w.shape"_s}, request.keyword, true);
    if (!keyword.clause.isEmpty()) {
        s.rest += u" where "_s + keyword.clause;
        s.bound += keyword.bound;
    }
    // Goods found in phases 2 and 5 sort under 2, ahead of goods first found in phase 3.
    s.rest += u" order by m.first, m.code1"_s;
    return s;
}

qint64 rebuildRunningStock(db::Database& database, QString* error) {
    db::Selection s;
    const auto movements = kinds::stockMovements();
    QStringList groups;
    for (size_t i = 0; i < movements.size(); ++i) {
        const kinds::StockMovement& m = movements[i];
        // The warehouse column belongs to the movement, so it is put under the common name store
        // before the groups are united.
        const QString store = u"l."_s + m.storeColumn;
        // Each warehouse of the list once, however often the list names it; lines elsewhere count nowhere.
        groups << movementGroup(m, i,
                                u"l.wz_code as code1, %1 as store, %2 as num"_s.arg(
                                    store, frames::reportQuantitySql((m.sign > 0 ? u"total(l.wz_num)"_s : u"-total(l.wz_num)"_s))),
                                {u"%1 in (select storename from ck)"_s.arg(store)}, store, s.bound);
    }
    s.columns = {u"s.code1"_s, u"s.store"_s, u"s.num"_s, u"w.name"_s, u"w.shape"_s, u"w.units"_s};
    // Zero movement sums drop out before the grouping, not after: +5 and -5 still leave a row with
    // 0, while goods with nothing but zero sums get no row.
    s.rest = u"from (select code1, store, %2 as num from (%1) where num<>0 "
             u"group by code1, store) s "_s.arg(groups.join(u" union all "_s), frames::reportQuantitySql(u"total(num)"_s)) +
             kGoodsOf.arg(u"s.code1"_s) + u" order by s.code1, "_s + db::byName(u"s.store"_s);

    db::Transaction rebuild(database);
    // Outside a transaction the delete would take effect by itself, so the table is not emptied
    // until one is open.
    if (!rebuild.isActive()) {
        if (error) *error = database.sqliteError();
        return -1;
    }
    db::Query empty(database, u"delete from kc_name_all"_s);
    if (!empty.exec()) {
        if (error) *error = empty.errorText();
        return -1;
    }
    empty.close();
    const int written = db::insertSelected(database, u"kc_name_all"_s,
                                           {u"code1"_s, u"store"_s, u"num"_s, u"wz_name"_s, u"wz_type"_s, u"wz_unit"_s},
                                           database, s, error);
    if (written < 0) return -1;  // rolled back: the stock stays as it was
    if (!rebuild.commit()) {
        if (error) *error = database.sqliteError();
        return -1;
    }
    return written;
}

}  // namespace reports
