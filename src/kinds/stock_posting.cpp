/*
 * Binds a document kind to the shared stock posting. kindSaver() joins the tables from
 * kindTables() with the callback from stockPosting(), while postTypeWordLines() posts one
 * document's lines directly, without a saver.
 */
#include "kinds/stock_posting.h"

#include "core/grobals/tgrobals.h"
#include "kinds/extra_rows.h"
#include "platform/db/query.h"

namespace kinds {

DocumentSaver::Posting stockPosting(db::Database& database) {
    // The callback holds a reference, so `database` must outlive every saver built with it; each
    // call makes a query of its own.
    return [&database](const DocumentKind& kind, const QString& number, const QString& store, bool reverse) {
        db::Query query(database);
        return grobalsForm->kc_post(query, kind, number, store,
                                    reverse ? TgrobalsForm::PostingDirection::Reverse
                                            : TgrobalsForm::PostingDirection::Save);
    };
}

bool postTypeWordLines(db::Database& database, const DocumentKind& kind, const QString& number, const QString& store,
                       bool reverse) {
    db::Query query(database);
    // Taking back is posting with the opposite sign: a kind of sign -1 is then posted with +1.
    return grobalsForm->cacu_kc_name_all2(query, kind.linesTable, number, store, reverse ? -kind.sign : kind.sign,
                                          kind.typeWord);
}

DocumentSaver::Tables kindTables(const DocumentKind& kind) {
    DocumentSaver::Tables tables{kind.headerTable, kind.linesTable.isEmpty() ? kind.headerTable : kind.linesTable};
    const kinds::ExtraRows& extra = kinds::extraRowsOf(kind);
    tables.extraRows = extra.write;
    tables.extraRemoval = extra.remove;
    tables.typeWord = kind.typeWord;
    tables.numberColumn = kind.numberColumn;
    return tables;
}

DocumentSaver kindSaver(db::Database& database, const DocumentKind& kind) {
    return DocumentSaver(database, kindTables(kind), stockPosting(database));
}

}  // namespace kinds
