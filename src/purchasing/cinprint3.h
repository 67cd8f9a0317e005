#pragma once
// `Tinprint3Form` ("进仓单打印"): the inbound note as a slip of use on a 210 x 140 mm page, the printer's
// current paper once the note form has set its height to 140 mm: supplier, department and date as the note
// form shows them, one amount per line, and the total with the signatures of manager, storekeeper and buyer.
//
// Its lines carry the amount after discount, so the total printed under them is the total after discount
// too: the figures on the slip always add up, also for a discounted note.
#include "purchasing/cinprint.h"

class Tinprint3Form : public InboundPrintout {
public:
    explicit Tinprint3Form(const InboundPrintValues& values);
    static frames::PrintLayout layout(const InboundNoteData& note, const InboundPrintValues& values);
};
