/*
 * Turns two percentage rates into one, in C++ and again as SQL text; both count each rate by the
 * shared rule first, so screen and query agree.
 */
#include "kinds/member_discount.h"

#include "kinds/line_money.h"
#include "platform/db/currency.h"

using namespace Qt::StringLiterals;

namespace kinds {

double memberDiscount(std::optional<double> goodsRate, std::optional<double> cardRate) {
    const double own = countedRate(goodsRate);
    if (!cardRate) return own;
    // Own 88.5 under card 95 gives 8407.5, rounded to the even 8408, so 84.08.
    return db::roundHalfEven(own * countedRate(cardRate), 0) / 100;
}

QString memberDiscountSql(const QString& goodsRate, const QString& cardRate) {
    const QString own = countedRateSql(goodsRate);
    return u"(case when %1 is null then %2 else round_half_even(%2*%3,0)/100 end)"_s.arg(cardRate, own,
                                                                                      countedRateSql(cardRate));
}

}  // namespace kinds
