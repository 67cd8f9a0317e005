#pragma once
// The receipt row of a slip paid on the spot (a till's slip, a cash sales slip): one show_sk row whose code and
// show_code are the slip's own number, written with every save of a slip whose total is above 0 and removed with
// the slip, whichever way it goes. No other receipt row is touched. The routine is one; each kind gives the
// mapping of its header's values onto the receipt's columns.
#include "kinds/extra_rows.h"

#include <QString>
#include <vector>

namespace kinds {

// A column of the receipt row and the header column of the slip whose value it takes; an empty source
// leaves the column empty.
struct ReceiptColumn {
    QString column;
    QString headerColumn;
};

// The receipt row of a slip with `mapping`; the total is the header's `wz_money`.
ExtraRows receiptRows(std::vector<ReceiptColumn> mapping);
// The mappings of the counter till's slips and of the cash sales slips.
std::vector<ReceiptColumn> tillReceiptColumns();
std::vector<ReceiptColumn> cashSlipReceiptColumns();

}  // namespace kinds
