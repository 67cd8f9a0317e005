#pragma once
// `TtoxfprintForm` ("销售退货单打印"): the sales return on A4 landscape, and what both return printouts share:
// the lines of the return form's scratch table with each line's refund (the return's money rule), the header
// of the return saved under the number (number, warehouse, date, entered by, handler; empty for a return not
// saved), the form's customer box and remark, and the form's total, the same rounded amount in figures and in
// capitals.
#include "frames/document_print.h"

#include <QString>

namespace frames {
class DocumentEntryForm;
}

// What the return form hands its printouts, as the form shows the return.
struct ReturnPrintValues {
    QString number;
    QString customer;  // the customer box
    QString remark;
    QString linesTable = QStringLiteral("toxf1");
    double total = 0.0;  // the form's total, rounded to 0.01
};

ReturnPrintValues returnPrintValues(frames::DocumentEntryForm& form);

// A printout of the return on `paper`: its data read, then the one layout laid out on that sheet.
class ReturnPrintout : public frames::PrintForm {
public:
    ReturnPrintout(const QString& objectName, const ReturnPrintValues& values, const report::Paper& paper);
    static frames::PrintLayout layout(const frames::PrintedDocument& data, const ReturnPrintValues& values,
                                      const report::Paper& paper);
};

class TtoxfprintForm : public ReturnPrintout {
public:
    explicit TtoxfprintForm(const ReturnPrintValues& values);
};

// Registers the print routines of the return form's "打印" and "打印(22X14)".
void registerToxfPrintRoutines();
