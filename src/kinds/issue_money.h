#pragma once
// The issue note's line money rule, used by its grid, its total, its stored lines and its printouts:
// quantity x price. An empty quantity or price gives no amount, so a freshly picked line shows none.
#include "kinds/line_money.h"

namespace kinds {

std::optional<double> issueLineMoney(const LineValues& line);

namespace amounts {

extern const Amount issueLineMoney;

}  // namespace amounts

}  // namespace kinds
