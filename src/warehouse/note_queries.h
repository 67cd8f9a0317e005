#pragma once
// The queries of the issue, material return and scrap notes: one family on the document query form. Each
// lists its kind's stored notes of a range of whole days, narrowed by warehouse, department and person
// (each counting when its box is ticked and its field not empty), one row per header in number order into
// its result table, and prints the list. The three differ only in their words (NoteQueryWords).
#include "frames/document_print.h"
#include "frames/document_query.h"

#include <QString>

struct NoteQueryWords {
    QString objectName;   // "out_cxForm"
    QString caption;      // "领料单据查询": the form's caption, and the list's title after the firm's
    DocumentKindId kind = DocumentKindId::Out;
    QString resultTable;  // "out_cx"
    // The check boxes of the department and the person filters: "领料部门", "领料人".
    QString departmentCaption;
    QString personCaption;
    QString numberTitle;  // the grid's title over the number: "领料单号"
    // The list's labels before the boxes' texts: "领料仓库:", "领料部门：".
    QString warehouseLabel;
    QString departmentLabel;
    QString personLabel = QStringLiteral("经手人：");
    QString printObjectName;  // the list's preview: "out_cxprintForm"
};

// The query of `words`, printing its list through `print`.
frames::QueryDescriptor noteQueryDescriptor(const NoteQueryWords& words,
                                            std::function<void(frames::DocumentQueryForm&)> print);

// What the list shows above its rows: the range and the boxes as they stand (ticked or not), and today.
struct NoteListValues {
    frames::QueryListValues labels;
    QString department;
};

// The list of what the query's result table holds, A4 portrait: the range and the three boxes above the
// rows "日期", "单据号", "仓库", "部          门", "经手人", the printing day after them.
class NoteListPrintout : public frames::PrintForm {
public:
    NoteListPrintout(const NoteQueryWords& words, const NoteListValues& values);
    static NoteListValues labelsOf(frames::DocumentQueryForm& form);
    static frames::PrintLayout layout(const NoteQueryWords& words, const NoteListValues& values);
};
