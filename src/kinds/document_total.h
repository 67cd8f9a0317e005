#pragma once
// A document's total as the document shows it: the sum of its lines' unrounded amounts, rounded half to even
// to 0.01 once. It is the total the entry form shows and stores in the header, the amount a receipt or a
// payment settles and a till's receipt row takes; whatever values a whole document (the open balances, the
// payment and receipt forms, the data upgrade's headers) values it so, over its lines, never by its lines
// kept to more places nor by a header stored earlier, so that a document settled in full leaves nothing open.
#include "kind_rows/document_kinds.h"
#include "kinds/line_money.h"

#include <QString>
#include <QStringList>

namespace kinds {

inline constexpr int kDocumentTotalPlaces = 2;

// The total of a document whose lines' amounts add up to `linesSum`.
double documentTotal(double linesSum);
// The same as SQL: an aggregate over the lines of one document (a group per document number) of `lineAmount`,
// an expression over a line's columns. A line without an amount adds nothing; a document without any has no
// total (null).
QString documentTotalSql(const QString& lineAmount);

// The amount of one line, unrounded, that the total of a document of a settled kind sums: the inbound rule
// after discount for the inbound note and the purchase return, the sales rule for the sales documents and the
// sales return; the same the kind's entry form stores as its total. None for a kind that is neither paid nor
// received.
Amount totalLineAmount(const DocumentKind& kind);
// That amount as SQL over the line alias `line`; empty for a kind that is neither paid nor received.
QString totalLineAmountSql(const DocumentKind& kind, const QString& line);

// Each document of a settled `kind` valued at its total over its stored lines, as a select of one row per
// number: `code`, `amount` and each of `headerColumns` under its own name, taken from the number's first
// header row (found by the number, else by the header's number without surrounding blanks). `numbers`, a
// select of numbers, limits the documents valued; empty: every number that has lines.
QString documentTotalsSql(const DocumentKind& kind, const QStringList& headerColumns = {},
                          const QString& numbers = {});

}  // namespace kinds
