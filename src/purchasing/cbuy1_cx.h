#pragma once
// `Tbuy1_cxForm` ("采购订单单据查询"): the purchase-order query. Lists the stored orders of a range of days,
// optionally of one supplier and one buyer, into `buy1_cx` (orders have no warehouse, so its column stays
// empty), and prints the list through `Tbuy1_cxprintForm`. Opened by the launcher for "buy1_cx" and by the
// order form's "查找单据".
#include "frames/document_query.h"
#include "frames/purchase_print.h"

frames::QueryDescriptor buy1_cxDescriptor();

class Tbuy1_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tbuy1_cxForm(QWidget* parent = nullptr);
};

// `Tbuy1_cxprintForm` ("采购订单查询列表"): the printed list of what `buy1_cx` holds, with the range, the buyer
// and the supplier boxes above it.
class Tbuy1_cxprintForm : public frames::DocumentListPrintout {
public:
    explicit Tbuy1_cxprintForm(const frames::QueryListValues& labels);
    static frames::QueryListValues labelsOf(frames::DocumentQueryForm& form) { return frames::queryListValues(form, {}); }
    static frames::PrintLayout layout(const frames::QueryListValues& labels);
};
