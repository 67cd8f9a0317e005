// Look-ups, pick lists, the rights check and the number tests of the services object.
#include "core/grobals/tgrobals.h"
#include "support/app_fixture.h"

#include <functional>
#include <vector>

namespace {

// Seeds small tables with plain SQL, calls the look-ups of grobalsForm, and judges each by its
// answer and, where it matters, by the row it leaves in Query1. Query1 is shared by the look-ups,
// so a check through found() has to follow its own seek before another one runs. Boxes that a
// failing look-up shows are announced through dialogs before the call. PickListTest builds on the
// same fixture and adds a table object that lives through the test, so that filling a list can be
// tried on a closed table as well as an open one.
class LookupsTest : public AppFixture {
protected:
    void addSupplier(const QString& code, const QString& unitname) {
        sql("insert into gfdm(code, unitname) values(:c, :u)", {{"c", code}, {"u", unitname}});
    }
    void grant(const QString& name, const QString& key, const QString& kind) {
        sql("insert into empowers(name, menu2, empowers) values(:n, :k, :e)", {{"n", name}, {"k", key}, {"e", kind}});
    }
    // Reads from the row Query1 currently stands on, which tells which of several matching rows a
    // look-up chose.
    QString found(const char* field) { return grobalsForm->Query1().value(field).asString(); }
};

// The three names cover two matches, one match and none: seek11 accepts one or more, seek21
// accepts one and refuses both two and zero.
TEST_F(LookupsTest, AtLeastOneAgainstExactlyOne) {
    addSupplier("C00001", "华东电器");
    addSupplier("C00002", "华东电器");
    addSupplier("C00003", "北方机械");

    EXPECT_TRUE(grobalsForm->seek11("gfdm", "unitname", "华东电器"));
    EXPECT_EQ(found("code"), "C00001");  // left on the first row
    EXPECT_FALSE(grobalsForm->seek21("gfdm", "unitname", "华东电器"));
    // A refusal for too many matches still leaves Query1 on the first of them, so a no from seek21
    // does not mean that Query1 is empty.
    EXPECT_EQ(found("code"), "C00001");

    EXPECT_TRUE(grobalsForm->seek21("gfdm", "unitname", "北方机械"));
    EXPECT_EQ(found("code"), "C00003");
    EXPECT_FALSE(grobalsForm->seek21("gfdm", "unitname", "南方"));
    EXPECT_FALSE(grobalsForm->seek11("gfdm", "unitname", "南方"));
}

// seek11 compares the whole value and minds case, so c00001 misses C00001. seek1 looks for the
// text anywhere in the value and ignores the case of a to z, so c0000 finds it.
TEST_F(LookupsTest, ExactComparisonsAgainstContainment) {
    addSupplier("C00001", "华东电器");
    EXPECT_FALSE(grobalsForm->seek11("gfdm", "code", "c00001"));
    EXPECT_TRUE(grobalsForm->seek1("gfdm", "code", "c0000"));
    EXPECT_EQ(found("unitname"), "华东电器");

    // A new number compared with a longer saved one: contained, not equal.
    sql("insert into in_name(code) values('24010100012')");
    // The saved number is these ten characters followed by a 2. A caller asking whether a number
    // is already taken needs seek11, because seek1 would answer yes here.
    EXPECT_TRUE(grobalsForm->seek1("in_name", "code", "2401010001"));
    EXPECT_FALSE(grobalsForm->seek11("in_name", "code", "2401010001"));
}

// Both rows carry the same code1, so only the store can tell them apart; num 4 proves that the
// second row was the one found.
TEST_F(LookupsTest, Seek22NeedsBothFields) {
    sql("insert into kc_name_all(code1, store, num) values('A-00001', '一库', 3)");
    sql("insert into kc_name_all(code1, store, num) values('A-00001', '二库', 4)");
    EXPECT_TRUE(grobalsForm->seek22("kc_name_all", "code1", "A-00001", "store", "二库"));
    EXPECT_EQ(grobalsForm->Query1().value("num").asFloat(), 4);
    EXPECT_FALSE(grobalsForm->seek22("kc_name_all", "code1", "A-00001", "store", "三库"));
}

// Wildcards typed into a looked-up text match themselves only.
TEST_F(LookupsTest, Seek1MatchesItsTextLiterally) {
    // Read as wildcards, A%B would match AXXB, A_B would match A1B, and a lone % would match both
    // rows. All of these must answer no.
    addSupplier("C00001", "AXXB");
    addSupplier("C00002", "A1B");
    struct Case {
        const char* text;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{{"A%B", false}, {"A_B", false}, {"%", false}, {"\\", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(grobalsForm->seek1("gfdm", "unitname", c.text), c.expected);
    }

    // These rows hold the special characters themselves, so the same kinds of text must now be
    // found, each in its own row.
    addSupplier("C00003", "百分之A%B");
    addSupplier("C00004", "下划_线");
    addSupplier("C00005", "斜\\杠");
    EXPECT_TRUE(grobalsForm->seek1("gfdm", "unitname", "a%b"));
    EXPECT_EQ(found("code"), "C00003");
    EXPECT_TRUE(grobalsForm->seek1("gfdm", "unitname", "_"));
    EXPECT_EQ(found("code"), "C00004");
    EXPECT_TRUE(grobalsForm->seek1("gfdm", "unitname", "\\"));
    EXPECT_EQ(found("code"), "C00005");
}

// Accented letters and the full-width ｑ pass through unchanged, as do Chinese characters, digits
// and the hyphen.
TEST_F(LookupsTest, UpperCasingChangesTheLettersAToZOnly) {
    EXPECT_EQ(TgrobalsForm::toUpperAscii("abz联想éäｑ-09x"), "ABZ联想éäｑ-09X");

    addSupplier("C00001", "联想ThinkPad");
    addSupplier("C00002", "ÉCOLE");
    EXPECT_TRUE(grobalsForm->seek1("gfdm", "unitname", "想thinkp"));
    EXPECT_FALSE(grobalsForm->seek1("gfdm", "unitname", "école"));  // é is no letter a to z
    // É matches because it is typed as stored, while c, o and l still match C, O and L.
    EXPECT_TRUE(grobalsForm->seek1("gfdm", "unitname", "Écol"));
}

// Only the stored side is upper-cased: Abc is compared as ABC, which the text abc can never equal.
// Callers therefore pass their value through toUpperAscii first, as the last look-up does.
TEST_F(LookupsTest, SeekUpper21TakesItsValueAsGiven) {
    addSupplier("c00001", "Abc");
    EXPECT_FALSE(grobalsForm->seek_upper21("gfdm", "unitname", "abc"));
    EXPECT_TRUE(grobalsForm->seek_upper21("gfdm", "unitname", "ABC"));
    EXPECT_TRUE(grobalsForm->seek_upper21("gfdm", "code", TgrobalsForm::toUpperAscii("c00001")));
    EXPECT_EQ(found("code"), "c00001");
}

// A right needs one row, and no more than one, in which name, menu and kind all agree. 李四 holds 查询
// on show, which gives neither 录入 there nor anything to 张三.
TEST_F(LookupsTest, RightsCheck) {
    grant("张三", "in", "录入");
    grant("张三", "in", "查询");
    grant("张三", "in", "查询");  // a duplicated row withdraws the right
    grant("李四", "show", "查询");

    EXPECT_TRUE(grobalsForm->seek3("张三", "in", "录入"));
    EXPECT_FALSE(grobalsForm->seek3("张三", "in", "查询"));
    EXPECT_FALSE(grobalsForm->seek3("张三", "show", "查询"));
    EXPECT_FALSE(grobalsForm->seek3("李四", "show", "录入"));
    EXPECT_TRUE(grobalsForm->seek3("李四", "show", "查询"));
    EXPECT_FALSE(grobalsForm->seek3("", "show", "查询"));
    EXPECT_TRUE(grobalsForm->seek3("超级用户", "combime_database", "录入"));  // no row needed
}

TEST_F(LookupsTest, AFailedLookUpShowsItsMessageAndTheErrorStepAndAnswersNo) {
    const QString restore = QStringLiteral("恢复原来数据库");
    const QString dbError = QStringLiteral("数据库出错,恢复原来数据库");
    struct Case {
        const char* what;
        std::function<bool()> run;
        QString message;
    };
    // The look-ups that want one row open with the longer message, the other two with the shorter
    // one. A missing table and a missing field lead to the same boxes.
    const std::vector<Case> cases = {
        {"seek11", [] { return grobalsForm->seek11("no_table", "code", "x"); }, restore},
        {"seek1", [] { return grobalsForm->seek1("gfdm", "no_field", "x"); }, restore},
        {"seek21", [] { return grobalsForm->seek21("no_table", "code", "x"); }, dbError},
        {"seek22", [] { return grobalsForm->seek22("gfdm", "no_field", "x", "code", "y"); }, dbError},
        {"seek_upper21", [] { return grobalsForm->seek_upper21("no_table", "code", "X"); }, dbError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order counts: the look-up's own message first, then the box of the error step. For
        // seek11 and seek1 both texts are equal, so the pending count is what shows that two boxes
        // came.
        dialogs.expectInform(c.message).expectInform(restore);
        EXPECT_FALSE(c.run());
        EXPECT_EQ(dialogs.pending(), 0);
    }

    // seek3 takes no table name, so its failure has to be forced by removing the table it reads.
    sql("drop table empowers");
    dialogs.expectInform(dbError).expectInform(restore);
    EXPECT_FALSE(grobalsForm->seek3("张三", "in", "录入"));
}

TEST_F(LookupsTest, NumberTests) {
    struct Case {
        const char* text;
        bool whole;
        bool number;
    };
    // Whole numbers end at the signed 32-bit limits: 2147483647 passes isint, while 2147483648
    // passes isfloat only. Leading blanks and a sign are accepted, a trailing blank is not. 1e999
    // is too large for a double and fails both tests.
    const std::vector<Case> cases = {
        {"", false, false},          {"12a4", false, false},     {"1.0", false, true},
        {"12345678901", false, true}, {"0001", true, true},      {"-5", true, true},
        {"  +7", true, true},        {"7 ", false, false},       {"2147483647", true, true},
        {"-2147483648", true, true}, {"2147483648", false, true}, {"-", false, false},
        {".5", false, true},         {"5.", false, true},        {"1e3", false, true},
        {"-2.5E-2", false, true},    {"1e", false, false},       {"1,5", false, false},
        {"1e999", false, false},     {"0x1A", false, false},     {"１２", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TgrobalsForm::isint(c.text), c.whole);
        EXPECT_EQ(TgrobalsForm::isfloat(c.text), c.number);
    }
}

class PickListTest : public LookupsTest {
protected:
    void fill(const QStringList& values) {
        for (const QString& v : values) sql("insert into region(region) values(:r)", {{"r", v}});
    }
    // The list starts with a stale entry, so each comparison also proves that select11 replaces
    // the old contents instead of appending to them.
    QStringList pick(const QString& boxText) {
        QStringList items{"stale"};
        EXPECT_TRUE(grobalsForm->select11(regions, "region", boxText, items));
        return items;
    }
    // The table object is pointed at its table but left closed, which leaves the opening to
    // select11.
    void SetUp() override {
        LookupsTest::SetUp();
        regions.setDatabase(&database());
        regions.setTableName("region");
    }
    db::Table regions;
};

TEST_F(PickListTest, AnEmptyBoxListsEveryNonEmptyValueWithDuplicates) {
    fill({"A", "", "A"});
    EXPECT_EQ(pick(""), QStringList({"A", "A"}));
    EXPECT_TRUE(regions.isActive());  // opened for the fill
}

// Containment minds case here, unlike seek1: the text A lists AB and CA but not ab. The second
// pick shows that an empty box lifts the earlier restriction.
TEST_F(PickListTest, ABoxTextListsTheValuesContainingIt) {
    fill({"AB", "B", "CA", "ab"});
    EXPECT_EQ(pick("A"), QStringList({"AB", "CA"}));
    EXPECT_EQ(pick(""), QStringList({"AB", "B", "CA", "ab"}));
}

// The rows arrive through a separate statement after the object was opened, so the list must come
// from a fresh read and not from the rows held since opening.
TEST_F(PickListTest, RowsAddedWhileTheTableIsOpenAreListed) {
    ASSERT_TRUE(regions.open());
    EXPECT_TRUE(pick("").isEmpty());
    fill({"华东"});
    EXPECT_EQ(pick(""), QStringList({"华东"}));
}

// The list is emptied even when the call fails, so a box does not go on offering old values.
TEST_F(PickListTest, ATableThatCannotOpenListsNothing) {
    regions.setTableName("no_table");
    QStringList items{"stale"};
    EXPECT_FALSE(grobalsForm->select11(regions, "region", "", items));
    EXPECT_TRUE(items.isEmpty());
}

}  // namespace
