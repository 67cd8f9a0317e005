#pragma once
// `ToutprintForm` ("领料单打印"): the issue note on A4, and what the note's two printouts share: the values
// the note form hands over and the note's rows read for printing. A printout prints the note form's
// scratch lines under the header stored for the note's number (empty when none is stored); each line's
// money is the note's money rule, so paper, grid and stored lines agree.
#include "frames/document_print.h"
#include "kind_rows/document_kinds.h"

#include <QDate>
#include <QString>

namespace frames {
class DocumentEntryForm;
}

// What the note form hands a printout, as the form shows the note.
struct IssuePrintValues {
    DocumentKindId kind = DocumentKindId::Out;  // whose stored header is printed
    QString word = QStringLiteral("领料");       // the family's word: "领料单号", "退料仓库"
    QString code;
    QString linesTable = QStringLiteral("out1");
    double quantityTotal = 0.0;
    double moneyTotal = 0.0;  // rounded to 0.01
    QString departmentText;   // the department box
    QDate date1;              // the date picker
};

// The values of the note the entry form shows, its totals computed afresh over its lines.
IssuePrintValues issuePrintValues(frames::DocumentEntryForm& form);

// The header of the number (code, store, date1, input_name, name1, explain) and the lines with Wz_code,
// Wz_name, Wz_type, Wz_unit (the line's own), Wz_num, Wz_price, Remark, the money Wz_money, and the goods
// master's wz_name1, wz_type1, wz_unit.
frames::PrintReading issueReading(DocumentKindId kind = DocumentKindId::Out);

enum class IssueLayout {
    A4,     // "打印": ToutprintForm
    Small,  // "打印3": Toutprint3Form, 210 x 140 mm
};

class IssuePrintout : public frames::PrintForm {
protected:
    IssuePrintout() = default;
    void make(const QString& objectName, const IssuePrintValues& values,
              frames::PrintLayout (*layout)(const frames::PrintedDocument&, const IssuePrintValues&));
};

class ToutprintForm : public IssuePrintout {
public:
    explicit ToutprintForm(const IssuePrintValues& values);
    static frames::PrintLayout layout(const frames::PrintedDocument& note, const IssuePrintValues& values);
};

// Previews the note in one layout; false (after the error step) when its rows could not be read.
bool printIssueNote(IssueLayout layout, const IssuePrintValues& values, QWidget* parent = nullptr);
