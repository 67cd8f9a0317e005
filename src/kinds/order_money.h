#pragma once
// The purchase order's line money rule, used by its grid, its total, its stored lines, its printout and the
// recomputation of every stored order line: quantity x price, the tax on it at the tax rate, and the two
// together. An order has no discount. An empty quantity, price or tax rate gives no amount.
#include "kinds/line_money.h"

#include <QString>

namespace kinds {

std::optional<double> orderBeforeTax(const LineValues& line);
std::optional<double> orderTax(const LineValues& line);
// Quantity x price x (1 + tax rate/100).
std::optional<double> orderLineMoney(const LineValues& line);
// The same as SQL over the line columns of `alias` (empty: the bare columns): null where a value is empty.
QString orderLineMoneySql(const QString& alias);

namespace amounts {

extern const Amount orderBeforeTax;
extern const Amount orderTax;
extern const Amount orderLineMoney;

}  // namespace amounts

}  // namespace kinds
