#pragma once
// Plugs the transfer, loan and stock-taking forms and their queries into the main form's launchers (keys
// "chg", "loan", "check", "chg_cx", "loan_cx", "check_cx") and their print buttons into their routines.
void registerWarehouseMoveLaunchers();
