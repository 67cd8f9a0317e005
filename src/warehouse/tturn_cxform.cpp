/*
 * Gives the return query its wording and kind; the form and its list printout both read
 * turnQueryWords, so they stay in step.
 */
#include "warehouse/tturn_cxform.h"

using namespace Qt::StringLiterals;

NoteQueryWords turnQueryWords() {
    return {u"turn_cxForm"_s, u"退料单据查询"_s, DocumentKindId::Turn, u"turn_cx"_s, u"部门"_s, u"经手人"_s,
            u"单号"_s, u"仓库:"_s, u"部门："_s, u"经手人："_s, u"turn_cxprintForm"_s};
}

Tturn_cxForm::Tturn_cxForm(QWidget* parent)
    : frames::DocumentQueryForm(noteQueryDescriptor(turnQueryWords(), frames::listPrintRoutine<Tturn_cxprintForm>()),
                                parent) {}
