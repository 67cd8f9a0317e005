/*
 * Runs the database layer against real SQLite files in temporary folders and checks what ends up
 * stored, found, copied or refused. One fixture builds a folder from two small tables, the other
 * from the delivered schema; both take their Database from the shared Engine and reset it when the
 * test ends. Values bound to a Query or set on a Table are brought to their column's stored form:
 * text cut to its width in GBK bytes, empty text and invalid days NULL, money kept to four
 * decimals. A successful exec() already stands on the first row, so result loops begin with !eof()
 * and then call next().
 */
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/collation.h"
#include "platform/db/gbk.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QDate>
#include <algorithm>
#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;
using namespace Qt::StringLiterals;

namespace {

// A database folder made from a small schema of our own, reached through two aliases.
class SmallDb : public ::testing::Test {
protected:
    // The order matters: the schema file must exist before makeDatabase reads it, and the database
    // before an alias is asked for it. Both aliases name one folder, which the test of table
    // spellings relies on.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("schema");
        QFile f(root.filePath("schema/core.sql"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The widths count GBK bytes, so VARCHAR(10) holds five Chinese characters and VARCHAR(4)
        // holds two. Many expected values below follow from these two widths.
        f.write("CREATE TABLE lines (code VARCHAR(10), name VARCHAR(10), num DOUBLE, price MONEY, date1 DATE);\n"
                "CREATE TABLE other (code VARCHAR(4));\n");
        // Closing flushes the buffered text to disk; makeDatabase opens the schema by its folder
        // and would otherwise find an empty or partial file.
        f.close();
        QString error;
        ASSERT_TRUE(makeDatabase(folder(), root.filePath("schema"), &error)) << error.toStdString();
        // The engine is one instance for the whole process, so aliases left by an earlier test are
        // dropped first. The configuration path then points into the temporary folder, which keeps
        // a save() away from any real configuration.
        Engine::instance().reset();
        Engine::instance().setConfigPath(root.filePath("engine.cfg"));
        ASSERT_TRUE(Engine::instance().addAlias("vaxol", "STANDARD", folder()));
        ASSERT_TRUE(Engine::instance().addAlias("vaxol_temp", "STANDARD", folder()));
        db = Engine::instance().database("vaxol");
        ASSERT_NE(db, nullptr);
    }
    // Runs after the tables and queries local to the test are destroyed and before root removes
    // the folder, so the engine is reset while its files are still there.
    void TearDown() override { Engine::instance().reset(); }
    QString folder() const { return root.filePath("database"); }
    // What SQLite itself holds, bypassing the layer.
    QString raw(const QString& sql) {
        Query q(*db, sql);
        EXPECT_TRUE(q.exec()) << q.errorText().toStdString();
        return q.eof() ? QStringLiteral("<none>") : q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).asString();
    }
    // Deletes the folder and all in it when the fixture is destroyed, which is why each test
    // starts from a new database.
    QTemporaryDir root;
    // Borrowed from the engine and not deleted here; it is fetched again in every SetUp because
    // TearDown resets the engine.
    Database* db = nullptr;
};

}  // namespace

TEST_F(SmallDb, TableNamesInEverySpellingAndEitherAliasReachOneTable) {
    // The alias was added in lower case, so this also shows that alias names are found whatever
    // their case.
    Database* temp = Engine::instance().database("VAXOL_TEMP");
    ASSERT_EQ(temp, db);  // both aliases on one folder share one connection
    // SQLite would read LINES.DB as a table named DB in an attached database LINES, so the
    // statement works only if the layer turns the name into the plain table first.
    Query ins(*db, "INSERT INTO LINES.DB (code) VALUES (:c)");
    ASSERT_TRUE(ins.bind(":c", "A1").exec()) << ins.errorText().toStdString();
    for (const char* name : {"LINES.DB", "lines.db", "lines", "Lines"}) {
        Table t(*temp, name);
        ASSERT_TRUE(t.open()) << name;
        EXPECT_EQ(t.recordCount(), 1) << name;
        EXPECT_EQ(t.value("CODE").asString(), "A1") << name;
    }
    // In quotes the dot is part of one identifier, a different case for the name rewriting than
    // the bare LINES.DB above. The parameter is also bound without its colon here, and both forms
    // must reach :c.
    Query q(*temp, "select count(*) from \"lines.db\" where code = :c");
    ASSERT_TRUE(q.bind("c", "A1").exec());
    EXPECT_EQ(q.value(0).asInteger(), 1);
}

// Takes one row through three ways of writing, an INSERT, an UPDATE and the cursor's edit buffer,
// and expects the same conversions from each.
TEST_F(SmallDb, EveryWritePathStoresTextMoneyAndDaysAsTheColumnsSay) {
    const QString six = QString::fromUtf8("一二三四五六");
    Query ins(*db, "INSERT INTO lines (code, name, num, price, date1) VALUES (:code, :name, :num, :price, :day)");
    // Every value but the day and the number needs converting: empty text becomes NULL, six
    // characters are twelve bytes and lose the last one, and 1.23456 becomes 1.2346. An empty
    // QVariant binds NULL.
    ins.bind("code", "").bind("name", six).bind("num", QVariant()).bind("price", 1.23456).bind("day", QDate(2026, 12, 15));
    ASSERT_TRUE(ins.exec()) << ins.errorText().toStdString();
    // typeof is asked inside SQLite because NULL and empty text both read as "" through
    // asString().
    EXPECT_EQ(raw("select typeof(code) from lines"), "null");
    EXPECT_EQ(raw("select name from lines"), QString::fromUtf8("一二三四五"));
    // Adding 0 makes the result an expression without the MONEY type. Read as a money column the
    // text would have two decimals, 1.23, and hide whether the fourth was stored correctly.
    EXPECT_EQ(raw("select price + 0 from lines"), "1.2346");
    EXPECT_EQ(raw("select date1 from lines"), "2026-12-15");

    Query upd(*db, "UPDATE lines SET name = :n, price = price * 2, code = :c WHERE num IS NULL");
    // The name is 2 + 5 * 2 = 12 bytes, so the last character goes and exactly ten remain; the
    // code is cut from twelve letters to ten. The price doubles inside SQLite from the stored
    // 1.2346.
    ASSERT_TRUE(upd.bind("n", QString::fromUtf8("ab一二三四五")).bind("c", "ABCDEFGHIJKL").exec());
    EXPECT_EQ(upd.rowsAffected(), 1);
    EXPECT_EQ(raw("select name from lines"), QString::fromUtf8("ab一二三四"));
    EXPECT_EQ(raw("select code from lines"), "ABCDEFGHIJ");

    Table t(*db, "lines");
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.value("num").asFloat(), 0.0);  // NULL number reads as 0
    EXPECT_TRUE(t.value("num").isNull());
    // Units are ten-thousandths: 1.2346 * 2 = 2.4692, which is 24692 units. Had the first write
    // kept 1.23456, the result would be 24691.
    EXPECT_EQ(t.value("price").asCurrency().units(), 24692);
    EXPECT_EQ(t.value("date1").asDate(), QDate(2026, 12, 15));
    ASSERT_TRUE(t.edit());
    // Seven characters are fourteen bytes; five of them fit the column.
    ASSERT_TRUE(t.setValue("name", QString::fromUtf8("一二三四五六七")));
    ASSERT_TRUE(t.setValue("code", ""));
    ASSERT_TRUE(t.setValue("price", 0.00005));
    ASSERT_TRUE(t.post()) << t.errorText().toStdString();
    EXPECT_EQ(raw("select name from lines"), QString::fromUtf8("一二三四五"));
    EXPECT_EQ(raw("select typeof(code) from lines"), "null");
    EXPECT_EQ(raw("select price + 0 from lines"), "0");  // a tie at the fifth decimal goes to the even 0.0000
}

