// Sums, counts, price figures and the average purchase price of the services object.
#include "core/grobals/tgrobals.h"
#include "platform/db/table.h"
#include "support/app_fixture.h"

#include <QVariant>
#include <utility>
#include <vector>

namespace {

class SumsTest : public AppFixture {
protected:
    void addInboundLine(const QString& goods, double allMoney, double num) {
        sql("insert into in_all(code, wz_code, all_money, wz_num) values('1012150001', :g, :m, :n)",
            {{"g", goods}, {"m", allMoney}, {"n", num}});
    }
    double averagePrice(const QString& goods) {
        double price = -1;
        EXPECT_TRUE(grobalsForm->jj_price(goods, price));
        return price;
    }
    void addSummaryRow(const QString& goods, double money, const QVariant& num) {
        sql("insert into gfdm_mx(Wz_code, Wz_money, Wz_num, Wz_price) values(:g, :m, :n, 99)",
            {{"g", goods}, {"m", money}, {"n", num}});
    }
};

TEST_F(SumsTest, AveragePurchasePriceRoundsTheMoneyAtEveryLine) {
    struct Line { const char* goods; double money; double num; };
    struct Case { const char* name; std::vector<Line> lines; double want; };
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
        sql("delete from in_all");
        for (const Line& l : c.lines) addInboundLine(l.goods, l.money, l.num);
        EXPECT_DOUBLE_EQ(averagePrice("A-00001"), c.want) << c.name;
    }
}

TEST_F(SumsTest, AveragePurchasePriceFailsWithTheErrorStep) {
    sql("drop table in_all");
    dialogs.expectInform("恢复原来数据库");
    double price = -1;
    EXPECT_FALSE(grobalsForm->jj_price("A-00001", price));
    EXPECT_EQ(price, 0);
}

TEST_F(SumsTest, SumsOverLinesTables) {
    double sum = -1;
    EXPECT_TRUE(grobalsForm->All_num1("in1", sum));
    EXPECT_EQ(sum, 0);  // an empty scratch table

    for (double n : {1.5, 2.25, -0.75})
        sql("insert into in1(Wz_code, Wz_num, Wz_price) values('A', :n, :p)", {{"n", n}, {"p", 0.1}});
    sql("insert into in1(Wz_code) values('B')");  // an empty quantity adds nothing
    EXPECT_TRUE(grobalsForm->All_num1("in1.db", sum));
    EXPECT_DOUBLE_EQ(sum, 3.0);
    EXPECT_TRUE(grobalsForm->All_num2("IN1", "Wz_price", sum));
    EXPECT_NEAR(sum, 0.3, 1e-12);

    db::Currency money;
    EXPECT_TRUE(grobalsForm->All_money1("in1", "Wz_price", money));
    EXPECT_EQ(money, db::Currency::fromDouble(0.3));
    EXPECT_TRUE(grobalsForm->All_money1("in_all", "all_money", money));
    EXPECT_TRUE(money.isZero());

    sql("insert into gfdm_mx(Wz_money) values(10.5)");
    sql("insert into gfdm_mx(Wz_money) values(2.25)");
    db::Table object(database(), "gfdm_mx");
    EXPECT_TRUE(grobalsForm->tj_money1(object, "gfdm_mx", sum));
    EXPECT_DOUBLE_EQ(sum, 12.75);
}

TEST_F(SumsTest, FailedSumsGiveZeroAfterTheMessage) {
    double sum = -1;
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->All_num1("no_such_table", sum));
    EXPECT_EQ(sum, 0);

    sum = -1;
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->All_num2("in1", "no_such_field", sum));
    EXPECT_EQ(sum, 0);

    db::Currency money = db::Currency::fromDouble(5);
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->All_money1("no_such_table", "all_money", money));
    EXPECT_TRUE(money.isZero());

    db::Table object(database(), "gfdm_mx");
    ASSERT_TRUE(object.open());
    sum = -1;
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->tj_money1(object, "no_such_table", sum));
    EXPECT_EQ(sum, 0);
    EXPECT_FALSE(object.isActive());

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
    EXPECT_TRUE(grobalsForm->all_num("gfdm.DB", count));
    EXPECT_EQ(count, 2);
}

TEST_F(SumsTest, HighestLowestAndAveragePriceAsText) {
    struct Case { std::vector<double> prices; QString max, min, average; };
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
    EXPECT_FALSE(grobalsForm->max_price("no_such_table", "Wz_price", text));
    EXPECT_FALSE(grobalsForm->average_price("in_price", "no_such_field", text));
    EXPECT_EQ(text, "kept");
}

