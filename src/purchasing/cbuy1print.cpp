/*
 * Lays out the printed purchase order and registers the routine behind the print button. The
 * routine reads the form into print values, builds the printout from them and previews it. Number,
 * supplier and total come from those values, while the persons and the remark come from the
 * document data.
 */
#include "purchasing/cbuy1print.h"

#include "core/grobals/tgrobals.h"
#include "purchasing/cbuy1_store.h"

using namespace Qt::StringLiterals;

// layout is passed uncalled, for the base to call with the document data.
Tbuy1printForm::Tbuy1printForm(const frames::PurchasePrintValues& values)
    : frames::PurchasePrintout(u"buy1printForm"_s, values, layout) {}

frames::PrintLayout Tbuy1printForm::layout(const frames::PrintedDocument& data,
                                           const frames::PurchasePrintValues& values) {
    frames::PrintLayout layout;
    layout.caption = u"采购订单打印"_s;
    layout.title = frames::printTitle(u"采购订单"_s);
    layout.paper = frames::kSmallSheet;
    layout.header = frames::PurchasePrintout::companyLines(data);
    layout.header.push_back({{u"采购单号"_s, values.number, 70}, {u"供货单位"_s, values.partnerText}});
    layout.columns = {
        {u"商品名称"_s, u"wz_name1"_s, 36},
        {u"商品规格"_s, u"wz_type1"_s, 26},
        {u"单位"_s, u"wz_unit"_s, 12},
        {u"数量"_s, u"Wz_num"_s, 18, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 20, Qt::AlignRight},
        {u"税率(%)"_s, u"Tax_rate"_s, 16, Qt::AlignRight},
        {u"金额"_s, u"all_money"_s, 26, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 36},
    };
    // The order form declares a single total, the amount, so the first entry is the one printed;
    // an empty list prints as zero.
    const double total = values.totals.empty() ? 0.0 : values.totals.front();
    layout.totals = {
        {{u"金额合计："_s, frames::moneyText(total), 45}, {u"开单人："_s, data.field(u"input_name"_s), 45},
         {u"经手人："_s, data.field(u"name1"_s), 45}, {u"备注:"_s, data.field(u"explain"_s)}},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}

// The amount is computed under the name all_money, which a column of the layout reads, so the two
// names must agree.
frames::PurchasePrintValues buy1PrintValues(frames::DocumentEntryForm& form) {
    return frames::purchasePrintValues(
        form, frames::purchaseReading(documentKind(DocumentKindId::Buy1), false, {{u"all_money"_s, Tbuy1Form::lineAmount}}));
}

void registerBuy1PrintRoutine() {
    frames::registerPrintRoutine(Tbuy1Form::kPrintForm, [](frames::DocumentEntryForm& form) {
        Tbuy1printForm printout(buy1PrintValues(form));
        if (printout.ok()) printout.preview(&form);
    });
}
