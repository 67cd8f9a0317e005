/*
 * Builds the small page from the finished A4 layout and replaces only its paper and columns.
 * Header, totals, signer and footer therefore follow every change made in `TinprintForm::layout`.
 */
#include "purchasing/cinprint1.h"

#include "core/grobals/tgrobals.h"

using namespace Qt::StringLiterals;

Tinprint1Form::Tinprint1Form(const InboundPrintValues& values) { make(u"inprint1Form"_s, values, layout); }

frames::PrintLayout Tinprint1Form::layout(const InboundNoteData& note, const InboundPrintValues& values) {
    frames::PrintLayout layout = TinprintForm::layout(note, values);
    layout.paper = report::printerPaper();
    // The list is replaced as a whole, so a column added to the A4 layout does not appear here by
    // itself.
    layout.columns = {
        {u"商品代码"_s, u"Wz_code"_s, 22},
        {u"商品名称"_s, u"wz_name1"_s, 28},
        {u"商品规格"_s, u"wz_type1"_s, 20},
        {u"单位"_s, u"wz_unit"_s, 10},
        {u"数量"_s, u"WZ_NUM"_s, 14, Qt::AlignRight},
        {u"单价"_s, u"WZ_PRICE"_s, 16, Qt::AlignRight},
        {u"税率(%)"_s, u"Tax_rate"_s, 15, Qt::AlignRight},
        {u"折扣前金额"_s, u"Wz_Money"_s, 22, Qt::AlignRight},
        {u"折扣(%)"_s, u"Rate"_s, 15, Qt::AlignRight},
        {u"折扣后金额"_s, u"all_money"_s, 22, Qt::AlignRight},
    };
    return layout;
}
