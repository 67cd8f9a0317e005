#include "purchasing/cbuy1_lsz.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"
#include "purchasing/purchase_kinds.h"
#include "purchasing/purchase_print.h"
#include "purchasing/suppliers.h"

using namespace Qt::StringLiterals;

namespace {

const QString kJournal = u"buy1_lsz"_s;
// The goods master's current text of the line's goods.
QString goods(const QString& field) {
    return u"(select w.%1 from wzdm w where w.code=l.wz_code order by w.rowid limit 1)"_s.arg(field);
}

}  // namespace

frames::QueryDescriptor buy1_lszDescriptor() {
    frames::QueryDescriptor d;
    d.objectName = u"buy1_lszForm"_s;
    d.caption = u"进货订单流水账"_s;
    d.kind = &documentKind(DocumentKindId::Buy1);
    d.resultTable = kJournal;
    d.errorTable = u"buy1_all.db"_s;  // the journal reads the order lines
    d.partner = supplierPartner();
    d.filters = {frames::partnerFilter(*d.partner, u"供应商"_s)};
    d.columns = {
        {u"Date1"_s, u"日期"_s},       {u"Wz_code"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s},
        {u"Wz_type"_s, u"规格/型号"_s}, {u"Wz_Unit"_s, u"计量单位"_s}, {u"Wz_price"_s, u"单价"_s},
        {u"Wz_num"_s, u"数量"_s},      {u"Tax_Rate"_s, u"税率(%)"_s},  {u"All_money"_s, u"金额"_s},
        {u"Gfdm"_s, u"供应商"_s},      {u"Code"_s, u"单号"_s},        {u"Remark"_s, u"备注"_s},
    };
    d.showsToday = true;
    d.print = frames::listPrintRoutine<Tbuy1_lszprintForm>();
    return d;
}

frames::ReportDescriptor buy1_lszReport() {
    frames::ReportDescriptor d;
    d.query = buy1_lszDescriptor();
    // Lines of one date and goods stand by their remark when that sort is chosen, else as they were stored.
    d.sort = frames::ReportSort{u"sortBox"_s, u"排序方式"_s, {{u"商品代码"_s, QString()}, {u"备注"_s, u"l.remark"_s}}};
    d.order = {u"l.date1"_s, u"l.wz_code"_s, u"h.rowid"_s, u"l.rowid"_s};
    d.sortPosition = 2;
    // A line stays when its code, name or specification holds the text.
    d.keyword = frames::ReportKeyword{u"wz_nameEdit"_s, u"查询商品"_s, {u"l.wz_code"_s, goods(u"name"_s), goods(u"shape"_s)},
                                      false, true};
    d.totals = {{u"All_MoneyEdit"_s, u"合计金额"_s, u"All_money"_s, 2}, {u"all_numEdit"_s, u"合计数量"_s, u"Wz_num"_s}};
    d.progress = frames::ReportProgress{u"Label"_s};
    d.fileColumns = {{u"进仓日期"_s, u"Date1"_s},  {u"备注"_s, u"Remark"_s},     {u"商品代码"_s, u"Wz_code"_s},
                     {u"商品名称"_s, u"Wz_name"_s}, {u"规格/型号"_s, u"Wz_type"_s}, {u"计量单位"_s, u"Wz_Unit"_s},
                     {u"数量"_s, u"Wz_num"_s},     {u"单价"_s, u"Wz_price"_s},    {u"税率(%)"_s, u"Tax_Rate"_s},
                     {u"金额"_s, u"All_money"_s},  {u"出仓仓库"_s, u"Store"_s},   {u"客户"_s, u"Gfdm"_s},
                     {u"进仓单号"_s, u"Code"_s}};
    d.sources = {{u"buy1_all"_s, u"buy1_name"_s}};
    return d;
}

Tbuy1_lszForm::Tbuy1_lszForm(QWidget* parent) : frames::ReportForm(buy1_lszReport(), parent) {}

int Tbuy1_lszForm::fill(const frames::QuerySelection& selection) {
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (!database) return -1;
    step();
    // One statement: the lines of the range with their order's supplier and their goods' data, by date and
    // goods code whichever sort is chosen.
    const db::Selection lines = sourceSelection(
        selection,
        {{u"l.date1"_s, u"date1"_s}, {u"l.remark"_s, u"remark"_s}, {u"l.wz_code"_s, u"wz_code"_s},
         {goods(u"name"_s), u"name"_s}, {goods(u"shape"_s), u"shape"_s}, {goods(u"units"_s), u"units"_s},
         {u"l.wz_num"_s, u"wz_num"_s}, {u"l.wz_price"_s, u"wz_price"_s}, {u"l.tax_rate"_s, u"tax_rate"_s},
         {u"l.all_money"_s, u"all_money"_s},
         {u"(select g.unitname from gfdm g where g.code=h.gfdm order by g.rowid limit 1)"_s, u"supplier"_s},
         {u"h.code"_s, u"code"_s}});
    const int copied = db::insertSelected(*database, kJournal,
                                          {u"Date1"_s, u"Remark"_s, u"Wz_code"_s, u"Wz_name"_s, u"Wz_type"_s,
                                           u"Wz_Unit"_s, u"Wz_num"_s, u"Wz_price"_s, u"Tax_Rate"_s, u"All_money"_s,
                                           u"Gfdm"_s, u"Code"_s},
                                          *database, lines);
    if (copied < 0) grobalsForm->error_db(u"buy1_lsz.db"_s);
    return copied;
}

Tbuy1_lszprintForm::Labels Tbuy1_lszprintForm::labelsOf(frames::DocumentQueryForm& form) {
    return frames::queryListValues(form, u"All_money"_s);
}

frames::PrintLayout Tbuy1_lszprintForm::layout(const Labels& labels) {
    frames::PrintLayout layout = frames::queryListLayout(u"进货订单流水账"_s, u"进货订单流水账"_s, labels, {});
    // One header line: the supplier follows the range.
    layout.header = {frames::queryRangeLine(labels)};
    layout.header.front().push_back({u"供应商："_s, labels.partner});
    layout.columns = {
        {u"订单日期"_s, u"Date1"_s, 24},
        {u"商品名称"_s, u"Wz_name"_s, 36},
        {u"规格/型号"_s, u"Wz_type"_s, 28},
        {u"单位"_s, u"Wz_Unit"_s, 12},
        {u"单价"_s, u"Wz_price"_s, 20, Qt::AlignRight},
        {u"税率(%)"_s, u"Tax_Rate"_s, 16, Qt::AlignRight},
        {u"数量"_s, u"Wz_num"_s, 18, Qt::AlignRight},
        {u"金额"_s, u"All_money"_s, 26, Qt::AlignRight},
    };
    layout.totals = frames::moneyTotalLines(u"订单金额合计 :"_s, u"订单金额合计(大写) :"_s, labels.total.toDouble());
    layout.totals.push_back(frames::printDateLine(labels));
    return layout;
}

Tbuy1_lszprintForm::Tbuy1_lszprintForm(const Labels& labels) {
    makeList(u"buy1_lszprintForm"_s, kJournal,
             {u"Date1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_Unit"_s, u"Wz_price"_s, u"Tax_Rate"_s, u"Wz_num"_s, u"All_money"_s},
             layout(labels));
}
