#pragma once
// `Tbuy1printForm` ("采购订单打印"): the purchase order on a sheet 210 mm wide and 140 mm long. It prints the
// order form's scratch lines with each line's amount (quantity x price x (1 + tax rate/100)), the form's
// total and supplier box, and the entered-by, buyer and remark of the order stored under the number (empty
// for an order not stored yet).
#include "frames/purchase_print.h"

class Tbuy1printForm : public frames::PurchasePrintout {
public:
    explicit Tbuy1printForm(const frames::PurchasePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& data,
                                      const frames::PurchasePrintValues& values);
};

// The order the form shows, as its printout reads it.
frames::PurchasePrintValues buy1PrintValues(frames::DocumentEntryForm& form);
// Registers the print routine of the order form's "打印".
void registerBuy1PrintRoutine();
