#pragma once
// Registers the master data editors with the main form's commands, under their rights keys: the goods
// categories ("wzdml") and the goods ("wzdm"). Called once by the entry before the main form runs.
void registerMasterLaunchers();
