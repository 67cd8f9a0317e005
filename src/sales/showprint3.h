#pragma once
// `Tshowprint3Form` ("销售单打印"): the sales slip laid out on a sheet of 210 x 140 mm, without the goods
// yard, its amounts the scratch line's own, and the receiving, delivering and checking signatures.
#include "sales/showprint.h"

class Tshowprint3Form : public SalesPrintout {
public:
    explicit Tshowprint3Form(const SalesPrintValues& values);
    static frames::PrintLayout layout(const SalesPrintData& data, const SalesPrintValues& values);
};
