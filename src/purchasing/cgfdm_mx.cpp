/*
 * Describes the summary of goods bought from one supplier and passes it to the shared summary
 * frame. The query descriptor, the form and the print form each build the same description, so a
 * change in it reaches screen and paper alike.
 */
#include "purchasing/cgfdm_mx.h"

#include "core/launchers.h"
#include "kinds/inbound_money.h"
#include "purchasing/purchase_kinds.h"
#include "masters/suppliers.h"

using namespace Qt::StringLiterals;

frames::SummaryDescriptor gfdm_mxSummary() {
    frames::SummaryDescriptor d;
    d.objectName = u"gfdm_mxForm"_s;
    d.caption = u"购货明细汇总表"_s;
    d.kind = &documentKind(DocumentKindId::In);
    d.resultTable = u"gfdm_mx"_s;
    d.partner = supplierPartner();
    // Changes this descriptor's own copy of the supplier data, so other forms keep their button
    // name.
    d.partner.querySelectButton = u"NewgfdmBitBtn"_s;
    d.partnerCaption = u"供应商名称"_s;
    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s}, {u"Wz_type"_s, u"商品规格"_s},
        {u"Wz_unit"_s, u"计量单位"_s}, {u"Wz_num"_s, u"数量"_s},      {u"Wz_price"_s, u"价格"_s},
        {u"Wz_money"_s, u"金额"_s},
    };
    d.moneyLabel = u"合计购货金额"_s;
    d.totalsKeptWhenEmpty = true;  // without a row the totals keep what they showed
    // The flag marks the returns, whose lines count negative: 10 bought for 100 and 3 returned for
    // 30 leave 7 for 70, an average of 10.
    d.sources = {{u"in_all"_s, u"in_name"_s}, {u"togf_all"_s, u"togf_name"_s, true}};
    // After discount, tax included, whether or not the range holds a return.
    d.amount = kinds::amounts::inboundAfterDiscount.over(u"l"_s);
    d.print = frames::listPrintRoutine<Tgfdm_mxprintForm>();
    d.printCaption = u"购货明细表"_s;
    d.printName = u"购货明细表"_s;
    d.printPartnerCaption = u"供应商:"_s;
    return d;
}

frames::QueryDescriptor gfdm_mxDescriptor() { return frames::summaryReport(gfdm_mxSummary()).query; }

Tgfdm_mxForm::Tgfdm_mxForm(QWidget* parent) : frames::SummaryForm(gfdm_mxSummary(), parent) {}

void Tgfdm_mxForm::registerLauncher() { launchers::registerFormClass<Tgfdm_mxForm>(u"gfdm_mx"_s); }

Tgfdm_mxprintForm::Tgfdm_mxprintForm(const Labels& labels) : frames::SummaryPrintForm(gfdm_mxSummary(), labels) {}
