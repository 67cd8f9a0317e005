#pragma once
// A kind's document numbers of a day: prefix + YYMMDD + a sequence of `width` digits. The day's first number and
// the one after the day's last stored number, computed from the stored headers alone, so a kind's numbering is
// tested without a form.
#include "platform/db/database.h"

#include <QDate>
#include <QString>

namespace kinds {

struct DayNumbering {
    QString headerTable;
    QString dateColumn = QStringLiteral("date1");  // the header's document date
    QString prefix = {};                            // before the date (a till's "ls001-")
    int width = 4;
    // Only the numbers of this kind (its type word, when it has one, and its prefix) continue, not every row of
    // a shared header table.
    bool ownKindOnly = false;
    QString typeWord = {};
    // Only numbers of this kind's shape (prefix, six date digits, the sequence) continue, so a number of another
    // shape in a shared header table is passed over.
    bool ownShapeOnly = false;
};

// The day's first number: the prefix, YYMMDD and 1 padded to the width; empty for an invalid day.
QString firstNumberOfDay(const DayNumbering& numbering, const QDate& day);
// The number after the last stored number of `day`; empty on a day without one or when the last does not end in
// `width` digits. A failed look-up shows the error step and gives an empty number.
QString nextNumberOfDay(db::Database& database, const DayNumbering& numbering, const QDate& day);
// The number to propose for `day`: the one after the day's last stored number, or the day's first on a day
// without one. Where kinds share a header table's numbers, a kind's first document of a day thus follows the
// numbers the other kinds saved that day, never one of them.
QString proposedNumberOfDay(db::Database& database, const DayNumbering& numbering, const QDate& day);

}  // namespace kinds
