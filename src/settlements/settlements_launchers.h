#pragma once
// Registers the payment and receipt forms under their launcher form keys ("in_fk", "show_sk") and their
// print routines, their queries ("in_fk_cx", "show_sk_cx"), the open balances ("un_fk", "un_sk") and the
// funds journals with their queries ("zj2_in", "zj2_out", "zj2_in_cx", "zj2_out_cx").
void registerSettlementLaunchers();
