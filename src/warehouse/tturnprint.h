#pragma once
// `TturnprintForm` ("退料单打印"): the material return on A4: goods code, names and quantities, no price and
// no money, with the quantity total and the remark.
#include "warehouse/toutprint.h"

class TturnprintForm : public IssuePrintout {
public:
    explicit TturnprintForm(const IssuePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& note, const IssuePrintValues& values);
};
