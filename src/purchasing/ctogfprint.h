#pragma once
// `TtogfprintForm`: the purchase return on A4, and what both return printouts share: the lines of the return
// form's scratch table with their amounts before and after discount (the return's own money rule), the
// form's two totals in figures and in capitals, its supplier box, and the entered-by, handler and remark of
// the return stored under the number (empty for a return not stored yet).
#include "frames/purchase_print.h"

class TtogfprintForm : public frames::PurchasePrintout {
public:
    explicit TtogfprintForm(const frames::PurchasePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& data,
                                      const frames::PurchasePrintValues& values);
};

// The return the form shows, as its printouts read it.
frames::PurchasePrintValues togfPrintValues(frames::DocumentEntryForm& form);
// Registers the print routines of the return form's "打印" and "打印(22X14)".
void registerTogfPrintRoutines();
