#pragma once
// The shared services object: stock posting and stock arithmetic.
#include "grobals_lines.h"

class GrobalsStock : public GrobalsLines {
public:
    using GrobalsLines::GrobalsLines;
};
