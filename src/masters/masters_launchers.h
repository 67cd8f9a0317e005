#pragma once
// Registers the master data editors with the main form's commands, under their rights keys: the goods
// categories ("wzdml"), the goods ("wzdm"), the suppliers ("gfdm"), the customers ("xfdm"), the staff,
// departments, warehouses, the own company and the short lists. Called once by the entry before the main
// form runs.
void registerMasterLaunchers();
