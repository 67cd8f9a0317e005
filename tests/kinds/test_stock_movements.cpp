// The movements of the running stock against the posting: for every stock-moving kind, a saved document
// changes the running stock by exactly what the movements count from its lines, at the warehouses they
// name, and by nothing that another kind's movement would count.
#include "kinds/kind_documents.h"

#include "core/grobals/tgrobals.h"
#include "kinds/stock_movements.h"
#include "kinds/stock_posting.h"
#include "platform/db/query.h"
#include "support/app_fixture.h"

#include <QMap>
#include <set>

using namespace Qt::StringLiterals;

namespace {

const QString kStore = u"总仓"_s;
const QString kOther = u"二号仓"_s;

class StockMovements : public AppFixture {
protected:
    // What every movement counts from the stored lines, by "goods|warehouse".
    QMap<QString, double> counted() {
        QMap<QString, double> sums;
        for (const kinds::StockMovement& m : kinds::stockMovements()) {
            db::Query q(database(), u"select wz_code, %1, total(wz_num) from %2 %3 group by wz_code, %1"_s.arg(
                                        m.storeColumn, m.linesTable, m.typeWord.isEmpty() ? u""_s : u"where type1=:word"_s));
            q.bind(u"word"_s, m.typeWord);
            EXPECT_TRUE(q.exec()) << q.errorText().toStdString();
            for (bool row = !q.eof(); row; row = q.next())
                sums[q.value(0).asString() + u"|"_s + q.value(1).asString()] += m.sign * q.value(2).asFloat();
        }
        return sums;
    }
    QMap<QString, double> posted() {
        QMap<QString, double> stock;
        db::Query q(database(), u"select code1, store, num from kc_name_all"_s);
        EXPECT_TRUE(q.exec());
        for (bool row = !q.eof(); row; row = q.next())
            stock[q.value(0).asString() + u"|"_s + q.value(1).asString()] = q.value(2).asFloat();
        return stock;
    }
};

TEST_F(StockMovements, EveryStockMovingKindIsCountedByOneColumnOnEachSide) {
    const auto movements = kinds::stockMovements();
    std::set<QString> columns;
    for (const kinds::StockMovement& m : movements) columns.insert(m.column.toLower());
    EXPECT_EQ(movements.size(), 13u);
    EXPECT_EQ(columns.size(), 13u);
    EXPECT_EQ(movements.front().column, u"In1"_s);  // inbound first: it orders the detail report's rows
    for (const DocumentKind& kind : documentKinds()) {
        int sides = 0;
        for (const kinds::StockMovement& m : movements) sides += int(m.kinds.count(&kind));
        EXPECT_EQ(sides, kind.posting == StockPosting::None ? 0 : kind.posting == StockPosting::Transfer ? 2 : 1)
            << kind.name.toStdString();
    }
    // The slips, the till and cash sales share one column and count every sales line, whatever its word;
    // loans and stock-taking count their lines by the kind's word.
    ASSERT_NE(kinds::movementOf(u"show"_s), nullptr);
    EXPECT_TRUE(kinds::movementOf(u"show"_s)->typeWord.isEmpty());
    EXPECT_EQ(kinds::movementOf(u"show"_s)->kinds.size(), 3);
    EXPECT_EQ(kinds::movementOf(u"Loan_out"_s)->typeWord, u"借出"_s);
    EXPECT_EQ(kinds::movementOf(u"Check_in"_s)->typeWord, u"盘赢"_s);
    EXPECT_EQ(kinds::movementOf(u"Chg_out"_s)->storeColumn, u"out_store"_s);
    EXPECT_EQ(kinds::movementOf(u"Chg_out"_s)->sign, -1);
    EXPECT_EQ(kinds::movementOf(u"Turn1"_s)->sign, +1);  // a material return comes back into stock
}

TEST_F(StockMovements, WhatTheMovementsCountIsWhatThePostingPosted) {
    for (const DocumentKind& kind : documentKinds()) {
        if (kind.posting == StockPosting::None) continue;
        SCOPED_TRACE(kind.name.toStdString() + " " + kind.typeWord.toStdString());
        // Only this kind's documents are stored: what any movement counts comes from them alone.
        sql("delete from kc_name_all");
        for (const DocumentKind& k : documentKinds()) {
            if (k.posting == StockPosting::None) continue;
            sql(u"delete from %1"_s.arg(k.linesTable));
            sql(u"delete from %1"_s.arg(k.headerTable));
        }
        kinds::DocumentSaver saver = kinds::kindSaver(database(), kind);
        // One goods item on two lines, another on one; a second document at the other warehouse.
        ASSERT_TRUE(saver.save(kind_test::kindDocument(database(), kind, u"2403150001"_s, kStore, kOther,
                                                       {{u"A-1"_s, 2.5}, {u"B-1"_s, 4}, {u"A-1"_s, 1}})));
        ASSERT_TRUE(saver.save(kind_test::kindDocument(database(), kind, u"2403150002"_s, kOther, kStore,
                                                       {{u"B-1"_s, 0.5}})));
        const QMap<QString, double> stock = posted();
        const QMap<QString, double> sums = counted();
        EXPECT_EQ(stock.keys(), sums.keys());
        for (auto it = stock.constBegin(); it != stock.constEnd(); ++it)
            EXPECT_DOUBLE_EQ(it.value(), sums.value(it.key())) << it.key().toStdString();
        EXPECT_FALSE(stock.isEmpty());
    }
}

}  // namespace
