#pragma once
// A document's total as the document shows it: the sum of its lines' unrounded amounts, rounded half to even
// to 0.01 once. It is the total the entry form shows and stores in the header, the amount a receipt or a
// payment settles and a till's receipt row takes; whatever values a whole document (the open balances) values
// it so, never by its lines kept to more places, so that a document settled in full leaves nothing open.
#include <QString>

namespace kinds {

inline constexpr int kDocumentTotalPlaces = 2;

// The total of a document whose lines' amounts add up to `linesSum`.
double documentTotal(double linesSum);
// The same as SQL: an aggregate over the lines of one document (a group per document number) of `lineAmount`,
// an expression over a line's columns. A line without an amount adds nothing; a document without any has no
// total (null).
QString documentTotalSql(const QString& lineAmount);

}  // namespace kinds
