/*
 * Turns the document kinds table into rows of stock movement. derive() walks the kinds, merges
 * those that feed the same stock detail column into one row and sorts the rows into the report's
 * column order. stockMovements() keeps that result for the whole run, and movementOf() searches it
 * by column name.
 */
#include "kinds/stock_movements.h"

#include <QtGlobal>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

// The place of a movement column in the order the stock detail report fills its columns in.
qsizetype fillPlace(const QString& column) {
    const auto columns = stockDetailColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].column == column) return qsizetype(i);
    // A column the report does not list gets the place after the last one, so it sorts to the end.
    return qsizetype(columns.size());
}

std::vector<StockMovement> derive() {
    std::vector<StockMovement> movements;
    auto add = [&](const DocumentKind& kind, const QString& column, const QString& storeColumn, double sign) {
        for (StockMovement& m : movements) {
            if (m.column != column) continue;
            // One column, one table, one warehouse column and one sign, whichever kinds feed it.
            Q_ASSERT(m.linesTable == kind.linesTable && m.storeColumn == storeColumn && m.sign == sign);
            // The first kind's word stands until a kind with another word joins; then it goes
            // empty and stays so, as no later kind sets it again.
            if (m.typeWord != kind.typeWord) m.typeWord.clear();
            m.kinds << &kind;
            return;
        }
        movements.push_back({column, kind.linesTable, storeColumn, kind.typeWord, sign, {&kind}});
    };
    for (const DocumentKind& kind : documentKinds()) {
        if (kind.posting == StockPosting::None || kind.detailColumn.isEmpty()) continue;
        if (kind.posting == StockPosting::Transfer) {
            add(kind, kind.detailColumn, u"in_store"_s, kind.sign);
            // A transfer gives two rows: with sign +1 it adds at in_store and, negated to -1,
            // takes out at out_store.
            add(kind, kind.detailColumnOut, u"out_store"_s, -kind.sign);
        } else {
            add(kind, kind.detailColumn, u"store"_s, kind.sign);
        }
    }
    std::stable_sort(movements.begin(), movements.end(), [](const StockMovement& a, const StockMovement& b) {
        return fillPlace(a.column) < fillPlace(b.column);
    });
    Q_ASSERT(movements.size() == stockDetailColumns().size());
    return movements;
}

}  // namespace

std::span<const StockMovement> stockMovements() {
    // Built on the first call and not changed after, so the pointers movementOf() returns stay
    // valid for the run.
    static const std::vector<StockMovement> movements = derive();
    return movements;
}

const StockMovement* movementOf(const QString& column) {
    for (const StockMovement& m : stockMovements())
        if (m.column.compare(column, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

}  // namespace kinds