TEST_F(SmallDb, FieldsAndParametersAreFoundByNameInEveryForm) {
    // A table and a column with Chinese names show that the name handling is not limited to ASCII
    // letters.
    ASSERT_TRUE(db->execScript(QString::fromUtf8("CREATE TABLE 名表 (\"名称\" VARCHAR(6), code VARCHAR(4));")));
    Query ins(*db, QString::fromUtf8("INSERT INTO 名表 (\"名称\", code) VALUES (:名称, :code)"));
    // The two binds differ in string type, colon and letter case, yet each must find its
    // parameter: CODE matches :code.
    ASSERT_TRUE(ins.bind(":名称", QString::fromUtf8("螺丝")).bind(QLatin1StringView("CODE"), "C1").exec())
        << ins.errorText().toStdString();
    Table t(*db, QString::fromUtf8("名表"));
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.value("名称").asString(), QString::fromUtf8("螺丝"));
    EXPECT_EQ(t.value(QString::fromUtf8("名称")).asString(), QString::fromUtf8("螺丝"));
    EXPECT_EQ(t.value(u"Code").asString(), "C1");
    // A name that is merely the beginning of a field's name must not match; -1 means no such
    // field.
    EXPECT_EQ(t.fieldIndex("名"), -1);
    EXPECT_EQ(t.fieldIndex("cod"), -1);

    // One buffer holding one name after another: each read finds the field the buffer names now.
    Query lines(*db, "INSERT INTO lines (code, name) VALUES (:code, :name)");
    ASSERT_TRUE(lines.bind("code", "K").bind("name", "N").exec());
    Table l(*db, "lines");
    ASSERT_TRUE(l.open());
    // A look-up remembered by the address of the name alone would return the former field here,
    // since the address stays the same while the letters change.
    char buffer[] = "code";
    for (const char* name : {"code", "name", "NAME", "code", "nome"}) {
        // Each name has exactly four letters, so the copy fills the buffer and leaves its
        // terminator in place. NAME still finds the field name, while nome matches none and reads
        // as empty text.
        std::copy(name, name + 4, buffer);
        const QString expected = QString::fromLatin1(name).toLower() == "code" ? "K" : QString::fromLatin1(name).toLower() == "name" ? "N" : "";
        EXPECT_EQ(l.value(QUtf8StringView(buffer, 4)).asString(), expected) << name;
    }
}

// The year is padded to four digits, so 812 is stored as 0812-03-04; without that, stored days
// would not sort or compare as text in calendar order.
TEST_F(SmallDb, DaysAreStoredWithFourDigitYearsAndAnInvalidDayAsNull) {
    Query ins(*db, "INSERT INTO lines (code, date1) VALUES (:code, :day)");
    const struct {
        const char* code;
        QDate day;
        const char* stored;
    } cases[] = {{"a", QDate(2026, 1, 5), "2026-01-05"}, {"b", QDate(812, 3, 4), "0812-03-04"},
                 {"c", QDate(9999, 12, 31), "9999-12-31"}, {"d", QDate(), "<null>"}};
    for (const auto& c : cases) {
        // The same statement is run four times with new values, so each exec() has to start afresh
        // with the latest binds.
        ASSERT_TRUE(ins.bind("code", c.code).bind("day", c.day).exec()) << c.code;
        EXPECT_EQ(raw(QStringLiteral("select date1 from lines where code = '%1'").arg(c.code)), c.stored) << c.code;
        Table t(*db, "lines");
        ASSERT_TRUE(t.open());
        ASSERT_TRUE(t.locate("code", c.code));
        // For the row with the NULL day this compares two invalid dates, which are equal: a day
        // that was never valid comes back as invalid rather than as some default day.
        EXPECT_EQ(t.value("date1").asDate(), c.day) << c.code;
    }
}

// next() returns false both at the end and on an error, so callers need failed() to tell a
// complete walk from a broken one.
TEST_F(SmallDb, AReadThatFailsIsToldApartFromTheEnd) {
    ASSERT_TRUE(Query(*db, "insert into lines(code) values('B'), ('A'), ('C')").exec());
    Table t(*db, "lines");
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.next());
    // An interrupt acts on statements that are running and does nothing when none is. The table
    // has just stepped to A with C still to come, so its statement is under way.
    sqlite3_interrupt(db->handle());  // the cursor's next step fails
    EXPECT_FALSE(t.next());
    EXPECT_TRUE(t.failed());
    EXPECT_FALSE(t.errorText().isEmpty());
    EXPECT_EQ(t.value("code").asString(), "A");  // still on the row it stood on
    // The next move answers for itself: the end is reached without a failure.
    ASSERT_TRUE(t.last());
    // last() succeeded and cleared the failure; this false is the ordinary end, and eof() and
    // failed() together say so.
    EXPECT_FALSE(t.next());
    EXPECT_TRUE(t.eof());
    EXPECT_FALSE(t.failed());
    t.close();  // no statement left running: the interrupt is spent

    Query q(*db, "select code from lines order by rowid");
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    // The query stands on its first row with two more to fetch, so its statement is running and
    // the interrupt reaches it.
    sqlite3_interrupt(db->handle());
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(q.failed());
    // Running the statement again clears the failure and starts from the first row, so the loop
    // below must gather all three codes and not just those after the break.
    ASSERT_TRUE(q.exec());
    QStringList all;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) all << q.value(0).asString();
    EXPECT_EQ(all, QStringList({"B", "A", "C"}));
    EXPECT_FALSE(q.failed());
}

TEST_F(SmallDb, CursorWalksInStoredOrderAndStaysOnTheEdges) {
    Table t(*db, "lines");
    ASSERT_TRUE(t.open());
    // With no rows the cursor is at both edges at once, and next() returns false without a
    // failure.
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.next());
    for (const char* c : {"B", "A", "C"}) {
        // append() begins a new row in the edit buffer and post() writes it. The codes are entered
        // out of alphabetical order so that the walk below can show it follows the order of
        // storing.
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.setValue("code", c));
        ASSERT_TRUE(t.post());
    }
    EXPECT_EQ(t.recordCount(), 3);
    QStringList seen;
    // first(), last(), next() and prior() all return whether they reached a row, which lets one
    // loop condition serve for an empty table too.
    for (bool onRow = t.first(); onRow; onRow = t.next()) seen << t.value("code").asString();
    EXPECT_EQ(seen, QStringList({"B", "A", "C"}));
    EXPECT_TRUE(t.eof());
    EXPECT_FALSE(t.failed());  // the end is no failure
    EXPECT_EQ(t.value("code").asString(), "C");  // after the end the last row is still current
    seen.clear();
    for (bool onRow = t.last(); onRow; onRow = t.prior()) seen << t.value("code").asString();
    EXPECT_EQ(seen, QStringList({"C", "A", "B"}));
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.failed());
    EXPECT_EQ(t.value("code").asString(), "B");

    // The cursor stands on B after the backward walk. Finding and removing A leaves B and C, and
    // the cursor moves on to C rather than back to B.
    ASSERT_TRUE(t.locate("code", "A"));
    ASSERT_TRUE(t.remove());
    EXPECT_EQ(t.value("code").asString(), "C");  // the row after the deleted one
    // Look-ups mind the case unless told otherwise, so "a" and "b" would both fail as they stand.
    // The option on the next look-up lets "b" find B and moves the cursor there.
    EXPECT_FALSE(t.locate("code", "a"));
    EXPECT_TRUE(t.locate("code", "b", {.caseInsensitive = true}));

    // A refused delete keeps the row.
    t.setBeforeDelete([] { return false; });
    EXPECT_FALSE(t.remove());
    EXPECT_EQ(t.recordCount(), 2);

    // Moving while editing posts; cancel forgets.
    ASSERT_TRUE(t.edit());
    ASSERT_TRUE(t.setValue("code", "B2"));
    // The table is still on B, so the move writes B2 first and then goes to C. The second edit is
    // therefore on C, and cancel() must bring its old value back without touching the file.
    ASSERT_TRUE(t.next());
    EXPECT_EQ(raw("select group_concat(code) from lines"), "B2,C");
    ASSERT_TRUE(t.edit());
    ASSERT_TRUE(t.setValue("code", "X"));
    t.cancel();
    EXPECT_EQ(t.value("code").asString(), "C");
    EXPECT_EQ(raw("select group_concat(code) from lines"), "B2,C");
}

