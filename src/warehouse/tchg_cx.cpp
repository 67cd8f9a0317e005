/*
 * Describes the transfer query and prints its result. The descriptor has the query form write
 * matching transfer headers into chg_cx, and the printout lists that table under labels read from
 * the form's boxes. A transfer has two warehouses, so this query sets up its own filters and
 * columns instead of using the single-warehouse note family. Table, column and box names are plain
 * strings repeated between the parts, and they must stay equal.
 */
#include "warehouse/tchg_cx.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

frames::QueryDescriptor chg_cxDescriptor() {
    using Column = frames::QueryColumn;
    using Filter = frames::QueryFilter;
    frames::QueryDescriptor d;
    d.objectName = u"chg_cxForm"_s;
    d.caption = u"转仓单据查询"_s;
    d.kind = &documentKind(DocumentKindId::Chg);
    // The printout names this table again in its makeList call.
    d.resultTable = u"chg_cx"_s;
    // "部门" ticked switches the person filter on; the department box only narrows the person list.
    d.filters = {
        {Filter::Control::Warehouse, u"out_ckCheckBox"_s, u"转出仓库"_s, u"out_ckBox"_s, u"out_store"_s},
        {Filter::Control::Warehouse, u"in_ckCheckBox"_s, u"转入仓库"_s, u"in_ckBox"_s, u"in_store"_s},
        frames::personFilter(),
    };
    // Each entry's first name is the column in chg_cx, and the last is the transfer header's
    // column it is filled from.
    d.columns = {
        {u"Date1"_s, u"日期"_s, Column::Source::Header, u"date1"_s},
        {u"Code"_s, u"单号"_s, Column::Source::Header, u"code"_s},
        {u"Out_store"_s, u"转出仓库"_s, Column::Source::Header, u"out_store"_s},
        {u"In_store"_s, u"转入仓库"_s, Column::Source::Header, u"in_store"_s},
        {u"Department"_s, u"部门"_s, Column::Source::Header, u"department"_s},
        {u"Name1"_s, u"经手人"_s, Column::Source::Header, u"name1"_s},
    };
    d.print = frames::listPrintRoutine<Tchg_cxprintForm>();
    return d;
}

Tchg_cxForm::Tchg_cxForm(QWidget* parent) : frames::DocumentQueryForm(chg_cxDescriptor(), parent) {}

// Only the in-warehouse and department are read here; the range, out-warehouse and person come
// with queryListValues. The name in_ckBox must match the one given in the descriptor's filter.
Tchg_cxprintForm::Labels Tchg_cxprintForm::labelsOf(frames::DocumentQueryForm& form) {
    Labels labels{frames::queryListValues(form, {}), form.comboBox(u"in_ckBox"_s)->currentText(),
                  form.comboBox(u"departmentBox"_s)->currentText()};
    return labels;
}

// Works from the labels alone, without touching the form or the table, so the heading shows the
// boxes as they stood when labelsOf ran.
frames::PrintLayout Tchg_cxprintForm::layout(const Labels& labels) {
    frames::PrintLayout layout = frames::queryListLayout(
        u"转仓单查询列表"_s, u"转仓仓单据查询列表"_s, labels.list,
        {{u"转出仓库:"_s, labels.list.warehouse, 40}, {u"转入仓库:"_s, labels.inStore, 40},
         {u"部门："_s, labels.department, 40}, {u"经手人："_s, labels.list.person}});
    // The second string of each column is a chg_cx field and has to appear in the constructor's
    // field list as well.
    layout.columns = {
        {u"日期"_s, u"Date1"_s, 26},          {u"单据号"_s, u"Code"_s, 36},       {u"转出仓库"_s, u"Out_store"_s, 28},
        {u"转入仓库"_s, u"In_store"_s, 28},   {u"部          门"_s, u"Department"_s, 32},
        {u"经手人"_s, u"Name1"_s, 24},
    };
    layout.totals = {frames::printDateLine(labels.list)};
    return layout;
}

Tchg_cxprintForm::Tchg_cxprintForm(const Labels& labels) {
    // Six fields for the six printed columns, in the same order as the layout.
    makeList(u"chg_cxprintForm"_s, u"chg_cx"_s,
             {u"Date1"_s, u"Code"_s, u"Out_store"_s, u"In_store"_s, u"Department"_s, u"Name1"_s}, layout(labels));
}
