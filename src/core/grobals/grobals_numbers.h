#pragma once
// The shared services object: document numbers and master codes.
#include "grobals_lookups.h"

class GrobalsNumbers : public GrobalsLookups {
public:
    using GrobalsLookups::GrobalsLookups;
};