TEST_F(SmallDb, ALookUpAskedInTurnWithOtherValuesFieldsAndOptionsFindsTheRowEachAsksFor) {
    // The rows make K2 ambiguous on purpose. Exact and minding case it finds nothing; ignoring
    // case it finds k2; as a beginning it finds K20; with both options k2 wins again because it is
    // stored before K20.
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (code, name) VALUES ('K1', 'one'), (NULL, 'none'), ('k2', 'lower'), "
                           "('K20', 'twenty'), ('K3', NULL)").exec());
    Table t(*db, "lines");
    ASSERT_TRUE(t.open());
    // One table asked again and again: each look-up is told by its fields, its empty values and its options.
    const struct {
        // Fields and values are paired by position, so {"name", "code"} with {"twenty", "K20"}
        // asks for the same row as the pair the other way round.
        QStringList fields;
        QStringList values;
        LocateOptions options;
        const char* found;  // the name of the row found; nullptr: none
    } cases[] = {
        {{"code"}, {"K1"}, {}, "one"},
        {{"code"}, {""}, {}, "none"},  // an empty value seeks an empty field
        {{"code"}, {"K1"}, {}, "one"},
        {{"code"}, {"K2"}, {}, nullptr},
        {{"code"}, {"K2"}, {.caseInsensitive = true}, "lower"},
        {{"code"}, {"K2"}, {.caseInsensitive = true, .partialKey = true}, "lower"},
        {{"code"}, {"K2"}, {.partialKey = true}, "twenty"},
        {{"code", "name"}, {"K3", ""}, {}, ""},
        {{"code", "name"}, {"K20", "twenty"}, {}, "twenty"},
        {{"code", "name"}, {"", "none"}, {}, "none"},
        {{"name", "code"}, {"twenty", "K20"}, {}, "twenty"},
        {{"code", "name"}, {"K20", "one"}, {}, nullptr},
        {{"code"}, {"K20"}, {}, "twenty"},
    };
    // The cases run on one open table without resetting it, so anything kept from one look-up and
    // wrongly reused by the next shows as a wrong row. K1 is asked again after the empty value for
    // that reason.
    for (const auto& c : cases) {
        QVariantList values;
        for (const QString& v : c.values) values << v;
        const std::string what = (c.fields.join(',') + '=' + c.values.join(',')).toStdString();
        // Remembered before the look-up because a miss is expected to leave the cursor on this
        // row.
        const QString before = t.value("name").asString();
        EXPECT_EQ(t.locate(c.fields, values, c.options), c.found != nullptr) << what;
        // Not found, the table stays on the row it stood on.
        EXPECT_EQ(t.value("name").asString(), c.found ? QString::fromUtf8(c.found) : before) << what;
        // A value that is not found is an ordinary answer and not an error, so failed() stays
        // false for the misses as well.
        EXPECT_FALSE(t.failed()) << what;
    }
    // A row found is where the table walks on from, both ways.
    ASSERT_TRUE(t.locate("code", "k2"));
    // In stored order k2 lies between the row without a code and K20, so next() must give "twenty"
    // and prior() "none".
    ASSERT_TRUE(t.next());
    EXPECT_EQ(t.value("name").asString(), u"twenty"_s);
    ASSERT_TRUE(t.locate("code", "k2"));
    ASSERT_TRUE(t.prior());
    EXPECT_EQ(t.value("name").asString(), u"none"_s);
}

TEST_F(SmallDb, ATableOpenedOnWhatItsCallerEmptiedStandsOnNoRowAndGoesOnAsAnyOpenTable) {
    // openEmptied() is for a caller who has just emptied the table, and this statement makes that
    // true before the call.
    ASSERT_TRUE(Query(*db, "DELETE FROM lines").exec());
    Table t(*db, "lines");
    // Unlike the usual open(), the caller vouches here that there is no row; the table must still
    // report itself active and at both edges.
    ASSERT_TRUE(t.openEmptied());
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recordCount(), 0);
    ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.setValue("code", "N1"));
    ASSERT_TRUE(t.post());
    // Written by a separate statement after the table was opened as empty. The walk from first()
    // must find it, so the emptiness at opening may not be remembered as a fact.
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('N2')").exec());
    QStringList seen;
    for (bool onRow = t.first(); onRow; onRow = t.next()) seen << t.value("code").asString();
    EXPECT_EQ(seen, QStringList({"N1", "N2"}));
    // Open already, it stays where it is.
    ASSERT_TRUE(t.openEmptied());
    EXPECT_EQ(t.value("code").asString(), "N2");
}

TEST_F(SmallDb, CursorSeesRowsWrittenByStatementsAfterRefresh) {
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('A')").exec());
    Table t(*db, "lines");
    ASSERT_TRUE(t.open());
    // The cursor already stands on the row when the statement changes it; refresh() is what brings
    // the new contents in.
    Query upd(*db, "UPDATE lines SET code = 'Z'");
    ASSERT_TRUE(upd.exec());
    ASSERT_TRUE(t.refresh());
    EXPECT_EQ(t.value("code").asString(), "Z");
    Query del(*db, "DELETE FROM lines");
    ASSERT_TRUE(del.exec());
    // The current row no longer exists, and neither does any other, so refresh() has no row to
    // settle on. It still succeeds and leaves the table empty.
    ASSERT_TRUE(t.refresh());
    EXPECT_TRUE(t.isEmpty());
}

// In write-ahead logging a commit appends pages to a log, which can start again from its beginning
// only when no reader still needs the old pages. A statement left on a row is such a reader, so
// open tables have to let go of theirs.
TEST_F(SmallDb, OpenTablesDoNotKeepTheWriteAheadLogFromStartingAgain) {
    for (const char* code : {"A", "B", "C"})
        ASSERT_TRUE(Query(*db, QStringLiteral("INSERT INTO lines (code) VALUES ('%1')").arg(code)).exec());
    // Two tables left standing on rows, as open forms leave them, while the program writes on and on.
    Table first(*db, "lines");
    ASSERT_TRUE(first.open());
    Table walked(*db, "lines");
    ASSERT_TRUE(walked.open());
    // This table stands on B, in the middle, while the first stands on A. Both positions must
    // outlast thousands of commits.
    ASSERT_TRUE(walked.next());
    // Tables that stood on a row and are gone, closed or freed, are no longer the connection's to release.
    Table closed(*db, "lines");
    ASSERT_TRUE(closed.open());
    closed.close();
    auto freed = std::make_unique<Table>(*db, "lines");
    ASSERT_TRUE(freed->open());
    ASSERT_TRUE(freed->next());
    freed.reset();
    const QString payload(400, QLatin1Char('x'));
    for (int i = 0; i < 3000; ++i) {
        // Declared inside the loop, so each round is a transaction of its own. With the update
        // after it a round makes two commits, 6000 in all.
        Transaction tx(*db);
        Query ins(*db, "INSERT INTO other (code) VALUES (:c)");
        ASSERT_TRUE(ins.bind("c", payload + QString::number(i)).exec());
        Query del(*db, "DELETE FROM other");
        ASSERT_TRUE(del.exec());
        ASSERT_TRUE(tx.commit());
        // Open tables must release their statements for a write that commits by itself just as for
        // an explicit commit.
        Query lone(*db, "UPDATE lines SET num = :n WHERE code = 'C'");  // a write outside any transaction
        ASSERT_TRUE(lone.bind("n", double(i)).exec());
    }
    // Each commit adds a few pages; a log that never restarts would hold all of them (over 20 MB).
    EXPECT_LT(QFileInfo(folder() + "/tables.db-wal").size(), 8 * 1024 * 1024);
    // Goes through every statement prepared on the connection; a null start gives the first. A
    // busy one has been stepped but neither finished nor reset, and would keep its view of the
    // log.
    int stepping = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db->handle(), nullptr); st; st = sqlite3_next_stmt(db->handle(), st))
        stepping += sqlite3_stmt_busy(st) ? 1 : 0;
    EXPECT_EQ(stepping, 0);
    // The tables still stand where they stood and walk on from there.
    EXPECT_EQ(first.value("code").asString(), "A");
    EXPECT_EQ(walked.value("code").asString(), "B");
    ASSERT_TRUE(walked.next());
    EXPECT_EQ(walked.value("code").asString(), "C");
    // The last round wrote i = 2999 into row C. Reading it here shows the released table takes up
    // its place again with current data and not with what it saw when opened.
    EXPECT_EQ(walked.value("num").asFloat(), 2999.0);
}

