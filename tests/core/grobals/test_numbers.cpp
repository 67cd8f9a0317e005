// Document numbers, supplier and customer codes and goods codes proposed by the services object.
#include "core/grobals/tgrobals.h"
#include "platform/db/table.h"
#include "platform/os/clock.h"
#include "support/app_fixture.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// Checks the proposals for new numbers and codes against rows stored just before each call. Day
// numbers start from cac_codefirst, go up through codenext, and codenext_table continues from the
// headers saved for a date. Supplier, customer and goods codes depend on what their master table
// holds, and for suppliers and customers also on the order in which it was stored. A proposal
// reserves nothing: the next one moves on only after the earlier code has been saved. Results come
// back through a reference argument, so the tests preload it to see whether it was written.
class NumbersTest : public AppFixture {
protected:
    // The test time is set on os::Clock itself, not on the fixture, so without this reset it would
    // carry over into later tests.
    void TearDown() override {
        os::Clock::reset();
        AppFixture::TearDown();
    }
    // A table name cannot be a bound parameter, so it is put into the text, while code and date
    // are bound.
    void addHeader(const QString& table, const QString& code, const QDate& day) {
        sql(QStringLiteral("insert into %1(code, date1) values(:c, :d)").arg(table), {{"c", code}, {"d", day}});
    }
    void addCodes(const QString& table, const QStringList& codes) {
        for (const QString& c : codes) sql(QStringLiteral("insert into %1(code) values(:c)").arg(table), {{"c", c}});
    }
    // Each call gets a new, closed table object, so no position is carried over from an earlier
    // walk. The preset text makes an empty proposal distinguishable from a code that was never
    // written.
    QString nextMasterCode(const QString& table) {
        db::Table object(database(), table);
        QString code = QStringLiteral("unchanged");
        EXPECT_TRUE(grobalsForm->codenext_gxfdm(object, table, code));
        return code;
    }
    QString nextGoodsCode(const QString& category) {
        QString code = QStringLiteral("unchanged");
        EXPECT_TRUE(grobalsForm->codenext_wzdm("wzdm", category, code));
        return code;
    }
};

// The year keeps its last two digits and month and day are padded to two: 5 March 2010 gives 10,
// 03, 05 and then 0001.
TEST_F(NumbersTest, FirstNumberOfADayIsYearMonthDayAndOne) {
    struct Case { QDate day; QString want; };
    const Case cases[] = {
        {QDate(2010, 3, 5), "1003050001"},
        {QDate(2010, 12, 15), "1012150001"},
        {QDate(2000, 1, 1), "0001010001"},
        {QDate(1999, 12, 31), "9912310001"},
    };
    for (const Case& c : cases) {
        QString code;
        EXPECT_TRUE(grobalsForm->cac_codefirst(c.day, code));
        EXPECT_EQ(code, c.want) << c.day.toString(Qt::ISODate).toStdString();
    }

    QString code = QStringLiteral("kept");
    // An invalid date is refused and the caller's text stays as it was.
    EXPECT_FALSE(grobalsForm->cac_codefirst(QDate(), code));
    EXPECT_EQ(code, "kept");
}

TEST_F(NumbersTest, TodaysFirstNumberFollowsTheClock) {
    os::Clock::setForTest(QDateTime(QDate(2010, 12, 15), QTime(23, 59, 30)));
    QString code;
    EXPECT_TRUE(grobalsForm->cac_codefirst(code));
    EXPECT_EQ(code, "1012150001");
}

