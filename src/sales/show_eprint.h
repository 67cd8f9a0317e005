#pragma once
// `Tshow_eprintForm` ("Invoice print"): the sales slip as an English invoice on A4, the customer's name as
// typed, its total after the default currency's sign.
#include "sales/showprint.h"

class Tshow_eprintForm : public SalesPrintout {
public:
    explicit Tshow_eprintForm(const SalesPrintValues& values);
    static frames::PrintLayout layout(const SalesPrintData& data, const SalesPrintValues& values);
};
