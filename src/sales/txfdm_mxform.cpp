/*
 * Describes the customer sales summary once, in xfdm_mxSummary(), and builds both the screen form
 * and its printout from it, so columns, sources and captions cannot drift apart. The descriptor
 * names the print form as its print routine, and that form calls the same function again for a
 * descriptor of its own.
 */
#include "sales/txfdm_mxform.h"

#include "core/launchers.h"
#include "masters/customers.h"

using namespace Qt::StringLiterals;

frames::SummaryDescriptor xfdm_mxSummary() {
    frames::SummaryDescriptor d;
    d.objectName = u"xfdm_mxForm"_s;
    d.caption = u"客户销售明细表"_s;
    d.kind = &documentKind(DocumentKindId::Show);
    d.resultTable = u"xfdm_mx"_s;
    d.partner = customerPartner();
    d.partner.querySelectButton = u"NewxfdmBitBtn"_s;
    d.partner.hint = u"输入某个字双击鼠标左键选择客户名称，可以输入关键字模糊查找"_s;
    d.partnerCaption = u"客户"_s;
    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s}, {u"Wz_type"_s, u"规格/型号"_s},
        {u"Wz_unit"_s, u"单位"_s},     {u"Wz_num"_s, u"数量"_s},      {u"Wz_price"_s, u"单价"_s},
        {u"Wz_money"_s, u"金额"_s},
    };
    d.moneyLabel = u"合计销售金额"_s;
    // Every slip of show_name, whatever its type; a return line keeps its refund in wz_money as in all_money.
    d.sources = {{u"show_all"_s, u"show_name"_s}, {u"toxf_all"_s, u"toxf_name"_s, true}};
    // The amount is taken from the line as saved, not multiplied out from quantity and price, so
    // it stays what the slip recorded.
    d.amount = u"l.wz_money"_s;
    d.print = frames::listPrintRoutine<Txfdm_mxprintForm>();
    d.printCaption = u"客户请款明细表"_s;
    d.printName = u"销售明细表"_s;
    d.printPartnerCaption = u"客户:"_s;
    return d;
}

Txfdm_mxForm::Txfdm_mxForm(QWidget* parent) : frames::SummaryForm(xfdm_mxSummary(), parent) {}

void Txfdm_mxForm::registerLauncher() { launchers::registerFormClass<Txfdm_mxForm>(u"xfdm_mx"_s); }

Txfdm_mxprintForm::Txfdm_mxprintForm(const Labels& labels) : frames::SummaryPrintForm(xfdm_mxSummary(), labels) {}
