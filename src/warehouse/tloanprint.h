#pragma once
// The loan document's two printouts on A4, its lines from the form with their names looked up at print time:
// `Tloan_inprintForm` ("仓库借入单") for a "借入" document and `Tloan_outprintForm` ("仓库借出单") for a
// "借出" one. Heading and summary come from the form; the entry person from the header saved for the number.
#include "warehouse/warehouse_moves.h"

class Tloan_inprintForm : public warehouse_moves::MovePrintout {
public:
    explicit Tloan_inprintForm(const warehouse_moves::MovePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& loan, const warehouse_moves::MovePrintValues& values);
};

class Tloan_outprintForm : public warehouse_moves::MovePrintout {
public:
    explicit Tloan_outprintForm(const warehouse_moves::MovePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& loan, const warehouse_moves::MovePrintValues& values);
};

// "打印" on the loan form: the printout of the kind shown, previewed over the form.
void printLoan(frames::DocumentEntryForm& form);
