/*
 * Supplies the scrap note's words to the shared note query and sends its printing to
 * Tbad_cxprintForm.
 */
#include "warehouse/tbad_cxform.h"

using namespace Qt::StringLiterals;

// The values follow the field order of NoteQueryWords; most are strings, so two swapped ones still
// compile.
NoteQueryWords badQueryWords() {
    return {u"bad_cxForm"_s, u"报废单据查询"_s, DocumentKindId::Bad, u"bad_cx"_s, u"部门"_s, u"经手人"_s,
            u"报废单号"_s, u"仓库:"_s, u"部门："_s, u"经手人："_s, u"bad_cxprintForm"_s};
}

Tbad_cxForm::Tbad_cxForm(QWidget* parent)
    : frames::DocumentQueryForm(noteQueryDescriptor(badQueryWords(), frames::listPrintRoutine<Tbad_cxprintForm>()),
                                parent) {}
