#pragma once
// `TloanForm` ("借出/借入"): goods lent out of a warehouse ("借出", stock -1) or borrowed into it ("借入",
// stock +1), the kind chosen per document by the radio buttons `loan_outButton` and `loan_inButton`, which
// the date and number labels follow. Quantities only: no price, no partner. It runs on the document entry
// form; what is its own is the descriptor (tables loan_name, loan_all and loan1). A number is unique over
// both kinds; "删除本单" deletes the rows of the number and the kind shown, with their posting reversed, and
// refuses a number saved under the other kind. "打印" prints the in-printout (`Tloan_inprintForm`) or the
// out-printout (`Tloan_outprintForm`) by the kind shown.
#include "frames/document_entry.h"

#include <QString>

class TloanForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit TloanForm(QWidget* parent = nullptr);
    ~TloanForm() override;

    static frames::EntryDescriptor entryDescriptor();
    // The print routine of "打印", which prints the layout of the kind shown.
    static inline const QString kPrintRoutine = QStringLiteral("loan_print1");

    void toloan(const QString& number) { loadDocument(number); }
};
