/*
 * Turns a kind name and a document number into one concrete kind, then removes that document
 * through the shared document saver. The name may fit several kinds, so a first lookup reads the
 * header row's type to choose among them, and a second confirms that the chosen kind holds the
 * number. Only then are the saver's tables, the log step and the stock reversal put together and
 * run. Each exit before that point has only read from the database.
 */
#include "admin/document_deletion.h"

#include "core/grobals/tgrobals.h"
#include "kinds/stock_posting.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace admin {
namespace {

using Outcome = DeletionResult::Outcome;
using Step = kinds::SaveStatus::Step;

// Both header lookups report through here, so a read error appears as the Header step with the
// header table's name.
DeletionResult failed(const DocumentKind* kind, const QString& table) { return {Outcome::Failed, kind, {Step::Header, table}}; }

// The stock of the lines that go is taken back: where the kind has a type word only its lines are deleted,
// so only they are reversed, whatever the save posted.
kinds::DocumentSaver::Posting reversal(db::Database& database) {
    // The lambda keeps a reference to the database, which must therefore outlive the saver that
    // holds it.
    return [&database](const DocumentKind& kind, const QString& number, const QString& store, bool reverse) {
        if (!kind.typeWord.isEmpty()) return kinds::postTypeWordLines(database, kind, number, store, reverse);
        db::Query query(database);
        return grobalsForm->kc_post(query, kind, number, store,
                                    reverse ? TgrobalsForm::PostingDirection::Reverse
                                            : TgrobalsForm::PostingDirection::Save);
    };
}

// The first header row of the number (and the kind's type word); `found` false when there is none.
struct Header {
    bool ok = true;
    bool found = false;
    QString store = {};
    QString type1 = {};
};

// Three results are possible: ok false for an unknown table or a failed query, the default Header
// for no row, and both flags true with the row's store and type.
Header findHeader(db::Database& database, const DocumentKind& kind, const QString& number, bool byType) {
    const db::TableDef* def = database.tableDef(kind.headerTable);
    if (!def) return {false};
    const bool hasStore = def->indexOf(u"store"_s) >= 0;
    const bool hasType = def->indexOf(u"type1"_s) >= 0;
    const bool typed = byType && !kind.typeWord.isEmpty();
    // A column the table lacks is selected as null, so store stays value 0 and type1 value 1 for
    // every kind. The :id2 condition is added under the same test that binds it below, and the two
    // must stay in step.
    db::Query q(database, u"select %1, %2 from %3 where (%4=:id1)%5 order by rowid limit 1"_s.arg(
                              hasStore ? u"store"_s : u"null"_s, hasType ? u"type1"_s : u"null"_s, kind.headerTable,
                              kind.numberColumn, typed ? u" and (type1=:id2)"_s : QString()));
    q.bind(u"id1"_s, number);
    if (typed) q.bind(u"id2"_s, kind.typeWord);
    if (!q.exec()) return {false};
    if (q.eof()) return {};
    return {true, true, q.value(0).asString(), q.value(1).asString()};
}

}  // namespace

DeletionResult deleteDocument(db::Database& database, const Deletion& deletion) {
    const QList<const DocumentKind*> kinds = kindsNamed(deletion.kindName);
    // The default result already means NotAKind.
    if (kinds.isEmpty()) return {};
    const DocumentKind* kind = kinds.front();
    if (kinds.size() > 1) {
        const Header first = findHeader(database, *kind, deletion.number, false);
        if (!first.ok) return failed(kind, kind->headerTable);
        if (!first.found) return {Outcome::NoSuchDocument, kind};
        // With no match the first kind stays chosen; if two kinds carried the same type word, the
        // later would win.
        for (const DocumentKind* k : kinds)
            if (k->typeWord == first.type1) kind = k;
    }
    // This lookup asks for the chosen kind's type word. If the first row's type1 fits no kind and
    // the first kind has a type word, the document counts as missing unless another row of the
    // number carries that word.
    const Header header = findHeader(database, *kind, deletion.number, true);
    if (!header.ok) return failed(kind, kind->headerTable);
    if (!header.found) return {Outcome::NoSuchDocument, kind};

    // The kind's own tables and further rows, as its entry form stores them.
    kinds::DocumentSaver::Tables tables = kinds::kindTables(*kind);
    if (kind->deletionLogged) {
        // Inside the deletion's transaction: a deletion without its log row does not happen.
        tables.extraRemoval = [&deletion, kindRows = std::move(tables.extraRemoval)](db::Database& db,
                                                                                   const QString& number) {
            // The kind's own removal, if it has one, runs first, and its failure stops the step
            // before the log row is written.
            if (kindRows && !kindRows(db, number)) return false;
            return kinds::insertValues(db, u"delete_mx"_s,
                                        {{u"date1"_s, deletion.when.date()},
                                         {u"time1"_s, deletion.when.time().toString(u"HH:mm:ss"_s)},
                                         {u"function1"_s, deletion.kindName},
                                         {u"code1"_s, number},
                                         {u"remarks"_s, deletion.reason},
                                         {u"name1"_s, deletion.operatorName}});
        };
    }
    kinds::DocumentSaver store(database, std::move(tables), reversal(database));
    const kinds::SaveStatus removed =
        store.remove(deletion.number, header.store, kind->posting == StockPosting::None ? nullptr : kind);
    if (!removed) return {Outcome::Failed, kind, removed};
    return {Outcome::Deleted, kind};
}

}  // namespace admin
