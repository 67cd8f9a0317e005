#include "kinds/sales_money.h"

#include "kinds/line_money.h"
#include "platform/db/currency.h"

using namespace Qt::StringLiterals;

namespace kinds {

double salesRate(const LineValues& line) { return countedRate(line); }

std::optional<double> salesBeforeDiscount(const LineValues& line) { return quantityTimesPrice(line); }

std::optional<double> salesAfterDiscount(const LineValues& line) {
    const auto before = salesBeforeDiscount(line);
    if (!before) return std::nullopt;
    return *before * salesRate(line) / 100;
}

std::optional<double> salesLineMoney(const LineValues& line) {
    const auto before = salesBeforeDiscount(line);
    if (!before) return std::nullopt;
    return db::roundHalfEven(*before * salesRate(line), 0) / 100;
}

QString salesRateSql(const QString& alias) { return countedRateSql(lineColumn(alias, u"rate"_s)); }

QString salesBeforeDiscountSql(const QString& alias, const QString& quantity) {
    return quantityTimesPriceSql(alias, quantity);
}

QString salesAfterDiscountSql(const QString& alias, const QString& quantity, std::optional<int> rateDecimals) {
    const QString rate = rateDecimals ? u"round_half_even(%1,%2)"_s.arg(salesRateSql(alias)).arg(*rateDecimals)
                                      : salesRateSql(alias);
    return u"(%1*%2/100)"_s.arg(salesBeforeDiscountSql(alias, quantity), rate);
}

QString salesLineMoneySql(const QString& alias) {
    return u"(round_half_even(%1*%2,0)/100)"_s.arg(salesBeforeDiscountSql(alias), salesRateSql(alias));
}

}  // namespace kinds
