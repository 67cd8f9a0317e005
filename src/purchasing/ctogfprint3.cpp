#include "purchasing/ctogfprint3.h"

using namespace Qt::StringLiterals;

Ttogfprint3Form::Ttogfprint3Form(const PurchasePrintValues& values)
    : PurchasePrintout(u"togfprint3Form"_s, values, layout) {}

frames::PrintLayout Ttogfprint3Form::layout(const PurchasePrintData& data, const PurchasePrintValues& values) {
    frames::PrintLayout layout = TtogfprintForm::common(data, values);
    layout.paper = kSmallSheet;
    layout.columns = {
        {u"商品代码"_s, u"Wz_code"_s, 22},
        {u"商品名称"_s, u"wz_name1"_s, 26},
        {u"商品规格"_s, u"wz_type1"_s, 18},
        {u"单位"_s, u"wz_unit"_s, 10},
        {u"数量"_s, u"Wz_num"_s, 14, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 16, Qt::AlignRight},
        {u"税率(%)"_s, u"Tax_rate"_s, 15, Qt::AlignRight},
        {u"折扣前金额"_s, u"wz_money"_s, 22, Qt::AlignRight},
        {u"折扣(%)"_s, u"Rate"_s, 15, Qt::AlignRight},
        {u"折扣后金额"_s, u"all_money"_s, 22, Qt::AlignRight},
    };
    return layout;
}