// The last four characters are counted up and padded back to four, and what stands before them is
// copied: 1012150999 splits into 101215 and 0999 and becomes 1012151000. The sequence does not
// wrap, so 9999 becomes 10000 and the number grows by one character. An empty code succeeds and
// stays empty.
TEST_F(NumbersTest, NextNumberAddsOneToTheLastFourCharacters) {
    struct Case { const char* code; QString want; };
    const Case cases[] = {
        {"1012150001", "1012150002"},
        {"1012150009", "1012150010"},
        {"1012150099", "1012150100"},
        {"1012150999", "1012151000"},
        {"1012159999", "10121510000"},  // eleven characters; the forms refuse it at saving
        {"togf1012150001", "togf1012150002"},
        {"ls001-1012150041", "ls001-1012150042"},
        {"", ""},
        {"12", "0013"},  // shorter than four characters: all of it is the sequence
    };
    for (const Case& c : cases) {
        QString next = QStringLiteral("unchanged");
        EXPECT_TRUE(grobalsForm->codenext(c.code, next)) << c.code;
        EXPECT_EQ(next, c.want) << c.code;
    }
}

// The tails are 12a4, 000x, 00 1, -001 and +001. The last two would pass a plain number
// conversion, so each of the four characters has to be a digit.
TEST_F(NumbersTest, NextNumberRefusesATailThatIsNotFourDigits) {
    for (const char* code : {"1012a4", "101215000x", "10121500 1", "1012-001", "1012+001"}) {
        QString next = QStringLiteral("unchanged");
        EXPECT_FALSE(grobalsForm->codenext(code, next)) << code;
        EXPECT_EQ(next, "unchanged") << code;
    }
}

TEST_F(NumbersTest, DaysNumbersRunOnFromTheFirst) {
    os::Clock::setForTest(QDateTime(QDate(2010, 12, 15), QTime(9, 0)));
    const QDate today = os::Clock::today();
    QString code;
    ASSERT_TRUE(grobalsForm->cac_codefirst(code));
    EXPECT_EQ(code, "1012150001");
    // The number must be saved before the next is asked for, since codenext_table counts from
    // stored headers and not from the text passed in.
    addHeader("in_name", code, today);

    EXPECT_TRUE(grobalsForm->codenext_table("in_name", code, today));
    EXPECT_EQ(code, "1012150002");
    addHeader("in_name", code, today);
    // A table name with the .DB ending reaches the same table.
    EXPECT_TRUE(grobalsForm->codenext_table("in_name.DB", code, today));
    EXPECT_EQ(code, "1012150003");
}

// 0003 is stored before 0001, so 0004 can only come from the highest number: the last stored row
// would give 0002 and a count of rows 0003.
TEST_F(NumbersTest, NextNumberOfADayTakesItsHighestNumberOnly) {
    const QDate day(2010, 12, 15);
    addHeader("in_name", "1012150003", day);
    addHeader("in_name", "1012150001", day);
    addHeader("in_name", "1012160007", day.addDays(1));  // another day's numbers do not count
    addHeader("in_name", "1012140009", day.addDays(-1));

    QString code;
    EXPECT_TRUE(grobalsForm->codenext_table("in_name", code, day));
    EXPECT_EQ(code, "1012150004");

    // A day without documents leaves the number as the caller passed it.
    for (const char* passed : {"", "9999"}) {
        QString c = passed;
        EXPECT_TRUE(grobalsForm->codenext_table("in_name", c, QDate(2010, 12, 20)));
        EXPECT_EQ(c, passed);
    }
}

// The prefix comes from the stored numbers, as the caller passes an empty text.
TEST_F(NumbersTest, NextNumberOfADayKeepsTheReturnPrefix) {
    const QDate day(2010, 12, 15);
    addHeader("togf_name", "togf1012150001", day);
    addHeader("togf_name", "togf1012150002", day);
    QString code;
    EXPECT_TRUE(grobalsForm->codenext_table("togf_name", code, day));
    EXPECT_EQ(code, "togf1012150003");
}

TEST_F(NumbersTest, NextNumberOfADayFailsOnAnUnreadableTable) {
    dialogs.expectInform("恢复原来数据库");
    QString code = QStringLiteral("kept");
    EXPECT_FALSE(grobalsForm->codenext_table("no_such_table", code, QDate(2010, 12, 15)));
    EXPECT_EQ(code, "kept");
}

