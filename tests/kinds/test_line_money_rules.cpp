// Every line money rule in its two forms, the C++ one the grids, totals and stored lines use and the SQL one
// the reports, journals and balances use, over the same stored lines: discounts of 0, none and 33.33, quantities
// of 0.125, prices of four decimals, tax rates none, 0 and 13.5, and a line without a quantity or a price. The
// SQL runs through the program's database layer with its own functions (round_half_even); the lines are read
// back through it as the forms read them.
#include "kinds/inbound_money.h"
#include "kinds/line_money.h"
#include "kinds/line_values.h"
#include "kinds/order_money.h"
#include "kinds/sales_money.h"
#include "platform/db/query.h"
#include "support/app_fixture.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Rule {
    const char* name;
    std::function<std::optional<double>(const kinds::LineValues&)> cpp;
    QString sql;  // over the line alias `l`
};

std::vector<Rule> rules() {
    const auto rate = [](double (*f)(const kinds::LineValues&)) {
        return [f](const kinds::LineValues& line) { return std::optional<double>(f(line)); };
    };
    return {
        {"quantity x price", kinds::quantityTimesPrice, kinds::quantityTimesPriceSql(u"l"_s)},
        {"counted rate", rate(kinds::countedRate), kinds::countedRateSql(u"l.rate"_s)},
        {"sales rate", rate(kinds::salesRate), kinds::salesRateSql(u"l"_s)},
        {"sales before discount", kinds::salesBeforeDiscount, kinds::salesBeforeDiscountSql(u"l"_s)},
        {"sales after discount", kinds::salesAfterDiscount, kinds::salesAfterDiscountSql(u"l"_s)},
        {"sales line money", kinds::salesLineMoney, kinds::salesLineMoneySql(u"l"_s)},
        {"inbound rate shown", rate(kinds::countedRate), kinds::inboundRateShown(u"l.rate"_s)},
        {"inbound before discount", kinds::inboundBeforeDiscount, kinds::inboundBeforeDiscountSql(u"l"_s)},
        {"inbound after discount", kinds::inboundAfterDiscount, kinds::inboundAfterDiscountSql(u"l"_s)},
        {"order line money", kinds::orderLineMoney, kinds::orderLineMoneySql(u"l"_s)},
    };
}

class LineMoneyRules : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The inbound lines' table holds every column a rule reads: quantity, price, discount rate and tax rate.
        const QVariant none;
        int line = 0;
        for (const QVariant& num : {QVariant(0.125), QVariant(3.0), QVariant(2.375), none})
            for (const QVariant& price : {QVariant(9.9999), QVariant(0.0125), QVariant(12.3456), QVariant(0.2), none})
                for (const QVariant& rate : {QVariant(0.0), none, QVariant(33.33)})
                    for (const QVariant& tax : {none, QVariant(0.0), QVariant(13.5)})
                        sql("insert into in_all(code, wz_num, wz_price, rate, tax_rate) values(:c, :n, :p, :r, :t)",
                            {{"c", QString::number(++line)}, {"n", num}, {"p", price}, {"r", rate}, {"t", tax}});
    }
};

TEST_F(LineMoneyRules, EachRuleGivesTheSameAmountInCppAndInSql) {
    const std::vector<Rule> all = rules();
    QStringList columns{u"l.code"_s, u"l.wz_num"_s, u"l.wz_price"_s, u"l.rate"_s, u"l.tax_rate"_s};
    for (const Rule& r : all) columns << r.sql;
    db::Query q(database(), u"select %1 from in_all l order by l.rowid"_s.arg(columns.join(u", "_s)));
    ASSERT_TRUE(q.exec()) << q.errorText().toStdString();
    const kinds::LineValues::Names names = kinds::LineValues::namesOf(q, 1);
    int lines = 0;
    int givenByEveryRule = 0;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) {
        ++lines;
        const kinds::LineValues line = kinds::LineValues::ofRow(q, names, 1);
        const std::string where = "line " + q.value(0).asString().toStdString() + " (" +
                                  line.text(u"wz_num"_s).toStdString() + " x " +
                                  line.text(u"wz_price"_s).toStdString() + ", rate " +
                                  line.text(u"rate"_s).toStdString() + ", tax " +
                                  line.text(u"tax_rate"_s).toStdString() + ")";
        bool everyRule = true;
        for (size_t i = 0; i < all.size(); ++i) {
            const std::optional<double> cpp = all[i].cpp(line);
            const db::Value sqlValue = q.value(int(5 + i));
            const std::optional<double> sql =
                sqlValue.isNull() ? std::nullopt : std::optional<double>(sqlValue.asFloat());
            SCOPED_TRACE(where + ": " + all[i].name);
            ASSERT_EQ(cpp.has_value(), sql.has_value());
            if (cpp) {
                EXPECT_DOUBLE_EQ(*cpp, *sql);
            }
            everyRule = everyRule && cpp.has_value();
        }
        givenByEveryRule += everyRule;
    }
    // Every line was read, and most of them are worth something by every rule (the rest lack an operand).
    EXPECT_EQ(lines, 4 * 5 * 3 * 3);
    EXPECT_GT(givenByEveryRule, 0);
}

// The rounded sales amount and the taxed inbound amount on lines chosen for them: a half cent rounds to the
// even cent in both forms, and a tax rate of none counts as 0 on the inbound note but gives no order amount.
TEST_F(LineMoneyRules, TheEdgesOfTheRulesHoldInBothForms) {
    // The lines are numbered in the order they were made: quantity (4) x price (5) x rate (3) x tax (3).
    const auto line = [](int num, int price, int rate, int tax) { return 1 + ((num * 5 + price) * 3 + rate) * 3 + tax; };
    enum : size_t { SalesLineMoney = 5, InboundBeforeDiscount = 7, OrderLineMoney = 9 };
    struct Case {
        const char* what;
        int line;
        size_t rule;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"0.125 x 0.2 at a discount of 0: half a cent, to the even 0.02", line(0, 3, 0, 0), SalesLineMoney, 0.02},
        {"3 x 12.3456 at 33.33 %: 12.34436544, to 12.34", line(1, 2, 2, 0), SalesLineMoney, 12.34},
        {"0.125 x 9.9999 with no tax rate on the inbound note: untaxed", line(0, 0, 1, 0), InboundBeforeDiscount,
         1.2499875},
        {"0.125 x 9.9999 x 1.135 on the inbound note", line(0, 0, 1, 2), InboundBeforeDiscount, 1.2499875 * 1.135},
        {"no tax rate gives no order amount", line(0, 0, 1, 0), OrderLineMoney, std::nullopt},
    };
    const std::vector<Rule> all = rules();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rule& r = all[c.rule];
        db::Query q(database(),
                    u"select l.wz_num, l.wz_price, l.rate, l.tax_rate, %1 from in_all l where l.code=:c"_s.arg(r.sql));
        q.bind(u"c"_s, QString::number(c.line));
        ASSERT_TRUE(q.exec()) << q.errorText().toStdString();
        ASSERT_FALSE(q.eof());
        const std::optional<double> cpp = r.cpp(kinds::LineValues::ofRow(q, kinds::LineValues::namesOf(q)));
        const db::Value sql = q.value(4);
        ASSERT_EQ(cpp.has_value(), c.expected.has_value());
        ASSERT_EQ(sql.isNull(), !c.expected.has_value());
        if (!c.expected) continue;
        EXPECT_NEAR(*cpp, *c.expected, 1e-9);
        EXPECT_NEAR(sql.asFloat(), *c.expected, 1e-9);
    }
}

}  // namespace
