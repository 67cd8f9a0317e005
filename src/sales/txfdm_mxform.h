#pragma once
// `Txfdm_mxForm` ("客户销售明细表"): what one customer bought over a range of days, net of what the customer
// returned, per goods item in code order: the net quantity, the net amount and the average price, with the
// totals. A sold line counts at its saved amount after discount, a returned line at its refund negated,
// whether or not the range holds a return. It is the partner summary frame into `xfdm_mx`;
// `Txfdm_mxprintForm` ("客户请款明细表") prints it as a statement.
#include "frames/partner_summary.h"

frames::SummaryDescriptor xfdm_mxSummary();

class Txfdm_mxForm : public frames::SummaryForm {
    Q_OBJECT

public:
    explicit Txfdm_mxForm(QWidget* parent = nullptr);
    static void registerLauncher();
};

class Txfdm_mxprintForm : public frames::SummaryPrintForm {
public:
    explicit Txfdm_mxprintForm(const Labels& labels);
};
