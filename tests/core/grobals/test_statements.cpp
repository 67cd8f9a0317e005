// Emptying, closing and the generic statements of the services object.
#include "core/grobals/tgrobals.h"
#include "support/app_fixture.h"

#include <functional>
#include <vector>

// What reaches the log while it is alive, as "category: message" lines.
class CapturedLog {
public:
    // Takes over Qt's message handler and remembers the one it replaced. The captured lines are
    // shared by all instances, so creating one discards what an earlier one collected, and two
    // should not be alive together.
    CapturedLog() : previous_(qInstallMessageHandler(&CapturedLog::handle)) { lines().clear(); }
    ~CapturedLog() { qInstallMessageHandler(previous_); }
    // A copy would put the previous handler back a second time, possibly while the original is
    // still capturing.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    // Qt takes a plain function as its handler, without an object to go with it, so the lines have
    // to live in static storage.
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }

private:
    // Messages are stored and not passed on to the previous handler. The category goes in front so
    // that a test can check where a line was logged.
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        lines() << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
    }
    QtMessageHandler previous_;
};

namespace {

class StatementsTest : public AppFixture {
protected:
    // Each row starts with the same short value, s, so a changed or untouched row is easy to
    // recognise afterwards.
    void addDepartments(const QStringList& names) {
        for (const QString& n : names)
            sql(QStringLiteral("insert into department(department, short) values(:d, :s)"), {{"d", n}, {"s", "s"}});
    }
    void addScratchLine(const QString& code, double num) {
        sql(QStringLiteral("insert into in1(Wz_code, Wz_num, Rate) values(:c, :n, 100)"), {{"c", code}, {"n", num}});
    }
};

TEST_F(StatementsTest, Update1ChangesEveryRow) {
    addDepartments({"采购", "销售", "仓储"});
    EXPECT_TRUE(grobalsForm->update1("department", "short", "X"));
    EXPECT_EQ(rows("department", {"department", "short"}), QStringList({"采购|X", "销售|X", "仓储|X"}));
}

// The two lines of A-00001 stand on either side of B-00001, which shows that the update neither
// stops at the first match nor runs over the line between.
TEST_F(StatementsTest, KeyedUpdateReachesEveryLineOfTheKeyAndNoOther) {
    addScratchLine("A-00001", 1);
    addScratchLine("B-00001", 1);
    addScratchLine("A-00001", 2);

    EXPECT_TRUE(grobalsForm->update2("in1", "Remark", "赠品", "Wz_code", "A-00001"));
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_num", "Remark"}),
              QStringList({"A-00001|1|赠品", "B-00001|1|", "A-00001|2|赠品"}));
}

// Matching no row counts as success. A caller cannot learn from the answer whether anything was
// changed.
TEST_F(StatementsTest, Update2WithNoMatchChangesNothingAndSaysNothing) {
    addDepartments({"采购", "销售"});
    EXPECT_TRUE(grobalsForm->update2("department", "short", "Y", "department", "财务"));
    EXPECT_EQ(rows("department", {"short"}), QStringList({"s", "s"}));
    EXPECT_TRUE(dialogs.boxes().empty());
}

// 销售一部 begins with the deleted value, so a comparison by prefix or containment would remove it as
// well.
TEST_F(StatementsTest, Deletefromtable3RemovesOnlyTheEqualValue) {
    addDepartments({"销售", "销售一部", "采购"});
    EXPECT_TRUE(grobalsForm->deletefromtable3("department", "department", "销售"));
    EXPECT_EQ(rows("department", {"department"}), QStringList({"销售一部", "采购"}));
}

TEST_F(StatementsTest, InserttocodeAddsOneRow) {
    // The table argument is never given a database or a name; the row still arrives, because the
    // target is the table named in the second argument.
    db::Table unused;
    EXPECT_TRUE(grobalsForm->inserttocode(unused, "temp", "code", "C00007"));
    EXPECT_EQ(rows("temp", {"code"}), QStringList({"C00007"}));
}

// Only the field name is wrong here. The failure shows two boxes, unlike a failed update1 or
// update2, which shows one.
TEST_F(StatementsTest, FailedInserttocodeShowsTwoBoxesAndInsertsNothing) {
    db::Table unused;
    dialogs.expectInform("恢复原来数据库").expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->inserttocode(unused, "temp", "no_such_field", "C00007"));
    EXPECT_TRUE(rows("temp", {"code"}).isEmpty());
}

