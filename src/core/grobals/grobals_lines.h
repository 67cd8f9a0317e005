#pragma once
// The shared services object: goods data into document lines.
#include "grobals_numbers.h"

class GrobalsLines : public GrobalsNumbers {
public:
    using GrobalsNumbers::GrobalsNumbers;
};
