#pragma once
// A quantity as the program keeps it: rounded half to even to 0.001. A document's lines hold it so from the
// moment it enters them (typed, imported, taken over), the running stock is stored so by every posting, and
// every report rounds so what it sums or nets before it shows, totals or compares it, so the lines, the stock
// and the reports add the same figures and a binary remainder (0.3 - 0.1 - 0.2) is 0 wherever it is read. In
// C++ and, over an expression, in SQL (the connection's round_half_even). Adding 0.0 makes a rounded -0 a plain 0.
#include "platform/db/currency.h"

#include <QString>

namespace quantity {

inline constexpr int kPlaces = 3;

inline double rounded(double quantity) { return db::roundHalfEven(quantity, kPlaces) + 0.0; }

inline QString roundedSql(const QString& expression) {
    return QStringLiteral("(round_half_even(%1,%2)+0.0)").arg(expression).arg(kPlaces);
}

}  // namespace quantity
