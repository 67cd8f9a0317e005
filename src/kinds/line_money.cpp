/*
 * Supplies the building blocks of line money as pairs, one function over a line's values and one
 * that returns SQL text for the same result. The SQL builders only assemble text and run nothing,
 * and the Amount constants at the end bind each pair together.
 */
#include "kinds/line_money.h"

using namespace Qt::StringLiterals;

namespace kinds {

std::optional<double> quantityTimesPrice(const LineValues& line) {
    const auto num = line.number(u"Wz_num"_s);
    const auto price = line.number(u"Wz_price"_s);
    // Only a missing operand gives nothing; a quantity of 0 still gives an amount of 0.
    if (!num || !price) return std::nullopt;
    return *num * *price;
}

// An empty rate already counts as 0 in the test, so the dereference is reached only with a value
// present.
double countedRate(std::optional<double> rate) { return rate.value_or(0) == 0 ? 100 : *rate; }

double countedRate(const LineValues& line) { return countedRate(line.number(u"Rate"_s)); }

QString countedRateSql(const QString& column) {
    return u"(case when coalesce(%1, 0)=0 then 100 else %1 end)"_s.arg(column);
}

QString lineColumn(const QString& alias, const QString& column) {
    return alias.isEmpty() ? column : alias + u'.' + column;
}

QString quantityTimesPriceSql(const QString& alias, const QString& quantity) {
    const QString num = quantity.isEmpty() ? lineColumn(alias, u"wz_num"_s) : quantity;
    // The product has no parentheses of its own and `quantity` goes in as given, so a caller that
    // builds on it wraps it.
    return u"%1*%2"_s.arg(num, lineColumn(alias, u"wz_price"_s));
}

namespace amounts {

const Amount quantity{"quantity", [](const LineValues& line) { return line.number(u"Wz_num"_s); },
                      [](const QString& alias) { return lineColumn(alias, u"wz_num"_s); }};
const Amount quantityOrZero{"quantityOrZero",
                            [](const LineValues& line) { return std::optional(line.number(u"Wz_num"_s).value_or(0.0)); },
                            [](const QString& alias) { return u"coalesce(%1,0)"_s.arg(lineColumn(alias, u"wz_num"_s)); }};
const Amount priceOrZero{"priceOrZero",
                         [](const LineValues& line) { return std::optional(line.number(u"Wz_price"_s).value_or(0.0)); },
                         [](const QString& alias) { return u"coalesce(%1,0)"_s.arg(lineColumn(alias, u"wz_price"_s)); }};
const Amount quantityTimesPrice{"quantityTimesPrice", &kinds::quantityTimesPrice,
                                [](const QString& alias) { return u"(%1)"_s.arg(quantityTimesPriceSql(alias)); }};

}  // namespace amounts

}  // namespace kinds
