#pragma once
// `Toutprint3Form`: the issue note on a 210 x 140 mm page, with the money total in capitals; its layout
// serves the family's other notes with their word.
#include "warehouse/toutprint.h"

class Toutprint3Form : public IssuePrintout {
public:
    explicit Toutprint3Form(const IssuePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& note, const IssuePrintValues& values);
};
