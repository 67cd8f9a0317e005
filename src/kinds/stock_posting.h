#pragma once
// The document store on the shared services' stock posting, built from a kind: what the entry form, the deletion
// tool, the benchmarks and the tests use to store or delete a document of a kind.
#include "kinds/document_saver.h"

namespace kinds {

// Posts through the shared services object (kc_post) on `database`; its failures show the error step.
DocumentSaver::Posting stockPosting(db::Database& database);
// Posts (or, with `reverse`, takes back) the lines of `number` that carry `kind`'s type word, by the kind's own
// sign at `store`, whatever the kind's posting rule; its failures show the error step.
bool postTypeWordLines(db::Database& database, const DocumentKind& kind, const QString& number, const QString& store,
                       bool reverse);
// The tables of `kind` as the store takes them: header and lines (one table: the header's), type word, number
// column and the kind's further rows.
DocumentSaver::Tables kindTables(const DocumentKind& kind);
// The store of `kind`: its tables, its posting.
DocumentSaver kindSaver(db::Database& database, const DocumentKind& kind);

}  // namespace kinds