// Copying within one connection can be done in one statement, while between two files the rows are
// read from one and written to the other. Both ways must store exactly the same.
TEST_F(SmallDb, InsertSelectedStoresAsTheColumnsSayOnOneConnectionAndAcrossTwo) {
    Query fill(*db, "INSERT INTO lines (code, name, num, date1) VALUES (:c, :n, :q, :d)");
    const struct { const char* code; const char* name; double num; } source[] = {
        {"A1", "张三丰", 2}, {"B2", "", 1.5}, {"C3", "abcdefghij", 7}, {"D4", "张a", 0.25}};
    for (const auto& r : source)
        ASSERT_TRUE(fill.bind("c", r.code).bind("n", r.name).bind("q", r.num).bind("d", QDate(2026, 1, 2)).exec());
    // A second database folder: the same copy runs row by row there.
    QString error;
    const QString otherFolder = root.filePath("other");
    ASSERT_TRUE(makeDatabase(otherFolder, root.filePath("schema"), &error)) << error.toStdString();
    // Opened directly, outside the engine, so it has a connection of its own even while db stays
    // open.
    Database other(otherFolder);
    ASSERT_TRUE(other.ensureOpen());
    Selection selection;
    selection.columns = {"l.code || :tag", "l.name", "l.num / 3", "l.date1"};
    // The limit of 0.5 leaves out D4 with 0.25, and the descending order gives C3, A1, B2. The
    // named values are used both in a column expression and in the condition.
    selection.rest = "from lines l where l.num >= :least order by l.num desc";
    selection.bound = {{"tag", "x"}, {"least", 0.5}};
    const QStringList fields{"code", "name", "price", "date1"};
    // The third figure is num / 3 rounded to four decimals as money: 7 gives 2.3333, 2 gives
    // 0.6667 and 1.5 gives 0.5. B2 was bound with an empty name and so carries NULL.
    const QStringList copied{"C3x|abcdefghij|2.3333|2026-01-02", "A1x|张三丰|0.6667|2026-01-02",
                             "B2x|<null>|0.5|2026-01-02"};
    auto stored = [](Database& d, const char* where) {
        QStringList out;
        Query q(d, QStringLiteral("select code, ifnull(name, '<null>'), price, date1 from lines where %1 order by rowid").arg(where));
        EXPECT_TRUE(q.exec()) << q.errorText().toStdString();
        for (bool onRow = !q.eof(); onRow; onRow = q.next())
            out << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).asString(), q.value(1).asString(),
                                                    QString::number(q.value(2).asFloat()), q.value(3).asString());
        return out;
    };
    EXPECT_EQ(insertSelected(*db, "lines", fields, *db, selection, &error), 3) << error.toStdString();
    // On db the copies lie in the same table as their source, so the x added to the codes picks
    // them out. The other database holds nothing but copies, and the condition 1 takes all of its
    // rows.
    EXPECT_EQ(stored(*db, "code like '%x'"), copied);
    EXPECT_EQ(insertSelected(other, "lines", fields, *db, selection, &error), 3) << error.toStdString();
    EXPECT_EQ(stored(other, "1"), copied);

    // Text cut to whole characters of the width, empty text NULL, on both ways.
    Selection names;
    names.columns = {"l.name"};
    // The codes are listed so that the copies made above, which end in x, are not copied again.
    names.rest = "from lines l where l.code in ('A1', 'B2', 'C3', 'D4') order by l.rowid";
    auto shortCodes = [](Database& d) {
        QStringList out;
        Query q(d, "select ifnull(code, '<null>') from other order by rowid");
        EXPECT_TRUE(q.exec());
        for (bool onRow = !q.eof(); onRow; onRow = q.next()) out << q.value(0).asString();
        return out;
    };
    // The target is four bytes wide: 张三丰 is six and keeps two characters, abcdefghij keeps four
    // letters, and 张a is three bytes and fits whole.
    const QStringList cut{"张三", "<null>", "abcd", "张a"};
    EXPECT_EQ(insertSelected(*db, "other", {"code"}, *db, names), 4);
    EXPECT_EQ(shortCodes(*db), cut);
    EXPECT_EQ(insertSelected(other, "other", {"code"}, *db, names), 4);
    EXPECT_EQ(shortCodes(other), cut);

    // A statement that fails copies nothing and says why.
    Selection broken = names;
    broken.columns = {"l.no_such_column"};
    error.clear();
    // The result is the number of rows copied, with -1 for a failure, so a copy of no rows can be
    // told from a broken one. The error text may be left out, as in the call after this.
    EXPECT_EQ(insertSelected(other, "other", {"code"}, *db, broken, &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(insertSelected(*db, "other", {"code"}, *db, broken), -1);
    // Still the four rows of the earlier copy, so the failed one added nothing.
    EXPECT_EQ(shortCodes(other).size(), 4);
}

TEST_F(SmallDb, APreparedCopyRunsAgainWithNewValuesAndAFaultyOneSaysWhyEachTime) {
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (code, name, num) VALUES ('A1', '张三丰', 1), ('B2', 'x', 2)").exec());
    Selection selection;
    selection.columns = {"l.name"};
    selection.rest = "from lines l where l.code = :id1 order by l.rowid";
    // The statement is composed from the target, the fields and the selection; what changes
    // between runs is passed to run(). It is const, so running it alters nothing the caller can
    // see.
    const PreparedCopy copy(*db, "other", {"code"}, selection);  // other.code is four bytes wide
    EXPECT_EQ(copy.run({{"id1", "A1"}}), 1);
    EXPECT_EQ(copy.run({{"id1", "B2"}}), 1);
    // No row matches, and that is a count of 0 and not a failure.
    EXPECT_EQ(copy.run({{"id1", "none"}}), 0);
    EXPECT_EQ(raw("select group_concat(code, '|') from other"), "张三|x");

    // Constructing the copy does not report the missing table; the caller learns of it from run().
    // The error string is new in each pass, so the second run must give the reason again and
    // cannot pass on the text of the first.
    const PreparedCopy faulty(*db, "no_such_table", {"code"}, selection);
    for (int run = 0; run < 2; ++run) {
        QString error;
        EXPECT_EQ(faulty.run({{"id1", "A1"}}, &error), -1);
        EXPECT_FALSE(error.isEmpty());
    }
}

// A copy is composed once per connection: again after the connection closes, when the table may have changed.
TEST_F(SmallDb, ACopyIsComposedAgainAfterTheConnectionCloses) {
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (code, name) VALUES ('A1', '张三丰')").exec());
    Selection names;
    names.columns = {"l.name"};
    names.rest = "from lines l order by l.rowid";
    // Run twice so that the second call can use the copy already composed for this connection,
    // with the width of four bytes known to it.
    EXPECT_EQ(insertSelected(*db, "other", {"code"}, *db, names), 1);
    EXPECT_EQ(insertSelected(*db, "other", {"code"}, *db, names), 1);
    EXPECT_EQ(raw("select group_concat(code, '|') from other"), QString::fromUtf8("张三|张三"));

    // The layer lets go of the file before another connection changes the table, and whatever it
    // composed for the old connection must go as well.
    db->close();
    sqlite3* raw3 = nullptr;
    // A plain SQLite connection makes the change, so the layer is not told that other.code shrinks
    // from four bytes to two.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db->filePath()).constData(), &raw3), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw3, "DROP TABLE other; CREATE TABLE other (code VARCHAR(2));", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw3);
    // Reopens the connection on demand. With the new width one character fits, 张; a copy kept from
    // before the close would have stored 张三.
    EXPECT_EQ(insertSelected(*db, "other", {"code"}, *db, names), 1);
    EXPECT_EQ(raw("select group_concat(code, '|') from other"), QString::fromUtf8("张"));
}

// On one connection a column already in its target's stored form (a text column no wider than the target, a
// money column into money, a figure the caller names as stored) is copied as it is; only the others pass through
// the width and money functions.
// A statement that may stop halfway inside a transaction keeps the pages it changes: many megabytes of them
// (a report table refilled) are kept as well as a few.
TEST_F(SmallDb, AStatementRewritingManyPagesInsideATransactionIsNotRefused) {
    ASSERT_TRUE(Query(*db, "CREATE TABLE big (a INTEGER, b TEXT)").exec());
    // Makes 200000 rows, each with 48 hexadecimal digits, enough pages for the rewrite below to be
    // a large one.
    ASSERT_TRUE(Query(*db, "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<200000) "
                           "INSERT INTO big SELECT x, hex(randomblob(24)) FROM c").exec());
    Transaction t(*db);
    ASSERT_TRUE(t.isActive());
    // An earlier change in the same transaction: if the rewrite stopped halfway, it would have to
    // be undone by itself while this delete stayed. It also explains the final count, 200000 - 10
    // = 199990.
    ASSERT_TRUE(Query(*db, "DELETE FROM big WHERE a<=10").exec());
    // Through one of the connection's own functions, so the statement journals its pages: some 12 MB.
    Query rewrite(*db, "UPDATE big SET b=stored_text(hex(randomblob(24)),60)");
    EXPECT_TRUE(rewrite.exec()) << rewrite.errorText().toStdString();
    EXPECT_TRUE(t.commit());
    EXPECT_EQ(raw("select count(*) from big"), "199990");
}

TEST_F(SmallDb, InsertSelectedWrapsOnlyTheColumnsThatCanNeedIt) {
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (code, name, num, price) VALUES ('ABCDEFGHIJ', '张三', 1.23456, 2.5)").exec());
    QStringList inserts;
    // SQLite passes the statement as the third argument and the pointer given at registration as
    // the second. The lambda captures nothing, since it must convert to a plain C function
    // pointer, and so the list travels as that context pointer.
    auto trace = [](unsigned, void* context, void* statement, void*) {
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        // The check in each round also runs a select on this connection; keeping the inserts alone
        // leaves exactly the copy's statement in the list.
        if (sql.startsWith("insert into")) static_cast<QStringList*>(context)->append(sql);
        return 0;
    };
    sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, trace, &inserts);
    // The first three fields name source and target, the next two the expected outcome. l.code is
    // ten bytes wide: into lines.code it needs no function, into the four bytes of other.code it
    // does, and joined with 'K' its width is unknown, so it is wrapped.
    const struct {
        const char* column;
        const char* table;
        const char* field;
        const char* wrapped;  // the function the column goes through, nullptr: none
        const char* stored;   // as SQLite quotes it
        // By these two flags the caller vouches that a column is already in stored form. The
        // figure 1.23456 then goes into the money column unrounded, where the same column without
        // the flag gives 1.2346.
        bool moneyAsStored = false;
        bool textAsStored = false;
        const char* bound = nullptr;  // the value of :v
    } cases[] = {
        {"l.code", "lines", "code", nullptr, "'ABCDEFGHIJ'"},
        {"l.name", "lines", "code", nullptr, "'张三'"},
        {"l.code", "other", "code", "stored_text", "'ABCD'"},
        {"l.code || 'K'", "lines", "code", "stored_text", "'ABCDEFGHIJ'"},
        {"l.price", "lines", "price", nullptr, "2.5"},
        {"l.num", "lines", "price", "stored_money", "1.2346"},
        {"l.price", "lines", "num", nullptr, "2.5"},
        {"l.num", "lines", "price", nullptr, "1.23456", true},
        {"l.code", "other", "code", "stored_text", "'ABCD'", true},  // a text is cut all the same
        {":v", "other", "code", "stored_text", "'ABCD'", false, false, "ABCDEFG"},
        {":v", "other", "code", nullptr, "'AB'", false, true, "AB"},  // bound as the column stores it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " -> " + c.table + "." + c.field);
        // Cleared for every case so that the count of one below belongs to this copy.
        inserts.clear();
        Selection selection;
        selection.columns = {c.column};
        // Several cases copy into lines itself, which therefore grows. Row 1 is the one inserted
        // at the start, and naming it keeps the source the same for every case.
        selection.rest = "from lines l where l.rowid = 1";
        // The lists hold positions in columns; the selection has a single column, so its position
        // is 0.
        if (c.moneyAsStored) selection.moneyAsStored = {0};
        if (c.textAsStored) selection.textAsStored = {0};
        if (c.bound) selection.bound = {{"v", QString::fromUtf8(c.bound)}};
        QString error;
        ASSERT_EQ(insertSelected(*db, c.table, {c.field}, *db, selection, &error), 1) << error.toStdString();
        ASSERT_EQ(inserts.size(), 1);
        for (const char* function : {"stored_text", "stored_money"})
            EXPECT_EQ(inserts[0].contains(function), c.wrapped && QString(c.wrapped) == function) << inserts[0].toStdString();
        // The row just copied has the highest rowid. quote() shows the value as an SQL literal,
        // which tells text from a number and shows every decimal stored.
        EXPECT_EQ(raw(QString("select quote(%1) from %2 order by rowid desc limit 1").arg(c.field, c.table)), QString::fromUtf8(c.stored));
    }
    // The callback writes into a list local to this test, so it is taken off the connection before
    // that list goes.
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
}

