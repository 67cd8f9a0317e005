/*
 * Prints the rows standing in kc_name with their quantity total. The constructor sums the table,
 * builds the page from that total and the caller's warehouse text, and passes both fields and
 * layout to makeList. Nothing is filtered here, so the paper shows whatever the last fill left.
 */
#include "reports/tkc_nameprintform.h"

#include "core/grobals/tgrobals.h"
#include "platform/os/clock.h"
#include "reports/stock_list.h"

using namespace Qt::StringLiterals;

Tkc_nameprintForm::Tkc_nameprintForm(const QString& warehouseText) {
    double total = 0.0;
    // A failed sum prints as 0; the rows are listed all the same.
    const bool summed = grobalsForm->All_num2(u"kc_name"_s, u"num"_s, total);
    makeList(u"kc_nameprintForm"_s, u"kc_name"_s, {u"Code1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Num"_s},
             layout(warehouseText, summed ? total : 0.0));
}

frames::PrintLayout Tkc_nameprintForm::layout(const QString& warehouseText, double quantityTotal) {
    frames::PrintLayout layout;
    layout.caption = u"库存数量表"_s;
    layout.title = frames::printTitle(u"库存数量表"_s);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {{{u"打印日期："_s, os::Clock::today().toString(u"yyyy-MM-dd"_s), 70}, {u"仓库名称:"_s, warehouseText}}};
    // The widths come to 175 mm, which fits the 210 mm of upright A4. The field names have to be
    // among those given to makeList.
    layout.columns = {
        {u"商品代码"_s, u"Code1"_s, 40},
        {u"商品名称"_s, u"Wz_name"_s, 40},
        {u"商品规格"_s, u"Wz_type"_s, 40},
        {u"计量单位"_s, u"Wz_unit"_s, 25},
        {u"数量"_s, u"Num"_s, 30, Qt::AlignRight},
    };
    layout.totals = {
        {{u"数量合计："_s, reports::quantityText(quantityTotal)}},
        {{u"打印："_s, QString(), 60}, {u"仓管："_s, QString(), 60}, {u"会计："_s, QString()}},
    };
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}
