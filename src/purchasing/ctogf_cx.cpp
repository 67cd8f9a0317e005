/*
 * Describes the return query as data and lays its result out as a printed list. The query form has
 * no logic of its own: its constructor passes the finished descriptor to the base form. That
 * descriptor also carries the print routine for the list class below, so form and paper meet only
 * there.
 */
#include "purchasing/ctogf_cx.h"

#include "masters/suppliers.h"

using namespace Qt::StringLiterals;

frames::QueryDescriptor togf_cxDescriptor() {
    using Column = frames::QueryColumn;
    frames::QueryDescriptor d = frames::headerQuery(u"togf_cxForm"_s, u"进货退款单据查询"_s,
                                                    documentKind(DocumentKindId::Togf), u"togf_cx"_s, supplierPartner());
    // The filters are moved out and put back in one statement, so nothing may read them in
    // between.
    d.filters = frames::narrowingByText(std::move(d.filters));
    d.columns = {
        {u"Code"_s, u"单号"_s, Column::Source::Header, u"code"_s},
        {u"Date1"_s, u"日期"_s, Column::Source::Header, u"date1"_s},
        {u"Store"_s, u"仓库"_s, Column::Source::Header, u"store"_s},
        {u"Gfmc"_s, u"供货单位"_s, Column::Source::PartnerNameOrCode},
        {u"Name1"_s, u"经手人"_s, Column::Source::Header, u"name1"_s},
    };
    d.print = frames::listPrintRoutine<Ttogf_cxprintForm>();
    return d;
}

Ttogf_cxForm::Ttogf_cxForm(QWidget* parent) : frames::DocumentQueryForm(togf_cxDescriptor(), parent) {}

frames::PrintLayout Ttogf_cxprintForm::layout(const frames::QueryListValues& labels) {
    return frames::documentListLayout(u"进货退货退款单查询列表"_s, u"进货退货退款单据查询列表"_s, labels,
                                     {{u"储存仓库:"_s, labels.warehouse, 50},
                                      {u"进货单位："_s, labels.partner, 70},
                                      {u"业务员："_s, labels.person}});
}

// layout() is static, so it can run here before the base object exists.
Ttogf_cxprintForm::Ttogf_cxprintForm(const frames::QueryListValues& labels)
    : frames::DocumentListPrintout(u"togf_cxprintForm"_s, u"togf_cx"_s, layout(labels)) {}
