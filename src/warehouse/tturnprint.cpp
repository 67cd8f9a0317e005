/*
 * Lays out the A4 return note from the stored header, the quantity total the form handed over and
 * the columns below.
 */
#include "warehouse/tturnprint.h"

#include "core/grobals/tgrobals.h"

using namespace Qt::StringLiterals;

TturnprintForm::TturnprintForm(const IssuePrintValues& values) { make(u"turnprintForm"_s, values, layout); }

frames::PrintLayout TturnprintForm::layout(const frames::PrintedDocument& note, const IssuePrintValues& values) {
    frames::PrintLayout layout;
    layout.caption = u"退料单打印"_s;
    layout.title = frames::printTitle(u"退料单"_s);
    layout.paper = report::Paper::a4Portrait();
    // The date is the stored one, empty when no header is stored for the number; the small page
    // prints the form's date picker instead.
    layout.header = {
        {{u"退料单号："_s, note.field(u"code"_s), 70}, {u"储存仓库:"_s, note.field(u"store"_s), 55},
         {u"退料日期："_s, note.field(u"date1"_s)}},
    };
    // Names and unit are the goods master's, where the small page prints the line's own, so the
    // two papers can differ once the master has changed.
    layout.columns = {
        {u"商品代码"_s, u"Wz_code"_s, 30},
        {u"商品名称"_s, u"wz_name1"_s, 40},
        {u"规格/型号"_s, u"wz_type1"_s, 32},
        {u"单位"_s, u"wz_unit"_s, 14},
        {u"数量"_s, u"Wz_num"_s, 22, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 42},
    };
    layout.totals = {
        {{u"开单人："_s, note.field(u"input_name"_s), 60}, {u"仓管："_s, QString(), 60},
         {u"经手人："_s, note.field(u"name1"_s)}},
        {{u"数量合计："_s, frames::printText(values.quantityTotal)}},
        {{u"说明："_s, note.field(u"explain"_s)}},
    };
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}
