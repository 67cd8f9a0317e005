#pragma once
// `Tout_cxForm` ("领料单据查询"): the issue note query of the note family (note_queries.h), on `out_name` into
// `out_cx`, with its list printout `Tout_cxprintForm`. Opened by the launcher for "out_cx" and by the
// note form's "查找单据".
#include "warehouse/note_queries.h"

NoteQueryWords outQueryWords();

class Tout_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tout_cxForm(QWidget* parent = nullptr);
};

class Tout_cxprintForm : public NoteListPrintout {
public:
    explicit Tout_cxprintForm(const NoteListValues& values) : NoteListPrintout(outQueryWords(), values) {}
};
