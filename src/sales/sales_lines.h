#pragma once
// The line rules of the slips of the sales tables (the sales slip, the cash sales slip, the till) on their
// scratch lines: `All_money` (quantity x price) and `Wz_money` (after discount, rounded to 0.01) kept in the
// line and recomputed whenever quantity, price or discount change or lines come in; the after-discount
// amount may be typed over and then stays until the line is recomputed. A price or discount typed on one
// line gives every line of its goods item the edited line's quantity, price and discount.
#include "frames/line_rules.h"

#include <QString>

frames::LineRules salesSlipLineRules(const QString& scratchTable);

// The sales order's line rule on its scratch lines: `Wz_money` (after discount, rounded to 0.01, a discount of
// 0 counting as none) kept in the line and recomputed only when a quantity, price or discount is typed, which
// goes to every line of the goods item with the typed line's other two; lines that come in (picked, scanned,
// imported) keep the amount they bring.
frames::LineRules salesOrderLineRules(const QString& scratchTable);
