#pragma once
// A stored document line put straight into its lines table (number "d1"): the goods, the quantity, the
// warehouse and, where given, the type word; the stock reports read nothing else of a line.
#include "platform/db/query.h"

#include <QString>
#include <gtest/gtest.h>

namespace stock_test {

inline void insertLine(db::Database& database, const char* table, const QString& goods, double num,
                       const QString& store, const QString& type = {}) {
    using namespace Qt::StringLiterals;
    const bool typed = !type.isEmpty();
    db::Query q(database, u"insert into %1(code, wz_code, wz_num, store%2) values('d1', :g, :n, :s%3)"_s.arg(
                              QString::fromLatin1(table), typed ? u", type1"_s : QString(), typed ? u", :t"_s : QString()));
    q.bind(u"g"_s, goods).bind(u"n"_s, num).bind(u"s"_s, store);
    if (typed) q.bind(u"t"_s, type);
    EXPECT_TRUE(q.exec()) << q.errorText().toStdString();
}

}  // namespace stock_test
