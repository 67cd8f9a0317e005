/*
 * Saves, replaces and removes documents through kinds::DocumentSaver on the fixture's database,
 * then reads the tables back with plain SQL. The fixture stores an opening stock, builds a sample
 * note and makes a saver for the incoming kind, so a test mostly chains these and compares header,
 * lines and stock. A failed save must leave all three as they were. Another test goes through the
 * kinds that post stock and saves the same number repeatedly, and the last checks the money
 * helpers without a document.
 */
#include "kinds/stock_posting.h"
#include "support/app_fixture.h"

using namespace Qt::StringLiterals;
using kinds::ColumnValues;
using kinds::SaveStatus;
using kinds::SavedDocument;

namespace {

// The stock row, the note and its removal all name this warehouse, so that posting meets the row
// stored in SetUp.
const QString kStore = u"总仓"_s;

// The store reached as the deletion tool and the benches reach it: no form, no box.
class DocumentSaver : public AppFixture {
protected:
    // Opening stock of 10 for the one product the notes use; each expected quantity below is
    // counted from it.
    void SetUp() override {
        AppFixture::SetUp();
        sql("insert into kc_name_all(code1, store, num) values('A-1', :s, 10)", {{"s", kStore}});
    }
    // Makes a new saver on each call, so a save and a later remove share nothing but the database.
    // The extra hook is handed over and defaults to empty.
    kinds::DocumentSaver store(kinds::DocumentSaver::ExtraRows extra = {}) {
        const DocumentKind& in = documentKind(DocumentKindId::In);
        return kinds::DocumentSaver(database(), {in.headerTable, in.linesTable, std::move(extra)},
                                     kinds::stockPosting(database()));
    }
    // Builds an incoming note with lines of 3 and 1, so it moves 4 pieces, and its header total is
    // 4 times the price. Amounts are passed as plain doubles; rounding is left to the saver.
    static SavedDocument note(double price) {
        SavedDocument d;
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
    // Holds only while the opening stock is 10 and no other note is stored, since it compares
    // whole tables and not one number.
    void expectUnchanged() {
        EXPECT_EQ(scalar("select count(*) from in_name").toInt(), 0);
        EXPECT_EQ(scalar("select count(*) from in_all").toInt(), 0);
        EXPECT_EQ(rows("kc_name_all", {"num"}), QStringList{u"10"_s});
    }
};

TEST_F(DocumentSaver, SavesWithPostingAndMoneyAsCurrencyThenRemovesWithTheStockGivenBack) {
    // Each amount is rounded by itself: 4 x 1.23456 = 4.93824 becomes 4.9382 and 3 x 1.23456 =
    // 3.70368 becomes 3.7037. The rounded lines add up to 4.9383, so the header total is not their
    // sum.
    ASSERT_TRUE(store().save(note(1.23456)));
    // As stored, to the four decimals a money column keeps.
    EXPECT_EQ(scalar("select code||'|'||all_money from in_name").toString(), u"2403150001|4.9382"_s);
    EXPECT_EQ(scalar("select group_concat(wz_num||'|'||wz_price||'|'||all_money, ';') from in_all").toString(),
              u"3.0|1.2346|3.7037;1.0|1.2346|1.2346"_s);
    // 10 in stock plus the lines of 3 and 1.
    EXPECT_EQ(rows("kc_name_all", {"num"}), QStringList{u"14"_s});

    ASSERT_TRUE(store().remove(u"2403150001"_s, kStore, &documentKind(DocumentKindId::In)));
    expectUnchanged();
}

TEST_F(DocumentSaver, AFailingStepLeavesNothing) {
    struct Case {
        const char* what;
        const char* trigger;  // empty: none
        double price;
        bool extraRowsFail;
        SaveStatus::Step step;
    };
    // Each case fails at a different step, and the reported step must name it. In the last one the
    // price of 4e14 is itself within range; only the products, 1.2e15 for the line of 3 and 1.6e15
    // for the header, go past the limit.
    const Case cases[] = {
        {"a line refused", "create trigger refuse before insert on in_all begin select raise(abort, 'x'); end", 2,
         false, SaveStatus::Step::Line},
        {"the kind's further rows refused", "", 2, true, SaveStatus::Step::ExtraRows},
        // 3 x 4e14 is past what a money column keeps; nothing is written, not even the header.
        {"an amount out of range", "", 4e14, false, SaveStatus::Step::MoneyRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.trigger) sql(QString::fromLatin1(c.trigger));
        // The hook answers false to refuse the further rows. It captures the case by reference,
        // which holds because the save runs within this same statement.
        const SaveStatus status =
            store([&](db::Database&, const SavedDocument&) { return !c.extraRowsFail; }).save(note(c.price));
        EXPECT_EQ(status.step, c.step);
        expectUnchanged();
        // A trigger left in place would refuse the lines of the next case too, and that case would
        // then stop at the wrong step.
        if (*c.trigger) sql("drop trigger refuse");
    }
}

// A second save of a stored number replaces the document: the stored posting is taken back first, so the
// stock moves once, by every kind that posts, at the warehouse the stored document named.
TEST_F(DocumentSaver, SavingAStoredNumberAgainPostsItOnce) {
    const QString other = u"二号仓"_s;
    for (const DocumentKind& kind : documentKinds()) {
        if (kind.posting == StockPosting::None) continue;
        SCOPED_TRACE(kind.name.toStdString() + " " + kind.typeWord.toStdString());
        // Each kind starts again from 10 in both warehouses, whatever the kind before it moved.
        sql("delete from kc_name_all");
        sql("insert into kc_name_all(code1, store, num) values('A-1', :s, 10), ('A-1', :o, 10)",
            {{"s", kStore}, {"o", other}});
        const bool transfer = kind.posting == StockPosting::Transfer;
        // The kinds' tables do not all have the same columns, so a document names a store only
        // where the table has that column. A table the database does not know counts as not having
        // it.
        auto has = [&](const QString& table, const QString& column) {
            const db::TableDef* def = database().tableDef(table);
            return def && def->indexOf(column) >= 0;
        };
        // The same number saved at one warehouse, then again at the other with one line of 3.
        auto document = [&](const QString& at) {
            SavedDocument d;
            d.number = u"2403150001"_s;
            d.store = at;
            d.posting = &kind;
            d.header = {{kind.numberColumn, d.number}};
            if (has(kind.headerTable, u"store"_s)) d.header.append({u"store"_s, at});
            if (!kind.typeWord.isEmpty()) d.header.append({u"type1"_s, kind.typeWord});
            ColumnValues line{{u"code"_s, d.number}, {u"wz_code"_s, u"A-1"_s}, {u"wz_num"_s, 3.0}};
            if (has(kind.linesTable, u"store"_s)) line.append({u"store"_s, at});
            if (!kind.typeWord.isEmpty()) line.append({u"type1"_s, kind.typeWord});
            // A transfer takes the goods into the warehouse it is saved at, out of the other one,
            // so saving at the second warehouse turns the direction round.
            if (transfer) line += ColumnValues{{u"in_store"_s, at}, {u"out_store"_s, at == kStore ? other : kStore}};
            d.lines.push_back(line);
            return d;
        };
        kinds::DocumentSaver store = kinds::kindSaver(database(), kind);
        // With a sign of 1 a kind that is no transfer gives 13 and 10, then 10 and 13, and the
        // third save changes nothing. If the stored posting were not taken back, the stock would
        // end at 13 and 16. A transfer goes from 13 and 7 to 7 and 13.
        ASSERT_TRUE(store.save(document(kStore)));
        ASSERT_TRUE(store.save(document(other)));
        ASSERT_TRUE(store.save(document(other)));
        const QString moved = QString::number(10 + 3 * kind.sign);
        const QString back = QString::number(10 - 3 * kind.sign);
        // A transfer's second save brings its goods from the first warehouse to the other.
        EXPECT_EQ(rows("kc_name_all", {"store", "num"}),
                  (QStringList{u"%1|%2"_s.arg(kStore, transfer ? back : u"10"_s), u"%1|%2"_s.arg(other, moved)}));
        // One line row after three saves shows that the old lines were replaced, not added to.
        EXPECT_EQ(scalar(u"select count(*) from %1"_s.arg(kind.linesTable)).toInt(), 1);
        // Every kind uses the same number, so rows left here would count as a stored document for
        // a later kind with the same tables.
        sql(u"delete from %1"_s.arg(kind.linesTable));
        sql(u"delete from %1"_s.arg(kind.headerTable));
    }
}

TEST_F(DocumentSaver, MoneyRangeIsJudgedAtTheLimit) {
    // Money is kept in units of a ten-thousandth in a signed 64-bit integer, whose top is
    // 9223372036854775807. 922337203685477 makes 9223372036854770000 units and fits; one more
    // makes 9223372036854780000 and does not.
    EXPECT_TRUE(kinds::moneyInRange(922337203685477.0));
    EXPECT_FALSE(kinds::moneyInRange(922337203685478.0));
    EXPECT_FALSE(kinds::moneyInRange(-1e15));
    EXPECT_FALSE(kinds::moneyInRange(std::numeric_limits<double>::infinity()));
    // The value lies halfway between two units, and the expected result is -123456, not -123457: a
    // tie here does not go away from zero.
    EXPECT_EQ(kinds::moneyOf(-12.34565)->units(), -123456);
}

}  // namespace
