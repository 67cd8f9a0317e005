// A document's total in C++ and in SQL on the same lines: the unrounded sum rounded half to even to the cent once.
#include "kinds/document_total.h"
#include "kinds/sales_money.h"
#include "support/app_fixture.h"

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class DocumentTotal : public AppFixture {};

// Each case's lines go both into a table for the SQL expression and through the C++ formula one by
// one; both totals must equal the same literal exactly, with no tolerance.
TEST_F(DocumentTotal, TheSumOfTheLinesRoundedOnceToTheCentInCAndInSql) {
    struct Line {
        // An empty quantity or rate reaches both sides as null, which is distinct from a stored 0.
        std::optional<double> num;
        double price;
        std::optional<double> rate;
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        double total;
    };
    // Three lines of 0.125 sum to 0.375, a tie that goes to the even cent, 0.38; rounding each
    // line first would give 3 x 0.12 = 0.36.
    const Case cases[] = {
        {"three lines of 0.125 make a tie, rounded to even", {{1, 0.125, 100}, {1, 0.125, 100}, {1, 0.125, 100}}, 0.38},
        {"one line of 0.125", {{1, 0.125, 100}}, 0.12},
        {"3 x 9.99 at 95 %: 28.4715", {{3, 9.99, 95}}, 28.47},
        {"lines kept to the cent would make 0.03", {{1, 0.006, 100}, {1, 0.006, 100}, {1, 0.006, 100}}, 0.02},
        {"a rate of 0 or none is no discount", {{2, 1.005, 0}, {1, 2.5, std::nullopt}}, 4.51},
        {"a line without a quantity adds nothing", {{std::nullopt, 7, 100}, {1, 0.135, 100}}, 0.14},
        {"a return's lines below 0", {{-1, 0.125, 100}}, -0.12},
        {"no lines", {}, 0},
    };
    sql("create temp table lines(wz_num double, wz_price double, rate double)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table outlives a case, so lines left in it would enter the next SQL total while the
        // C++ sum restarts at 0.
        sql("delete from lines");
        double sum = 0;
        for (const Line& line : c.lines) {
            sql("insert into lines values(:n, :p, :r)", {{"n", line.num ? QVariant(*line.num) : QVariant()},
                                                        {"p", line.price},
                                                        {"r", line.rate ? QVariant(*line.rate) : QVariant()}});
            const auto number = [](std::optional<double> v) {
                return v ? db::Value::number(*v, db::FieldType::Float) : db::Value::null(db::FieldType::Float);
            };
            kinds::LineValues values;
            values.set(u"Wz_num"_s, number(line.num));
            values.set(u"Wz_price"_s, number(line.price));
            values.set(u"Rate"_s, number(line.rate));
            // The sum stays unrounded here; a line without an amount counts as 0.
            sum += kinds::salesAfterDiscount(values).value_or(0);
        }
        EXPECT_EQ(kinds::documentTotal(sum), c.total);
        const QVariant total = scalar(u"select %1 from lines l"_s.arg(kinds::documentTotalSql(kinds::salesAfterDiscountSql(u"l"_s))));
        if (c.lines.empty()) EXPECT_TRUE(total.isNull());  // no total, as a query lists it
        else EXPECT_EQ(total.toDouble(), c.total);
    }
}

}  // namespace
