/*
 * Lays the purchase return out on A4 and ties both return printouts to the entry form. A
 * registered print routine takes the form, collects its values once through togfPrintValues,
 * builds the printout from them and previews it over the form. The smaller sheet starts from the
 * layout made here and changes it, so an edit to this layout reaches both papers.
 */
#include "purchasing/ctogfprint.h"

#include "core/grobals/tgrobals.h"
#include "purchasing/ctogf.h"
#include "purchasing/ctogfprint3.h"

using namespace Qt::StringLiterals;

TtogfprintForm::TtogfprintForm(const frames::PurchasePrintValues& values)
    : frames::PurchasePrintout(u"togfprintForm"_s, values, layout) {}

frames::PrintLayout TtogfprintForm::layout(const frames::PrintedDocument& data,
                                           const frames::PurchasePrintValues& values) {
    frames::PrintLayout layout;
    layout.paper = report::Paper::a4Portrait();
    layout.caption = u"进货退货单打印"_s;
    layout.title = frames::printTitle(u"进货退货单"_s);
    layout.header = frames::PurchasePrintout::companyLines(data);
    layout.header.push_back({{u"退货单号"_s, values.number, 70}, {u"退货单位"_s, values.partnerText}});
    // Position 0 is the total before discount and position 1 the one after it. A list that is too
    // short prints 0 instead of being read past its end.
    const double before = values.totals.size() > 0 ? values.totals[0] : 0.0;
    const double after = values.totals.size() > 1 ? values.totals[1] : 0.0;
    layout.totals = {
        {{u"折扣前金额合计："_s, frames::moneyText(before), 75},
         {u"折扣前金额合计(大写)："_s, TgrobalsForm::SmallTOBig(before)}},
        {{u"折扣后金额合计："_s, frames::moneyText(after), 75},
         {u"折扣后金额合计(大写)："_s, TgrobalsForm::SmallTOBig(after)}},
        {{u"开单人："_s, data.field(u"input_name"_s), 60}, {u"经手人："_s, data.field(u"name1"_s)}},
        {{u"备注："_s, data.field(u"explain"_s)}},
    };
    // The order matters beyond this sheet: the 22 x 14 layout drops the last column, retitles the
    // one at index 1 and then puts the goods code in front. The widths add up to 190 here and to
    // 184 there (190 - 28 + 22).
    layout.columns = {
        {u"商品名称"_s, u"wz_name1"_s, 28},
        {u"规格/型号"_s, u"wz_type1"_s, 20},
        {u"单位"_s, u"wz_unit"_s, 10},
        {u"数量"_s, u"Wz_num"_s, 14, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 16, Qt::AlignRight},
        {u"税率(%)"_s, u"Tax_rate"_s, 15, Qt::AlignRight},
        {u"折扣前金额"_s, u"wz_money"_s, 22, Qt::AlignRight},
        {u"折扣(%)"_s, u"Rate"_s, 15, Qt::AlignRight},
        {u"折扣后金额"_s, u"all_money"_s, 22, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 28},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}

frames::PurchasePrintValues togfPrintValues(frames::DocumentEntryForm& form) {
    // The names wz_money and all_money must match the fields of the two amount columns in the
    // layout, which find their values by them.
    return frames::purchasePrintValues(form, frames::purchaseReading(documentKind(DocumentKindId::Togf), true,
                                                                     {{u"wz_money"_s, TtogfForm::beforeDiscount},
                                                                      {u"all_money"_s, TtogfForm::afterDiscount}}));
}

void registerTogfPrintRoutines() {
    frames::registerPrintRoutine(TtogfForm::kPrintForm, [](frames::DocumentEntryForm& form) {
        TtogfprintForm printout(togfPrintValues(form));
        // A printout that is not ok is dropped without a preview.
        if (printout.ok()) printout.preview(&form);
    });
    frames::registerPrintRoutine(TtogfForm::kPrint3Form, [](frames::DocumentEntryForm& form) {
        Ttogfprint3Form printout(togfPrintValues(form));
        if (printout.ok()) printout.preview(&form);
    });
}