// The walk starts at the last stored row, goes back to the first well-formed code and adds one,
// skipping codes already taken. With C00001, C00002 and c00003 it stops at C00002, finds C00003
// taken regardless of case, and proposes C00004. Gaps are otherwise left alone: C00001 and C00003
// give C00004. Two cases fall outside this: a free C00001 is proposed first, and after C99999 the
// lowest free code is used.
TEST_F(NumbersTest, SupplierAndCustomerCodesWalkBackInStoredOrder) {
    struct Case { QStringList stored; QString want; };
    const Case cases[] = {
        {{}, "C00001"},
        {{"C00001"}, "C00002"},
        {{"C00002"}, "C00001"},                        // C00001 free comes first
        {{"C00001", "C00002", "CABCDE"}, "C00003"},    // the malformed last code is walked past
        {{"C00001", "C00003"}, "C00004"},
        {{"C00003", "C00001"}, "C00002"},              // stored order, not code order
        {{"C00001", "C0002", "C000003", "X00009"}, "C00002"},  // not six characters, or no "C"
        {{"C00001", "c00005"}, "C00002"},              // the walk takes only a capital "C"
        {{"C00001", "C00002", "c00003"}, "C00004"},    // c00003 counts as taken, as the editors see it
        {{"C00001", "abc"}, "C00002"},                 // nothing well-formed after C00001: start there
        {{"C00001", "C00002", "C99999"}, "C00003"},    // past C99999: the lowest free code
    };
    for (const Case& c : cases) {
        sql("delete from gfdm");
        addCodes("gfdm", c.stored);
        EXPECT_EQ(nextMasterCode("gfdm"), c.want) << c.stored.join(',').toStdString();
    }
}

TEST_F(NumbersTest, CustomerCodesHaveTheirOwnSequence) {
    addCodes("gfdm", {"C00001", "C00002"});
    addCodes("xfdm", {"C00001"});
    EXPECT_EQ(nextMasterCode("xfdm"), "C00002");
}

TEST_F(NumbersTest, EveryCodeTakenLeavesNoProposal) {
    // One recursive statement fills C00001 to C99999. The padding takes the last five characters,
    // so 7 becomes 00007 and 12345 stays as it is.
    sql("with recursive n(i) as (select 1 union all select i+1 from n where i<99999) "
        "insert into gfdm(code) select 'C' || substr('0000' || i, -5) from n");
    // Running out of codes is not a failure: the helper still expects true, and the proposal is
    // empty.
    EXPECT_EQ(nextMasterCode("gfdm"), "");
}

// The walk uses the caller's own object: it opens it, passes over CXXXXX and leaves it on C00003,
// the row the proposal was built from.
TEST_F(NumbersTest, SupplierWalkLeavesTheTableObjectOnTheRowWhereItStopped) {
    addCodes("gfdm", {"C00001", "C00003", "CXXXXX"});
    db::Table object(database(), "gfdm");
    QString code;
    ASSERT_TRUE(grobalsForm->codenext_gxfdm(object, "gfdm", code));
    EXPECT_EQ(code, "C00004");
    ASSERT_TRUE(object.isActive());
    EXPECT_EQ(object.value("code").asString(), "C00003");
}

// An editor asks for a code while its new row is still unsaved. The proposal comes from the two
// stored codes, and the object must remain in its insert state with nothing written. Cancelling
// then leaves just those two rows.
TEST_F(NumbersTest, SupplierCodeDoesNotPostARowBeingAdded) {
    addCodes("gfdm", {"C00001", "C00002"});
    db::Table object(database(), "gfdm");
    ASSERT_TRUE(object.open());
    ASSERT_TRUE(object.append());
    QString code;
    ASSERT_TRUE(grobalsForm->codenext_gxfdm(object, "gfdm", code));
    EXPECT_EQ(code, "C00003");
    EXPECT_EQ(object.state(), db::Table::State::Insert);
    object.cancel();
    EXPECT_EQ(rows("gfdm", {"code"}), QStringList({"C00001", "C00002"}));
}

