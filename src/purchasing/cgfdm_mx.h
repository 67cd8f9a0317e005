#pragma once
// `Tgfdm_mxForm` ("购货明细汇总表"): what was bought from one supplier over a range of days, per goods item in
// code order: the inbound lines less the purchase-return lines, their net quantity and amount and the
// average price, with the totals. Every line is valued by the inbound note's money rule, a return's
// negated, so a line is worth here what it is worth on its note. It is the partner summary frame into
// `gfdm_mx`; `Tgfdm_mxprintForm` ("购货明细表") prints it.
#include "frames/partner_summary.h"

frames::SummaryDescriptor gfdm_mxSummary();
frames::QueryDescriptor gfdm_mxDescriptor();

class Tgfdm_mxForm : public frames::SummaryForm {
    Q_OBJECT

public:
    explicit Tgfdm_mxForm(QWidget* parent = nullptr);
    static void registerLauncher();
};

class Tgfdm_mxprintForm : public frames::SummaryPrintForm {
public:
    explicit Tgfdm_mxprintForm(const Labels& labels);
};
