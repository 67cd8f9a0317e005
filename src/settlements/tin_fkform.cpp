/*
 * Sets up the shared settlement form as a payment to a supplier against inbound notes. It holds no
 * behaviour of its own: paymentSide fills in the tables, columns, texts and print keys, and the
 * constructor hands them to SettlementForm, which works from them.
 */
#include "settlements/tin_fkform.h"

#include "frames/hand_offs.h"
#include "kinds/inbound_money.h"
#include "masters/suppliers.h"

using namespace Qt::StringLiterals;

SettlementSide Tin_fkForm::paymentSide() {
    SettlementSide s;
    s.instanceName = u"in_fkForm"_s;
    s.caption = u"进仓付款"_s;
    s.kind = &documentKind(DocumentKindId::InFk);
    s.partner = supplierPartner();
    s.partnerLabel = u"供货单位"_s;
    s.word = u"付款"_s;
    s.remarkLabel = u"备注"_s;
    s.remarkControl = u"ExplainEdit"_s;
    s.dateColumn = u"fk_date"_s;
    s.moneyColumn = u"fk_money"_s;
    s.documentColumn = u"in_code"_s;
    s.documentDateColumn = u"in_date"_s;
    s.documentPersonColumn = u"in_name"_s;
    // "fk_type" is used for two things: here it is the settlement column that stores the method,
    // while in typeList it is the base field that feeds the type pick list. The chosen type itself
    // is stored in "fk_lx".
    s.methodColumn = u"fk_type"_s;
    s.typeColumn = u"fk_lx"_s;
    s.sourceColumn = u"fk_source"_s;
    s.checkColumn = u"fk_check"_s;
    s.typeList = u"fk_type"_s;
    s.document = &documentKind(DocumentKindId::In);
    s.returns = &documentKind(DocumentKindId::Togf);
    s.returnLink = u"in_code"_s;
    s.documentKind = u"进仓"_s;
    s.workTable = u"in_fktemp"_s;
    s.workTitles = {u"进仓单号"_s, u"进仓日期"_s, u"总金额"_s, u"已付金额"_s, u"未付金额"_s, u"本次付款"_s, u"进货人"_s};
    s.viewButton = u"in_allBitBtn"_s;
    s.viewCaption = u"查看进仓单"_s;
    s.viewTable = u"in_fkview"_s;
    // The inbound note's amounts before and after discount; an empty quantity or price shows 0.
    const QString before = u"coalesce(%1,0)"_s.arg(kinds::amounts::inboundBeforeDiscount.over(u"l"_s));
    // Both expressions are built for the alias l, the same one the plain columns of viewFields
    // use.
    const QString after = u"coalesce(%1,0)"_s.arg(kinds::amounts::inboundAfterDiscount.over(u"l"_s));
    s.viewFields = {{u"Code"_s, u"l.code"_s},         {u"Wz_code"_s, u"l.wz_code"_s},
                    {u"Wz_num"_s, u"l.wz_num"_s},     {u"Wz_price"_s, u"l.wz_price"_s},
                    {u"Wz_money"_s, before},          {u"Tax_rate"_s, u"l.tax_rate"_s},
                    {u"Rate"_s, u"l.rate"_s},         {u"All_money"_s, after},
                    {u"Remark"_s, u"l.remark"_s}};
    // Name, specification and unit have no entry in viewFields because they come from the goods
    // table. "Code" is the reverse case: filled but not shown.
    s.viewColumns = {{u"Wz_code"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"商品名称"_s, 16},
                     {u"Wz_type"_s, u"商品规格"_s, 12}, {u"Wz_unit"_s, u"计量单位"_s, 8},
                     {u"Wz_num"_s, u"数量"_s, 8},       {u"Wz_price"_s, u"单价"_s, 9},
                     {u"Wz_money"_s, u"折扣前金额"_s, 11}, {u"Tax_rate"_s, u"税率(%)"_s, 7},
                     {u"Rate"_s, u"折扣(%)"_s, 7},      {u"All_money"_s, u"折扣后金额"_s, 11},
                     {u"Remark"_s, u"备注"_s, 16}};
    s.handOffTitle = frames::kInboundToPaymentTitle;
    s.printName = u"进仓付款单"_s;
    // Six titles against the seven of workTitles: the person column shows on screen but is not
    // printed. The order must follow the working table's fields, as titles are matched by
    // position.
    s.printTitles = {u"进仓单号"_s, u"进仓日期"_s, u"需付金额"_s, u"已付金额"_s, u"未付金额"_s, u"现付金额"_s};
    s.printTotal = u"现付合计："_s;
    // These two keys are the ones registerSettlementPrintRoutines registers, so the constants must
    // be shared and not retyped.
    s.printForm = kPrintForm;
    s.print22x14Form = kPrint22x14Form;
    s.queryFormKey = u"in_fk_cx"_s;
    s.noDocuments = u"没有进仓付款单"_s;
    s.noDocumentsLast = u"没有进仓单"_s;
    s.overpaid = u"现付金额>未付款金额,不能存盘"_s;
    s.nothingPaid = u"本次付款金额为空，不能存盘"_s;
    return s;
}

Tin_fkForm::Tin_fkForm(QWidget* parent) : SettlementForm(paymentSide(), parent) {}
