#pragma once
// The counter till's receipt: plain text for the customer with a stub below it, printed straight to the till
// printer (the TillPrinter setting, else the default printer) as one job, with no report form and no preview.
// It prints what the till shows when it is printed; it stores nothing.
#include "kinds/line_values.h"
#include "platform/os/status.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TillReceipt {
    QString company;       // userunit.userunit
    QString operatorName;  // userunit.username: cashier and price checker alike
    QString till;
    QString number;
    QString date;          // as the locale writes a short date
    QString time;
    // The slip's lines in table order: Wz_name, Wz_num, Wz_price and Rate are printed.
    std::vector<kinds::LineValues> lines;
    // As the till's fields show them.
    QString subtotal;
    QString received;
    QString change;
    QString footer;        // the signature line setting
};

// `value` as a general number: no trailing zeros, no exponent for everyday amounts (2, 12.5, -35.5).
QString generalNumber(double value);
// The receipt's lines, the last one empty.
QStringList tillReceiptLines(const TillReceipt& receipt);
// One print job of the receipt; the failure of the printer, for the operator.
os::Status printTillReceipt(const TillReceipt& receipt);
