/*
 * Builds the descriptor of the sales return query, which the form hands to the query frame, and
 * the layout of its printed list. The descriptor carries the print routine, so the form itself
 * never names the printout, and the printout's layout comes from the labels alone.
 */
#include "sales/ctoxf_cx.h"

#include "masters/customers.h"

using namespace Qt::StringLiterals;

namespace {
// One key for the customer column: the query's column, the list layout and the printout have to
// name the same field.
const QString kCustomerField = u"Xfmc"_s;
}

frames::QueryDescriptor toxf_cxDescriptor() {
    using Column = frames::QueryColumn;
    // A customer name that no customer has finds no return.
    frames::QueryDescriptor d = frames::headerQuery(u"toxf_cxForm"_s, u"销售退款单据查询"_s,
                                                    documentKind(DocumentKindId::Toxf), u"toxf_cx"_s, customerPartner());
    d.columns = {
        {u"Code"_s, u"单号"_s, Column::Source::Header, u"code"_s},
        {u"Date1"_s, u"日期"_s, Column::Source::Header, u"date1"_s},
        // The customer of the whole code; an empty or unknown code is shown as it stands.
        {kCustomerField, u"客户名称"_s, Column::Source::PartnerNameOrCode},
        {u"Store"_s, u"仓库"_s, Column::Source::Header, u"store"_s},
        {u"Name1"_s, u"经手人"_s, Column::Source::Header, u"name1"_s},
    };
    d.print = frames::listPrintRoutine<Ttoxf_cxprintForm>();
    return d;
}

Ttoxf_cxForm::Ttoxf_cxForm(QWidget* parent) : frames::DocumentQueryForm(toxf_cxDescriptor(), parent) {}

// Static and fed by the labels alone, so the constructor can call it while the base class is still
// to be built.
frames::PrintLayout Ttoxf_cxprintForm::layout(const frames::QueryListValues& labels) {
    return frames::documentListLayout(u"销售退货退款单查询列表"_s, u"销售退货退款单据查询列表"_s, labels,
                                     {{u"储存仓库:"_s, labels.warehouse, 50},
                                      {u"客户："_s, labels.partner, 70},
                                      {u"业务员："_s, labels.person}},
                                     kCustomerField);
}

Ttoxf_cxprintForm::Ttoxf_cxprintForm(const frames::QueryListValues& labels)
    : frames::DocumentListPrintout(u"toxf_cxprintForm"_s, u"toxf_cx"_s, layout(labels), kCustomerField) {}
