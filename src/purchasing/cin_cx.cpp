/*
 * Describes the inbound-note query as data for the shared query frame and lays out its printed
 * list. The descriptor names the result columns, and the print side refers to them again: the
 * labels total `Money1`, and both the layout and the `makeList` call pick fields by the same
 * names. A column renamed in one of these places has to be renamed in the others. The form class
 * itself only passes the descriptor on; the printout is reached through the print routine the
 * descriptor carries.
 */
#include "purchasing/cin_cx.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "masters/suppliers.h"

using namespace Qt::StringLiterals;

frames::QueryDescriptor in_cxDescriptor() {
    using Column = frames::QueryColumn;
    frames::QueryDescriptor kind = frames::headerQuery(u"in_cxForm"_s, u"进仓单据查询"_s,
                                                       documentKind(DocumentKindId::In), u"in_cx"_s, supplierPartner());
    kind.filters = frames::narrowingByText(std::move(kind.filters));
    // This list replaces the columns as a whole. Only `Gfmc` is looked up as the partner's name;
    // the others come straight from the note's header row.
    kind.columns = {
        {u"Code"_s, u"进仓单号"_s, Column::Source::Header, u"code"_s},
        {u"Gfmc"_s, u"供货单位"_s, Column::Source::PartnerName},
        {u"Date1"_s, u"日期"_s, Column::Source::Header, u"date1"_s},
        {u"Money1"_s, u"金额"_s, Column::Source::Header, u"all_money"_s},
        {u"Store"_s, u"仓库"_s, Column::Source::Header, u"store"_s},
        {u"Department"_s, u"部门"_s, Column::Source::Header, u"department"_s},
        {u"Name1"_s, u"经手人"_s, Column::Source::Header, u"name1"_s},
    };
    kind.emptyMessage = u"没有符合条件的数据"_s;
    kind.print = frames::listPrintRoutine<Tin_cxprintForm>();
    return kind;
}

Tin_cxForm::Tin_cxForm(QWidget* parent) : frames::DocumentQueryForm(in_cxDescriptor(), parent) {}

void Tin_cxForm::registerLauncher() {
    launchers::registerFormClass<Tin_cxForm>(u"in_cx"_s);
}

Tin_cxprintForm::Labels Tin_cxprintForm::labelsOf(frames::DocumentQueryForm& form) {
    return frames::queryListValues(form, u"Money1"_s);
}

frames::PrintLayout Tin_cxprintForm::layout(const Labels& labels) {
    frames::PrintLayout layout = frames::queryListLayout(
        u"进仓单查询列表"_s, u"进仓单据查询列表"_s, labels,
        {{u"储存仓库:"_s, labels.warehouse, 50}, {u"业务员："_s, labels.person, 50}, {u"进货单位："_s, labels.partner}});
    layout.columns = {
        {u"单据号"_s, u"Code"_s, 30},
        {u"进货单位"_s, u"Gfmc"_s, 55},
        {u"进货金额"_s, u"Money1"_s, 28, Qt::AlignRight},
        {u"日期"_s, u"Date1"_s, 25},
        {u"仓库"_s, u"Store"_s, 26},
        {u"经手人"_s, u"Name1"_s, 26},
    };
    layout.totals = frames::moneyTotalLines(u"进货金额合计 :"_s, u"进货金额合计(大写) :"_s, labels.total.toDouble());
    // Has to follow the assignment of the totals, which would otherwise replace the list and drop
    // the print date.
    layout.totals.push_back(frames::printDateLine(labels));
    return layout;
}

Tin_cxprintForm::Tin_cxprintForm(const Labels& labels) {
    makeList(u"in_cxprintForm"_s, u"in_cx"_s, {u"Code"_s, u"Gfmc"_s, u"Money1"_s, u"Date1"_s, u"Store"_s, u"Name1"_s},
             layout(labels));
}
