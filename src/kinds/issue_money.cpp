/*
 * Gives an issue line's money as the bare product, taking both the C++ and the SQL form from the
 * shared line money helpers.
 */
#include "kinds/issue_money.h"

#include "kinds/line_money.h"

using namespace Qt::StringLiterals;

namespace kinds {

std::optional<double> issueLineMoney(const LineValues& line) { return quantityTimesPrice(line); }

namespace amounts {

const Amount issueLineMoney{"issueLineMoney", &kinds::issueLineMoney,
                            [](const QString& alias) { return u"(%1)"_s.arg(quantityTimesPriceSql(alias)); }};

}  // namespace amounts

}  // namespace kinds
