#include "kinds/issue_money.h"

using namespace Qt::StringLiterals;

std::optional<double> issueLineMoney(const frames::LineValues& line) {
    const auto num = line.number(u"Wz_num"_s);
    const auto price = line.number(u"Wz_price"_s);
    if (!num || !price) return std::nullopt;
    return *num * *price;
}
