#pragma once
// `Tbad_cxForm` ("报废单据查询"): the scrap note query of the note family (note_queries.h), on `bad_name` into
// `bad_cx`, with its list printout `Tbad_cxprintForm`. Opened by the launcher for "bad_cx" and by the
// note form's "查找单据".
#include "warehouse/note_queries.h"

NoteQueryWords badQueryWords();

class Tbad_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tbad_cxForm(QWidget* parent = nullptr);
};

class Tbad_cxprintForm : public NoteListPrintout {
public:
    explicit Tbad_cxprintForm(const NoteListValues& values) : NoteListPrintout(badQueryWords(), values) {}
};
