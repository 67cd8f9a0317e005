#pragma once
// `TinprintForm` ("进仓单打印"): the inbound note on A4, and what the note's three printouts share: the
// values the note form hands over, the note's rows read for printing, and the one call through which the
// note form prints a note in any of its layouts.
//
// A printout prints the lines of its lines table (the note form's scratch table "in1", or a stored note's
// lines) under the header stored for the note's number; a number that is not stored prints its header
// fields empty. Each line's amounts are the note's money rule (inbound_money.h). Goods codes the goods
// master lacks print with empty name, specification and unit.
#include "frames/document_print.h"

#include <QDate>
#include <QString>
#include <memory>

class QWidget;

// The note's printouts, by the note form's buttons.
enum class InboundLayout {
    A4,        // "打印": TinprintForm, A4
    Small,     // "打印(22X14)": Tinprint1Form, 210 x 140 mm
    SmallUse,  // "打印3": Tinprint3Form, 210 x 140 mm
};

// What the note form hands a printout, as the form shows the note.
struct InboundPrintValues {
    QString code;  // the note's number
    QString linesTable = QStringLiteral("in1");
    // The lines are a stored note's (`in_all`): only those of the number are printed, and a stored discount
    // rate of 0 prints as 100, as the note form shows a stored note again.
    bool storedLines = false;
    double totalBefore = 0.0;  // the form's totals before and after discount, rounded to 0.01
    double totalAfter = 0.0;
    QString supplierText;    // the supplier box (printed by Tinprint3Form)
    QString departmentText;  // the department box (Tinprint3Form)
    QDate date1;             // the document date (Tinprint3Form)
};

// The values of the note stored under `code`, as the note form shows it when it loads it: its stored
// lines, the totals over them, its supplier's full name, department and date.
InboundPrintValues storedInboundNote(const QString& code);

// Prints the note in one layout: the two 140 mm layouts set the printer's paper height to 140 mm first.
// Shows the preview and returns when it is closed; false (after the error step) when the note's rows
// could not be read, and nothing is shown then.
bool printInboundNote(InboundLayout layout, const InboundPrintValues& values, QWidget* parent = nullptr);
// The stored note `code` in one layout.
bool printStoredInboundNote(InboundLayout layout, const QString& code, QWidget* parent = nullptr);

namespace frames {
class DocumentEntryForm;
}
// The values of the note the entry form shows: its number, its scratch lines, its two totals, its supplier
// and department boxes and its document date.
InboundPrintValues inboundPrintValues(frames::DocumentEntryForm& form);
// Registers the print routines of the note form's three print buttons (under TinprintForm, Tinprint1Form
// and Tinprint3Form), each printing the note the form shows in its layout.
void registerInboundPrintRoutines();

// What the note's printouts read: the header of the note's number, the supplier's name ("partner"), and
// its lines as Code, Wz_code, WZ_NUM, WZ_PRICE, Tax_rate, Rate, Remark, wz_name1, wz_type1, wz_unit, and the
// amounts Wz_Money and all_money by the note's money rule, in the lines table's order.
frames::PrintReading inboundReading();
using InboundNoteData = frames::PrintedDocument;

// What the three layouts have in common: built from the note's rows and a layout of their own.
class InboundPrintout : public frames::PrintForm {
protected:
    InboundPrintout() = default;
    void make(const QString& objectName, const InboundPrintValues& values,
              frames::PrintLayout (*layout)(const InboundNoteData&, const InboundPrintValues&));
};

class TinprintForm : public InboundPrintout {
public:
    explicit TinprintForm(const InboundPrintValues& values);
    static frames::PrintLayout layout(const InboundNoteData& note, const InboundPrintValues& values);
};
