// Sums, counts, price figures and the average purchase price of the services object.
#include "core/grobals/tgrobals.h"
#include "platform/db/table.h"
#include "support/app_fixture.h"

#include <QHash>
#include <utility>
#include <vector>

namespace {

// The rows carry only goods, money and quantity under one document number, so an average here
// depends on those figures and the order in which they were inserted.
class SumsTest : public AppFixture {
protected:
    void addInboundLine(const QString& goods, double allMoney, double num) {
        sql("insert into in_all(code, wz_code, all_money, wz_num) values('1012150001', :g, :m, :n)",
            {{"g", goods}, {"m", allMoney}, {"n", num}});
    }
    // Asks for one code and expects one entry back, even for goods with no lines. The fallback of
    // -1 marks a missing entry, which a real average of 0 could otherwise hide.
    double averagePrice(const QString& goods) {
        QHash<QString, double> prices;
        EXPECT_TRUE(grobalsForm->jj_prices({goods}, prices));
        EXPECT_EQ(prices.size(), 1);
        return prices.value(goods, -1);
    }
};

// The money is summed line by line, with the running sum rounded half to even to cents after each
// addition, then divided by the summed quantity and rounded to three places. For order 1 that is
// 0.03 / 2 = 0.015, for order 2 it is 0.02 / 2 = 0.01, so reading the lines in another order
// changes the price.
TEST_F(SumsTest, AveragePurchasePriceRoundsTheMoneyAtEveryLine) {
    struct Line { const char* goods; double money; double num; };
    struct Case { const char* name; std::vector<Line> lines; double want; };
    // Quantities that cancel out give 0 instead of a division by zero. Lines of other goods stay
    // out: (30 + 12) / (2 + 1) = 14 ignores the 1000 of B-00001, and a code differing in case or
    // by a trailing space counts as other goods.
    const Case cases[] = {
        // 50.125 becomes 50.12 (half to even) before the division: not 12.531.
        {"bought once", {{"A-00001", 50.125, 4}}, 12.53},
        {"never bought", {{"B-00001", 10, 1}}, 0},
        {"quantities sum to 0", {{"A-00001", 10, 5}, {"A-00001", -10, -5}}, 0},
        // Each 0.005 rounds to 0.00 at its addition; rounding once at the end would give 0.005.
        {"rounded per addition", {{"A-00001", 0.005, 1}, {"A-00001", 0.005, 1}}, 0},
        // Saved order decides: 0.015 -> 0.02, + 0.01 -> 0.03 ...
        {"order 1", {{"A-00001", 0.015, 1}, {"A-00001", 0.01, 1}}, 0.015},
        // ... while 0.01, + 0.015 = 0.025 -> 0.02.
        {"order 2", {{"A-00001", 0.01, 1}, {"A-00001", 0.015, 1}}, 0.01},
        {"result half to even", {{"A-00001", 0.25, 4}}, 0.062},
        {"three places", {{"A-00001", 10, 3}}, 3.333},
        {"every warehouse and supplier", {{"A-00001", 30, 2}, {"A-00001", 12, 1}, {"B-00001", 1000, 1}}, 14},
        {"exact code only", {{"a-00001", 99, 1}, {"A-00001 ", 99, 1}, {"A-00001", 8, 2}}, 4},
    };
    for (const Case& c : cases) {
        // Lines left from the previous case would enter the next average, as all cases share one
        // code.
        sql("delete from in_all");
        for (const Line& l : c.lines) addInboundLine(l.goods, l.money, l.num);
        EXPECT_DOUBLE_EQ(averagePrice("A-00001"), c.want) << c.name;
    }
}

TEST_F(SumsTest, AveragePurchasePriceFailsWithTheErrorStep) {
    sql("drop table in_all");
    dialogs.expectInform("恢复原来数据库");
    // The map starts with a price so that the test shows a failure empties it; a caller cannot go
    // on with a stale figure.
    QHash<QString, double> prices{{"A-00001", 5}};
    EXPECT_FALSE(grobalsForm->jj_prices({"A-00001"}, prices));
    EXPECT_TRUE(prices.isEmpty());
}

TEST_F(SumsTest, SumsOverLinesTables) {
    double sum = -1;
    // The sum starts at -1, so the 0 below must have been written by the call.
    EXPECT_TRUE(grobalsForm->All_num2("in1", "Wz_num", sum));
    EXPECT_EQ(sum, 0);  // an empty scratch table

    for (double n : {1.5, 2.25, -0.75})
        sql("insert into in1(Wz_code, Wz_num, Wz_price) values('A', :n, :p)", {{"n", n}, {"p", 0.1}});
    sql("insert into in1(Wz_code) values('B')");  // an empty quantity adds nothing
    // The table name is accepted with a .db ending and, below, in capitals.
    EXPECT_TRUE(grobalsForm->All_num2("in1.db", "Wz_num", sum));
    EXPECT_DOUBLE_EQ(sum, 3.0);
    EXPECT_TRUE(grobalsForm->All_num2("IN1", "Wz_price", sum));
    // Three times 0.1 is not exactly 0.3 in binary floating point, hence the tolerance; the money
    // sum below is compared exactly.
    EXPECT_NEAR(sum, 0.3, 1e-12);

    db::Currency money;
    EXPECT_TRUE(grobalsForm->All_money1("in1", "Wz_price", money));
    EXPECT_EQ(money, db::Currency::fromDouble(0.3));
    // The variable still holds 0.3 from the sum before, so zero shows that an empty table
    // overwrites it.
    EXPECT_TRUE(grobalsForm->All_money1("in_all", "all_money", money));
    EXPECT_TRUE(money.isZero());
}

TEST_F(SumsTest, FailedSumsGiveZeroAfterTheMessage) {
    double sum = -1;
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->All_num2("no_such_table", "Wz_num", sum));
    EXPECT_EQ(sum, 0);

