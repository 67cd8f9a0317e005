/*
 * Derives the sales order journal from the sales journal by changing its descriptor. The journal
 * form, its print form and the print labels each call reshow_lszJournal, so screen and paper
 * follow the same description.
 */
#include "sales/creshow_lsz.h"

#include "core/launchers.h"
#include "sales/cshow_lsz.h"

#include <algorithm>

using namespace Qt::StringLiterals;

frames::JournalDescriptor reshow_lszJournal() {
    // Starts from a full copy, so whatever is not overwritten below keeps the sales journal's
    // setting, and a change made there carries over to this form.
    frames::JournalDescriptor d = show_lszJournal();
    d.objectName = u"reshow_lszForm"_s;
    d.caption = u"销售订单流水账"_s;
    d.kind = &documentKind(DocumentKindId::Reshow);
    d.resultTable = u"reshow_lsz"_s;
    d.warehouseFilter = false;
    // Replaces the whole list, leaving the order lines with their headers as the only source.
    d.sources = {{u"reshow_all"_s, u"reshow_name"_s}};
    // An order line has no warehouse of its own.
    std::erase_if(d.fields, [](const frames::JournalField& f) { return f.field == u"Store"_s; });
    // Taken out of the columns as well as the fields, so that no column is left asking for a field
    // the journal no longer has.
    std::erase_if(d.columns, [](const frames::QueryColumn& c) { return c.field == u"Store"_s; });
    for (frames::QueryColumn& c : d.columns)
        if (c.field == u"Rate"_s) c.title = u"折扣(%)"_s;
    d.note.clear();
    d.fileColumns = {{u"销售订单日期"_s, u"Date1"_s}, {u"备注"_s, u"Remark"_s},     {u"商品代码"_s, u"Wz_code"_s},
                     {u"商品名称"_s, u"Wz_name"_s},    {u"规格/型号"_s, u"Wz_type"_s}, {u"计量单位"_s, u"Wz_Unit"_s},
                     {u"数量"_s, u"Wz_num"_s},        {u"单价"_s, u"Wz_price"_s},    {u"折扣(%)"_s, u"Rate"_s},
                     {u"金额"_s, u"Wz_money"_s},      {u"客户"_s, u"Xfdm"_s},        {u"销售单号"_s, u"Code"_s}};
    d.print = frames::listPrintRoutine<Treshow_lszprintForm>();
    d.totalLabel = u"销售订单金额合计 :"_s;
    return d;
}

Treshow_lszForm::Treshow_lszForm(QWidget* parent) : frames::JournalForm(reshow_lszJournal(), parent) {}

void Treshow_lszForm::registerLauncher() { launchers::registerFormClass<Treshow_lszForm>(u"reshow_lsz"_s); }

Treshow_lszprintForm::Labels Treshow_lszprintForm::labelsOf(frames::DocumentQueryForm& form) {
    return JournalPrintForm::labelsOf(reshow_lszJournal(), form);
}

Treshow_lszprintForm::Treshow_lszprintForm(const Labels& labels)
    : frames::JournalPrintForm(reshow_lszJournal(), labels) {}