// Each statement's own failure boxes, then the error step; the rows stay.
TEST_F(StatementsTest, FailuresShowTheirOwnBoxes) {
    addDepartments({"销售"});
    const QString restore = QStringLiteral("恢复原来数据库");
    struct Case {
        const char* what;
        std::function<bool()> run;
        QStringList boxes;
    };
    // The number of boxes belongs to each statement: one for the updates, two for the deletion.
    // Each case names a field that does not exist, so the statement is refused before it can touch
    // a row.
    const std::vector<Case> cases = {
        {"update1", [] { return grobalsForm->update1("department", "nope", "x"); }, {restore}},
        {"update2", [] { return grobalsForm->update2("department", "short", "x", "nope", "销售"); }, {restore}},
        {"deletefromtable3", [] { return grobalsForm->deletefromtable3("department", "nope", "销售"); },
         {restore, restore}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& box : c.boxes) dialogs.expectInform(box);
        // The list of shown boxes keeps growing across the cases, so the count before the call is
        // subtracted to get the boxes of this case alone.
        const size_t before = dialogs.boxes().size();
        EXPECT_FALSE(c.run());
        EXPECT_EQ(dialogs.boxes().size() - before, size_t(c.boxes.size()));
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(rows("department", {"department", "short"}), QStringList({"销售|s"}));
}

// The box says only "恢复原来数据库"; the log keeps the step, its table and the database's own words.
TEST_F(StatementsTest, ARefusedStatementLeavesItsStepTableAndTextInTheLog) {
    addDepartments({"销售"});
    // The triggers make the database refuse statements that are otherwise valid, with a text known
    // in advance, while reading the table still works. That text can then be looked for in the
    // log.
    sql("create trigger refuse_update before update on department begin select raise(abort, 'department locked'); end");
    sql("create trigger refuse_delete before delete on department begin select raise(abort, 'no emptying'); end");
    struct Case {
        const char* what;
        std::function<void()> run;
        QStringList logged;  // each must be in the one line logged
    };
    const std::vector<Case> cases = {
        {"a service's statement", [] { EXPECT_FALSE(grobalsForm->update1("department", "short", "X")); },
         {"TgrobalsForm::update1", "table department", "department locked", "update department SET short=:id1"}},
        {"the emptying", [] {
             db::Table table;
             // db_clear takes an object that was not set up and is told the table by name; the
             // logged line must name that table and the emptying statement.
             EXPECT_FALSE(grobalsForm->db_clear(table, "department"));
         }, {"TgrobalsForm::db_clear", "table department", "no emptying", "delete from department"}},
        {"a form's own statement", [this] {
             db::Query own(database(), QStringLiteral("update department set short='Y'"));
             EXPECT_FALSE(own.exec());
             // The failed query is not handed over, yet its error text is expected in the line, so
             // this call follows the failure directly, with no statement in between. The step
             // logged is the caller's place, here TestBody, the method googletest generates for a
             // test, and the table name appears as given, ending included.
             grobalsForm->error_db("department.db");
         }, {"TestBody", "test_statements.cpp", "table department.db", "department locked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.expectInform("恢复原来数据库");
        // Created after the set-up of the case and destroyed at the end of each round, so that
        // only what c.run() logs is counted.
        CapturedLog log;
        c.run();
        // Stopping here on a wrong count also protects first() below, which must not be called on
        // an empty list.
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        const QString line = log.lines().first();
        EXPECT_TRUE(line.startsWith("quorvel.database: ")) << line.toStdString();
        for (const QString& part : c.logged) EXPECT_TRUE(line.contains(part)) << line.toStdString();
    }
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows("department", {"department", "short"}), QStringList({"销售|s"}));
}

TEST_F(StatementsTest, DbClearEmptiesAndLeavesTheTableClosed) {
    addDepartments({"销售", "采购"});
    db::Table table(database(), "department");
    ASSERT_TRUE(table.open());
    // The table is open when it is emptied, and the call closes it, so the object cannot go on
    // showing rows that are gone.
    EXPECT_TRUE(grobalsForm->db_clear(table, "department"));
    EXPECT_FALSE(table.isActive());
    EXPECT_EQ(scalar("select count(*) from department").toInt(), 0);

    // Reading it again takes opening it again.
    addDepartments({"仓储"});
    ASSERT_TRUE(table.open());
    EXPECT_EQ(table.value("department").asString(), "仓储");
}

// The object arrives open on department and leaves closed and renamed to in1.DB. It keeps the name
// as it was passed, with the ending, although the rows removed are those of in1.
TEST_F(StatementsTest, DbClearPointsTheObjectAtTheNamedTable) {
    sql("insert into in1(Wz_code) values('A-00001')");
    db::Table table(database(), "department");
    ASSERT_TRUE(table.open());
    EXPECT_TRUE(grobalsForm->db_clear(table, "in1.DB"));
    EXPECT_FALSE(table.isActive());
    EXPECT_EQ(table.tableName(), "in1.DB");
    EXPECT_TRUE(rows("in1", {"Wz_code"}).isEmpty());
}

// The object is closed on failure too, so a caller has to open it again whatever the answer was.
TEST_F(StatementsTest, FailedDbClearShowsOneBoxAndLeavesTheTableClosed) {
    db::Table table(database(), "department");
    ASSERT_TRUE(table.open());
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->db_clear(table, "no_such_table"));
    EXPECT_FALSE(table.isActive());
}

TEST_F(StatementsTest, CloseDbAllClosesEveryTableAndTheConnection) {
    addDepartments({"销售"});
    db::Table held(database(), "department");
    db::Table scratch(database(), "in1");
    // Two tables are open at once, and the update makes the services object use the connection
    // too, so the closing has to deal with all three.
    ASSERT_TRUE(held.open());
    ASSERT_TRUE(scratch.open());
    ASSERT_TRUE(grobalsForm->update1("department", "short", "x"));

    EXPECT_TRUE(grobalsForm->close_db_all());
    EXPECT_FALSE(held.isActive());
    EXPECT_FALSE(scratch.isActive());
    EXPECT_FALSE(database().isOpen());

    // The next use opens the database again.
    EXPECT_TRUE(grobalsForm->update1("department", "short", "y"));
    // The held object needs no new database or table name after the connection was closed; opening
    // it again is enough, and it reads the value written since.
    ASSERT_TRUE(held.open());
    EXPECT_EQ(held.value("short").asString(), "y");
}

}  // namespace
