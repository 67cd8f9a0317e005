/*
 * Values a sales line before and after discount, in C++ and as SQL that has to follow the same
 * steps. Both start from quantity times price and the counted rate; they part only in rounding,
 * where the line's own amount is rounded and the plain after-discount amount is not. The amounts
 * at the end pair each function with its SQL.
 */
#include "kinds/sales_money.h"

#include "kinds/line_money.h"
#include "platform/db/currency.h"

using namespace Qt::StringLiterals;

namespace kinds {

double salesRate(const LineValues& line) { return countedRate(line); }

std::optional<double> salesBeforeDiscount(const LineValues& line) { return quantityTimesPrice(line); }

// 3 x 1.5 at rate 85 stays 3.825 here.
std::optional<double> salesAfterDiscount(const LineValues& line) {
    const auto before = salesBeforeDiscount(line);
    if (!before) return std::nullopt;
    return *before * salesRate(line) / 100;
}

std::optional<double> salesLineMoney(const LineValues& line) {
    const auto before = salesBeforeDiscount(line);
    if (!before) return std::nullopt;
    // Amount times a percentage is already in cents, so rounding to 0 places before dividing
    // rounds to 0.01: 4.5 x 85 = 382.5 goes to the even 382, giving 3.82.
    return db::roundHalfEven(*before * salesRate(line), 0) / 100;
}

QString salesRateSql(const QString& alias) { return countedRateSql(lineColumn(alias, u"rate"_s)); }

QString salesBeforeDiscountSql(const QString& alias, const QString& quantity) {
    return quantityTimesPriceSql(alias, quantity);
}

QString salesAfterDiscountSql(const QString& alias, const QString& quantity, std::optional<int> rateDecimals) {
    // The rate is counted before it is rounded, so an empty one is already 100; 85.5 to 0 decimals
    // becomes 86.
    const QString rate = rateDecimals ? u"round_half_even(%1,%2)"_s.arg(salesRateSql(alias)).arg(*rateDecimals)
                                      : salesRateSql(alias);
    return u"(%1*%2/100)"_s.arg(salesBeforeDiscountSql(alias, quantity), rate);
}

QString salesLineMoneySql(const QString& alias) {
    return u"(round_half_even(%1*%2,0)/100)"_s.arg(salesBeforeDiscountSql(alias), salesRateSql(alias));
}

namespace amounts {

const Amount salesBeforeDiscount{"salesBeforeDiscount", &kinds::salesBeforeDiscount,
                                 [](const QString& alias) { return u"(%1)"_s.arg(salesBeforeDiscountSql(alias)); }};
const Amount salesAfterDiscount{"salesAfterDiscount", &kinds::salesAfterDiscount,
                                [](const QString& alias) { return salesAfterDiscountSql(alias); }};
// Whole cents: a money column holds them as they are.
const Amount salesLineMoney{"salesLineMoney", &kinds::salesLineMoney, &salesLineMoneySql, true};
// The fallback to 0 stands in both forms, so a line without quantity or price gives 0 rather than
// null.
const Amount salesLineMoneyOrZero{
    "salesLineMoneyOrZero", [](const LineValues& line) { return std::optional(kinds::salesLineMoney(line).value_or(0.0)); },
    [](const QString& alias) { return u"coalesce(%1,0)"_s.arg(salesLineMoneySql(alias)); }, true};
const Amount salesRate{"salesRate", [](const LineValues& line) { return std::optional(kinds::salesRate(line)); },
                       &salesRateSql};
// Reads the column without recomputing, so a later change of quantity, price or rate does not show
// in it by itself.
const Amount keptAfterDiscount{"keptAfterDiscount", [](const LineValues& line) { return line.number(u"Wz_money"_s); },
                               [](const QString& alias) { return lineColumn(alias, u"wz_money"_s); }};

}  // namespace amounts

}  // namespace kinds
