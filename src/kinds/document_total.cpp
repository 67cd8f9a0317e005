/*
 * Values a document by adding its unrounded line amounts and rounding once, half to even, with the
 * same rule in C++ and in SQL. The document's kind picks the line amount, which documentTotalsSql
 * sums over the stored lines grouped by number before it looks up the wanted header columns.
 */
#include "kinds/document_total.h"

#include "kinds/inbound_money.h"
#include "kinds/sales_money.h"
#include "platform/db/currency.h"
#include "platform/db/database.h"

using namespace Qt::StringLiterals;

namespace kinds {

double documentTotal(double linesSum) { return db::roundHalfEven(linesSum, kDocumentTotalPlaces); }

QString documentTotalSql(const QString& lineAmount) {
    return u"round_half_even(sum(%1),%2)"_s.arg(lineAmount).arg(kDocumentTotalPlaces);
}

Amount totalLineAmount(const DocumentKind& kind) {
    switch (kind.id) {
    case DocumentKindId::In:
    case DocumentKindId::Togf: return amounts::inboundAfterDiscount;
    case DocumentKindId::Show:
    case DocumentKindId::ShowLs:
    case DocumentKindId::ShowXk:
    case DocumentKindId::Toxf: return amounts::salesAfterDiscount;
    default: return {};
    }
}

QString totalLineAmountSql(const DocumentKind& kind, const QString& line) {
    const Amount amount = totalLineAmount(kind);
    return amount ? amount.over(line) : QString();
}

QString documentTotalsSql(const DocumentKind& kind, const QStringList& headerColumns, const QString& numbers) {
    const QString header = db::quotedName(kind.headerTable);
    QString columns = u"g.code as code, g.amount as amount"_s;
    for (const QString& column : headerColumns) {
        const QString c = db::quotedName(column);
        // Used twice for each column, first by the exact number, then by the trimmed header
        // number. The coalesce moves on to the second when no header matches exactly, and also
        // when the matching header holds null there.
        const QString first = u"(select h.%1 from %2 h where %3=g.code order by h.rowid limit 1)"_s;
        columns += u", coalesce(%1, %2) as %3"_s.arg(first.arg(c, header, u"h.code"_s),
                                                     first.arg(c, header, u"trim(h.code)"_s), c);
    }
    const QString limited = numbers.isEmpty() ? QString() : u" where l.code in (%1)"_s.arg(numbers);
    // The kind must have a line amount: for another one totalLineAmountSql is empty and sum()
    // would get no expression.
    return u"select %1 from (select l.code as code, %2 as amount from %3 l%4 group by l.code) g"_s.arg(
        columns, documentTotalSql(totalLineAmountSql(kind, u"l"_s)), db::quotedName(kind.linesTable), limited);
}

}  // namespace kinds
