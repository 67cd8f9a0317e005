#pragma once
// `TbadprintForm` ("报废单打印"): the scrap note on A4: the form's lines (goods code, names looked up in the
// goods master, quantity, remark) under the header stored for the note's number (empty when none is stored),
// with the quantity total and the day of printing.
#include "frames/document_print.h"

#include <QDate>
#include <QString>

namespace frames {
class DocumentEntryForm;
}

// What the scrap note form hands its printout, as the form shows the note.
struct ScrapPrintValues {
    QString code;
    QString linesTable = QStringLiteral("bad1");
    double quantityTotal = 0.0;
    QDate printDate;
};

class TbadprintForm : public frames::PrintForm {
public:
    explicit TbadprintForm(const ScrapPrintValues& values);
    // The values of the note the form shows, its total computed afresh over its lines, printed today.
    static ScrapPrintValues valuesOf(frames::DocumentEntryForm& form);
    static frames::PrintLayout layout(const frames::PrintedDocument& note, const ScrapPrintValues& values);
};
