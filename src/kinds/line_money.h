#pragma once
// What the kinds' line money rules share, in C++ and as SQL: quantity x price, the discount rate as every
// rule counts it (0 and nothing read as 100, no discount), and the one declaration of a line amount.
#include "kinds/line_values.h"

#include <QString>
#include <string_view>

namespace kinds {

// A line amount declared once with both its forms: the rule over a line's values (nothing when an operand is
// empty) and the same rule as SQL over the columns of a line alias (`l`; empty: the bare columns of a scratch
// table; null where the rule gives nothing). A kind's calculated grid columns, totals, saved and loaded columns
// and kept amounts each name one of these, so what the form computes and what a statement computes is one
// rule. Each is made of the rule pairs below and beside the kinds' money rules (kinds/*_money.h).
struct Amount {
    const char* name = nullptr;
    std::optional<double> (*rule)(const LineValues& line) = nullptr;
    QString (*sql)(const QString& alias) = nullptr;
    // Its value is a figure of money's places or fewer (rounded to cents), so a money column holds it unchanged.
    bool moneyForm = false;

    explicit operator bool() const { return rule != nullptr; }
    std::optional<double> operator()(const LineValues& line) const { return rule(line); }
    // The SQL over the line alias `alias`.
    QString over(const QString& alias) const { return sql(alias); }
    friend bool operator==(const Amount& a, const Amount& b) {
        return a.rule == b.rule && a.sql == b.sql &&
               std::string_view(a.name ? a.name : "") == std::string_view(b.name ? b.name : "");
    }
};

// Quantity x price; nothing when either is empty.
std::optional<double> quantityTimesPrice(const LineValues& line);
// A discount rate as counted: 0 or nothing is 100, no discount.
double countedRate(std::optional<double> rate);
// The line's `Rate` as counted.
double countedRate(const LineValues& line);
// The rate column `column` (SQL) as counted.
QString countedRateSql(const QString& column);
// Quantity x price as SQL over the line columns of `alias`; `quantity` in place of the line's quantity when given.
QString quantityTimesPriceSql(const QString& alias, const QString& quantity = {});
// `alias.column`, or the bare column where the statement reads one table without an alias (a scratch table).
QString lineColumn(const QString& alias, const QString& column);

namespace amounts {

extern const Amount quantity;            // the quantity as typed
extern const Amount quantityOrZero;      // the quantity, an empty one as 0
extern const Amount priceOrZero;         // the price, an empty one as 0
extern const Amount quantityTimesPrice;  // quantity x price

}  // namespace amounts

}  // namespace kinds
