#pragma once
// The printed payment or receipt (A4, and laid out for a 22 x 14 sheet): the partner, number and date above
// every row of the working table, this settlement's total in figures and capitals, who entered it, the
// handler and the remark below.
#include "frames/document_print.h"

class SettlementForm;

class SettlementPrintout : public frames::PrintForm {
public:
    SettlementPrintout(SettlementForm& form, bool smallSheet);
};

// The print routines of the payment and the receipt form.
void registerSettlementPrintRoutines();
