#pragma once
// `TchgprintForm` ("转仓单打印"): the transfer note on A4, its lines from the form with their names looked up
// at print time, under the header saved for the note's whole number.
#include "warehouse/warehouse_moves.h"

class TchgprintForm : public warehouse_moves::MovePrintout {
public:
    explicit TchgprintForm(const warehouse_moves::MovePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& note, const warehouse_moves::MovePrintValues& values);
};
