/*
 * Describes the sales order query and lays out its printed list. The form adds nothing to the
 * descriptor, which names the filters, the result table reshow_cx and the header fields copied
 * into it. For printing, labelsOf reads the filters and the total off the query form, and layout
 * turns them into headings, columns and closing lines.
 */
#include "sales/creshow_cx.h"

#include "masters/customers.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {
// Shared by the filter that creates the box and by labelsOf, which finds it by this name; the two
// must agree.
const QString kStatusBox = u"statusBox"_s;
}

frames::QueryDescriptor reshow_cxDescriptor() {
    using Column = frames::QueryColumn;
    using Filter = frames::QueryFilter;
    frames::QueryDescriptor d;
    d.objectName = u"reshow_cxForm"_s;
    d.caption = u"销售订单单据查询"_s;
    d.kind = &documentKind(DocumentKindId::Reshow);
    d.resultTable = u"reshow_cx"_s;
    d.partner = customerPartner();
    d.partnerEditableAfterPick = true;
    Filter status{Filter::Control::ListPick, u"statusCheckBox"_s, u"订货状况"_s, kStatusBox, u"status"_s};
    status.list = {u"base"_s, u"jh_status"_s};
    // A customer name that no customer has finds no order.
    d.filters = {frames::partnerFilter(*d.partner, d.partner->label), status, frames::personFilter()};
    d.columns = {
        {u"Code"_s, u"单号"_s, Column::Source::Header, u"code"_s},
        {u"Date1"_s, u"日期"_s, Column::Source::Header, u"date1"_s},
        {u"Name1"_s, u"经手人"_s, Column::Source::Header, u"name1"_s},
        {u"Xfmc"_s, u"客户"_s, Column::Source::PartnerName},
        // The total the order form saved, not summed again from the lines.
        {u"Money1"_s, u"金额"_s, Column::Source::Header, u"wz_money"_s},
        {u"Store"_s, u"仓库"_s, Column::Source::Header, u"store"_s},
    };
    d.print = frames::listPrintRoutine<Treshow_cxprintForm>();
    return d;
}

Treshow_cxForm::Treshow_cxForm(QWidget* parent) : frames::DocumentQueryForm(reshow_cxDescriptor(), parent) {}

Treshow_cxprintForm::Labels Treshow_cxprintForm::labelsOf(frames::DocumentQueryForm& form) {
    // Without such a box the status prints as empty text.
    QComboBox* status = form.comboBox(kStatusBox);
    return {frames::queryListValues(form, u"Money1"_s), status ? status->currentText() : QString()};
}

frames::PrintLayout Treshow_cxprintForm::layout(const Labels& labels) {
    const frames::QueryListValues& list = labels.list;
    frames::PrintLayout layout = frames::queryListLayout(
        u"销售订单查询列表"_s, u"销售订单单据查询列表"_s, list,
        {{u"订单状况:"_s, labels.status, 45}, {u"客户："_s, list.partner, 70}, {u"业务员："_s, list.person}});
    layout.columns = {
        {u"单据号"_s, u"Code"_s, 34},
        {u"客户名称"_s, u"Xfmc"_s, 62},
        {u"日期"_s, u"Date1"_s, 26},
        {u"销售实洋"_s, u"Money1"_s, 34, Qt::AlignRight},
        {u"业务员"_s, u"Name1"_s, 30},
    };
    // The total comes from the Money1 values labelsOf asked for, so it adds up the saved order
    // totals.
    layout.totals = frames::moneyTotalLines(u"销售金额合计 :"_s, u"销售金额合计(大写) :"_s, list.total.toDouble());
    layout.totals.push_back(frames::printDateLine(list));
    return layout;
}

Treshow_cxprintForm::Treshow_cxprintForm(const Labels& labels) {
    // The field names repeat those of the layout's columns in the same order, so a column added to
    // one belongs in the other too.
    makeList(u"reshow_cxprintForm"_s, u"reshow_cx"_s, {u"Code"_s, u"Xfmc"_s, u"Date1"_s, u"Money1"_s, u"Name1"_s},
             layout(labels));
}
