/*
 * Supplies the descriptor that turns the shared query form into the sales list, and the layout
 * that prints its result. The query works out each document's amount from its lines with the
 * after-discount rule and shows it as "Money1"; labelsOf() names that same field when it gathers
 * the printed values, whose total layout() puts below the rows. Screen and paper are tied by these
 * field names, so one renamed in the descriptor has to be renamed in the print form too.
 */
#include "sales/cshow_cx.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "masters/customers.h"
#include "kinds/sales_money.h"

using namespace Qt::StringLiterals;

frames::QueryDescriptor show_cxDescriptor() {
    using Column = frames::QueryColumn;
    frames::QueryDescriptor kind = frames::headerQuery(u"show_cxForm"_s, u"销售单据查询"_s,
                                                       documentKind(DocumentKindId::Show), u"show_cx"_s, customerPartner());
    kind.columns = {
        {u"Code"_s, u"单号"_s, Column::Source::Header, u"code"_s},
        {u"Date1"_s, u"日期"_s, Column::Source::Header, u"date1"_s},
        {u"Xfmc"_s, u"客户"_s, Column::Source::PartnerName},
        {u"Money1"_s, u"金额"_s, Column::Source::LinesAmount},
        {u"Name1"_s, u"经手人"_s, Column::Source::Header, u"name1"_s},
        {u"Store"_s, u"仓库"_s, Column::Source::Header, u"store"_s},
    };
    // The slip's own money rule, so the list agrees with the slips.
    kind.lineAmount = kinds::amounts::salesAfterDiscount.over(u"l"_s);
    kind.showsToday = true;
    kind.print = frames::listPrintRoutine<Tshow_cxprintForm>();
    return kind;
}

Tshow_cxForm::Tshow_cxForm(QWidget* parent) : frames::DocumentQueryForm(show_cxDescriptor(), parent) {}

void Tshow_cxForm::registerLauncher() {
    launchers::registerFormClass<Tshow_cxForm>(u"show_cx"_s);
}

Tshow_cxprintForm::Labels Tshow_cxprintForm::labelsOf(frames::DocumentQueryForm& form) {
    return frames::queryListValues(form, u"Money1"_s);
}

frames::PrintLayout Tshow_cxprintForm::layout(const Labels& labels) {
    frames::PrintLayout layout = frames::queryListLayout(
        u"销售单查询列表"_s, u"销售单据查询列表"_s, labels,
        {{u"业务员："_s, labels.person, 50}, {u"储存仓库:"_s, labels.warehouse, 50}, {u"客户："_s, labels.partner}});
    layout.columns = {
        {u"日期"_s, u"Date1"_s, 25},
        {u"单据号"_s, u"Code"_s, 32},
        {u"仓库"_s, u"Store"_s, 26},
        {u"客户名称"_s, u"Xfmc"_s, 55},
        {u"业务员"_s, u"Name1"_s, 24},
        {u"销售金额"_s, u"Money1"_s, 28, Qt::AlignRight},
    };
    layout.totals = {frames::printDateLine(labels)};
    // The total is converted once, so the figures and the capitals come from the same number; a
    // total that is no number gives 0.
    const auto money = frames::moneyTotalLines(u"销售金额合计 :"_s, u"销售金额合计(大写) :"_s, labels.total.toDouble());
    layout.totals.insert(layout.totals.end(), money.begin(), money.end());
    return layout;
}

Tshow_cxprintForm::Tshow_cxprintForm(const Labels& labels) {
    // The fields stand in the order of the columns in layout(), which differs from the order on
    // the screen.
    makeList(u"show_cxprintForm"_s, u"show_cx"_s, {u"Date1"_s, u"Code"_s, u"Store"_s, u"Xfmc"_s, u"Name1"_s, u"Money1"_s},
             layout(labels));
}