TEST_F(SmallDb, TransactionGuardLeavesNothingAfterAFailureMidway) {
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('KEEP')").exec());
    Table t(*db, "lines");
    ASSERT_TRUE(t.open());
    {
        // The guard begins the transaction here and rolls it back on leaving the block unless
        // commit() was called, so an early return from a failed save needs no clean-up code.
        Transaction tx(*db);
        ASSERT_TRUE(tx.isActive());
        Query a(*db, "INSERT INTO lines (code) VALUES (:c)");
        ASSERT_TRUE(a.bind("c", "NEW").exec());
        Query b(*db, "UPDATE lines SET num = 5");
        ASSERT_TRUE(b.exec());
        // The failed statement does not end the transaction by itself; the two good writes before
        // it are undone by the guard.
        Query bad(*db, "INSERT INTO no_such_table VALUES (1)");
        EXPECT_FALSE(bad.exec());
        EXPECT_FALSE(bad.errorText().isEmpty());
        // no commit: the guard rolls back
    }
    // Checks both writes at once: NEW is missing from the codes, and the sum of num is NULL again,
    // shown as 'none', because the update to 5 was taken back.
    EXPECT_EQ(raw("select group_concat(code) || ':' || ifnull(sum(num), 'none') from lines"), "KEEP:none");
    // The open cursor is still usable after the rollback.
    EXPECT_EQ(t.value("code").asString(), "KEEP");

    {
        // By default a guard inside another can be undone alone. IN disappears with the inner one,
        // while OUT, written afterwards in the outer one, is committed.
        Transaction outer(*db);
        {
            Transaction inner(*db);
            ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('IN')").exec());
        }  // inner rolled back alone
        ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('OUT')").exec());
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(raw("select group_concat(code) from lines"), "KEEP,OUT");
}

TEST_F(SmallDb, AJoinedPartCommitsWithItsTransactionAndAFailedOneRollsItAllBack) {
    using N = Transaction::Nesting;
    {  // alone, a joined guard is a transaction of its own
        Transaction own(*db, N::Join);
        ASSERT_TRUE(own.isActive());
        ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('A')").exec());
        ASSERT_TRUE(own.commit());
    }
    EXPECT_EQ(db->transactionDepth(), 0);
    {  // committed with the transaction it is part of
        Transaction outer(*db);
        {
            // Joined to the running transaction, this guard's commit makes nothing permanent yet;
            // B reaches the file with the outer commit.
            Transaction part(*db, N::Join);
            ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('B')").exec());
            ASSERT_TRUE(part.commit());
        }
        EXPECT_EQ(db->transactionDepth(), 1);  // no savepoint of its own
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(raw("select group_concat(code) from lines"), "A,B");
    {  // a part that fails spoils the whole: what ran before it is taken back too, and the commit says so
        Transaction outer(*db);
        ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('BEFORE')").exec());
        {
            Transaction part(*db, N::Join);
            ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('PART')").exec());
        }  // no commit
        // The part ended without a commit, so the outer commit must refuse. Returning true would
        // let a caller believe that BEFORE had been saved.
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(raw("select group_concat(code) from lines"), "A,B");
    // Even after a refused commit the depth returns to 0, otherwise the next guard would take
    // itself for a nested one.
    EXPECT_EQ(db->transactionDepth(), 0);
    {  // the spoiling ends with the transaction it spoiled
        Transaction next(*db);
        ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('C')").exec());
        ASSERT_TRUE(next.commit());
    }
    EXPECT_EQ(raw("select group_concat(code) from lines"), "A,B,C");
}

TEST_F(SmallDb, AnAmountOutOfRangeFailsEveryWritePathAndTheSaveLeavesNothing) {
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (code, price) VALUES ('KEEP', 1)").exec());
    // About 1.7e15. Money is held as ten-thousandths in 64 bits, which ends near 9.22e14, so this
    // product cannot be stored.
    const double barcodeTimesPrice = 6901234567890.0 * 250;
    // The message names the column, so a user can tell which figure is wrong. The tests compare
    // its beginning and leave open what may follow.
    const QString why = QString::fromUtf8("“price”的金额超出可以存放的范围");
    {
        Transaction save(*db);
        Query head(*db, "UPDATE lines SET num = 3 WHERE code = 'KEEP'");
        ASSERT_TRUE(head.exec());
        Query line(*db, "INSERT INTO lines (code, price) VALUES (:c, :p)");
        EXPECT_FALSE(line.bind("c", "NEW").bind("p", barcodeTimesPrice).exec());
        EXPECT_TRUE(line.errorText().startsWith(why)) << line.errorText().toStdString();
        Query sum(*db, "UPDATE lines SET price = :p");
        // Each amount of 9e14 fits, but their sum of 1.8e15 does not. The sum turns into an
        // out-of-range amount, which the write must refuse just as it does a plain number.
        EXPECT_FALSE(sum.bind("p", db::Currency::fromDouble(9e14) + db::Currency::fromDouble(9e14)).exec());
        EXPECT_TRUE(sum.errorText().startsWith(why));
    }  // the failed save commits nothing
    // The update of num succeeded inside the save, so 'none' shows it was rolled back too; the
    // price is still 1 and no NEW row exists.
    EXPECT_EQ(raw("select group_concat(code) || ':' || ifnull(sum(num), 'none') || ':' || sum(price) from lines"),
              "KEEP:none:1");

    Table t(*db, "lines");
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.edit());
    // setValue() already refuses the amount, and the table stays in its edit. post() has to refuse
    // as well, or a caller who ignored the first answer would save the row without the amount.
    EXPECT_FALSE(t.setValue("price", barcodeTimesPrice));
    EXPECT_TRUE(t.errorText().startsWith(why)) << t.errorText().toStdString();
    EXPECT_FALSE(t.post());  // refused even when the caller ignored setValue
    EXPECT_TRUE(t.errorText().startsWith(why)) << t.errorText().toStdString();
    t.cancel();
    EXPECT_EQ(raw("select sum(price) from lines"), "1");

    // One statement copying rows: the copy stops on the first amount out of range.
    ASSERT_TRUE(Query(*db, "UPDATE lines SET num = 1e16").exec());
    QString error;
    EXPECT_EQ(insertSelected(*db, "lines", {"code", "price"}, *db, {{"code", "num"}, "from lines", {}, {}}, &error), -1);
    EXPECT_TRUE(error.contains(QString::fromUtf8("超出可以存放的范围"))) << error.toStdString();
    // The table is both source and target here, so a second row would mean that part of the copy
    // had stayed.
    EXPECT_EQ(raw("select count(*) from lines"), "1");
}

// Every failure of the engine is told by its cause in Chinese first, the engine's own words after it.
TEST_F(SmallDb, AFailureOfTheEngineIsToldByItsCauseInChineseThenInTheEnginesWords) {
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('KEEP')").exec());
    const QString file = folder() + "/tables.db";
    // Closes the connection first, so that the bytes go into a file nobody has open and the next
    // statement has to read it anew. ReadWrite keeps the rest of the file; at 0 the SQLite header
    // is destroyed, at 4096 it stays whole and the damage lies behind it.
    const auto overwrite = [&](qint64 at, const QByteArray& bytes) {
        db->close();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(at));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    sqlite3* other = nullptr;  // a second program's connection
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* sql;
        QString told;
        // False for the full disk alone: the limit is set to the pages already in use, and a
        // single appended row may still fit into them, while the statement with 100000 rows
        // cannot.
        bool cursorToo = true;  // a row the cursor appends fails the same way
    };
    const Case cases[] = {
        {"damaged", [&] { overwrite(4096, QByteArray(4096, '\xff')); }, "select count(*) from lines",
         u"数据库文件已损坏（database disk image is malformed）"_s},
        {"not a database", [&] { overwrite(0, QByteArray(4096, 'x')); }, "select count(*) from lines",
         u"文件不是数据库（file is not a database）"_s},
        {"disk full",
         [&] { ASSERT_TRUE(db->execScript("PRAGMA max_page_count = " + raw("PRAGMA page_count"))); },
         "INSERT INTO lines (name) SELECT 'x' FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
         "WHERE i < 100000) SELECT i FROM n)",
         u"磁盘已满，数据未能写入（database or disk is full）"_s, false},
        {"read only", [&] { ASSERT_TRUE(db->execScript("PRAGMA query_only = 1")); },
         "INSERT INTO lines (code) VALUES ('NEW')",
         u"数据库是只读的，不能写入（attempt to write a readonly database）"_s},
        {"locked",
         [&] {
             ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &other), SQLITE_OK);
             // Takes the write lock at once and holds it until that connection is closed, so any
             // write through the layer finds the database locked.
             ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
             // The connection must be open before its handle can be used. A waiting time of 0
             // makes the locked write fail immediately instead of waiting for the other program.
             ASSERT_TRUE(db->ensureOpen());
             sqlite3_busy_timeout(db->handle(), 0);
         },
         "INSERT INTO lines (code) VALUES ('NEW')",
         u"数据库已被锁定（另一个程序正在使用它），请稍后再试（database is locked）"_s},
        {"a rule refused", [&] { ASSERT_TRUE(db->execScript("CREATE UNIQUE INDEX one_code ON lines(code)")); },
         "INSERT INTO lines (code) VALUES ('KEEP')",
         u"数据库的规则拒绝了这项修改（UNIQUE constraint failed: lines.code）"_s},
    };
    // A copy of the sound file, read while the connection is closed, from which every case is
    // undone. A file that cannot be read gives an empty array, which the assertion after it
    // catches.
    const QByteArray whole = [&] {
        db->close();
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(whole.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        Query q(*db, QString::fromUtf8(c.sql));
        EXPECT_FALSE(q.exec());
        EXPECT_EQ(q.errorText().toStdString(), c.told.toStdString());
        // A cursor says the same, on opening or on posting.
        Table t(*db, "lines");
        if (c.cursorToo) {
            // Where the failure shows depends on the case: a damaged file already at opening, a
            // refused rule not until posting. The chain stops at the first step that fails, and
            // the error text must be the same wherever that is. KEEP is used because it breaks the
            // unique index.
            const bool written = t.open() && t.append() && t.setValue("code", "KEEP") && t.post();
            EXPECT_FALSE(written);
            EXPECT_EQ(t.errorText().toStdString(), c.told.toStdString());
            t.close();
        }
        if (other) {
            // Ends the second program's lock and frees its hold on the file before the file is
            // rewritten.
            sqlite3_close(other);
            other = nullptr;
        }
        // Closing also ends the settings made for the connection, such as query_only, the page
        // limit and the waiting time. Truncating matters because the case may have left the file
        // longer than the copy.
        db->close();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(whole), whole.size());
    }
    // The integrity check tells a damaged file so too.
    overwrite(4096, QByteArray(4096, '\xff'));
    QString error;
    EXPECT_FALSE(checkIntegrity(folder(), &error));
    EXPECT_TRUE(error.startsWith(u"数据库文件已损坏（"_s)) << error.toStdString();
}

