#pragma once
// The makers of every long-lived form outside the core, in start-up order; the entry and the tests make the
// program's objects with the same list.
#include "core/startup.h"

startup::Makers allStartupMakers();

// Plugs every subsystem's forms into the main form's launchers and the document forms' print buttons.
void registerAllLaunchers();
