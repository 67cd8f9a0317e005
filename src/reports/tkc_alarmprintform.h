#pragma once
// `Tkc_alarmprintForm` ("库存告警表"): the stock alarm report's rows (kc_alarm) on A4 with the limit each
// reached, under the warehouse of its rows and the day of printing.
#include "frames/document_print.h"

#include <QString>

class Tkc_alarmprintForm : public frames::PrintForm {
public:
    // `warehouseText`: the report's warehouse box, named when the rows are of several warehouses.
    explicit Tkc_alarmprintForm(const QString& warehouseText);
    static frames::PrintLayout layout(const QString& warehouse);
};
