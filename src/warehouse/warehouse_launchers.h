#pragma once
// Plugs the warehouse forms into the main form's launchers (the issue note under its key "out") and the
// issue note's two print buttons into their print routines.
void registerWarehouseLaunchers();
