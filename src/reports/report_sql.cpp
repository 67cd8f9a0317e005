#include "reports/report_sql.h"

using namespace Qt::StringLiterals;

namespace reports {

QString goodsText(const QString& code, const QString& field) {
    return u"(select w.%1 from wzdm w where w.code=%2 order by w.rowid limit 1)"_s.arg(field, code);
}

QString percentText(const QString& percent, const QString& show, int places) {
    // Fixed places, then trailing zeros and point dropped; + 0.0 makes a negative zero plain 0.
    const QString fixed = u"printf('%.%1f', round_half_even(%2, %1) + 0.0)"_s.arg(places).arg(percent);
    const QString shortest = places > 0 ? u"rtrim(rtrim(%1, '0'), '.')"_s.arg(fixed) : fixed;
    return u"(case when coalesce(%1, 0)=0 then '0%' else %2 || '%' end)"_s.arg(show, shortest);
}

}  // namespace reports
