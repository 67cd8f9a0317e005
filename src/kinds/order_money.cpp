/*
 * Works out an order line's amount before tax, its tax and their sum, each as a C++ function over
 * line values and as SQL. The pairs are bundled as amounts, so a change to one form must be made
 * in the other too. Nothing is rounded here.
 */
#include "kinds/order_money.h"

#include "kinds/line_money.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

// The amount before tax and the tax rate, or nothing when one is empty.
std::optional<std::pair<double, double>> amountAndRate(const LineValues& line) {
    const auto amount = quantityTimesPrice(line);
    const auto rate = line.number(u"Tax_rate"_s);
    if (!amount || !rate) return std::nullopt;
    return std::pair{*amount, *rate};
}

}  // namespace

std::optional<double> orderBeforeTax(const LineValues& line) { return quantityTimesPrice(line); }

// A missing rate empties the tax and the sum, while the amount before tax still stands.
std::optional<double> orderTax(const LineValues& line) {
    const auto taxed = amountAndRate(line);
    if (!taxed) return std::nullopt;
    return taxed->first * taxed->second / 100;
}

std::optional<double> orderLineMoney(const LineValues& line) {
    const auto taxed = amountAndRate(line);
    if (!taxed) return std::nullopt;
    // 10 x 5 at rate 13 gives 50 x 1.13 = 56.5, of which 6.5 is tax.
    return taxed->first * (1 + taxed->second / 100);
}

QString orderLineMoneySql(const QString& alias) {
    // Dividing by 100.0 keeps the fraction when the rate is stored as an integer.
    return u"(%1*(1+%2/100.0))"_s.arg(quantityTimesPriceSql(alias), lineColumn(alias, u"tax_rate"_s));
}

namespace amounts {

const Amount orderBeforeTax{"orderBeforeTax", &kinds::orderBeforeTax,
                            [](const QString& alias) { return u"(%1)"_s.arg(quantityTimesPriceSql(alias)); }};
const Amount orderTax{"orderTax", &kinds::orderTax, [](const QString& alias) {
                          return u"(%1*%2/100.0)"_s.arg(quantityTimesPriceSql(alias), lineColumn(alias, u"tax_rate"_s));
                      }};
const Amount orderLineMoney{"orderLineMoney", &kinds::orderLineMoney, &orderLineMoneySql};

}  // namespace amounts

}  // namespace kinds
