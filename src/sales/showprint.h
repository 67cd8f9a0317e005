#pragma once
// `TshowprintForm` ("销售单打印"): the sales slip on A4, and what the slip's three printouts share: the
// values the slip form hands over, the slip's lines and customer read for printing, and the print routines
// of the form's three buttons.
//
// A printout prints the form's scratch lines (`show1`) under the header values the form shows. The Chinese
// layouts print the customer of the header stored under the slip's number (its full name, address,
// telephone, contact and goods yard); with no stored header the name stays as typed and the rest is empty.
// Each line's amounts are the slip's money rule (sales_money.h).
#include "frames/document_print.h"

#include <QDate>
#include <QString>

namespace frames {
class DocumentEntryForm;
}

// What the slip form hands a printout, as the form shows the slip.
struct SalesPrintValues {
    QString number;
    QDate date;
    QString store;
    QString person;      // salesperson
    QString customer;    // as typed
    QString payment;     // 收款方式
    QString receiver;    // 收款人
    QString operatorName;  // userunit.username
    QString remark;
    QString linesTable = QStringLiteral("show1");
    double totalAfter = 0.0;  // the form's totals, rounded to 0.01
    double totalBefore = 0.0;
};

// The slip's values as the entry form shows them.
SalesPrintValues salesPrintValues(frames::DocumentEntryForm& form);
// Registers the print routines of the slip form's three print buttons.
void registerSalesPrintRoutines();

// What a slip printout has read besides its lines.
struct SalesPrintData {
    bool stored = false;       // a header is stored under the number
    QString checkCode;         // the stored header's cheque number
    // The stored header's customer (empty fields when none): its full name and details.
    QString customerName, address, tel, contact, yardTel, yardAddress, yardName;
    QString companyName, companyTel, companyFax, companyAddress, companyEmail;
    QString currencySign;      // of the default currency; empty when none is marked
};

// The common ground of the three layouts: the lines and the data read, then a layout of their own.
class SalesPrintout : public frames::PrintForm {
public:
    using Layout = frames::PrintLayout (*)(const SalesPrintData&, const SalesPrintValues&);
    SalesPrintout(const QString& objectName, const SalesPrintValues& values, Layout layout);
    // "￥" + the amount + "元".
    static QString yuan(double amount);
    // The firm's address, e-mail, telephone and fax lines of the Chinese layouts.
    static std::vector<frames::PrintLine> companyLines(const SalesPrintData& data);
    // What the two Chinese layouts share on `paper`: caption, title, the slip's number, day, warehouse, person
    // and receiver, its customer, address and payment, telephone, contact and cheque lines, the goods columns
    // (the amounts before and after discount from `beforeField` and `afterField`), the signer and the footer.
    static frames::PrintLayout slipLayout(const SalesPrintData& data, const SalesPrintValues& values,
                                          report::Paper paper, const QString& beforeField, const QString& afterField);
};

class TshowprintForm : public SalesPrintout {
public:
    explicit TshowprintForm(const SalesPrintValues& values);
    static frames::PrintLayout layout(const SalesPrintData& data, const SalesPrintValues& values);
};
