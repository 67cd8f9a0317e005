/*
 * Works out an inbound line's money in two parallel forms, C++ over a line's values and SQL text
 * over its columns, and pairs them as Amount constants. In both forms the after-discount figure is
 * built on the before-discount one, so a change to the tax step carries through, but it has to be
 * made in both forms.
 */
#include "kinds/inbound_money.h"

#include "kinds/line_money.h"

using namespace Qt::StringLiterals;

namespace kinds {

std::optional<double> inboundBeforeDiscount(const LineValues& line) {
    const auto amount = quantityTimesPrice(line);
    if (!amount) return std::nullopt;
    return *amount * (1 + line.number(u"Tax_rate"_s).value_or(0) / 100);
}

std::optional<double> inboundAfterDiscount(const LineValues& line) {
    const auto before = inboundBeforeDiscount(line);
    if (!before) return std::nullopt;
    // Quantity 3, price 10, tax rate 10 and rate 90 give 30, then 33, then 29.7.
    return *before * countedRate(line) / 100;
}

QString inboundRateShown(const QString& column) { return countedRateSql(column); }

QString inboundBeforeDiscountSql(const QString& line, const QString& quantity) {
    // Dividing by 100.0 keeps the fraction when the column holds an integer; 10/100 would be 0 in
    // SQL.
    return u"(%1*(1+coalesce(%2,0)/100.0))"_s.arg(quantityTimesPriceSql(line, quantity),
                                                  lineColumn(line, u"tax_rate"_s));
}

QString inboundAfterDiscountSql(const QString& line, const QString& quantity) {
    return u"(%1*%2/100.0)"_s.arg(inboundBeforeDiscountSql(line, quantity),
                                  inboundRateShown(lineColumn(line, u"rate"_s)));
}

namespace amounts {

const Amount inboundBeforeDiscount{"inboundBeforeDiscount", &kinds::inboundBeforeDiscount,
                                   [](const QString& alias) { return inboundBeforeDiscountSql(alias); }};
const Amount inboundAfterDiscount{"inboundAfterDiscount", &kinds::inboundAfterDiscount,
                                  [](const QString& alias) { return inboundAfterDiscountSql(alias); }};

}  // namespace amounts

}  // namespace kinds
