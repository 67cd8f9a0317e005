#pragma once
// The movements of the running stock, read off the document kinds table: every way a stored line moves
// stock, as its lines table, the warehouse column it moves at, the type1 word that picks its lines, its sign
// and the stock detail column (kc_mx) it feeds. The posting and the deletion tool read the kinds table
// directly; the stock detail report and the stock verification read these rows, made from the same table,
// so none of them can count a kind with another sign or at another warehouse.
#include "kind_rows/document_kinds.h"

#include <QList>
#include <QString>
#include <span>

namespace kinds {

struct StockMovement {
    QString column;       // of kc_mx: "In1"
    QString linesTable;   // "in_all"
    QString storeColumn;  // "store"; a transfer moves at "in_store" and at "out_store"
    // The lines it counts: those whose type1 is this word; empty: every line of the table. Kinds that share
    // a lines table and a column under different words (the sales slips, the till, cash sales) count every
    // line whatever its word.
    QString typeWord;
    double sign = 0;  // +1 into stock, -1 out of it
    QList<const DocumentKind*> kinds;  // the kinds whose lines it counts
};

// The movements in the order the stock detail report takes them, its columns' order in the kinds table
// (inbound first, which sets the order of its rows).
std::span<const StockMovement> stockMovements();
// The movement feeding `column` (any letter case); null when none does.
const StockMovement* movementOf(const QString& column);

}  // namespace kinds
