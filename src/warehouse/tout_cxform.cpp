/*
 * Gives the shared note query the issue note's words; the search form and its printed list both
 * take them from outQueryWords(), so they stay in step.
 */
#include "warehouse/tout_cxform.h"

using namespace Qt::StringLiterals;

NoteQueryWords outQueryWords() {
    return {u"out_cxForm"_s, u"领料单据查询"_s, DocumentKindId::Out, u"out_cx"_s, u"领料部门"_s, u"领料人"_s,
            u"领料单号"_s, u"领料仓库:"_s, u"领料部门："_s, u"经手人："_s, u"out_cxprintForm"_s};
}

Tout_cxForm::Tout_cxForm(QWidget* parent)
    : frames::DocumentQueryForm(noteQueryDescriptor(outQueryWords(), frames::listPrintRoutine<Tout_cxprintForm>()),
                                parent) {}
