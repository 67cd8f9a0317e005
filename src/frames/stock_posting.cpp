/*
 * Builds document stores whose stock posting is a callback that forwards to kc_post on the shared
 * services object.
 */
#include "frames/stock_posting.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"

namespace frames {

DocumentStore::Posting stockPosting(db::Database& database) {
    // The database is captured by reference and must outlive the callback; grobalsForm is read at
    // each call, not when the callback is made.
    return [&database](const DocumentKind& kind, const QString& number, const QString& store, bool reverse) {
        db::Query query(database);
        return grobalsForm->kc_post(query, kind, number, store,
                                    reverse ? TgrobalsForm::PostingDirection::Reverse
                                            : TgrobalsForm::PostingDirection::Save);
    };
}

DocumentStore kindStore(db::Database& database, const DocumentKind& kind) {
    return DocumentStore(database, {kind.headerTable, kind.linesTable}, stockPosting(database));
}

}  // namespace frames
