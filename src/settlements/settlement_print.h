#pragma once
// The printed payment or receipt (A4, and laid out for a 22 x 14 sheet): the partner, number and date above
// every row of the working table, this settlement's total in figures and capitals, who entered it, the
// handler and the remark below.
#include "frames/document_print.h"

#include <QDate>

class SettlementForm;
struct SettlementSide;

// What the form hands its printout, as it shows the settlement.
struct SettlementPrintValues {
    QString partner;
    QString number;
    QDate date;
    double total = 0.0;  // this settlement's total
    QString enteredBy;
    QString person;
    QString remark;
};

class SettlementPrintout : public frames::PrintForm {
public:
    SettlementPrintout(SettlementForm& form, bool smallSheet);
    // The columns are the working table's fields code, date1, all_money, moneyed, unmoney, sfk_money and the
    // side's person column, as far as the side titles them.
    static frames::PrintLayout layout(const SettlementSide& side, const SettlementPrintValues& values, bool smallSheet);
    static QStringList printedFields(const SettlementSide& side);
};

// The print routines of the payment and the receipt form.
void registerSettlementPrintRoutines();
