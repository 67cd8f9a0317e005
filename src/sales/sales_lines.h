#pragma once
// The line rules of the slips of the sales tables (the sales slip, the cash sales slip, the till) on their
// scratch lines: `All_money` (quantity x price) and `Wz_money` (after discount, rounded to 0.01) kept in the
// line and recomputed whenever quantity, price or discount change or lines come in; the after-discount
// amount may be typed over and then stays until the line is recomputed. A figure typed on a line is that
// line's alone.
#include "kinds/line_rules.h"

#include <QString>

kinds::LineRules salesSlipLineRules(const QString& scratchTable);

// The sales order's line rule on its scratch lines: `Wz_money` (after discount, rounded to 0.01, a discount of
// 0 counting as none) kept in the line and recomputed when a quantity, price or discount is typed on it and when
// goods are put on it (picked, scanned, a code typed: none while it has no quantity); imported lines keep the
// amount they bring.
kinds::LineRules salesOrderLineRules(const QString& scratchTable);
