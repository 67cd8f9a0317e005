/*
 * Describes the purchase order query as data and hands it to the shared query frame, which runs
 * it. The descriptor starts from the common header query for orders and suppliers, then sets its
 * own filters, columns and print routine. The printout makes its layout from the labels it is
 * given.
 */
#include "purchasing/cbuy1_cx.h"

#include "masters/suppliers.h"

using namespace Qt::StringLiterals;

frames::QueryDescriptor buy1_cxDescriptor() {
    using Column = frames::QueryColumn;
    frames::QueryDescriptor d = frames::headerQuery(u"buy1_cxForm"_s, u"采购订单单据查询"_s,
                                                    documentKind(DocumentKindId::Buy1), u"buy1_cx"_s, supplierPartner());
    // Orders are not kept by warehouse.
    d.filters = frames::narrowingByText({frames::partnerFilter(*d.partner, d.partner->label), frames::personFilter()});
    // Every column is read from the order header except the supplier's, which takes the partner's
    // name and so gives no header field.
    d.columns = {
        {u"Code"_s, u"采购单号"_s, Column::Source::Header, u"code"_s},
        {u"Date1"_s, u"日期"_s, Column::Source::Header, u"date1"_s},
        {u"Store"_s, u"仓库"_s, Column::Source::Header, u"store"_s},
        {u"Gfmc"_s, u"供货单位"_s, Column::Source::PartnerName},
        {u"Department"_s, u"部门"_s, Column::Source::Header, u"department"_s},
        {u"Name1"_s, u"经手人"_s, Column::Source::Header, u"name1"_s},
    };
    d.emptyMessage = u"没有符合条件的数据"_s;
    d.print = frames::listPrintRoutine<Tbuy1_cxprintForm>();
    return d;
}

Tbuy1_cxForm::Tbuy1_cxForm(QWidget* parent) : frames::DocumentQueryForm(buy1_cxDescriptor(), parent) {}

frames::PrintLayout Tbuy1_cxprintForm::layout(const frames::QueryListValues& labels) {
    return frames::documentListLayout(u"采购订单查询列表"_s, u"采购订单据查询列表"_s, labels,
                                     {{u"采购人："_s, labels.person, 60}, {u"进货单位："_s, labels.partner}});
}

// layout is static, so it can be called here before the base is constructed.
Tbuy1_cxprintForm::Tbuy1_cxprintForm(const frames::QueryListValues& labels)
    : frames::DocumentListPrintout(u"buy1_cxprintForm"_s, u"buy1_cx"_s, layout(labels)) {}
