#include "kinds/extra_rows.h"

#include "kinds/receipt_rows.h"
#include "platform/db/query.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kinds {
namespace {

// Deletes the rows of `table` whose `column` holds the document's number.
bool clearNumber(db::Database& database, const QString& table, const QString& column, const QString& number) {
    db::Query q(database, u"delete from %1 where %2=:id1"_s.arg(table, column));
    q.bind(u"id1"_s, number);
    return q.exec();
}

QHash<const DocumentKind*, ExtraRows>& registry() {
    static QHash<const DocumentKind*, ExtraRows> rows = [] {
        QHash<const DocumentKind*, ExtraRows> built;
        // A purchase return clears the in_tk rows of its number when it is saved, and so when it goes.
        auto clearInTk = [](db::Database& database, const QString& number) {
            return clearNumber(database, u"in_tk"_s, u"code"_s, number);
        };
        const ExtraRows inTkCleared{[clearInTk](db::Database& database, const SavedDocument& document) {
                                        return clearInTk(database, document.number);
                                    },
                                    clearInTk};
        built.insert(&documentKind(DocumentKindId::Togf), inTkCleared);
        // So does a sales return.
        built.insert(&documentKind(DocumentKindId::Toxf), inTkCleared);
        // The till's slips and the cash sales slips are received in full as they are saved.
        built.insert(&documentKind(DocumentKindId::ShowLs), receiptRows(tillReceiptColumns()));
        built.insert(&documentKind(DocumentKindId::ShowXk), receiptRows(cashSlipReceiptColumns()));
        return built;
    }();
    return rows;
}

}  // namespace

const ExtraRows& extraRowsOf(const DocumentKind& kind) {
    static const ExtraRows none;
    const auto it = registry().constFind(&kind);
    return it == registry().constEnd() ? none : *it;
}

void setExtraRows(const DocumentKind& kind, ExtraRows rows) { registry().insert(&kind, std::move(rows)); }

}  // namespace kinds
