#pragma once
// The sales slip's line money rule, used by its grid, its totals, its stored lines, its printouts and the
// sales query.
//
// Before discount: quantity x price. After discount: that x rate/100. A discount rate that is empty or 0
// counts as 100 (no discount), as it is stored, so a line is worth the same on screen, in the tables and on
// paper. An empty quantity or price gives no amount.
#include "kinds/line_money.h"

#include <QString>
#include <optional>

namespace kinds {

std::optional<double> salesBeforeDiscount(const LineValues& line);
// Unrounded: the totals round their sum once.
std::optional<double> salesAfterDiscount(const LineValues& line);
// A line's own amount after discount, rounded to 0.01 (half to even): the scratch and stored `wz_money`.
std::optional<double> salesLineMoney(const LineValues& line);
// The discount rate as it is stored: 0 and nothing become 100.
double salesRate(const LineValues& line);
// The same rule as SQL over the columns of a line alias (`l`; empty: the bare columns of a scratch table).
// The discount rate as it is counted: 0 and nothing read as 100.
QString salesRateSql(const QString& alias);
// The amount before discount; `quantity` in place of the line's quantity when given.
QString salesBeforeDiscountSql(const QString& alias, const QString& quantity = {});
// The after-discount amount, unrounded; `quantity` in place of the line's quantity when given ("1": the unit
// price after discount); `rateDecimals` given: the counted rate first rounded half to even to that many
// decimals, as the customer margin detail reads it.
QString salesAfterDiscountSql(const QString& alias, const QString& quantity = {},
                              std::optional<int> rateDecimals = std::nullopt);
// A line's own amount after discount rounded to 0.01 half to even, as salesLineMoney gives it.
QString salesLineMoneySql(const QString& alias);

namespace amounts {

extern const Amount salesBeforeDiscount;
extern const Amount salesAfterDiscount;
extern const Amount salesLineMoney;
// The line's own amount, an empty one as 0 (a sales return stores no empty amount).
extern const Amount salesLineMoneyOrZero;
// The discount rate as it is stored (salesRate).
extern const Amount salesRate;
// The after-discount amount the line keeps in `Wz_money`, as it stands (typed over or imported, it is not
// the rule's).
extern const Amount keptAfterDiscount;

}  // namespace amounts

}  // namespace kinds