    // Set again because the failure above left 0, which would make the next check pass unproved.
    sum = -1;
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->All_num2("in1", "no_such_field", sum));
    EXPECT_EQ(sum, 0);

    db::Currency money = db::Currency::fromDouble(5);
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->All_money1("no_such_table", "all_money", money));
    EXPECT_TRUE(money.isZero());

    int count = -1;
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->all_num("no_such_table", count));
    EXPECT_EQ(count, 0);
}

TEST_F(SumsTest, RecordCountLeavesOutRowsWithoutACode) {
    int count = -1;
    EXPECT_TRUE(grobalsForm->all_num("gfdm", count));
    EXPECT_EQ(count, 0);
    sql("insert into gfdm(code, unitname) values('C00001', 'a')");
    sql("insert into gfdm(code, unitname) values(:c, 'b')", {{"c", ""}});
    sql("insert into gfdm(unitname) values('c')");
    sql("insert into gfdm(code, unitname) values('C00002', 'd')");
    sql("insert into gfdm(code, unitname) values('', 'e')");  // written by a statement, not a bound value
    // Of the five rows only C00001 and C00002 count.
    EXPECT_TRUE(grobalsForm->all_num("gfdm.DB", count));
    EXPECT_EQ(count, 2);
}

TEST_F(SumsTest, HighestLowestAndAveragePriceAsText) {
    struct Case { std::vector<double> prices; QString max, min, average; };
    // The last filled case tells numbers from text: compared as text, 8 would be the highest and
    // 10 the lowest. Its mean is 80.49 / 4 = 20.1225.
    const Case cases[] = {
        {{10, 20}, "20", "10", "15"},
        {{10, 20, 20}, "20", "10", "16.666666666666668"},  // the mean is not rounded
        {{12.5, 0.1}, "12.5", "0.1", "6.3"},
        {{30, 32.49, 8, 10}, "32.49", "8", "20.1225"},  // added as money, divided once
        {{}, "", "", ""},
    };
    for (const Case& c : cases) {
        sql("delete from in_price");
        for (double p : c.prices) sql("insert into in_price(Wz_price) values(:p)", {{"p", p}});
        // The placeholder shows that an empty table clears the text.
        QString max = "x", min = "x", average = "x";
        EXPECT_TRUE(grobalsForm->max_price("in_price", "Wz_price", max));
        EXPECT_TRUE(grobalsForm->min_price("in_price", "Wz_price", min));
        EXPECT_TRUE(grobalsForm->average_price("in_price", "Wz_price", average));
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(average, c.average);
    }

    // A failure shows nothing and leaves the text as it came.
    QString text = "kept";
    // Unlike the failed sums, no message is expected here, so the return value alone tells the
    // caller that the text is old.
    EXPECT_FALSE(grobalsForm->max_price("no_such_table", "Wz_price", text));
    EXPECT_FALSE(grobalsForm->average_price("in_price", "no_such_field", text));
    EXPECT_EQ(text, "kept");
}

}  // namespace
