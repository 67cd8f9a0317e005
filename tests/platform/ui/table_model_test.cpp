/*
 * Tests the model that puts a database table before Qt views: reading cells, writing through the
 * table, and catching up after rows were changed by other means. Each test opens a db::Table,
 * builds a model on it and sets the columns. Most then change rows with a separate db::Query,
 * which the model does not show until reload(). Model and table share a cursor, so after a write
 * or moveCursorTo() the table's value() reads the row the model stands on.
 */
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/ui/table_model.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// googletest builds a new fixture object for each test, so every test gets its own directory and
// its own three rows and cannot see another's changes.
class TableModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(root.path()).mkpath("schema");
        QFile f(root.filePath("schema/core.sql"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The names are out of alphabetical order, so a sorted listing would be noticed, and C has
        // a NULL number for the empty cell case. The rows get rowids 1, 2 and 3 in this order.
        f.write("CREATE TABLE ck (storename VARCHAR(10), num DOUBLE);"
                "INSERT INTO ck VALUES ('B', 1); INSERT INTO ck VALUES ('A', 2); INSERT INTO ck VALUES ('C', NULL);");
        // Closing writes out the buffered text, which must be on disk before makeDatabase() reads
        // the schema directory.
        f.close();
        QString e;
        ASSERT_TRUE(db::makeDatabase(root.filePath("db"), root.filePath("schema"), &e));
        database = db::Engine::instance().databaseAt(root.filePath("db"));
    }
    // Runs before the fixture's members are destroyed, so the engine is reset while the temporary
    // directory still exists.
    void TearDown() override { db::Engine::instance().reset(); }
    QTemporaryDir root;
    db::Database* database = nullptr;
};
}  // namespace

TEST_F(TableModelTest, ShowsRowsInStoredOrderAndWritesThroughTheTable) {
    db::Table t(*database, "ck");
    ASSERT_TRUE(t.open());
    ui::TableModel model(t);
    // A column without a title shows its field name as header, as num does below.
    model.setColumns({{"storename", QString::fromUtf8("仓库名称")}, {"num", QString()}});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("仓库名称"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "num");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "B");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "A");
    // The NULL number reads as an empty string, not as 0.
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "");

    // Fourteen characters go into a VARCHAR(10): the write succeeds, the first ten are kept, and
    // the model shows the stored value rather than the typed one. Writing also moves the shared
    // cursor to row 1.
    ASSERT_TRUE(model.setData(model.index(1, 0), "ABCDEFGHIJKLMN"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "ABCDEFGHIJ");  // stored as the column says
    EXPECT_EQ(model.currentRow(), 1);
    EXPECT_EQ(t.value("storename").asString(), "ABCDEFGHIJ");

    // Rows deleted by a statement show after a reload.
    ASSERT_TRUE(db::Query(*database, "DELETE FROM ck WHERE storename = 'B'").exec());
    model.reload();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "ABCDEFGHIJ");
    ASSERT_TRUE(model.moveCursorTo(1));
    EXPECT_EQ(t.value("storename").asString(), "C");

    model.setReadOnly(true);
    EXPECT_FALSE(model.setData(model.index(0, 0), "X"));
}

TEST_F(TableModelTest, AReloadWithTheSameColumnsTellsViewsOnlyWhatChanged) {
    db::Table t(*database, "ck");
    ASSERT_TRUE(t.open());
    ui::TableModel model(t);
    model.setColumns({{"storename", QString()}, {"num", QString()}});
    int resets = 0, inserted = 0, removed = 0, changedRows = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    // Both ends of the range are included: rows 3 to 4 count as 4 - 3 + 1 = 2.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int a, int b) { inserted += b - a + 1; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int a, int b) { removed += b - a + 1; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) { changedRows += b.row() - a.row() + 1; });

    // Everything replaced and two rows more: the three rows there show anew, two are added.
    ASSERT_TRUE(db::Query(*database, "DELETE FROM ck").exec());
    for (const char* name : {"P", "Q", "R", "S", "T"})
        ASSERT_TRUE(db::Query(*database, QStringLiteral("INSERT INTO ck VALUES ('%1', 0)").arg(name)).exec());
    model.reload();
    // A reset makes views drop their selection and current cell, so a reload has to report row
    // changes instead.
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserted, 2);
    EXPECT_EQ(changedRows, 3);
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "P");
    EXPECT_EQ(model.data(model.index(4, 0)).toString(), "T");

    // Four of the five rows go. S was in row 3 and must now be read in row 0, so matching the row
    // count alone would not do.
    ASSERT_TRUE(db::Query(*database, "DELETE FROM ck WHERE storename <> 'S'").exec());
    model.reload();
    EXPECT_EQ(removed, 4);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "S");

    ASSERT_TRUE(db::Query(*database, "DELETE FROM ck").exec());
    model.reload();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets, 0);

    // Other columns: the views start again.
    t.close();
    model.reload();
    model.setColumns({{"storename", QString()}});
    // Both the reload of the closed table and the new column set come before this check, so it
    // asks for at least one reset without fixing which step causes it.
    EXPECT_GE(resets, 1);
}

