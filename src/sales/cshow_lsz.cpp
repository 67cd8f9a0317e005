/*
 * Describes the sales journal as data and builds both its screen form and its printed form from
 * that one description. The descriptor names the line sources, the fields taken from them and the
 * grid, file and print columns; the frame's base classes are handed it and do the listing. The
 * columns refer to fields by name, so a renamed field has to be changed in every list that uses
 * it.
 */
#include "sales/cshow_lsz.h"

#include "core/launchers.h"
#include "masters/customers.h"

using namespace Qt::StringLiterals;

// The second entry of a column has to be a field of the journal that prints it, so a journal
// reusing this list needs all eight names. The widths add up to 190, and widening one column
// widens the whole line.
std::vector<frames::PrintColumn> salesJournalPrintColumns() {
    return {
        {u"销售日期"_s, u"Date1"_s, 24},
        {u"商品名称"_s, u"Wz_name"_s, 34},
        {u"规格/型号"_s, u"Wz_type"_s, 26},
        {u"单位"_s, u"Wz_Unit"_s, 12},
        {u"单价"_s, u"Wz_price"_s, 20, Qt::AlignRight},
        {u"数量"_s, u"Wz_num"_s, 18, Qt::AlignRight},
        {u"金额"_s, u"Wz_money"_s, 26, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 30},
    };
}

frames::JournalDescriptor show_lszJournal() {
    frames::JournalDescriptor d;
    d.objectName = u"show_lszForm"_s;
    d.caption = u"销售流水账"_s;
    d.kind = &documentKind(DocumentKindId::Show);
    d.resultTable = u"show_lsz"_s;
    // Set before the fields below, because Xfdm copies its name field; moved after them, it would
    // be read from a partner not yet filled in.
    d.partner = customerPartner();
    d.partnerCaption = u"客户"_s;
    d.warehouseFilter = true;
    // Every slip of show_name, whatever its type; a return line keeps its refund in wz_money as in all_money.
    d.sources = {{u"show_all"_s, u"show_name"_s}, {u"toxf_all"_s, u"toxf_name"_s, true}};
    using enum frames::JournalField::From;
    // Expressions starting with l. come from the document line, the others from the goods or the
    // customer. Quantity and money carry the flag, price and discount do not.
    d.fields = {
        {u"Date1"_s, u"l.date1"_s},
        {u"Wz_code"_s, u"l.wz_code"_s},
        {u"Wz_name"_s, u"name"_s, false, Goods},
        {u"Wz_type"_s, u"shape"_s, false, Goods},
        {u"Wz_Unit"_s, u"units"_s, false, Goods},
        {u"Store"_s, u"l.store"_s},
        {u"Wz_price"_s, u"l.wz_price"_s},
        {u"Wz_num"_s, u"l.wz_num"_s, true},
        {u"Rate"_s, u"l.rate"_s},
        {u"Wz_money"_s, u"l.wz_money"_s, true},
        {u"Xfdm"_s, d.partner.nameField, false, Partner},
        {u"Code"_s, u"l.code"_s},
        {u"Remark"_s, u"l.remark"_s},
    };
    d.columns = {
        {u"Date1"_s, u"日期"_s},       {u"Wz_code"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s},
        {u"Wz_type"_s, u"规格/型号"_s}, {u"Wz_Unit"_s, u"计量单位"_s}, {u"Store"_s, u"仓库"_s},
        {u"Wz_price"_s, u"单价"_s},    {u"Wz_num"_s, u"数量"_s},      {u"Rate"_s, u"折扣"_s},
        {u"Wz_money"_s, u"金额"_s},    {u"Xfdm"_s, u"客户"_s},        {u"Code"_s, u"单号"_s},
        {u"Remark"_s, u"备注"_s},
    };
    d.keywordControl = u"nameEdit"_s;
    // For example, 2 pieces returned for 20 are listed as -2 and -20, so both sums are net of
    // returns.
    d.note = u"注:数量或金额为负数表示销售退货退款"_s;
    d.moneyField = u"Wz_money"_s;
    // Pairs are heading first, then field, the reverse of the grid columns above. Order and some
    // headings differ too: Store is headed 出仓仓库 here.
    d.fileColumns = {{u"销售日期"_s, u"Date1"_s},  {u"备注"_s, u"Remark"_s},     {u"商品代码"_s, u"Wz_code"_s},
                     {u"商品名称"_s, u"Wz_name"_s}, {u"规格/型号"_s, u"Wz_type"_s}, {u"计量单位"_s, u"Wz_Unit"_s},
                     {u"数量"_s, u"Wz_num"_s},     {u"单价"_s, u"Wz_price"_s},    {u"折扣(%)"_s, u"Rate"_s},
                     {u"金额"_s, u"Wz_money"_s},   {u"出仓仓库"_s, u"Store"_s},   {u"客户"_s, u"Xfdm"_s},
                     {u"销售单号"_s, u"Code"_s}};
    d.print = frames::listPrintRoutine<Tshow_lszprintForm>();
    d.printColumns = salesJournalPrintColumns();
    d.printPartnerCaption = u"客户："_s;
    d.totalLabel = u"销售金额合计 :"_s;
    d.totalInWordsLabel = u"销售金额合计(大写) :"_s;
    return d;
}

Tshow_lszForm::Tshow_lszForm(QWidget* parent) : frames::JournalForm(show_lszJournal(), parent) {}

void Tshow_lszForm::registerLauncher() { launchers::registerFormClass<Tshow_lszForm>(u"show_lsz"_s); }

// The base is named explicitly because this one-argument overload hides the base's two-argument
// one.
Tshow_lszprintForm::Labels Tshow_lszprintForm::labelsOf(frames::DocumentQueryForm& form) {
    return JournalPrintForm::labelsOf(show_lszJournal(), form);
}

Tshow_lszprintForm::Tshow_lszprintForm(const Labels& labels) : frames::JournalPrintForm(show_lszJournal(), labels) {}
