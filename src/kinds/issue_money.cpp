#include "kinds/issue_money.h"

#include "kinds/line_money.h"

namespace kinds {

std::optional<double> issueLineMoney(const LineValues& line) { return quantityTimesPrice(line); }

}  // namespace kinds
