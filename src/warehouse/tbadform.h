#pragma once
// `TbadForm` ("报废单"): the scrap note, goods written off a warehouse (spoiled, broken or lost). It carries
// quantities only. It runs on the document entry form; what is its own is the descriptor (tables bad_name,
// bad_all and bad1, no partner, stock sign -1, no confirmation, one printout) and its checks: a note without
// lines is refused before any other check, and only a note that passed every other check has its stock
// checked, so that no save, and no print, takes out of a warehouse more than it holds.
#include "frames/document_entry.h"

class TbadForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit TbadForm(QWidget* parent = nullptr);
    ~TbadForm() override;

    static frames::EntryDescriptor entryDescriptor();
    static inline const QString kPrintForm = QStringLiteral("TbadprintForm");

    void tobad(const QString& number) { loadDocument(number); }
};