TEST_F(NumbersTest, SupplierCodeFailsOnAnUnreadableTable) {
    dialogs.expectInform("恢复原来数据库").expectInform("恢复原来数据库");
    db::Table object(database(), "no_such_table");
    QString code = QStringLiteral("kept");
    EXPECT_FALSE(grobalsForm->codenext_gxfdm(object, "no_such_table", code));
    EXPECT_EQ(code, "kept");
}

// A category's codes are matched without regard to case, and the highest number made of digits
// alone is raised by one: 00001 and 0010 give 00011. The length limit counts bytes with the
// six-character tail: twelve letters make 18 and fit, thirteen make 19 and do not. Seven Chinese
// characters at two or more bytes each need at least 20. An empty proposal still counts as
// success.
TEST_F(NumbersTest, GoodsCodesFollowTheirCategory) {
    struct Case { const char* category; QStringList stored; QString want; };
    const Case cases[] = {
        {"abc", {}, "abc-00001"},                         // the first code keeps the category's case
        {"abc", {"abc-00001"}, "ABC-00002"},              // later ones are upper-cased
        {"abc", {"abc-00001", "ABC-00002"}, "ABC-00003"}, // mixed case sorts out of numeric order
        {"abc", {"ABC-00001"}, "ABC-00002"},              // abc-00001 would be a duplicate, case aside
        {"A", {"A-00001", "BA-00005"}, "A-00002"},        // codes of category BA do not count
        {"A", {"A-00001", "A-B-00009", "A-X0003", "A-"}, "A-00002"},  // remainders that are not digits
        {"A", {"A-00001", "A-0010"}, "A-00011"},          // the highest number, whatever its padding
        {"A", {"A-00001", "A-99999"}, ""},                // past -99999 the operator types a code
        {"A", {"A-00001", "A-100000"}, ""},
        {"电脑", {"电脑-00001", "电脑-00002"}, "电脑-00003"},  // Chinese characters are not cased
        {"ab电", {"ab电-00001"}, "AB电-00002"},
        {"ABCDEFGHIJKL", {}, "ABCDEFGHIJKL-00001"},       // exactly the code field's 18 bytes
        {"ABCDEFGHIJKLM", {}, ""},                        // would be cut when stored
        {"电脑配件类别甲", {}, ""},
    };
    for (const Case& c : cases) {
        sql("delete from wzdm");
        addCodes("wzdm", c.stored);
        EXPECT_EQ(nextGoodsCode(c.category), c.want) << c.category << " over " << c.stored.join(',').toStdString();
    }
}

// As a pattern, 50% would also take in 50X-00007 and propose 00008, and _ would take in X-00001.
// Matched literally, the first gives 00002 and the second starts at 00001.
TEST_F(NumbersTest, WildcardCharactersInACategoryNameAreOrdinary) {
    struct Case { const char* category; QStringList stored; QString want; };
    const Case cases[] = {
        {"50%", {"50%-00001", "50X-00007", "500-00009"}, "50%-00002"},
        {"a_b", {"a_b-00001", "AXB-00009"}, "A_B-00002"},
        {"%", {"%-00001", "X-00008"}, "%-00002"},
        {"_", {"X-00001"}, "_-00001"},
        {"a\\b", {"a\\b-00001", "A\\B-00004"}, "A\\B-00005"},
    };
    for (const Case& c : cases) {
        sql("delete from wzdm");
        addCodes("wzdm", c.stored);
        EXPECT_EQ(nextGoodsCode(c.category), c.want) << c.category << " over " << c.stored.join(',').toStdString();
    }
}

// The method is called directly because nextGoodsCode expects success. Two boxes appear and the
// passed text is kept.
TEST_F(NumbersTest, GoodsCodeFailsOnAnUnreadableTable) {
    dialogs.expectInform("恢复原来数据库").expectInform("恢复原来数据库");
    QString code = QStringLiteral("kept");
    EXPECT_FALSE(grobalsForm->codenext_wzdm("no_such_table", "abc", code));
    EXPECT_EQ(code, "kept");
}

}  // namespace
