#pragma once
// `TgrobalsForm`: the one object through which every form does its routine table work. Never shown; made
// once at start-up and kept until the program ends.
#include "grobals_environment.h"

class TgrobalsForm : public GrobalsEnvironment {
public:
    using GrobalsEnvironment::GrobalsEnvironment;
};

// The start-up instance.
extern TgrobalsForm* grobalsForm;
