#pragma once
// `TreshowprintForm` ("销售订单打印"): the sales order on A4 portrait, from the order form's scratch lines
// (`reshow1`) and the values the form shows. The customer block (full name, address, telephone and fax,
// contact) is the customer of the order saved under the number; an order not saved shows the customer box's
// name alone. The lines print the amounts they keep, which the total sums.
#include "frames/document_print.h"

#include <QDate>
#include <QString>

namespace frames {
class DocumentEntryForm;
}

// What the order form hands its printout, as the form shows the order.
struct OrderPrintValues {
    QString number;
    QDate date;
    QDate deliveryDate;
    QString person;        // salesperson
    QString customer;      // as the customer box shows it
    QString status;
    QString operatorName;  // the operator logged in
    QString linesTable = QStringLiteral("reshow1");
    double total = 0.0;    // the form's total, rounded to 0.01
};

OrderPrintValues orderPrintValues(frames::DocumentEntryForm& form);

// The saved order's customer as the printout shows it.
struct OrderCustomer {
    QString name, address, telFax, contact;
};

class TreshowprintForm : public frames::PrintForm {
public:
    explicit TreshowprintForm(const OrderPrintValues& values);
    static frames::PrintLayout layout(const OrderPrintValues& values, const OrderCustomer& customer,
                                      const frames::PrintedDocument& document);
};

// Registers the print routine of the order form's "打印".
void registerReshowPrintRoutine();
