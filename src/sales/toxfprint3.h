#pragma once
// `Ttoxfprint3Form`: the sales return laid out as on A4, for a sheet about 208 mm wide and 140 mm long, printed
// on the printer's paper as it is set.
#include "sales/toxfprint.h"

class Ttoxfprint3Form : public ReturnPrintout {
public:
    // The sheet the layout is made for.
    static inline const report::Paper kSheet = report::Paper::custom(208.0, 140.0);
    explicit Ttoxfprint3Form(const ReturnPrintValues& values);
};
