#pragma once
// The kept amounts of the tests' synthetic kinds, each with its rule and its SQL.
#include "kinds/line_money.h"
#include "platform/db/currency.h"

#include <QString>
#include <optional>

namespace synthetic {

// Quantity x price x the rate as it stands (a rate of 0 gives 0), rounded to the cent; typed over, it stays.
inline const kinds::Amount kNet{
    "net",
    [](const kinds::LineValues& l) -> std::optional<double> {
        const auto n = l.number(QStringLiteral("Wz_num")), p = l.number(QStringLiteral("Wz_price")),
                   r = l.number(QStringLiteral("Rate"));
        if (!n || !p || !r) return std::nullopt;
        return db::roundHalfEven(*n * *p * *r, 0) / 100;
    },
    [](const QString& a) {
        return QStringLiteral("(round_half_even(%1*%2,0)/100)")
            .arg(kinds::quantityTimesPriceSql(a), kinds::lineColumn(a, QStringLiteral("rate")));
    }};

}  // namespace synthetic
