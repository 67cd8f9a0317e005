/*
 * Lays out the slip on its own, without starting from the A4 layout, so changes made there do not
 * reach it. It draws on two sources: number, warehouse, purpose and handler come from the stored
 * header, while supplier, department, date and total come from the values handed over. A note that
 * is not stored yet therefore prints the first group empty and the second filled.
 */
#include "purchasing/cinprint3.h"

#include "core/grobals/tgrobals.h"

using namespace Qt::StringLiterals;

Tinprint3Form::Tinprint3Form(const InboundPrintValues& values) { make(u"inprint3Form"_s, values, layout); }

frames::PrintLayout Tinprint3Form::layout(const InboundNoteData& note, const InboundPrintValues& values) {
    const double total = values.totalAfter;
    frames::PrintLayout layout;
    layout.caption = u"进仓单打印"_s;
    layout.title = frames::printTitle(u"进仓单"_s);
    layout.paper = report::printerPaper();
    layout.header = {
        {{u"进仓单号"_s, note.field(u"code"_s), 70}, {u"进货单位："_s, values.supplierText}},
        {{u"进仓仓库："_s, note.field(u"store"_s), 70}, {u"部门："_s, values.departmentText, 60},
         {u"日期："_s, values.date1.toString(u"yyyy-MM-dd"_s)}},
        {{u"用途："_s, note.field(u"explain"_s)}},
    };
    layout.columns = {
        {u"商品名称"_s, u"wz_name1"_s, 40},
        {u"商品规格"_s, u"wz_type1"_s, 30},
        {u"单位"_s, u"wz_unit"_s, 15},
        {u"数量"_s, u"WZ_NUM"_s, 20, Qt::AlignRight},
        {u"单价"_s, u"WZ_PRICE"_s, 22, Qt::AlignRight},
        {u"金额"_s, u"all_money"_s, 28, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 35},
    };
    // The empty texts keep room for signatures by hand; only the handler's name is filled in.
    layout.totals = {
        {{u"合计金额"_s, GrobalsEnvironment::SmallTOBig(total), 130},
         {QString(), u"￥"_s + frames::moneyText(total) + u"元"_s}},
        {{u"主管："_s, QString(), 60}, {u"仓管员："_s, QString(), 60}, {u"经手人："_s, note.field(u"name1"_s)}},
    };
    layout.signer = GrobalsEnvironment::get_print_label1();
    layout.footer = GrobalsEnvironment::get_print_label();
    return layout;
}