TEST_F(SmallDb, ValuesAreComparedAsTheirColumnsStoreThem) {
    // code is VARCHAR(10): an eleven-byte code is stored cut, so a look-up must find the cut row.
    const struct { const char* column; QVariant typed; QVariant stored; } cases[] = {
        {"code", "ABCDEFGHIJK", "ABCDEFGHIJ"},
        {"name", QString::fromUtf8("a一二三四五"), QString::fromUtf8("a一二三四")},  // no half character
        {"name", "", QVariant()},
        {"price", 1.23456, 1.2346},
        {"no_such_column", "ABCDEFGHIJK", "ABCDEFGHIJK"},
    };
    // The table is given in its old spelling with .DB. An unknown column has no stored form to
    // apply, so its value comes back unchanged.
    for (const auto& c : cases) EXPECT_EQ(db->storedForm("LINES.DB", c.column, c.typed), c.stored) << c.column;
    EXPECT_EQ(db->storedText("lines", "code", "ABCDEFGHIJK"), "ABCDEFGHIJ");
    EXPECT_EQ(db->columnWidth("lines", "name"), 10);
    // A width of 0 means there is nothing to cut to: the column holds no text of limited width, or
    // the table is unknown.
    EXPECT_EQ(db->columnWidth("lines", "price"), 0);
    EXPECT_EQ(db->columnWidth("nowhere", "name"), 0);

    Query ins(*db, "INSERT INTO lines (code) VALUES (:c)");
    ASSERT_TRUE(ins.bind("c", "ABCDEFGHIJK").exec());
    Table t(*db, "lines");
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.locate("code", "ABCDEFGHIJK"));
    // Ends in Z instead of K, but the eleventh byte is cut from both, so they are one code to the
    // column. The ten-byte value after it differs within the width and must not match.
    EXPECT_TRUE(t.locate("code", "ABCDEFGHIJZ"));  // the same code once stored
    EXPECT_FALSE(t.locate("code", "ABCDEFGHIZ"));

    // A parameter compared with a text column is compared as that column stores it.
    ASSERT_TRUE(Query(*db, "INSERT INTO other (code) VALUES ('ABCD')").exec());
    const struct { const char* sql; int rows; } lookups[] = {
        {"select count(*) from lines where code = :v", 1},
        {"select count(*) from lines.db where :v = code", 1},
        {"select count(*) from lines l where l.code=:v and num is null", 1},
        {"select count(*) from lines as l, other o where o.code = :v", 1},  // cut to other's four bytes
        {"select count(*) from lines where upper(code) = :v", 0},          // an expression: compared uncut
        {"select count(*) from lines where code = :v || ''", 0},
    };
    // Each text compares the same eleven bytes. Where the parameter stands next to a column, on
    // either side of the sign and through an alias, it is cut to ten, or to four for other.code.
    // With upper(code) or :v || '' no column is compared directly, so eleven bytes meet ten and no
    // row is found.
    for (const auto& l : lookups) {
        Query q(*db, l.sql);
        ASSERT_TRUE(q.bind("v", "ABCDEFGHIJK").exec()) << l.sql;
        EXPECT_EQ(q.value(0).asInteger(), l.rows) << l.sql;
    }
    Query del(*db, "delete from lines where code = :v");
    // The condition of a delete follows the same rule: the text is cut to ABCDEFGHIJ and matches
    // the one stored row.
    ASSERT_TRUE(del.bind("v", "ABCDEFGHIJ-typed-on").exec());
    EXPECT_EQ(del.rowsAffected(), 1);
}

TEST_F(SmallDb, CloseAllClosesOpenTablesSoTheFileIsWhole) {
    Table t(*db, "lines");
    ASSERT_TRUE(t.open());
    Query q(*db, "select * from lines");
    ASSERT_TRUE(q.exec());
    // Called while a table and a query are still in use; statements left open would keep SQLite
    // from closing the file.
    Engine::instance().closeAll();
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(db->isOpen());
    // SQLite writes the log back and removes it when the last connection closes properly, so its
    // absence shows that tables.db alone holds all the data.
    EXPECT_FALSE(QFile::exists(folder() + "/tables.db-wal"));
    // The query object outlives its connection, and reading it must give NULL rather than reach
    // for a closed statement.
    EXPECT_TRUE(q.value(0).isNull());
    ASSERT_TRUE(t.open());  // reopens the connection on demand
}

