#include "kinds/issue_money.h"

#include "kinds/line_money.h"

std::optional<double> issueLineMoney(const frames::LineValues& line) { return quantityTimesPrice(line); }
