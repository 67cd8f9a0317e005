/*
 * Builds the query and the printed list shared by a family of warehouse notes, with the
 * differences supplied by NoteQueryWords. The descriptor tells the query form which filters to
 * offer and which header columns to put into the result table. The printout later reads that same
 * table, so the query has to fill it first, and takes only its heading from the form's boxes.
 */
#include "warehouse/note_queries.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {
// One name for three uses: the department filter's box, the box that narrows the person list, and
// the box read for the printed heading.
const QString kDepartmentBox = u"departmentBox"_s;
}  // namespace

frames::QueryDescriptor noteQueryDescriptor(const NoteQueryWords& words,
                                            std::function<void(frames::DocumentQueryForm&)> print) {
    using F = frames::QueryFilter;
    using Column = frames::QueryColumn;
    frames::QueryDescriptor d;
    d.objectName = words.objectName;
    d.caption = words.caption;
    d.kind = &documentKind(words.kind);
    d.resultTable = words.resultTable;
    // The department box is tested by its own check box and also narrows the person list.
    d.filters = {
        frames::warehouseFilter(),
        {F::Control::Department, u"departmentCheckBox"_s, words.departmentCaption, kDepartmentBox, u"department"_s},
        {F::Control::Person, u"name1CheckBox"_s, words.personCaption, u"name1Box"_s, u"name1"_s, F::Binding::Equals,
         {}, kDepartmentBox},
    };
    // The first name in each entry is the result table's column, which layout and makeList below
    // use again; rename it in all three places.
    d.columns = {
        {u"Code"_s, words.numberTitle, Column::Source::Header, u"code"_s},
        {u"Date1"_s, u"日期"_s, Column::Source::Header, u"date1"_s},
        {u"Store"_s, u"仓库"_s, Column::Source::Header, u"store"_s},
        {u"department"_s, u"部门"_s, Column::Source::Header, u"department"_s},
        {u"Name1"_s, u"经手人"_s, Column::Source::Header, u"name1"_s},
    };
    d.print = std::move(print);
    return d;
}

NoteListValues NoteListPrintout::labelsOf(frames::DocumentQueryForm& form) {
    NoteListValues values;
    values.labels = frames::queryListValues(form, {});
    // When the form has no such box the department stays empty and the list still prints.
    if (const QComboBox* department = form.comboBox(kDepartmentBox)) values.department = department->currentText();
    return values;
}

// The first heading adds "列表" to the query's caption, so "报废单据查询" becomes "报废单据查询列表"; the second
// is the caption unchanged.
frames::PrintLayout NoteListPrintout::layout(const NoteQueryWords& words, const NoteListValues& values) {
    const frames::QueryListValues& labels = values.labels;
    frames::PrintLayout layout = frames::queryListLayout(words.caption + u"列表"_s, words.caption, labels,
                                                         {{words.warehouseLabel, labels.warehouse, 55},
                                                          {words.departmentLabel, values.department, 60},
                                                          {words.personLabel, labels.person}});
    layout.columns = {
        {u"日期"_s, u"Date1"_s, 26},
        {u"单据号"_s, u"Code"_s, 38},
        {u"仓库"_s, u"Store"_s, 36},
        {u"部          门"_s, u"department"_s, 46},
        {u"经手人"_s, u"Name1"_s, 34},
    };
    layout.totals = {frames::printDateLine(labels)};
    return layout;
}

NoteListPrintout::NoteListPrintout(const NoteQueryWords& words, const NoteListValues& values) {
    // The fields named here are the ones layout gives a column, so a new printed column needs its
    // field added to this list too.
    makeList(words.printObjectName, words.resultTable, {u"Date1"_s, u"Code"_s, u"Store"_s, u"department"_s, u"Name1"_s},
             layout(words, values));
}
