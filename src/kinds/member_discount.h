#pragma once
// The discount a customer's member card gives on goods sold, one rule for every form that sells (the sales
// slip's goods pick, the cash sales slip, the till's scan), in C++ and as SQL.
//
// The goods' own discount counts as every line money rule counts a rate: 0 or none is 100, no discount.
// With a card: Round(own x card) / 100, half to even, a card rate of 0 counting as 100. Without one (no
// customer, or a name no customer has): the goods' own discount as counted.
#include <QString>
#include <optional>

namespace kinds {

// The discount of goods whose own discount is `goodsRate` (nothing: none) sold under the member card
// `cardRate` (nothing: no card).
double memberDiscount(std::optional<double> goodsRate, std::optional<double> cardRate);

// The same rule as SQL over the expressions `goodsRate` and `cardRate`; a NULL card is no card, so a found
// customer's empty card rate is given as 0.
QString memberDiscountSql(const QString& goodsRate, const QString& cardRate);

}  // namespace kinds
