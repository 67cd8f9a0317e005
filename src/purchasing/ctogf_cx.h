#pragma once
// `Ttogf_cxForm` ("进货退款单据查询"): the purchase-return query. Lists the stored returns of a range of days,
// optionally of one supplier, one warehouse and one handler, into `togf_cx` (a return whose supplier is no
// longer on file shows its supplier code), and prints the list through `Ttogf_cxprintForm`. Opened by the
// launcher for "togf_cx" and by the return form's "查找单据".
#include "frames/document_query.h"
#include "frames/purchase_print.h"

frames::QueryDescriptor togf_cxDescriptor();

class Ttogf_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Ttogf_cxForm(QWidget* parent = nullptr);
};

// `Ttogf_cxprintForm` ("进货退货退款单查询列表"): the printed list of what `togf_cx` holds, with the range and
// the warehouse, supplier and handler boxes above it.
class Ttogf_cxprintForm : public frames::DocumentListPrintout {
public:
    explicit Ttogf_cxprintForm(const frames::QueryListValues& labels);
    static frames::QueryListValues labelsOf(frames::DocumentQueryForm& form) { return frames::queryListValues(form, {}); }
    static frames::PrintLayout layout(const frames::QueryListValues& labels);
};
