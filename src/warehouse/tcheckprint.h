#pragma once
// The stock-taking document's two printouts on A4, its lines from the form with their names looked up at
// print time and each line's money (quantity x cost price): `Tcheck_winprintForm` ("盘点盘赢单") for a "盘赢"
// document and `Tcheck_lossprintForm` ("盘点盘亏单") for a "盘亏" one. Heading and summary come from the
// form; the entry person from the header saved for the number.
#include "warehouse/warehouse_moves.h"

class Tcheck_winprintForm : public warehouse_moves::MovePrintout {
public:
    explicit Tcheck_winprintForm(const warehouse_moves::MovePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& check, const warehouse_moves::MovePrintValues& values);
};

class Tcheck_lossprintForm : public warehouse_moves::MovePrintout {
public:
    explicit Tcheck_lossprintForm(const warehouse_moves::MovePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& check, const warehouse_moves::MovePrintValues& values);
};

// "打印" on the stock-taking form: the printout of the kind shown, previewed over the form.
void printCheck(frames::DocumentEntryForm& form);
