/*
 * Turns the rows already standing in kc_money into a printed list, so the report has to be filled
 * before the printout is built. The constructor sums the quantity from that table, then gives
 * makeList the fields to read and the finished page layout. The value total is not summed again:
 * it arrives as the text the report shows and is only converted for the money lines.
 */
#include "reports/tkc_moneyprintform.h"

#include "core/grobals/tgrobals.h"
#include "platform/os/clock.h"
#include "reports/stock_list.h"

using namespace Qt::StringLiterals;

Tkc_moneyprintForm::Tkc_moneyprintForm(const QString& warehouseText, const QString& valueTotal) {
    double quantity = 0.0;
    // When the sum fails, the quantity total prints as 0 and the list is still made.
    const bool summed = grobalsForm->All_num2(u"kc_money"_s, u"num"_s, quantity);
    // The category is looked up in wzdm for each row. The limit of 1 keeps the subselect to a
    // single value when a code occurs there more than once, and the alias Wz_kind is the name the
    // layout's column refers to.
    makeList(u"kc_moneyprintForm"_s, u"kc_money"_s,
             {u"Code1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Num"_s,
              u"(select g.type from wzdm g where g.code=kc_money.Code1 order by g.rowid limit 1) as Wz_kind"_s,
              u"Price1"_s, u"Money1"_s},
             layout(warehouseText, summed ? quantity : 0.0, valueTotal));
}

frames::PrintLayout Tkc_moneyprintForm::layout(const QString& warehouseText, double quantityTotal,
                                               const QString& valueTotal) {
    frames::PrintLayout layout;
    layout.caption = u"库存数量金额表"_s;
    layout.title = frames::printTitle(u"库存数量金额表"_s);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {{{u"打印日期："_s, os::Clock::today().toString(u"yyyy-MM-dd"_s), 70}, {u"仓库名称:"_s, warehouseText}}};
    // The widths add up to 190 mm of the 210 mm of upright A4, so widening one column means
    // narrowing another.
    layout.columns = {
        {u"商品代码"_s, u"Code1"_s, 28},
        {u"商品名称"_s, u"Wz_name"_s, 30},
        {u"商品规格"_s, u"Wz_type"_s, 24},
        {u"单位"_s, u"Wz_unit"_s, 12},
        {u"库存数量"_s, u"Num"_s, 20, Qt::AlignRight},
        {u"商品类别"_s, u"Wz_kind"_s, 26},
        {u"商品均价"_s, u"Price1"_s, 20, Qt::AlignRight},
        {u"库存金额"_s, u"Money1"_s, 30, Qt::AlignRight},
    };
    layout.totals = {{{u"数量合计："_s, reports::quantityText(quantityTotal)}}};
    // Before any query the total box is empty: no amount, and none in capitals.
    if (valueTotal.isEmpty()) {
        layout.totals.push_back({{u"金额合计："_s, QString()}});
        layout.totals.push_back({{u"金额合计(大写)："_s, QString()}});
    } else {
        const std::vector<frames::PrintLine> money =
            frames::moneyTotalLines(u"金额合计："_s, u"金额合计(大写)："_s, valueTotal.toDouble());
        layout.totals.insert(layout.totals.end(), money.begin(), money.end());
    }
    layout.totals.push_back({{u"仓管："_s, QString(), 60}, {u"会计："_s, QString()}});
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}
