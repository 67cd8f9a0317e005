/*
 * Describes the purchase order journal as data for the shared journal frame. The query descriptor,
 * the form, the print labels and the print form each build the description anew from the same
 * function, so a change to it reaches all of them. Field names tie its parts together: what the
 * field list fills, the grid and the printed columns pick out by name.
 */
#include "purchasing/cbuy1_lsz.h"

#include "purchasing/purchase_kinds.h"
#include "masters/suppliers.h"

using namespace Qt::StringLiterals;

frames::JournalDescriptor buy1_lszJournal() {
    frames::JournalDescriptor d;
    d.objectName = u"buy1_lszForm"_s;
    d.caption = u"进货订单流水账"_s;
    // Only the address is kept, so the kind must outlive the descriptors made here.
    d.kind = &documentKind(DocumentKindId::Buy1);
    d.resultTable = u"buy1_lsz"_s;
    d.partner = supplierPartner();
    d.partnerCaption = u"供应商"_s;
    d.sources = {{u"buy1_all"_s, u"buy1_name"_s}};
    using enum frames::JournalField::From;
    // The prefix l reads the order line and h its header; the goods fields stand without a prefix.
    // Gfdm is filled from the partner's name field, so it shows the supplier's name and not a
    // code.
    d.fields = {
        {u"Date1"_s, u"l.date1"_s},
        {u"Remark"_s, u"l.remark"_s},
        {u"Wz_code"_s, u"l.wz_code"_s},
        {u"Wz_name"_s, u"name"_s, false, Goods},
        {u"Wz_type"_s, u"shape"_s, false, Goods},
        {u"Wz_Unit"_s, u"units"_s, false, Goods},
        {u"Wz_num"_s, u"l.wz_num"_s, true},
        {u"Wz_price"_s, u"l.wz_price"_s},
        {u"Tax_Rate"_s, u"l.tax_rate"_s},
        {u"All_money"_s, u"l.all_money"_s, true},
        {u"Gfdm"_s, d.partner.nameField, false, Partner},
        {u"Code"_s, u"h.code"_s},
    };
    d.columns = {
        {u"Date1"_s, u"日期"_s},       {u"Wz_code"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s},
        {u"Wz_type"_s, u"规格/型号"_s}, {u"Wz_Unit"_s, u"计量单位"_s}, {u"Wz_price"_s, u"单价"_s},
        {u"Wz_num"_s, u"数量"_s},      {u"Tax_Rate"_s, u"税率(%)"_s},  {u"All_money"_s, u"金额"_s},
        {u"Gfdm"_s, u"供应商"_s},      {u"Code"_s, u"单号"_s},        {u"Remark"_s, u"备注"_s},
    };
    d.keywordControl = u"wz_nameEdit"_s;
    d.keywordInputMethodOff = true;
    d.progressLabel = u"Label"_s;
    // The sum of money is taken from this field, so it must be one that the field list fills.
    d.moneyField = u"All_money"_s;
    d.fileColumns = {{u"进仓日期"_s, u"Date1"_s},  {u"备注"_s, u"Remark"_s},     {u"商品代码"_s, u"Wz_code"_s},
                     {u"商品名称"_s, u"Wz_name"_s}, {u"规格/型号"_s, u"Wz_type"_s}, {u"计量单位"_s, u"Wz_Unit"_s},
                     {u"数量"_s, u"Wz_num"_s},     {u"单价"_s, u"Wz_price"_s},    {u"税率(%)"_s, u"Tax_Rate"_s},
                     {u"金额"_s, u"All_money"_s},  {u"出仓仓库"_s, u"Store"_s},   {u"客户"_s, u"Gfdm"_s},
                     {u"进仓单号"_s, u"Code"_s}};
    d.print = frames::listPrintRoutine<Tbuy1_lszprintForm>();
    // The widths add up to 180, the figure to watch when widening a column on the portrait page.
    // Goods code, order number and remark are not printed, and the supplier stands above the
    // lines.
    d.printColumns = {
        {u"订单日期"_s, u"Date1"_s, 24},
        {u"商品名称"_s, u"Wz_name"_s, 36},
        {u"规格/型号"_s, u"Wz_type"_s, 28},
        {u"单位"_s, u"Wz_Unit"_s, 12},
        {u"单价"_s, u"Wz_price"_s, 20, Qt::AlignRight},
        {u"税率(%)"_s, u"Tax_Rate"_s, 16, Qt::AlignRight},
        {u"数量"_s, u"Wz_num"_s, 18, Qt::AlignRight},
        {u"金额"_s, u"All_money"_s, 26, Qt::AlignRight},
    };
    d.printPartnerCaption = u"供应商："_s;
    d.totalLabel = u"订单金额合计 :"_s;
    d.totalInWordsLabel = u"订单金额合计(大写) :"_s;
    return d;
}

frames::QueryDescriptor buy1_lszDescriptor() { return frames::journalReport(buy1_lszJournal()).query; }

Tbuy1_lszForm::Tbuy1_lszForm(QWidget* parent) : frames::JournalForm(buy1_lszJournal(), parent) {}

Tbuy1_lszprintForm::Labels Tbuy1_lszprintForm::labelsOf(frames::DocumentQueryForm& form) {
    return JournalPrintForm::labelsOf(buy1_lszJournal(), form);
}

Tbuy1_lszprintForm::Tbuy1_lszprintForm(const Labels& labels) : frames::JournalPrintForm(buy1_lszJournal(), labels) {}
