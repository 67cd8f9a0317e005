#pragma once
// A kind's further rows beside its header and lines (a purchase return clears its number's in_tk rows). They are
// written with every save of the kind's document and removed with every deletion of it, from the stored document
// alone, so the entry form and the deletion tool keep them alike.
#include "kind_rows/document_kinds.h"
#include "kinds/document_saver.h"

namespace kinds {

struct ExtraRows {
    DocumentSaver::ExtraRows write = {};
    DocumentSaver::ExtraRemoval remove = {};
};

// The further rows of `kind`; none for most kinds.
const ExtraRows& extraRowsOf(const DocumentKind& kind);
// Gives `kind` its further rows in place of those it had (a kind made by a test).
void setExtraRows(const DocumentKind& kind, ExtraRows rows);

}  // namespace kinds
