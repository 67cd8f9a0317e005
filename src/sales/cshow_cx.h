#pragma once
// `Tshow_cxForm` ("销售单据查询"): the sales document query. Lists every stored document of `show_name` in
// a range of days (sales, counter and cash slips alike), optionally of one customer, one warehouse and one
// person, into `show_cx` with each document's amount summed from its lines, and prints that list with its
// total through `Tshow_cxprintForm`. Opened by the launcher for "show_cx" and by the slip's "查找单据".
#include "frames/document_print.h"
#include "frames/document_query.h"

// The query as data.
frames::QueryDescriptor show_cxDescriptor();

class Tshow_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tshow_cxForm(QWidget* parent = nullptr);
    // Registers the form under the launcher's form key "show_cx" (also the slip's "查找单据").
    static void registerLauncher();

    bool query_show_cx1() { return selectHeaders(selection()); }
    int inserttoshow_cx1() { return copyToResult(); }
    void selexfdmBitBtnClick() { partnerSelectClick(); }
    void xfmcEditKeyPress() { partnerEditKeyPress(); }
};

// `Tshow_cxprintForm` ("销售单查询列表"): the printed list of what `show_cx` holds, A4 portrait, the
// query's range and boxes above the rows, the total in figures and in capitals after them.
class Tshow_cxprintForm : public frames::PrintForm {
public:
    using Labels = frames::QueryListValues;
    explicit Tshow_cxprintForm(const Labels& labels);
    static Labels labelsOf(frames::DocumentQueryForm& form);
    static frames::PrintLayout layout(const Labels& labels);
};
