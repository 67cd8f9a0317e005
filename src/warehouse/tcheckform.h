#pragma once
// `TcheckForm` ("仓库盘点单"): the differences found when a warehouse is counted, goods found in excess
// ("盘赢", stock +1) or missing ("盘亏", stock -1), the kind chosen per document by the radio buttons
// `check_winButton` and `check_lossButton`, which the number label follows. Each line has a quantity and a
// typed cost price ("成本价"), its money ("金额") computed in the grid; the form totals quantity and money.
// It runs on the document entry form; what is its own is the descriptor (tables check_name, check_all and
// check1). A number is one document whichever kind it was saved under: unique over both kinds, and deleted
// with its posting reversed by each line's own kind, though not from the other kind shown. "打印" prints the gain printout
// (`Tcheck_winprintForm`) or the loss printout (`Tcheck_lossprintForm`) by the kind shown.
#include "frames/document_entry.h"

#include <QString>

class TcheckForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit TcheckForm(QWidget* parent = nullptr);
    ~TcheckForm() override;

    static frames::EntryDescriptor entryDescriptor();
    // The print routine of "打印", which prints the layout of the kind shown.
    static inline const QString kPrintRoutine = QStringLiteral("check_print1");

    void tocheck(const QString& number) { loadDocument(number); }
};
