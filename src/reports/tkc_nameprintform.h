#pragma once
// `Tkc_nameprintForm` ("库存数量表"): the stock quantity report's rows (kc_name) on A4, with the printing day,
// the warehouse box's text and the quantity total.
#include "frames/document_print.h"

#include <QString>

class Tkc_nameprintForm : public frames::PrintForm {
public:
    explicit Tkc_nameprintForm(const QString& warehouseText);
    static frames::PrintLayout layout(const QString& warehouseText, double quantityTotal);
};
