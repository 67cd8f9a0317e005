#pragma once
// Registers the payment and receipt forms under their launcher form keys ("in_fk", "show_sk") and their
// print routines.
void registerSettlementLaunchers();
