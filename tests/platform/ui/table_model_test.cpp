#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/ui/table_model.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class TableModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(root.path()).mkpath("schema");
        QFile f(root.filePath("schema/core.sql"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("CREATE TABLE ck (storename VARCHAR(10), num DOUBLE);"
                "INSERT INTO ck VALUES ('B', 1); INSERT INTO ck VALUES ('A', 2); INSERT INTO ck VALUES ('C', NULL);");
        f.close();
        QString e;
        ASSERT_TRUE(db::makeDatabase(root.filePath("db"), root.filePath("schema"), &e));
        database = db::Engine::instance().databaseAt(root.filePath("db"));
    }
    void TearDown() override { db::Engine::instance().reset(); }
    QTemporaryDir root;
    db::Database* database = nullptr;
};
}  // namespace

TEST_F(TableModelTest, ShowsRowsInStoredOrderAndWritesThroughTheTable) {
    db::Table t(*database, "ck");
    ASSERT_TRUE(t.open());
    ui::TableModel model(t);
    model.setColumns({{"storename", QString::fromUtf8("仓库名称")}, {"num", QString()}});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("仓库名称"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "num");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "B");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "A");
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "");

    ASSERT_TRUE(model.setData(model.index(1, 0), "ABCDEFGHIJKLMN"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "ABCDEFGHIJ");  // stored as the column says
    EXPECT_EQ(model.currentRow(), 1);
    EXPECT_EQ(t.value("storename").asString(), "ABCDEFGHIJ");

    // Rows deleted by a statement show after a reload.
    db::Query(*database, "DELETE FROM ck WHERE storename = 'B'").exec();
    model.reload();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "ABCDEFGHIJ");
    ASSERT_TRUE(model.moveCursorTo(1));
    EXPECT_EQ(t.value("storename").asString(), "C");

    model.setReadOnly(true);
    EXPECT_FALSE(model.setData(model.index(0, 0), "X"));
}
