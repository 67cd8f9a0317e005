/*
 * Adapts the shared slip layout to the smaller sheet: it names the line's kept amounts instead of
 * the computed ones and adds its own header and total lines.
 */
#include "sales/showprint3.h"

#include "core/grobals/tgrobals.h"

using namespace Qt::StringLiterals;

Tshowprint3Form::Tshowprint3Form(const SalesPrintValues& values) : SalesPrintout(u"showprint3Form"_s, values, layout) {}

frames::PrintLayout Tshowprint3Form::layout(const SalesPrintData& data, const SalesPrintValues& v) {
    frames::PrintLayout layout =
        slipLayout(data, v, report::Paper::custom(210.0, 140.0), u"All_money"_s, u"Wz_money"_s);
    layout.header.push_back({{u"开单人："_s, v.operatorName}});
    layout.totals = {
        {{u"折扣前大写金额："_s, TgrobalsForm::SmallTOBig(v.totalBefore), 120},
         {u"折扣前金额合计："_s, yuan(v.totalBefore)}},
        {{u"折扣后大写金额："_s, TgrobalsForm::SmallTOBig(v.totalAfter), 120},
         {u"折扣后金额合计："_s, yuan(v.totalAfter)}},
        {{u"备注："_s, v.remark}},
    };
    for (frames::PrintLine& line : companyLines(data)) layout.totals.push_back(std::move(line));
    // Labels without values, leaving the names to be filled in on paper; appended last, they stand
    // below the firm's lines.
    layout.totals.push_back({{u"收货单位："_s, QString(), 60}, {u"送货单位："_s, QString(), 60}, {u"审核人："_s, QString()}});
    return layout;
}
