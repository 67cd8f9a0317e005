/*
 * Runs frames::DocumentStore straight on the fixture's database, without a form, and checks the
 * outcome in the tables. The fixture stores 10 pieces of one product, and its helpers build a
 * two-line incoming note and a store with stock posting. One test saves and removes the note,
 * another makes a step fail and expects header, lines and stock untouched. The money limit and
 * rounding are checked on their own at the end.
 */
#include "frames/stock_posting.h"
#include "support/app_fixture.h"

using namespace Qt::StringLiterals;
using frames::ColumnValues;
using frames::StoreStatus;
using frames::StoredDocument;

namespace {

// Must be the same in the stock row, the note and the removal, or the stock checks would look at a
// row the posting does not move.
const QString kStore = u"总仓"_s;

// The store reached as the deletion tool and the benches reach it: no form, no box.
class DocumentStore : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        sql("insert into kc_name_all(code1, store, num) values('A-1', :s, 10)", {{"s", kStore}});
    }
    // The store is built anew for each call, so remove has to work from what save wrote to the
    // database.
    frames::DocumentStore store(frames::DocumentStore::ExtraRows extra = {}) {
        const DocumentKind& in = documentKind(DocumentKindId::In);
        return frames::DocumentStore(database(), {in.headerTable, in.linesTable, std::move(extra)},
                                     frames::stockPosting(database()));
    }
    // The lines of 3 and 1 raise the stock by 4, and the header total is worked out from the
    // unrounded price.
    static StoredDocument note(double price) {
        StoredDocument d;
        d.number = u"2403150001"_s;
        d.store = kStore;
        d.posting = &documentKind(DocumentKindId::In);
        d.header = {{u"code"_s, d.number}, {u"date1"_s, QDate(2024, 3, 15)}, {u"store"_s, kStore},
                    {u"all_money"_s, 4 * price}};
        for (const double num : {3.0, 1.0})
            d.lines.push_back(ColumnValues{{u"code"_s, d.number}, {u"wz_code"_s, u"A-1"_s}, {u"wz_num"_s, num},
                                           {u"wz_price"_s, price}, {u"all_money"_s, num * price},
                                           {u"store"_s, kStore}});
        return d;
    }
    void expectUnchanged() {
        EXPECT_EQ(scalar("select count(*) from in_name").toInt(), 0);
        EXPECT_EQ(scalar("select count(*) from in_all").toInt(), 0);
        EXPECT_EQ(rows("kc_name_all", {"num"}), QStringList{u"10"_s});
    }
};

TEST_F(DocumentStore, SavesWithPostingAndMoneyAsCurrencyThenRemovesWithTheStockGivenBack) {
    // A price with five decimals makes the rounding visible: 1.23456 is stored as 1.2346, yet the
    // line of 3 holds 3.7037, from 3.70368, and not 3 x 1.2346 = 3.7038.
    ASSERT_TRUE(store().save(note(1.23456)));
    // As stored, to the four decimals a money column keeps.
    EXPECT_EQ(scalar("select code||'|'||all_money from in_name").toString(), u"2403150001|4.9382"_s);
    EXPECT_EQ(scalar("select group_concat(wz_num||'|'||wz_price||'|'||all_money, ';') from in_all").toString(),
              u"3.0|1.2346|3.7037;1.0|1.2346|1.2346"_s);
    EXPECT_EQ(rows("kc_name_all", {"num"}), QStringList{u"14"_s});

    // Removal gives the 4 pieces back, so 14 returns to 10 and both document tables are empty
    // again.
    ASSERT_TRUE(store().remove(u"2403150001"_s, kStore, &documentKind(DocumentKindId::In)));
    expectUnchanged();
}

TEST_F(DocumentStore, AFailingStepLeavesNothing) {
    struct Case {
        const char* what;
        const char* trigger;  // empty: none
        double price;
        bool extraRowsFail;
        StoreStatus::Step step;
    };
    // An empty trigger and a true flag keep the causes apart: one case is refused by the database,
    // one by the hook and one by the size of its amounts.
    const Case cases[] = {
        {"a line refused", "create trigger refuse before insert on in_all begin select raise(abort, 'x'); end", 2,
         false, StoreStatus::Step::Line},
        {"the kind's further rows refused", "", 2, true, StoreStatus::Step::ExtraRows},
        // 3 x 4e14 is past what a money column keeps; nothing is written, not even the header.
        {"an amount out of range", "", 4e14, false, StoreStatus::Step::MoneyRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.trigger) sql(QString::fromLatin1(c.trigger));
        const StoreStatus status =
            store([&](db::Database&, const StoredDocument&) { return !c.extraRowsFail; }).save(note(c.price));
        EXPECT_EQ(status.step, c.step);
        expectUnchanged();
        // Dropped so that the next case can get past its lines and fail at its own step.
        if (*c.trigger) sql("drop trigger refuse");
    }
}

TEST_F(DocumentStore, MoneyRangeIsJudgedAtTheLimit) {
    // The limit follows from four decimals in a signed 64-bit integer, about 922337203685477.58,
    // so the next whole number is already out. Negative and infinite amounts are judged too.
    EXPECT_TRUE(frames::moneyInRange(922337203685477.0));
    EXPECT_FALSE(frames::moneyInRange(922337203685478.0));
    EXPECT_FALSE(frames::moneyInRange(-1e15));
    EXPECT_FALSE(frames::moneyInRange(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(frames::moneyOf(-12.34565)->units(), -123456);
}

}  // namespace
