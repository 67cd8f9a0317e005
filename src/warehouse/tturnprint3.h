#pragma once
// `Tturnprint3Form`: the material return on a 210 x 140 mm page, laid out as the issue note's small page
// with the return's words, the money total in figures and in capitals.
#include "warehouse/toutprint3.h"

class Tturnprint3Form : public IssuePrintout {
public:
    explicit Tturnprint3Form(const IssuePrintValues& values);
};
