// The data module: the tables it opens when made, the delete confirmations, the grid fields.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "support/app_fixture.h"

#include <memory>
#include <vector>

namespace {

// Checks the data module on a database of its own: what it opens, how it goes on after a missing
// table, which tables ask before a row is deleted, and whether the grid fields agree with the
// table definitions. Each test makes the module itself through make(), because the constructor
// already opens tables and can show a message, so the database and the expected dialogs must be
// ready by then. The fixture owns the module and drops it before the base class tears down.
class DataModuleTest : public AppFixture {
protected:
    void TearDown() override {
        module.reset();  // before the fixture lets go of the database
        AppFixture::TearDown();
    }
    // The reference stays good until the next call or TearDown: a second call would destroy the
    // module handed out before.
    Tdm1& make() {
        module = std::make_unique<Tdm1>();
        return *module;
    }
    std::unique_ptr<Tdm1> module;
};

TEST_F(DataModuleTest, OpensTheMasterAndSettingsTablesOnly) {
    Tdm1& dm = make();
    for (db::Table* t : {&dm.wzdmTable, &dm.wzdmtempTable, &dm.wzdmlTable, &dm.gfdmTable, &dm.gfdmtempTable,
                         &dm.xfdmTable, &dm.departmentTable, &dm.ckTable, &dm.userunitTable, &dm.baseTable,
                         &dm.nameTable, &dm.nametempTable, &dm.sfkTable, &dm.rmbTable})
        EXPECT_TRUE(t->isActive()) << t->tableName().toStdString();
    for (db::Table* t : {&dm.regionTable, &dm.mycompanyTable, &dm.empowersTable, &dm.kc_name_allTable,
                         &dm.in_allTable, &dm.show_sktemptable, &dm.gfdm_mxTable})
        EXPECT_FALSE(t->isActive()) << t->tableName().toStdString();

    // Every object reaches its table when a form opens it.
    EXPECT_TRUE(dm.show_sktemptable.open());
    EXPECT_TRUE(dm.empowersTable.open());
    // value() reads the current row, so this also shows that the opening left the table on its
    // delivered row.
    EXPECT_EQ(dm.rmbTable.value("name1").asString(), "人民币");
}

TEST_F(DataModuleTest, AMissingTableStopsTheOpeningThere) {
    // Dropped before the module is made, since the constructor does the opening. This table is
    // second in the order, so wzdm alone is open when the opening stops.
    sql("drop table wzdmtemp");
    dialogs.expectAnyInform();
    Tdm1& dm = make();
    // One message for the stop, not one for each of the 13 tables left closed. The assertion also
    // protects the access to the first box below.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_TRUE(dialogs.boxes()[0].text.contains("wzdmtemp")) << dialogs.boxes()[0].text.toStdString();

    EXPECT_TRUE(dm.wzdmTable.isActive());
    for (db::Table* t : {&dm.wzdmtempTable, &dm.wzdmlTable, &dm.gfdmTable, &dm.gfdmtempTable, &dm.xfdmTable,
                         &dm.departmentTable, &dm.ckTable, &dm.userunitTable, &dm.baseTable, &dm.nameTable,
                         &dm.nametempTable, &dm.sfkTable, &dm.rmbTable})
        EXPECT_FALSE(t->isActive()) << t->tableName().toStdString();

    // Opening again carries on from the tables still closed once the table is back.
    sql("create table wzdmtemp (code VARCHAR(18))");
    EXPECT_TRUE(dm.DataModuleopen());
    // The last table in the order, so its being open shows that the second pass got to the end.
    EXPECT_TRUE(dm.rmbTable.isActive());
}

TEST_F(DataModuleTest, ConfirmingTablesAskBeforeEveryRowDeletion) {
    Tdm1& dm = make();
    const std::vector<db::Table*> confirming = {&dm.departmentTable,   &dm.ckTable,         &dm.baseTable,
                                                &dm.rmbTable,          &dm.kc_name_allTable, &dm.buy1_alltempTable,
                                                &dm.in_alltempTable,   &dm.show_alltempTable, &dm.gfdm_mxTable};
    for (db::Table* t : confirming) {
        const QString name = t->tableName();
        SCOPED_TRACE(name.toStdString());
        // Emptied first, so the row of column defaults inserted next is the only one and the
        // counts of 1 and 0 below are exact.
        sql(QStringLiteral("delete from %1").arg(name));
        sql(QStringLiteral("insert into %1 default values").arg(name));
        // Closing and opening again makes the table see the row inserted by plain SQL. It also
        // opens those the module leaves closed, such as kc_name_all.
        t->close();
        ASSERT_TRUE(t->open());
        const qint64 row = t->rowid();

        dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Cancel);
        EXPECT_FALSE(t->remove());
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1").arg(name)).toInt(), 1);
        EXPECT_EQ(t->rowid(), row);  // still on the row

        // The same row is asked about again: an earlier refusal is not remembered as an answer.
        dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
        EXPECT_TRUE(t->remove());
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1").arg(name)).toInt(), 0);
    }
}

TEST_F(DataModuleTest, OtherTablesAndStatementsDeleteWithoutAsking) {
    Tdm1& dm = make();
    // remove() needs a current row, so the test depends on the delivered data having one here.
    ASSERT_FALSE(dm.sfkTable.isEmpty());
    const int before = dm.sfkTable.recordCount();
    EXPECT_TRUE(dm.sfkTable.remove());
    EXPECT_EQ(dm.sfkTable.recordCount(), before - 1);

    // The same table asks when a row is removed through its table object; a delete statement goes
    // past that object and its question.
    EXPECT_TRUE(grobalsForm->deletefromtable3("rmb", "name1", "人民币"));
    EXPECT_EQ(scalar("select count(*) from rmb").toInt(), 0);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DataModuleTest, GridFieldsMatchTheirTables) {
    Tdm1& dm = make();
    // A table without described fields gives an empty list, which callers can loop over without a
    // special case.
    EXPECT_TRUE(dm.gridFields(dm.gfdmTable).isEmpty());
    const auto& categories = dm.gridFields(dm.wzdmlTable);
    // The size is asserted because entries 1 and 3 are read by index next.
    ASSERT_EQ(categories.size(), 5);
    EXPECT_EQ(categories[1].title, "商品类别");
    EXPECT_EQ(categories[3].displayWidth, 18);

    for (db::Table* t : {&dm.wzdmlTable, &dm.kc_name_allTable, &dm.kc_lastnumTable, &dm.mycompanyTable}) {
        SCOPED_TRACE(t->tableName().toStdString());
        // Some of these, mycompany among them, are not opened by the module.
        ASSERT_TRUE(t->open());
        const auto& fields = dm.gridFields(*t);
        EXPECT_FALSE(fields.isEmpty());
        for (const Tdm1::GridField& f : fields) {
            // A field name the table does not have gives null, so the assertion has to stop the
            // test before def is used.
            const db::FieldDef* def = t->definition()->field(f.field);
            ASSERT_NE(def, nullptr) << f.field.toStdString();
            EXPECT_EQ(def->type, f.type) << f.field.toStdString();
            EXPECT_EQ(def->width, f.width) << f.field.toStdString();
        }
    }
}

}  // namespace
