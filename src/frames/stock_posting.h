#pragma once
// The document store on the shared services' stock posting: what the entry form, the deletion tool, the
// benchmarks and the tests use to store or delete a document of a kind.
#include "frames/store/document_store.h"

namespace frames {

// Posts through the shared services object (kc_post) on `database`; its failures show the error step.
DocumentStore::Posting stockPosting(db::Database& database);
// The store of a stock-moving kind: its header and lines tables, its posting.
DocumentStore kindStore(db::Database& database, const DocumentKind& kind);

}  // namespace frames
