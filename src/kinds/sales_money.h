#pragma once
// The sales slip's line money rule, used by its grid, its totals, its stored lines, its printouts and the
// sales query.
//
// Before discount: quantity x price. After discount: that x rate/100. A discount rate that is empty or 0
// counts as 100 (no discount), as it is stored, so a line is worth the same on screen, in the tables and on
// paper. An empty quantity or price gives no amount.
#include "kinds/line_values.h"

#include <QString>
#include <optional>

std::optional<double> salesBeforeDiscount(const frames::LineValues& line);
// Unrounded: the totals round their sum once.
std::optional<double> salesAfterDiscount(const frames::LineValues& line);
// A line's own amount after discount, rounded to 0.01 (half to even): the scratch and stored `wz_money`.
std::optional<double> salesLineMoney(const frames::LineValues& line);
// The discount rate as it is stored: 0 and nothing become 100.
double salesRate(const frames::LineValues& line);
// The same rule as SQL over a line alias's columns (`l.`): the after-discount amount of a stored line;
// `quantity` in place of the line's quantity when given ("1": the unit price after discount).
QString salesAfterDiscountSql(const QString& alias, const QString& quantity = {});