TEST_F(SumsTest, AveragePriceColumnIsRoundedOnceToThreePlaces) {
    struct Case { const char* goods; double money; QVariant num; const char* price; };
    const Case cases[] = {
        {"A", 10, 0.0, "0"},              // no quantity: 0, not a division
        {"B", 10, QVariant(), "0"},       // an empty quantity counts as 0
        {"C", 10, 4.0, "2.5"},
        {"D", 12.3457, 1.0, "12.346"},
        {"E", 0.25, 4.0, "0.062"},        // 0.0625, half to even
        {"F", 0.0015, 1.0000001, "0.001"},  // 0.00149999985: once to three places, not via 0.0015
        {"G", -10, 3.0, "-3.333"},
    };
    for (const Case& c : cases) addSummaryRow(c.goods, c.money, c.num);
    ASSERT_TRUE(grobalsForm->cal_price("gfdm_mx"));
    ASSERT_TRUE(grobalsForm->get_price_2("gfdm_mx", "Wz_code", "Wz_price"));
    QStringList want;
    for (const Case& c : cases) want << QStringLiteral("%1|%2").arg(c.goods, c.price);
    QStringList got;
    db::Table t(database(), "gfdm_mx");
    ASSERT_TRUE(t.open());
    for (bool onRow = !t.eof(); onRow; onRow = t.next())
        got << t.value("Wz_code").asString() + "|" +
                   QString::number(t.value("Wz_price").asFloat(), 'f', QLocale::FloatingPointShortest);
    EXPECT_EQ(got, want);
}

TEST_F(SumsTest, RoundedPriceReachesEveryRowOfItsKey) {
    sql("insert into xfdm_mx(Wz_code, Wz_price) values('A', 12.34567)");
    sql("insert into xfdm_mx(Wz_code, Wz_price) values('B', 0.0625)");
    sql("insert into xfdm_mx(Wz_code, Wz_price) values('A', 7)");
    sql("insert into xfdm_mx(Wz_price) values(1.23456)");  // no key: no row matches it
    ASSERT_TRUE(grobalsForm->get_price_2("xfdm_mx", "Wz_code", "Wz_price"));
    EXPECT_EQ(rows("xfdm_mx", {"Wz_code", "Wz_price"}), QStringList({"A|12.35", "B|0.06", "A|12.35", "|1.23"}));
    EXPECT_DOUBLE_EQ(scalar("select cast(Wz_price as real) from xfdm_mx where rowid=1").toDouble(), 12.346);
    EXPECT_DOUBLE_EQ(scalar("select cast(Wz_price as real) from xfdm_mx where rowid=2").toDouble(), 0.062);
    EXPECT_DOUBLE_EQ(scalar("select cast(Wz_price as real) from xfdm_mx where rowid=3").toDouble(), 12.346);
    EXPECT_DOUBLE_EQ(scalar("select cast(Wz_price as real) from xfdm_mx where rowid=4").toDouble(), 1.23456);

    sql("delete from xfdm_mx");
    EXPECT_TRUE(grobalsForm->get_price_2("xfdm_mx", "Wz_code", "Wz_price"));  // nothing to do
}

TEST_F(SumsTest, PriceStatementsReportFailures) {
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->cal_price("no_such_table"));
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->get_price_2("gfdm_mx", "no_such_field", "Wz_price"));
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->cal_unmoney("no_such_table"));
}

TEST_F(SumsTest, OpenAmountsAreExactMoney) {
    struct Row { const char* note; QVariant all; QVariant paid; double open; };
    const Row table[] = {
        {"1", 0.3, 0.1, 0.2},     // a float subtraction would leave 0.19999999999999998
        {"2", 100.1, 100.1, 0},
        {"3", 0.3, QVariant(), 0.3},  // nothing paid yet
        {"4", 50, 60, -10},
    };
    for (const Row& r : table)
        sql("insert into un_fk(in_name, all_money, moneyed) values(:n, :a, :p)",
            {{"n", r.note}, {"a", r.all}, {"p", r.paid}});
    ASSERT_TRUE(grobalsForm->cal_unmoney("un_fk"));
    for (const Row& r : table) {
        const QVariant n = scalar("select count(*) from un_fk where in_name=:n and unmoney=:u",
                                  {{"n", r.note}, {"u", r.open}});
        EXPECT_EQ(n.toInt(), 1) << r.note;
    }
}

TEST_F(SumsTest, EmptyPaidAmountsBecomeZero) {
    sql("insert into un_fk(in_name, all_money, moneyed) values('1', 10, 4)");
    sql("insert into un_fk(in_name, all_money) values('2', 20)");
    db::Table object(database(), "un_fk");
    ASSERT_TRUE(object.open());
    ASSERT_TRUE(object.last());
    EXPECT_TRUE(object.value("moneyed").isNull());

    ASSERT_TRUE(grobalsForm->moneyed_equ_0(object));
    EXPECT_FALSE(object.value("moneyed").isNull());  // the open table object shows the new value
    EXPECT_EQ(scalar("select count(*) from un_fk where moneyed is null").toInt(), 0);
    EXPECT_EQ(rows("un_fk", {"in_name", "moneyed"}), QStringList({"1|4.00", "2|0.00"}));
}

}  // namespace
