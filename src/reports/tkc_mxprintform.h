#pragma once
// `Tkc_mxprintForm` ("仓库明细单"): the stock detail report's rows (kc_mx) on A4 landscape, every movement
// column, under the warehouse of the first row and the day of printing, with the balances' total.
#include "frames/document_print.h"

#include <QString>

class Tkc_mxprintForm : public frames::PrintForm {
public:
    Tkc_mxprintForm();
    static frames::PrintLayout layout(const QString& warehouse, double balanceTotal);
};
