#include "kinds/sales_money.h"

#include "platform/db/currency.h"

using namespace Qt::StringLiterals;

double salesRate(const frames::LineValues& line) {
    const double rate = line.number(u"Rate"_s).value_or(0);
    return rate == 0 ? 100 : rate;
}

std::optional<double> salesBeforeDiscount(const frames::LineValues& line) {
    const auto num = line.number(u"Wz_num"_s);
    const auto price = line.number(u"Wz_price"_s);
    if (!num || !price) return std::nullopt;
    return *num * *price;
}

std::optional<double> salesAfterDiscount(const frames::LineValues& line) {
    const auto before = salesBeforeDiscount(line);
    if (!before) return std::nullopt;
    return *before * salesRate(line) / 100;
}

std::optional<double> salesLineMoney(const frames::LineValues& line) {
    const auto before = salesBeforeDiscount(line);
    if (!before) return std::nullopt;
    return db::roundHalfEven(*before * salesRate(line), 0) / 100;
}

QString salesAfterDiscountSql(const QString& alias, const QString& quantity) {
    const QString num = quantity.isEmpty() ? alias + u".wz_num"_s : quantity;
    return u"%2*%1.wz_price*(case when coalesce(%1.rate,0)=0 then 100 else %1.rate end)/100"_s.arg(alias, num);
}
