#pragma once
// `Ttoxf_cxForm` ("销售退款单据查询"): the sales return query. Lists the saved returns of a range of days,
// optionally of one customer, one warehouse and one handler, into `toxf_cx` (a return whose customer code is
// no customer's shows the code itself), and prints the list through `Ttoxf_cxprintForm`. Opened by the
// launcher for "toxf_cx" and by the return form's "查找单据".
#include "frames/document_query.h"
#include "frames/purchase_print.h"

frames::QueryDescriptor toxf_cxDescriptor();

class Ttoxf_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Ttoxf_cxForm(QWidget* parent = nullptr);

    bool query_toxf_cx1() { return selectHeaders(selection()); }
    int inserttotoxf_cx1() { return copyToResult(); }
};

// `Ttoxf_cxprintForm` ("销售退货退款单查询列表"): the printed list of what `toxf_cx` holds, with the range and the
// warehouse, customer and handler boxes above it; no amount and no total.
class Ttoxf_cxprintForm : public frames::DocumentListPrintout {
public:
    explicit Ttoxf_cxprintForm(const frames::QueryListValues& labels);
    static frames::QueryListValues labelsOf(frames::DocumentQueryForm& form) { return frames::queryListValues(form, {}); }
    static frames::PrintLayout layout(const frames::QueryListValues& labels);
};
