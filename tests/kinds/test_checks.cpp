// The one run of a form's checks on a synthetic list of groups, and the stored-row tests on drafts made by hand.
#include "kinds/checks.h"
#include "support/app_fixture.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Run = kinds::CheckGroup::Run;

// A check named `name` that records that it ran and fails as `fails` says; `told` false: it tells its failure
// itself, so it carries no message.
kinds::Check probe(QStringList& ran, const QString& name, bool fails, bool told = true) {
    return {told ? name : QString(), [&ran, name, fails](const kinds::Draft&) {
                ran << name;
                return fails;
            }};
}

TEST(CheckRun, GroupsRunByTheirRules) {
    struct Case {
        const char* what;
        bool adding;
        // Built on the list of checks that ran.
        std::function<std::vector<kinds::CheckGroup>(QStringList&)> groups;
        QStringList ran;
        QStringList told;
        bool passed = false;
    };
    const Case cases[] = {
        {"the first failure ends a first-failure-only group; an Always group still runs", true,
         [](QStringList& r) {
             return std::vector<kinds::CheckGroup>{
                 {Run::Always, true, {probe(r, "a", false), probe(r, "b", true), probe(r, "c", true)}},
                 {Run::Always, false, {probe(r, "d", true), probe(r, "e", true)}}};
         },
         {"a", "b", "d", "e"}, {"b", "d", "e"}},
        {"a WhenPassed group is passed over after a failure, a later Always one is not", true,
         [](QStringList& r) {
             return std::vector<kinds::CheckGroup>{{Run::Always, false, {probe(r, "a", true)}},
                                                   {Run::WhenPassed, false, {probe(r, "b", true)}},
                                                   {Run::Always, false, {probe(r, "c", false)}}};
         },
         {"a", "c"}, {"a"}},
        {"WhenPassedWhileAdding runs while adding once all passed", true,
         [](QStringList& r) {
             return std::vector<kinds::CheckGroup>{{Run::Always, false, {probe(r, "a", false)}},
                                                   {Run::WhenPassedWhileAdding, false, {probe(r, "b", true)}}};
         },
         {"a", "b"}, {"b"}},
        {"WhenPassedWhileAdding is passed over for a stored record", false,
         [](QStringList& r) {
             return std::vector<kinds::CheckGroup>{{Run::Always, false, {probe(r, "a", false)}},
                                                   {Run::WhenPassedWhileAdding, false, {probe(r, "b", true)}}};
         },
         {"a"}, {}, true},
        {"a failure in a group that ends the run ends it at once", true,
         [](QStringList& r) {
             return std::vector<kinds::CheckGroup>{
                 {Run::Always, false, {probe(r, "a", false), probe(r, "b", true), probe(r, "c", true)}, true},
                 {Run::Always, false, {probe(r, "d", true)}}};
         },
         {"a", "b"}, {"b"}},
        {"a check without a message fails without being told", true,
         [](QStringList& r) {
             return std::vector<kinds::CheckGroup>{{Run::Always, false, {probe(r, "a", true, false)}},
                                                   {Run::WhenPassed, false, {probe(r, "b", true)}}};
         },
         {"a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList ran, told;
        kinds::Draft draft;
        draft.adding = c.adding;
        const bool passed =
            kinds::runChecks(c.groups(ran), draft, [&told](const kinds::Check& check) { told << check.message; });
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(passed, c.passed);
    }
}

class StoredRowChecks : public AppFixture {
protected:
    kinds::Draft goodsDraft(const QString& name, const QString& shape) {
        kinds::Draft d;
        d.database = &database();
        d.table = u"wzdm"_s;
        d.fields = {{u"wzmcEdit"_s, name}, {u"shapeEdit"_s, shape}};
        return d;
    }
};

// An empty text is stored as null: the pair with an empty second text matches a stored row whose second
// column is null or empty, never one that holds a text there.
TEST_F(StoredRowChecks, APairWithAnEmptySecondTextMatchesARowWithoutOne) {
    sql("insert into wzdm(code, name, shape) values('A-1', '螺丝', null), ('A-2', '螺母', ''), ('A-3', '垫片', 'M3')");
    const kinds::Check pair = kinds::checks::pairNotSaved(u"name"_s, u"wzmcEdit"_s, u"shape"_s, u"shapeEdit"_s,
                                                          u"商品名称+规格重复,请重新输入"_s);
    struct Case {
        const char* name;
        const char* shape;
        bool fails;
    };
    const Case cases[] = {
        {"螺丝", "", true},     // null shape stored
        {"螺母", "", true},     // empty shape stored
        {"垫片", "", false},    // the stored one has a shape
        {"垫片", "M3", true},   // both texts equal
        {"垫片", "M4", false},
        {"螺丝", "M3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.shape);
        EXPECT_EQ(pair.fails(goodsDraft(QString::fromUtf8(c.name), QString::fromUtf8(c.shape))), c.fails);
    }
}

// The stock check of a scrap note made by hand, without a form: the lines of one goods item are added up
// against the stock of the draft's warehouse, and the first item that does not fit is named by the check.
TEST_F(StoredRowChecks, LinesOfOneGoodsItemTogetherMustFitTheWarehouseStock) {
    sql("insert into kc_name_all(code1, store, num) values('A', '总仓', 5), ('B', '总仓', 1), ('C', '二号仓', 9)");
    const kinds::Check stock = kinds::checks::linesWithinStock();
    EXPECT_TRUE(stock.readsLines);
    EXPECT_TRUE(stock.message.isEmpty());  // told by the check, naming the goods item
    struct Case {
        const char* what;
        std::vector<std::pair<QString, double>> lines;
        QString refusal;  // empty: the lines fit
    };
    const Case cases[] = {
        {"two lines of 4 against 5", {{u"A"_s, 4}, {u"A"_s, 4}}, u"代码A数量超出库存,不能存盘"_s},
        {"two lines making the stock exactly", {{u"A"_s, 4}, {u"A"_s, 1}}, {}},
        {"the first item that does not fit is named", {{u"A"_s, 2}, {u"B"_s, 2}, {u"A"_s, 9}},
         u"代码A数量超出库存,不能存盘"_s},
        {"stock in another warehouse counts for nothing", {{u"C"_s, 1}}, u"代码C数量超出库存,不能存盘"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kinds::Draft draft;
        draft.database = &database();
        draft.table = u"bad_name"_s;
        draft.warehouse = u"总仓"_s;
        for (const auto& [goods, num] : c.lines)
            draft.lines.emplace_back(QHash<QString, db::Value>{
                {u"Wz_code"_s, db::Value::text(goods, db::FieldType::Text)},
                {u"Wz_num"_s, db::Value::number(num, db::FieldType::Float)}});
        draft.lineCount = int(draft.lines.size());
        if (!c.refusal.isEmpty()) dialogs.expectInform(c.refusal);
        EXPECT_EQ(stock.fails(draft), !c.refusal.isEmpty());
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

// A save refused for goods the goods master lacks names every such line, so the clerk mends them in one go:
// one line by itself, several counted with the first five named, in the order of the lines.
TEST_F(StoredRowChecks, TheSaveNamesEveryLineOfGoodsTheGoodsMasterLacks) {
    sql("insert into wzdm(code, name) values('A', '螺丝'), ('B', '螺母'), ('ABCDEFGHIJKLMNOPQR', '垫片')");
    const auto stored = [](const kinds::LineValues& l) { return !l.text(u"Wz_code"_s).isEmpty(); };
    const kinds::Check unknown = kinds::checks::goodsUnknown(u"Wz_code"_s, u"in_all"_s, u"wz_code"_s, stored);
    // The same choice of the lines stored as SQL: the scratch table is asked alone, no line read.
    const kinds::Check asked = kinds::checks::goodsUnknown(u"Wz_code"_s, u"in_all"_s, u"wz_code"_s, stored, u"Wz_code<>''"_s);
    EXPECT_TRUE(kinds::readLines({{kinds::CheckGroup::Run::Always, false, {asked}}}));
    EXPECT_FALSE(kinds::readLines({{kinds::CheckGroup::Run::Always, false, {asked}}}, true));
    EXPECT_TRUE(kinds::readLines({{kinds::CheckGroup::Run::Always, false, {unknown}}}, true));
    struct Case {
        const char* what;
        QStringList codes;
        QString refusal;  // empty: the save goes on
    };
    const Case cases[] = {
        {"every code known; a blank line is not stored", {u"A"_s, u""_s, u"B"_s}, {}},
        {"one unknown", {u"A"_s, u"饮料-99999"_s, u"B"_s}, u"第2行的商品代码饮料-99999不存在，不能存盘"_s},
        {"a code past the column's width compared as stored; a code twice", {u"ABCDEFGHIJKLMNOPQRS"_s, u"A"_s, u"A"_s}, {}},
        {"two unknown, a blank line between counted as a line", {u"饮料-99999"_s, u"A"_s, u""_s, u"饮料-88888"_s},
         u"有2行的商品代码不存在，不能存盘：第1行的饮料-99999、第4行的饮料-88888"_s},
        {"seven unknown: five named", {u"X1"_s, u"X2"_s, u"A"_s, u"X3"_s, u"X4"_s, u"X5"_s, u"X6"_s, u"X7"_s},
         u"有7行的商品代码不存在，不能存盘：第1行的X1、第2行的X2、第4行的X3、第5行的X4、第6行的X5等"_s},
    };
    // Asked of the lines themselves, of the scratch table they were read from, and of the scratch table alone.
    enum class From { Lines, Scratch, ScratchAlone };
    for (const From from : {From::Lines, From::Scratch, From::ScratchAlone}) {
        const bool fromScratch = from != From::Lines;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (from == From::Scratch ? " (scratch table)"
                                                : from == From::ScratchAlone ? " (scratch table alone)" : ""));
            kinds::Draft draft;
            draft.database = &database();
            draft.table = u"in_name"_s;
            sql("delete from in1");
            for (const QString& code : c.codes) {
                db::Query add(database(), u"insert into in1(Wz_code) values(:id1)"_s);
                ASSERT_TRUE(add.bind(u"id1"_s, code).exec());
                draft.lines.emplace_back(QHash<QString, db::Value>{
                    {u"rowid"_s, db::Value::integer(add.lastInsertRowid(), db::FieldType::Integer)},
                    {u"Wz_code"_s, db::Value::text(code, db::FieldType::Text)}});
            }
            if (fromScratch) draft.linesSource = u"in1"_s;
            draft.lineCount = int(draft.lines.size());
            if (from == From::ScratchAlone) draft.lines.clear();
            if (!c.refusal.isEmpty()) dialogs.expectInform(c.refusal);
            EXPECT_EQ((from == From::ScratchAlone ? asked : unknown).fails(draft), !c.refusal.isEmpty());
            EXPECT_EQ(dialogs.pending(), 0);
        }
    }
}

}  // namespace
