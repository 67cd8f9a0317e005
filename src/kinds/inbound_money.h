#pragma once
// The inbound note's line money rule, used by its grid, its totals, its stored lines and its printouts.
//
// Before discount: quantity x price x (1 + tax rate/100), tax included. After discount: that x rate/100.
// An empty quantity or price gives no amount (the line adds nothing to a total); an empty tax rate counts as
// 0; a discount rate that is empty or 0 counts as 100, no discount, as a new line starts and as a stored
// note shows it again, so a line is worth the same in the grid, in the tables and on paper.
#include "kinds/line_money.h"

#include <QString>

namespace kinds {

std::optional<double> inboundBeforeDiscount(const LineValues& line);
std::optional<double> inboundAfterDiscount(const LineValues& line);
// The discount rate as it is shown, as SQL over the rate column `column`: 0 and nothing read as 100.
QString inboundRateShown(const QString& column);
// The money before discount (tax included) as SQL over the line columns of the table named `line` ("l"; empty:
// the bare columns); `quantity` in place of the line's quantity when given.
QString inboundBeforeDiscountSql(const QString& line, const QString& quantity = {});
// The money after discount the same way ("1" as `quantity`: the unit price after discount, tax included).
QString inboundAfterDiscountSql(const QString& line, const QString& quantity = {});

namespace amounts {

extern const Amount inboundBeforeDiscount;
extern const Amount inboundAfterDiscount;

}  // namespace amounts

}  // namespace kinds
