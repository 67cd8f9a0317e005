#include "kinds/member_discount.h"

#include "kinds/line_money.h"
#include "platform/db/currency.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

// A rate counted as the line money rules count a line's.
double counted(std::optional<double> rate) {
    const LineValues line(
        {{u"Rate"_s, rate ? db::Value::number(*rate, db::FieldType::Float) : db::Value::null(db::FieldType::Float)}});
    return countedRate(line);
}

}  // namespace

double memberDiscount(std::optional<double> goodsRate, std::optional<double> cardRate) {
    const double own = counted(goodsRate);
    if (!cardRate) return own;
    return db::roundHalfEven(own * counted(cardRate), 0) / 100;
}

QString memberDiscountSql(const QString& goodsRate, const QString& cardRate) {
    const QString own = countedRateSql(goodsRate);
    return u"(case when %1 is null then %2 else round_half_even(%2*%3,0)/100 end)"_s.arg(cardRate, own,
                                                                                      countedRateSql(cardRate));
}

}  // namespace kinds
