#pragma once
// `TinForm` ("进仓单"): the inbound note, goods received into one warehouse from one supplier. It runs on
// the document entry form; what is its own is the descriptor it gives the form (tables in_name, in_all and in1,
// the money rule, the checks, stock sign +1, its printouts and file columns) and three additions: taking
// over the lines of a supplier's open purchase order, the hand-off to the supplier payment form, and a
// stored discount rate of 0 shown as 100.
#include "frames/document_entry.h"

#include <QString>

class TinForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit TinForm(QWidget* parent = nullptr);
    ~TinForm() override;

    // The inbound note as data, on the data module's shared tables when it exists.
    static frames::EntryDescriptor entryDescriptor();
    // Registers the form under the launcher's form key "in".
    static void registerLauncher();

    // Print forms of the three print buttons: a print routine registered under one of these names
    // (frames::registerPrintRoutine) fills and previews that printout.
    static inline const QString kPrintForm = QStringLiteral("TinprintForm");         // "打印", A4
    static inline const QString kPrint22x14Form = QStringLiteral("Tinprint1Form");   // "打印(22X14)"
    static inline const QString kPrint3Form = QStringLiteral("Tinprint3Form");       // "打印3"

    void toin(const QString& number) { loadDocument(number); }

    // "进仓付款": the hand-off file, then the supplier payment form.
    void in_fkBitBtnClick();
    // Writes "code.txt" for the payment form: the title line, supplier, department, buyer.
    bool intoin_fk();

protected:
    void newDocumentBegun() override;
};
