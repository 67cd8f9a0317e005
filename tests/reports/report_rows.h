#pragma once
// The rows of a statement as "value|value|..." lines, figures (money included) in their plain decimal form
// as the reports show them, so a price of 10.769 reads as such.
#include "platform/db/query.h"
#include "platform/report/report.h"

#include <QStringList>
#include <gtest/gtest.h>

inline QStringList figureRows(db::Database& database, const QString& statement) {
    db::Query q(database, statement);
    EXPECT_TRUE(q.exec()) << statement.toStdString() << ": " << q.errorText().toStdString();
    QStringList out;
    for (bool row = !q.eof(); row; row = q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const db::Value v = q.value(i);
            const bool figure = v.type() == db::FieldType::Float || v.type() == db::FieldType::Money;
            cells << (figure && !v.isNull() ? report::plainText(v.asFloat()) : v.asString());
        }
        out << cells.join(u'|');
    }
    return out;
}