TEST_F(SmallDb, EngineSavesAndLoadsItsAliases) {
    ASSERT_TRUE(Engine::instance().save());
    // Forgets the aliases, so that what is found below can only come from the file. The path is
    // set again before load(), which reads from it.
    Engine::instance().reset();
    Engine::instance().setConfigPath(root.filePath("engine.cfg"));
    ASSERT_TRUE(Engine::instance().load());
    EXPECT_EQ(Engine::instance().aliasNames(), QStringList({"vaxol", "vaxol_temp"}));
    EXPECT_EQ(Engine::instance().aliasPath("VAXOL"), folder());
    // Alias names are one whatever their case, so a third spelling of an existing name is refused
    // and the first folder stays.
    EXPECT_FALSE(Engine::instance().addAlias("Vaxol", "STANDARD", "/elsewhere"));
    QString error;
    EXPECT_EQ(Engine::instance().database("nope", &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SmallDb, MakeDatabaseRefusesAFolderThatHoldsOne) {
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (code) VALUES ('KEEP')").exec());
    QString error;
    // Refused before anything is written: the row checked below must survive the attempt.
    EXPECT_FALSE(makeDatabase(folder(), root.filePath("schema"), &error));
    EXPECT_TRUE(error.contains("already holds a database"));
    EXPECT_EQ(raw("select code from lines"), "KEEP");
    // A faulty schema leaves no database behind.
    QFile bad(root.filePath("schema/zz.sql"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("CREATE TABLE broken (;");
    bad.close();
    // The first schema file is sound and the second is not, so tables may already have been made
    // when the fault is met. The folder must not count as a database afterwards, or a retry would
    // be refused as holding one.
    EXPECT_FALSE(makeDatabase(root.filePath("db2"), root.filePath("schema"), &error));
    EXPECT_FALSE(isDatabaseFolder(root.filePath("db2")));
}

// The delivered core tables.
class CoreTables : public ::testing::Test {
protected:
    // Uses the schema folder given at build time and asks the engine for the database by its
    // folder, so no alias is needed.
    void SetUp() override {
        QString error;
        ASSERT_TRUE(makeDatabase(root.filePath("database"), QUORVEL_SCHEMA_DIR, &error)) << error.toStdString();
        db = Engine::instance().databaseAt(root.filePath("database"));
        ASSERT_TRUE(db->ensureOpen());
    }
    void TearDown() override { Engine::instance().reset(); }
    QTemporaryDir root;
    Database* db = nullptr;
};

TEST_F(CoreTables, FunctionNameHoldsTheNineteenKindsInOrder) {
    Table t(*db, "FUNCTION_NAME.DB");
    ASSERT_TRUE(t.open());
    QStringList kinds;
    for (bool onRow = !t.eof(); onRow; onRow = t.next()) kinds << t.value("function_name").asString();
    // The count is an ASSERT because the lines after it index into the list. The seventh kind, at
    // index 6, fixes the order in the middle as well as at both ends.
    ASSERT_EQ(kinds.size(), 19);
    EXPECT_EQ(kinds.first(), QString::fromUtf8("进仓单"));
    EXPECT_EQ(kinds[6], QString::fromUtf8("借出/归还单"));
    EXPECT_EQ(kinds.last(), QString::fromUtf8("其它支出单"));
}

TEST_F(CoreTables, OneUpdateChangesEveryUserunitRowAndPostedStockRowsHaveNoName) {
    ASSERT_TRUE(Query(*db, "INSERT INTO userunit (userunit) VALUES ('A')").exec());
    ASSERT_TRUE(Query(*db, "INSERT INTO userunit (userunit) VALUES ('B')").exec());
    Query upd(*db, "update userunit set username = :u");
    // Without a condition the update reaches both rows. The seven characters are fourteen bytes,
    // so ten bytes, the first five characters, are stored.
    ASSERT_TRUE(upd.bind("u", QString::fromUtf8("张三李四王五赵六")).exec());
    EXPECT_EQ(upd.rowsAffected(), 2);
    Query check(*db, "select count(*) from userunit where username = :u");
    ASSERT_TRUE(check.bind("u", QString::fromUtf8("张三李四王")).exec());  // cut to A10
    EXPECT_EQ(check.value(0).asInteger(), 2);

    Query post(*db, "insert into kc_name_all (code1, store, num) values (:code1, :store, :num)");
    ASSERT_TRUE(post.bind("code1", "A-00001").bind("store", QString::fromUtf8("一号仓")).bind("num", 3).exec());
    Table stock(*db, "kc_name_all");
    ASSERT_TRUE(stock.open());
    // The insert gave no wz_name, so the column is NULL, which reads as empty text.
    EXPECT_EQ(stock.value("wz_name").asString(), "");
    EXPECT_EQ(stock.value("num").asFloat(), 3.0);
}

TEST_F(SmallDb, EveryKindOfColumnReadsAlikeThroughAQueryTheCursorAndTheEditBuffer) {
    ASSERT_TRUE(db->execScript(
        "CREATE TABLE kinds (t VARCHAR(10), f DOUBLE, m MONEY, d DATE, i INTEGER, b BOOLEAN, s TIMESTAMP);"));
    const struct {
        const char* column;
        const char* stored;  // an SQL literal, written past the layer
        // This flag and the figures after it are what the value must read as. The units are
        // ten-thousandths, so 2.675 gives 26750 although its text is rounded to "2.68". Whole
        // numbers drop the fraction towards zero, -2.5 giving -2, and text that is no number reads
        // as 0.
        bool null;
        const char* text;
        double number;
        qint64 integer;
        qint64 units;
        QDate day;
        bool logical;
        bool nullWhenEdited;  // what the edit buffer holds in stored form is NULL
    } cases[] = {
        {"t", "NULL", true, "", 0, 0, 0, {}, false, true},
        {"t", "''", false, "", 0, 0, 0, {}, false, true},
        {"t", "'12.5'", false, "12.5", 12.5, 12, 125000, {}, true, false},
        {"t", "'0'", false, "0", 0, 0, 0, {}, false, false},
        {"t", "'2026-03-04'", false, "2026-03-04", 0, 0, 0, {2026, 3, 4}, true, false},
        {"f", "NULL", true, "", 0, 0, 0, {}, false, true},
        {"f", "2.5", false, "2.5", 2.5, 2, 25000, {}, true, false},
        {"f", "-2.5", false, "-2.5", -2.5, -2, -25000, {}, true, false},
        {"f", "'abc'", false, "0", 0, 0, 0, {}, false, false},
        {"m", "NULL", true, "", 0, 0, 0, {}, false, true},
        {"m", "1.2345", false, "1.23", 1.2345, 1, 12345, {}, false, false},
        {"m", "2.675", false, "2.68", 2.675, 2, 26750, {}, false, false},
        {"m", "-0.00005", false, "0.00", 0, 0, 0, {}, false, false},
        {"m", "'abc'", false, "0.00", 0, 0, 0, {}, false, false},
        {"d", "NULL", true, "", 0, 0, 0, {}, false, true},
        {"d", "'2026-12-15'", false, "2026-12-15", 0, 0, 0, {2026, 12, 15}, false, false},
        {"d", "'2026-12-15 10:11:12'", false, "2026-12-15", 0, 0, 0, {2026, 12, 15}, false, false},
        {"d", "'2026-02-30'", false, "", 0, 0, 0, {}, false, true},
        {"d", "'0000-01-01'", false, "", 0, 0, 0, {}, false, true},
        {"d", "'+026-12-15'", false, "", 0, 0, 0, {}, false, true},
        {"d", "'garbage'", false, "", 0, 0, 0, {}, false, true},
        {"d", "20261215", false, "", 0, 0, 0, {}, false, true},
        {"i", "7", false, "7", 7, 7, 70000, {}, true, false},
        {"i", "2.75", false, "2", 2, 2, 20000, {}, true, false},
        {"i", "'x'", false, "0", 0, 0, 0, {}, false, false},
        {"b", "1", false, "true", 1, 1, 10000, {}, true, false},
        {"b", "0", false, "false", 0, 0, 0, {}, false, false},
        {"s", "'2026-12-15 10:11:12'", false, "2026-12-15T10:11:12.000", 0, 0, 0, {2026, 12, 15}, false, false},
    };
    for (const auto& c : cases) {
        // The literal goes in by script so that bound-value conversion cannot tidy it first; this
        // is how an impossible day such as 2026-02-30 gets into the file.
        ASSERT_TRUE(db->execScript(QString("DELETE FROM kinds; INSERT INTO kinds (%1) VALUES (%2);").arg(c.column, c.stored)));
        auto check = [&](const char* path, const Value& v, bool null) {
            const std::string where = std::string(c.column) + " " + c.stored + " " + path;
            EXPECT_EQ(v.isNull(), null) << where;
            EXPECT_EQ(v.asString(), QString::fromLatin1(c.text)) << where;
            EXPECT_EQ(Value(v).asString(), QString::fromLatin1(c.text)) << where;  // the text handed over
            EXPECT_DOUBLE_EQ(v.asFloat(), c.number) << where;
            EXPECT_EQ(v.asInteger(), c.integer) << where;
            EXPECT_EQ(v.asCurrency().units(), c.units) << where;
            EXPECT_EQ(v.asDate(), c.day) << where;
            EXPECT_EQ(v.asBool(), c.logical) << where;
            // The same value rebuilt from its QVariant reads the same.
            const Value again(v.variant(), v.type());
            // A value carried elsewhere as a QVariant together with its type must lose nothing,
            // neither the difference between NULL and empty nor the decimals of money.
            EXPECT_EQ(again.isNull(), null) << where;
            EXPECT_EQ(again.asString(), QString::fromLatin1(c.text)) << where;
            EXPECT_EQ(again.asCurrency().units(), c.units) << where;
            EXPECT_EQ(again.asDate(), c.day) << where;
        };
        Query q(*db, QString("select %1 from kinds").arg(c.column));
        ASSERT_TRUE(q.exec());
        check("query", q.value(0), c.null);
        // Read as a figure without a Value, from the column and from an expression over it (no declared type):
        // what the value reads.
        EXPECT_EQ(q.number(0).has_value(), !c.null) << c.column << " " << c.stored;
        EXPECT_DOUBLE_EQ(q.number(0).value_or(0), c.number) << c.column << " " << c.stored;
        EXPECT_EQ(q.integer(0).value_or(0), c.integer) << c.column << " " << c.stored;
        // An expression has no declared column type, so the expectation is taken from its own
        // Value and not from the table of cases.
        Query e(*db, QString("select (%1) from kinds").arg(c.column));
        ASSERT_TRUE(e.exec());
        const Value ev = e.value(0);
        // An empty optional stands for NULL, so a missing figure is not mistaken for 0.
        EXPECT_EQ(e.number(0), ev.isNull() ? std::nullopt : std::optional<double>(ev.asFloat())) << c.stored;
        EXPECT_EQ(e.integer(0), ev.isNull() ? std::nullopt : std::optional<qint64>(ev.asInteger())) << c.stored;
        Table t(*db, "kinds");
        ASSERT_TRUE(t.open());
        check("cursor", t.value(c.column), c.null);
        ASSERT_TRUE(t.edit());
        // On entering edit the row is held in stored form, so text that was empty and days that
        // were not real become NULL. '2026-02-30' is not NULL through the query but is here, and
        // its text is empty in both.
        check("edit", t.value(c.column), c.null || c.nullWhenEdited);
        t.cancel();
    }
}

TEST_F(SmallDb, TheRawTextOfAColumnIsTheRowsOwnAndNothingOffARow) {
    ASSERT_TRUE(db->execScript("INSERT INTO lines (code, num) VALUES ('螺丝-01', 1); INSERT INTO lines (num) VALUES (2);"));
    Query q(*db, "select code, num from lines order by rowid");
    EXPECT_TRUE(q.utf8(0).isEmpty());  // not run yet
    ASSERT_TRUE(q.exec());
    // Two characters of three bytes each and three of one, passed on as they are stored; turned
    // into a QString they must equal the value's text.
    EXPECT_EQ(q.utf8(0), QByteArrayView("螺丝-01"));
    EXPECT_EQ(QString::fromUtf8(q.utf8(0)), q.value(0).asString());
    EXPECT_TRUE(q.utf8(5).isEmpty());  // no such column
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.utf8(0).isEmpty());  // a null code
    // The column is a DOUBLE, so 2 is stored as a real number and SQLite's own text for it is 2.0.
    // Code showing figures to a user should take text() or value() instead.
    EXPECT_EQ(q.utf8(1), QByteArrayView("2.0"));
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(q.utf8(1).isEmpty());  // past the last row
}

TEST_F(SmallDb, AColumnsShownTextIsItsValuesText) {
    ASSERT_TRUE(db->execScript("INSERT INTO lines (code, num) VALUES ('螺丝-01', 1.5); INSERT INTO lines (num) VALUES (2);"));
    Query q(*db, "select code, num from lines order by rowid");
    EXPECT_TRUE(q.text(0).isEmpty());  // not run yet
    ASSERT_TRUE(q.exec());
    // One buffer is lent to all the calls, and each result is compared before the next call.
    QByteArray other;
    for (bool onRow = true; onRow; onRow = q.next())
        for (int i = 0; i < 2; ++i) {
            // Includes the NULL code of the second row, where both must be empty.
            EXPECT_EQ(q.text(i), q.value(i).asString()) << "row of num " << q.value(1).asString().toStdString() << ", column " << i;
            EXPECT_EQ(QString::fromUtf8(q.textUtf8(i, other)), q.value(i).asString()) << "column " << i;
        }
    EXPECT_FALSE(q.failed());
    EXPECT_TRUE(q.text(0).isEmpty());  // past the last row
    EXPECT_TRUE(q.textUtf8(0, other).isEmpty());
}

TEST_F(SmallDb, NamesSortByTheirGbkBytes) {
    // Pinyin order for the common characters, whatever their code points (大 5927 < 白 767D < 菜 83DC < 阿 963F);
    // ASCII before them, the euro (one GBK byte, 80) between; a shorter name before a longer one it begins;
    // a character GBK lacks after every one it has.
    const QStringList sorted = {u"A4纸"_s, u"a4纸"_s, u"€1"_s, u"阿胶"_s, u"阿胶A"_s, u"阿胶片"_s,
                                u"白菜"_s, u"菜籽油"_s, u"大米"_s, u"大米😀"_s, u"😀"_s};
    // Reversed and then rotated by four, so the order of storing is neither the wanted order nor
    // its reverse, and a sort that did nothing would be noticed.
    QStringList shuffled = sorted;
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 4, shuffled.end());
    for (const QString& name : shuffled) ASSERT_TRUE(Query(*db, "INSERT INTO lines (name) VALUES (:n)").bind("n", name).exec());
    QStringList listed;
    // byName() wraps the column so that SQLite orders by the GBK comparison. The rowid settles the
    // order of names that compare equal.
    Query q(*db, u"select name from lines order by %1, rowid"_s.arg(byName(u"name"_s)));
    ASSERT_TRUE(q.exec()) << q.errorText().toStdString();
    for (bool row = !q.eof(); row; row = q.next()) listed << q.value(0).asString();
    EXPECT_EQ(listed, sorted);

    // Against the encoder itself, on every pair of a spread of characters, alone and after a common prefix
    // (which the compare passes over byte by byte, then goes back to where the character began).
    QStringList texts;
    // Takes every 97th code unit as a sample of the whole range. A lone surrogate is no character
    // and is passed over, and so is a character that encodes the same as the full-width question
    // mark.
    for (char16_t c = 0x20; c < 0xFFFE; c += 97)
        if (!QChar::isSurrogate(c) && toGbk(QString(QChar(c))) != toGbk(u"？"_s)) texts << QString(QChar(c));
    for (const QString& a : texts)
        for (const QString& b : {texts[3], texts[texts.size() / 2], texts.last(), u"张"_s, u"A"_s}) {
            for (const QString& prefix : {QString(), u"阿胶x"_s}) {
                // The comparison is given UTF-8, as SQLite holds it, while the expected answer
                // comes from the encoded GBK bytes. With the prefix, two characters may share
                // their first UTF-8 bytes, and the comparison must then go back to where they
                // begin.
                const QByteArray ua = (prefix + a).toUtf8(), ub = (prefix + b).toUtf8();
                const QByteArray ga = *toGbk(prefix + a), gb = *toGbk(prefix + b);
                const int want = ga < gb ? -1 : ga == gb ? 0 : 1;
                const int got = compareGbkUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
                // Only the sign of the result has a meaning, so it is reduced to -1, 0 or 1 before
                // it is compared.
                ASSERT_EQ((got > 0) - (got < 0), want) << (prefix + a).toStdString() << " " << (prefix + b).toStdString();
            }
        }
}

TEST_F(SmallDb, EveryConnectionHasTheNameCollation) {
    // An index by it: the layer's own connection writes through it, the integrity check's reads it, and a
    // database made afresh can be made with one.
    ASSERT_TRUE(db->execScript(u"CREATE INDEX lines_by_name ON lines (%1)"_s.arg(byName(u"name"_s))));
    // Adding rows updates the index, which SQLite can do only if the collation is registered on
    // this very connection.
    ASSERT_TRUE(Query(*db, "INSERT INTO lines (name) VALUES ('大米'), ('阿胶')").exec());
    // Closed so that the integrity check works on a file whose contents are complete.
    Engine::instance().closeAll();
    QString error;
    EXPECT_TRUE(checkIntegrity(folder(), &error)) << error.toStdString();
    QFile f(root.filePath("schema/zz.sql"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The index needs the table other from core.sql, so that file has to run first, as the names
    // sort.
    f.write("CREATE INDEX other_by_code ON other (code COLLATE gbk);\n");
    f.close();
    EXPECT_TRUE(makeDatabase(root.filePath("db2"), root.filePath("schema"), &error)) << error.toStdString();
}
