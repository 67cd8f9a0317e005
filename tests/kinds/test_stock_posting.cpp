// The stock posting through the document store keeps the running stock to a quantity's places: a document of
// any stock-moving kind, saved and then deleted, leaves no binary remainder in kc_name_all.
#include "kinds/kind_documents.h"

#include "core/grobals/quantity.h"
#include "core/grobals/tgrobals.h"
#include "kinds/stock_posting.h"
#include "platform/db/query.h"
#include "support/app_fixture.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kStore = u"总仓"_s;
const QString kOther = u"二号仓"_s;
const QString kCola = u"饮料-00001"_s;

class StockPostingTest : public AppFixture {
protected:
    // The stored figure itself, as every reader of the running stock gets it.
    double stock(const QString& store) {
        db::Query q(database(), u"select num from kc_name_all where code1=:c and store=:s"_s);
        q.bind(u"c"_s, kCola).bind(u"s"_s, store);
        EXPECT_TRUE(q.exec()) << q.errorText().toStdString();
        EXPECT_FALSE(q.eof()) << store.toStdString();
        return q.value(0).asFloat();
    }
};

TEST_F(StockPostingTest, ASaveAndItsDeletionLeaveTheStockExactInEveryKind) {
    // 0.3 less 0.1 and 0.2 is -2.78e-17 in binary, 0.3 plus them 0.6000000000000001, and taking them back from
    // 0 gives 0.30000000000000004: each must be stored as the decimal figure.
    for (const DocumentKind& kind : documentKinds()) {
        if (kind.posting == StockPosting::None) continue;
        SCOPED_TRACE(kind.name.toStdString() + " " + kind.typeWord.toStdString());
        sql("delete from kc_name_all");
        for (const QString& store : {kStore, kOther})
            sql("insert into kc_name_all(code1, store, num) values(:c, :s, 0.3)", {{"c", kCola}, {"s", store}});
        const bool transfer = kind.posting == StockPosting::Transfer;
        const QString number = u"2403150001"_s;
        kinds::DocumentSaver saver = kinds::kindSaver(database(), kind);
        ASSERT_TRUE(saver.save(
            kind_test::kindDocument(database(), kind, number, kStore, kOther, {{kCola, 0.1}, {kCola, 0.2}})));
        // A transfer takes the goods out of the document's warehouse into the other.
        EXPECT_EQ(stock(kStore), kind.sign < 0 || transfer ? 0.0 : 0.6);
        EXPECT_EQ(stock(kOther), transfer ? 0.6 : 0.3);

        ASSERT_TRUE(saver.remove(number, kStore, &kind));
        EXPECT_EQ(stock(kStore), 0.3);
        EXPECT_EQ(stock(kOther), 0.3);
    }
}

TEST_F(StockPostingTest, TheQuantityRuleGivesTheSameFigureInCAndInSql) {
    // Halves go to the even neighbour; a remainder below nothing is a plain 0, never -0 (which a list shows).
    const struct {
        double value;
        double kept;
    } cases[] = {{0.3 - 0.1 - 0.2, 0.0}, {-0.0004, 0.0},  {0.1 + 0.2, 0.3},     {0.0625, 0.062},
                 {0.1875, 0.188},      {-0.0625, -0.062}, {1234.5675, 1234.568}, {-2.5, -2.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(quantity::rounded(c.value), c.kept);
        EXPECT_FALSE(std::signbit(quantity::rounded(c.value)) && c.kept == 0.0);
        db::Query q(database(), u"select %1"_s.arg(quantity::roundedSql(u":v"_s)));
        q.bind(u"v"_s, c.value);
        ASSERT_TRUE(q.exec()) << q.errorText().toStdString();
        EXPECT_EQ(q.value(0).asFloat(), c.kept);
        EXPECT_FALSE(std::signbit(q.value(0).asFloat()) && c.kept == 0.0);
    }
}

// A document of many lines is stored whole and in order, each value as its column keeps it: a text cut to its
// width, money to four decimals, an empty text as null, however many lines a statement writes.
TEST_F(StockPostingTest, EveryLineOfALongDocumentIsStoredAsItsColumnsKeepIt) {
    const QString number = u"2403150002"_s;
    for (const int count : {1, 15, 16, 17, 35}) {
        SCOPED_TRACE(count);
        kinds::SavedDocument d;
        d.number = number;
        d.header = {{u"code"_s, number}, {u"date1"_s, u"2024-03-15"_s}};
        for (int i = 0; i < count; ++i)
            d.lines.push_back({{u"code"_s, number},
                               {u"wz_code"_s, u"G-%1"_s.arg(i)},
                               {u"wz_num"_s, i * 0.5},
                               {u"wz_price"_s, i + 0.12344},
                               {u"remark"_s, i % 2 ? u"备注"_s.repeated(20) : QString()}});
        kinds::DocumentSaver saver(database(), {u"reshow_name"_s, u"reshow_all"_s}, {});
        ASSERT_TRUE(saver.save(d));
        db::Query q(database(), u"select wz_code, wz_num, wz_price, remark from reshow_all where code=:c order by rowid"_s);
        ASSERT_TRUE(q.bind(u"c"_s, number).exec());
        int i = 0;
        for (bool onRow = !q.eof(); onRow; onRow = q.next(), ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(q.value(0).asString(), u"G-%1"_s.arg(i));
            EXPECT_EQ(q.value(1).asFloat(), i * 0.5);
            EXPECT_EQ(q.value(2).asFloat(), (i * 10000 + 1234) / 10000.0);
            EXPECT_EQ(q.value(3).asString(), i % 2 ? u"备注"_s.repeated(8).left(15) : QString());
            EXPECT_EQ(q.value(3).isNull(), i % 2 == 0);
        }
        EXPECT_EQ(i, count);
    }
}

}  // namespace