TEST_F(TableModelTest, ARowTakenOutBetweenOthersLeavesAGapTheReloadDoesNotFill) {
    db::Table t(*database, "ck");
    ASSERT_TRUE(t.open());
    ui::TableModel model(t);
    model.setColumns({{"storename", QString()}});
    // Rowids 1 and 3, then 1, 3 and 4: as many rows as a run without a gap of other ends would have.
    ASSERT_TRUE(db::Query(*database, "DELETE FROM ck WHERE storename = 'A'").exec());
    model.reload();
    ASSERT_EQ(model.rowCount(), 2);
    // Counting up from the first rowid would give 1 + 1 = 2, the deleted row; the second row is
    // really rowid 3.
    EXPECT_EQ(model.rowidAt(1), 3);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "C");
    ASSERT_TRUE(db::Query(*database, "INSERT INTO ck VALUES ('D', 4)").exec());
    model.reload();
    ASSERT_EQ(model.rowCount(), 3);
    const QStringList shown{model.data(model.index(0, 0)).toString(), model.data(model.index(1, 0)).toString(),
                            model.data(model.index(2, 0)).toString()};
    // Three rows ending at rowid 4 would be 2, 3 and 4 without a gap, and three starting at 1
    // would be 1, 2 and 3. Either guess asks for the deleted rowid 2, so the model must know the
    // real ones.
    EXPECT_EQ(shown, (QStringList{"B", "C", "D"}));
    ASSERT_TRUE(model.moveCursorTo(2));
    // The table's cursor must land on the same row the model displays, gap or not.
    EXPECT_EQ(t.value("storename").asString(), "D");
}

TEST_F(TableModelTest, ClosingAColumnForTypingKeepsTheRowsAndTheOtherColumns) {
    db::Table t(*database, "ck");
    ASSERT_TRUE(t.open());
    ui::TableModel model(t);
    model.setColumns({{"storename", QString()}, {"num", QString()}});
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });

    // Closing a column must not reset the model. It shows in two places: the cell loses its
    // editable flag, and setData() itself refuses, so code that ignores the flags cannot write
    // either.
    model.setColumnReadOnly(1, true);
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 1), 5));
    EXPECT_TRUE(model.setData(model.index(0, 0), "D"));  // the other column takes typing
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "D");
    // Still the first value: the refused 5 left no trace, and the write to the neighbouring cell
    // did not touch it.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "1");

    model.setColumnReadOnly(1, false);
    EXPECT_TRUE(model.setData(model.index(0, 1), 5));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "5");
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(TableModelTest, ATableClosedForARefillShowsNothingUntilTheGridIsReloaded) {
    // A report closes its result table to fill it again; a paint in between (a progress step) still asks for
    // the rows the grid had.
    db::Table t(*database, "ck");
    ASSERT_TRUE(t.open());
    ui::TableModel model(t);
    model.setColumns({{"storename", QString()}, {"num", QString()}});
    ASSERT_EQ(model.data(model.index(1, 0)).toString(), "A");
    t.close();
    // The row count is the one from before the close, so views can still ask for these rows.
    // data() has to answer with an invalid value instead of reading a closed table.
    ASSERT_EQ(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_FALSE(model.data(model.index(row, 0)).isValid());
        EXPECT_FALSE(model.data(model.index(row, 1), Qt::EditRole).isValid());
    }
    ASSERT_TRUE(db::Query(*database, "DELETE FROM ck WHERE storename = 'A'").exec());
    ASSERT_TRUE(t.open());
    // Opening the table again is not relied on to refresh the model; the reload picks up the
    // deletion, and C moves from row 2 to row 1.
    model.reload();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "C");
}
