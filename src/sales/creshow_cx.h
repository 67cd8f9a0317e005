#pragma once
// `Treshow_cxForm` ("销售订单单据查询"): the sales order query. Lists the saved orders of a range of days,
// optionally of one customer, one status and one salesperson, into `reshow_cx` with each order's saved total,
// and prints the list with its total through `Treshow_cxprintForm`. Opened by the launcher for "reshow_cx" and
// by the order form's "查找单据".
#include "frames/document_print.h"
#include "frames/document_query.h"

frames::QueryDescriptor reshow_cxDescriptor();

class Treshow_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Treshow_cxForm(QWidget* parent = nullptr);

    bool query_reshow_cx1() { return selectHeaders(selection()); }
    int inserttoreshow_cx1() { return copyToResult(); }
};

// `Treshow_cxprintForm` ("销售订单查询列表"): the printed list of what `reshow_cx` holds, A4 portrait, the
// range, status, customer and salesperson above the rows, the total in figures and in capitals after them.
class Treshow_cxprintForm : public frames::PrintForm {
public:
    struct Labels {
        frames::QueryListValues list;
        QString status;  // the status box as it shows, ticked or not
    };
    explicit Treshow_cxprintForm(const Labels& labels);
    static Labels labelsOf(frames::DocumentQueryForm& form);
    static frames::PrintLayout layout(const Labels& labels);
};
