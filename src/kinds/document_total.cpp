#include "kinds/document_total.h"

#include "platform/db/currency.h"

using namespace Qt::StringLiterals;

namespace kinds {

double documentTotal(double linesSum) { return db::roundHalfEven(linesSum, kDocumentTotalPlaces); }

QString documentTotalSql(const QString& lineAmount) {
    return u"round_half_even(sum(%1),%2)"_s.arg(lineAmount).arg(kDocumentTotalPlaces);
}

}  // namespace kinds
