#pragma once
// `Tinprint1Form` ("进仓单打印"): the inbound note on a 210 x 140 mm page, the printer's current paper once
// the note form has set its height to 140 mm. As the A4 layout, with the goods code as the first column and
// no remark column.
#include "purchasing/cinprint.h"

class Tinprint1Form : public InboundPrintout {
public:
    explicit Tinprint1Form(const InboundPrintValues& values);
    static frames::PrintLayout layout(const InboundNoteData& note, const InboundPrintValues& values);
};
