/*
 * Builds the query over documents that carry their kind in a type1 column, together with its
 * printed list. kindQueryDescriptor turns a set of words into the filters and columns of the
 * query, and loan_cxDescriptor supplies the loan words that the form is constructed from. For
 * printing, labelsOf reads the form's boxes into labels, and KindListPrintout puts them above the
 * rows of the result table.
 */
#include "warehouse/tloan_cx.h"

#include <QCheckBox>
#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {
const QString kKindCheckBox = u"typeCheckBox"_s;
}

// The radios, captions and words lists run in parallel: entry i of each describes the same kind,
// so they must have the same length and order.
frames::QueryDescriptor kindQueryDescriptor(const KindQueryWords& words) {
    using Column = frames::QueryColumn;
    using Filter = frames::QueryFilter;
    frames::QueryDescriptor d;
    d.objectName = words.objectName;
    d.caption = words.caption;
    d.kind = &documentKind(words.kind);
    d.resultTable = words.resultTable;
    Filter kind{Filter::Control::Choice, kKindCheckBox, u"方式"_s, {}, u"type1"_s};
    kind.choices = words.captions;
    kind.choiceControls = words.radios;
    // Finds the word stored in type1 by the caption's position: "归还" is caption 1, so the loan
    // query binds word 1, "借入". A caption not in the list gives index -1, for which value()
    // returns an empty string. The lists are captured by copy because the filter runs after the
    // caller's words may be gone.
    kind.boundAs = [captions = words.captions, types = words.words](const QString& shown) {
        return QVariant(types.value(captions.indexOf(shown)));
    };
    // The person chosen filters whether or not a box is ticked; the department only narrows the person list.
    Filter person = frames::personFilter();
    person.checkBox.clear();
    person.caption = u"部门"_s;
    d.filters = {frames::warehouseFilter(), kind, person};
    d.columns = {
        {u"Date1"_s, u"日期"_s, Column::Source::Header, u"date1"_s},
        {u"Code"_s, u"单号"_s, Column::Source::Header, u"code"_s},
        {u"Store"_s, u"仓库"_s, Column::Source::Header, u"store"_s},
        {u"Department"_s, u"部门"_s, Column::Source::Header, u"department"_s},
        {u"Name1"_s, u"经手人"_s, Column::Source::Header, u"name1"_s},
        {u"Type1"_s, u"方式"_s, Column::Source::Header, u"type1"_s},
    };
    d.showsToday = words.showsToday;
    d.print = words.print;
    return d;
}

frames::QueryDescriptor loan_cxDescriptor() {
    return kindQueryDescriptor({u"loan_cxForm"_s, u"借出/归还单据查询"_s, DocumentKindId::LoanOut, u"loan_cx"_s,
                                {u"loan_outRadioButton"_s, u"loan_inRadioButton"_s}, {u"借出"_s, u"归还"_s},
                                {u"借出"_s, u"借入"_s}, false, frames::listPrintRoutine<Tloan_cxprintForm>()});
}

Tloan_cxForm::Tloan_cxForm(QWidget* parent) : frames::DocumentQueryForm(loan_cxDescriptor(), parent) {}

KindListPrintout::Labels KindListPrintout::labelsOf(frames::DocumentQueryForm& form) {
    // The label shows the bound word, not the radio's caption, so a loan search for "归还" prints
    // "借入".
    Labels labels{frames::queryListValues(form, {}), form.comboBox(u"departmentBox"_s)->currentText(), {}};
    // The kind word as it is searched, only when it was asked for.
    if (const std::optional<QVariant> kind = form.selection().value(u"type1"_s)) labels.kind = kind->toString();
    return labels;
}

KindListPrintout::KindListPrintout(const QString& objectName, const QString& resultTable, const QString& caption,
                                   const QString& title, const Labels& labels) {
    frames::PrintLayout layout = frames::queryListLayout(
        caption, title, labels.list,
        {{u"仓库:"_s, labels.list.warehouse, 35}, {u"部门："_s, labels.department, 40},
         {u"经手人："_s, labels.list.person, 35}, {u"方式："_s, labels.kind}});
    layout.columns = {
        {u"日期"_s, u"Date1"_s, 26},   {u"单据号"_s, u"Code"_s, 36},          {u"仓库"_s, u"Store"_s, 28},
        {u"部          门"_s, u"Department"_s, 32}, {u"经手人"_s, u"Name1"_s, 24}, {u"方式"_s, u"Type1"_s, 20},
    };
    layout.totals = {frames::printDateLine(labels.list)};
    // These six names repeat the fields of layout.columns above; a column added to one list
    // belongs in the other. The layout is moved away here, so it has to be complete by now.
    makeList(objectName, resultTable, {u"Date1"_s, u"Code"_s, u"Store"_s, u"Department"_s, u"Name1"_s, u"Type1"_s},
             std::move(layout));
}

Tloan_cxprintForm::Tloan_cxprintForm(const Labels& labels)
    : KindListPrintout(u"loan_cxprintForm"_s, u"loan_cx"_s, u"借出/归还单查询列表"_s, u"借出/归还单据列表"_s, labels) {}
