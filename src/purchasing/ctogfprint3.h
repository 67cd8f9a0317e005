#pragma once
// `Ttogfprint3Form`: the purchase return laid out for a sheet 210 mm wide and 140 mm long, as the A4 layout
// but with the goods code before the name and without the remark column.
#include "purchasing/ctogfprint.h"

class Ttogfprint3Form : public frames::PurchasePrintout {
public:
    explicit Ttogfprint3Form(const frames::PurchasePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& data,
                                      const frames::PurchasePrintValues& values);
};
