/*
 * Describes a customer receipt to the shared SettlementForm, which does the work from the
 * SettlementSide it is given. receiptSide fills that record with the receipt's columns, the sales
 * and return kinds it is settled against, the work grid's titles, the view of one sales document,
 * the printout names and the refusal texts. The constructor passes the record straight to the
 * base, so a change of wording or column is made here.
 */
#include "settlements/tshow_skform.h"

#include "frames/hand_offs.h"
#include "kinds/sales_money.h"
#include "masters/customers.h"

using namespace Qt::StringLiterals;

// Static because it runs in the constructor's initializer list, before the base form exists.
SettlementSide Tshow_skForm::receiptSide() {
    SettlementSide s;
    s.instanceName = u"show_skForm"_s;
    s.caption = u"销售收款"_s;
    s.kind = &documentKind(DocumentKindId::ShowSk);
    s.partner = customerPartner();
    s.partnerLabel = u"客户名称"_s;
    s.word = u"收款"_s;
    s.remarkLabel = u"说明"_s;
    s.remarkControl = u"remarkEdit"_s;  // no input method of its own
    s.dateColumn = u"sk_date"_s;
    s.moneyColumn = u"sk_money"_s;
    s.documentColumn = u"show_code"_s;
    s.documentDateColumn = u"show_date"_s;
    s.documentPersonColumn = u"show_name"_s;
    // The method is stored in sk_type, which is also the name of the list set below, while the
    // type goes to the separate column sk_lx.
    s.methodColumn = u"sk_type"_s;
    s.typeColumn = u"sk_lx"_s;
    s.sourceColumn = u"sk_source"_s;
    s.checkColumn = u"sk_check"_s;
    s.typeList = u"sk_type"_s;
    s.document = &documentKind(DocumentKindId::Show);
    s.returns = &documentKind(DocumentKindId::Toxf);
    s.returnLink = u"show_code"_s;
    s.documentKind = u"销售"_s;
    s.workTable = u"show_sktemp"_s;
    s.workTitles = {u"销售单号"_s, u"销售日期"_s, u"总金额"_s, u"已收金额"_s, u"未收金额"_s, u"现收金额"_s, u"业务员"_s};
    s.personShown = false;  // printed, not shown
    s.viewButton = u"show_allBitBtn"_s;
    s.viewCaption = u"查看销售单"_s;
    s.viewTable = u"show_skview"_s;
    // The amount is the discounted sales expression over alias l, with NULL turned into 0 by
    // coalesce.
    s.viewFields = {{u"Code"_s, u"l.code"_s},     {u"Wz_code"_s, u"l.wz_code"_s},
                    {u"Wz_num"_s, u"l.wz_num"_s}, {u"Wz_price"_s, u"l.wz_price"_s},
                    {u"Rate"_s, u"l.rate"_s},
                    {u"Wz_money"_s, u"coalesce(%1,0)"_s.arg(kinds::amounts::salesAfterDiscount.over(u"l"_s))},
                    {u"Remark"_s, u"l.remark"_s}};
    // Wz_name, Wz_type and Wz_unit are shown without an entry in viewFields, while Code is read
    // there but gets no column here.
    s.viewColumns = {{u"Wz_code"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"商品名称"_s, 16},
                     {u"Wz_type"_s, u"商品规格"_s, 12}, {u"Wz_unit"_s, u"单位"_s, 8},
                     {u"Wz_num"_s, u"数量"_s, 8},       {u"Wz_price"_s, u"价格"_s, 9},
                     {u"Rate"_s, u"折扣（%）"_s, 7},    {u"Wz_money"_s, u"金额"_s, 11},
                     {u"Remark"_s, u"备注"_s, 16}};
    s.handOffTitle = frames::kSalesToReceiptTitle;
    s.printName = u"销售收款单"_s;
    // Same seven positions as workTitles; only the third title differs, "应收金额" for "总金额".
    s.printTitles = {u"销售单号"_s, u"销售日期"_s, u"应收金额"_s, u"已收金额"_s, u"未收金额"_s, u"现收金额"_s, u"业务员"_s};
    s.printTotal = u"现收金额合计："_s;
    s.printForm = kPrintForm;
    s.print22x14Form = kPrint22x14Form;
    s.queryFormKey = u"show_sk_cx"_s;
    s.gridNote = u"注：必须输入准确的输入单号"_s;
    s.noDocuments = u"没有销售收款单"_s;
    s.noDocumentsLast = u"没有销售单"_s;
    s.overpaid = u"现收金额>未收款金额,不能存盘"_s;
    s.nothingPaid = u"现收金额为空，不能存盘"_s;
    return s;
}

Tshow_skForm::Tshow_skForm(QWidget* parent) : SettlementForm(receiptSide(), parent) {}
