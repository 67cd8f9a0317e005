// The day's numbers of a kind from the stored headers alone: the plain numbering over every header of the day,
// a till's own prefixed numbers in the shared sales table, the numbers of one shape only, and a wider sequence.
#include "kinds/numbering.h"
#include "support/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

const QDate kDay(2024, 3, 15);

class Numbering : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        for (const auto& [code, type1, day] :
             {std::tuple{"2403150007", "销售", kDay}, std::tuple{"2403150012", "现款销售", kDay},
              std::tuple{"ls7-2403150003", "超市", kDay}, std::tuple{"ls8-2403150009", "超市", kDay},
              std::tuple{"2403140099", "销售", kDay.addDays(-1)}, std::tuple{"24031500x1", "销售", kDay.addDays(1)}})
            sql("insert into show_name(code, type1, date1) values(:c, :t, :d)",
                {{"c", QString::fromUtf8(code)}, {"t", QString::fromUtf8(type1)}, {"d", day}});
    }
};

TEST_F(Numbering, TheDaysNextNumberFollowsTheKindsOwnNumbers) {
    using kinds::DayNumbering;
    struct Case {
        const char* what;
        DayNumbering rule;
        QDate day;
        QString first, next;
    };
    DayNumbering plain{u"show_name"_s};
    DayNumbering till{u"show_name"_s, u"date1"_s, u"ls7-"_s};
    till.ownKindOnly = true;
    till.typeWord = u"超市"_s;
    DayNumbering shaped{u"show_name"_s};
    shaped.ownShapeOnly = true;
    DayNumbering wide = shaped;
    wide.width = 5;
    const Case cases[] = {
        // Every header of the day continues, whatever its kind: the highest in code order is a till's.
        {"plain", plain, kDay, u"2403150001"_s, u"ls8-2403150010"_s},
        {"the till's own", till, kDay, u"ls7-2403150001"_s, u"ls7-2403150004"_s},
        {"of one shape", shaped, kDay, u"2403150001"_s, u"2403150013"_s},
        {"a wider sequence", wide, kDay, u"24031500001"_s, {}},
        {"a day without numbers", shaped, kDay.addDays(2), u"2403170001"_s, {}},
        // The day's last number does not end in digits: nothing continues it.
        {"a last number that does not continue", plain, kDay.addDays(1), u"2403160001"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kinds::firstNumberOfDay(c.rule, c.day), c.first);
        EXPECT_EQ(kinds::nextNumberOfDay(database(), c.rule, c.day), c.next);
    }
}

}  // namespace
