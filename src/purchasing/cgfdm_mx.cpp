#include "purchasing/cgfdm_mx.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/db/query.h"
#include "kinds/inbound_money.h"
#include "purchasing/purchase_kinds.h"
#include "purchasing/purchase_print.h"
#include "purchasing/suppliers.h"


using namespace Qt::StringLiterals;

namespace {

const QString kSummary = u"gfdm_mx"_s;

}  // namespace

frames::QueryDescriptor gfdm_mxDescriptor() {
    frames::QueryDescriptor d;
    d.objectName = u"gfdm_mxForm"_s;
    d.caption = u"购货明细汇总表"_s;
    d.kind = &documentKind(DocumentKindId::In);
    d.resultTable = kSummary;
    d.partner = supplierPartner();
    d.partner->querySelectButton = u"NewgfdmBitBtn"_s;
    frames::QueryFilter supplier = frames::partnerFilter(*d.partner, u"供应商名称"_s);
    supplier.checkBox.clear();  // the supplier always counts
    d.filters = {supplier};
    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s}, {u"Wz_type"_s, u"商品规格"_s},
        {u"Wz_unit"_s, u"计量单位"_s}, {u"Wz_num"_s, u"数量"_s},      {u"Wz_price"_s, u"价格"_s},
        {u"Wz_money"_s, u"金额"_s},
    };
    d.showsToday = true;
    d.print = frames::listPrintRoutine<Tgfdm_mxprintForm>();
    d.printsWhenEmpty = true;
    return d;
}

frames::ReportDescriptor gfdm_mxReport() {
    frames::ReportDescriptor d;
    d.query = gfdm_mxDescriptor();
    d.totals = {{u"all_moneyEdit"_s, u"合计购货金额"_s, u"Wz_money"_s, 2}, {u"all_numEdit"_s, u"合计数量"_s, u"Wz_num"_s}};
    d.totalsKeptWhenEmpty = true;  // without a row the totals keep what they showed
    d.progress = frames::ReportProgress{};
    d.sources = {{u"in_all"_s, u"in_name"_s}, {u"togf_all"_s, u"togf_name"_s, true}};
    return d;
}

Tgfdm_mxForm::Tgfdm_mxForm(QWidget* parent) : frames::ReportForm(gfdm_mxReport(), parent) {}

void Tgfdm_mxForm::registerLauncher() {
    launchers::registerFormClass<Tgfdm_mxForm>(u"gfdm_mx"_s);
}

int Tgfdm_mxForm::fill(const frames::QuerySelection& selection) {
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (!database) return -1;
    step();
    // No supplier: nothing is counted (a name no supplier has matches no line).
    if (!selection.value(supplierPartner().control)) return 0;
    // The supplier's lines of the range, returns negated; each line at its money after discount as its note
    // stores it, whether or not the range holds a return.
    db::Selection summary;
    const QString lines = sourceLines(selection,
                                      {{u"l.wz_code"_s, u"wz_code"_s},
                                       {u"coalesce(l.wz_num,0)"_s, u"num"_s, true},
                                       {u"stored_money(%1)"_s.arg(inboundAfterDiscountSql(u"l"_s)), u"amount"_s, true}},
                                      summary.bound);
    auto goods = [](const QString& field) {
        return u"(select w.%1 from wzdm w where w.code=s.wz_code order by w.rowid limit 1)"_s.arg(field);
    };
    // The average price: the amount as stored over the quantity, rounded once to 0.001; 0 without a quantity.
    const QString price = u"case when coalesce(sum(s.num),0)<>0 then round_half_even(stored_money(sum(s.amount))/sum(s.num),3) "
                          u"else 0 end"_s;
    summary.columns = {u"s.wz_code"_s, u"sum(s.num)"_s, u"sum(s.amount)"_s, price, goods(u"name"_s),
                       goods(u"shape"_s), goods(u"units"_s)};
    summary.rest = u"from (%1) s group by s.wz_code order by s.wz_code"_s.arg(lines);
    const int copied = db::insertSelected(*database, kSummary,
                                          {u"Wz_code"_s, u"Wz_num"_s, u"Wz_money"_s, u"Wz_price"_s, u"Wz_name"_s,
                                           u"Wz_type"_s, u"Wz_unit"_s},
                                          *database, summary);
    step();
    if (copied < 0) grobalsForm->error_db(u"in_name.db"_s);
    return copied;
}

Tgfdm_mxprintForm::Labels Tgfdm_mxprintForm::labelsOf(frames::DocumentQueryForm& form) {
    Labels labels{frames::queryListValues(form, QString()), QString()};
    if (auto* summary = qobject_cast<Tgfdm_mxForm*>(&form)) labels.total = summary->moneyText();
    return labels;
}

frames::PrintLayout Tgfdm_mxprintForm::layout(const Labels& labels, const QHash<QString, QString>& company) {
    // A total not computed yet (no query, or an empty box) prints as 0.
    bool number = false;
    const double total = labels.total.toDouble(&number);
    const QString totalText = number ? labels.total : u"0"_s;
    frames::PrintLayout layout;
    layout.caption = u"购货明细表"_s;
    layout.title = frames::printTitle(u"购货明细表"_s);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {
        {{u"本单位地址："_s, company.value(u"address"_s), 120}, {u"本单位电话："_s, company.value(u"tel"_s)}},
        {{u"供应商:"_s, labels.range.partner, 80}, {u"e-mail："_s, company.value(u"email"_s), 60},
         {u"传真："_s, company.value(u"fax"_s)}},
        {{u"统计日期：从"_s, labels.range.firstDay.toString(u"yyyy-MM-dd"_s), 50},
         {u"到"_s, labels.range.lastDay.toString(u"yyyy-MM-dd"_s)}},
    };
    layout.columns = {
        {u"商品代码"_s, u"Wz_code"_s, 28},
        {u"商品名称"_s, u"Wz_name"_s, 36},
        {u"商品规格"_s, u"Wz_type"_s, 28},
        {u"单位"_s, u"Wz_unit"_s, 14},
        {u"数量"_s, u"Wz_num"_s, 20, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 20, Qt::AlignRight},
        {u"金额"_s, u"Wz_money"_s, 26, Qt::AlignRight},
    };
    layout.totals = {
        {{u"金额合计："_s, u"￥"_s + totalText + u"元"_s, 70}, frames::printDateLine(labels.range).front()},
        {{u"金额合计(大写)："_s, TgrobalsForm::SmallTOBig(number ? total : 0.0)}},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    layout.pageNumberPrefix = u"Page "_s;
    return layout;
}

Tgfdm_mxprintForm::Tgfdm_mxprintForm(const Labels& labels) {
    QHash<QString, QString> company;
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    const bool companyRead = database && frames::readCompany(*database, company);
    auto rows = std::make_unique<report::MemoryDataSource>();
    const bool rowsRead = frames::readResultRows(
        kSummary, {u"Wz_code"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Wz_num"_s, u"Wz_price"_s, u"Wz_money"_s}, *rows);
    make(u"gfdm_mxprintForm"_s, layout(labels, company), std::move(rows), companyRead && rowsRead);
}
