#pragma once
// The shared services object: sums, prices and averages.
#include "grobals_stock.h"

class GrobalsSums : public GrobalsStock {
public:
    using GrobalsStock::GrobalsStock;
};
