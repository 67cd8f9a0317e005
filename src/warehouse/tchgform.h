#pragma once
// `Tchgform` ("转仓单"): goods moved from one warehouse (`out_storeBox`, "转出仓库") to another
// (`in_storeBox`, "转入仓库"). Quantities only: no price, no partner. A saved note raises the stock of every
// line's goods at the in-warehouse and lowers it at the out-warehouse; deleting it reverses both. The lines
// are picked, scanned (the quantity then typed), or taken over from a saved inbound note by typing its number
// into `In_codeEdit` ("由进仓单号导入"). It runs on the document entry form; what is its own is the
// descriptor (tables chg_name, chg_all and chg1) and the emptying of the inbound number with the header.
#include "frames/document_entry.h"

#include <QString>

class Tchgform : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit Tchgform(QWidget* parent = nullptr);
    ~Tchgform() override;

    static frames::EntryDescriptor entryDescriptor();
    static inline const QString kPrintForm = QStringLiteral("TchgprintForm");

    void tochg(const QString& number) { loadDocument(number); }

protected:
    void headerCleared() override;
};
