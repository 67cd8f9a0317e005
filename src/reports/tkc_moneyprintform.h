#pragma once
// `Tkc_moneyprintForm` ("库存数量金额表"): the stock value report's rows (kc_money) on A4, with each goods
// item's category, the printing day, the warehouse box's text, the quantity total and the value total shown
// in the report, in figures and in capitals.
#include "frames/document_print.h"

#include <QString>

class Tkc_moneyprintForm : public frames::PrintForm {
public:
    // `valueTotal`: the report's total box as it shows; empty before any query.
    Tkc_moneyprintForm(const QString& warehouseText, const QString& valueTotal);
    static frames::PrintLayout layout(const QString& warehouseText, double quantityTotal, const QString& valueTotal);
};
