#include "kinds/inbound_money.h"

using namespace Qt::StringLiterals;

std::optional<double> inboundBeforeDiscount(const frames::LineValues& line) {
    const auto num = line.number(u"Wz_num"_s);
    const auto price = line.number(u"Wz_price"_s);
    if (!num || !price) return std::nullopt;
    return *num * *price * (1 + line.number(u"Tax_rate"_s).value_or(0) / 100);
}

std::optional<double> inboundAfterDiscount(const frames::LineValues& line) {
    const auto before = inboundBeforeDiscount(line);
    if (!before) return std::nullopt;
    const double rate = line.number(u"Rate"_s).value_or(0);
    return *before * (rate == 0 ? 100 : rate) / 100;
}

QString inboundRateShown(const QString& column) {
    return u"(case when coalesce(%1, 0)=0 then 100 else %1 end)"_s.arg(column);
}

QString inboundAfterDiscountSql(const QString& line, const QString& quantity) {
    const QString num = quantity.isEmpty() ? line + u".wz_num"_s : quantity;
    return u"(%2*%1.wz_price*(1+coalesce(%1.tax_rate,0)/100.0)*%3/100.0)"_s.arg(line, num,
                                                                              inboundRateShown(line + u".rate"_s));
}
