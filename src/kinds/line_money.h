#pragma once
// What the kinds' line money rules share, in C++ and as SQL: quantity x price, and the discount rate as every
// rule counts it (0 and nothing read as 100, no discount).
#include "kinds/line_values.h"

#include <QString>

namespace kinds {

// Quantity x price; nothing when either is empty.
std::optional<double> quantityTimesPrice(const LineValues& line);
// A discount rate as counted: 0 or nothing is 100, no discount.
double countedRate(std::optional<double> rate);
// The line's `Rate` as counted.
double countedRate(const LineValues& line);
// The rate column `column` (SQL) as counted.
QString countedRateSql(const QString& column);
// Quantity x price as SQL over the line columns of `alias`; `quantity` in place of the line's quantity when given.
QString quantityTimesPriceSql(const QString& alias, const QString& quantity = {});
// `alias.column`, or the bare column where the statement reads one table without an alias (a scratch table).
QString lineColumn(const QString& alias, const QString& column);

}  // namespace kinds
