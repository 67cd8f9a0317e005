#pragma once
// `Tturn_cxForm` ("退料单据查询"): the material return query of the note family (note_queries.h), on `turn_name` into
// `turn_cx`, with its list printout `Tturn_cxprintForm`. Opened by the launcher for "turn_cx" and by the
// note form's "查找单据".
#include "warehouse/note_queries.h"

NoteQueryWords turnQueryWords();

class Tturn_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tturn_cxForm(QWidget* parent = nullptr);
};

class Tturn_cxprintForm : public NoteListPrintout {
public:
    explicit Tturn_cxprintForm(const NoteListValues& values) : NoteListPrintout(turnQueryWords(), values) {}
};
