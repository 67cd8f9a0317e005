/*
 * Merges incoming rows into the stored tables through the database-combining form and compares the
 * stored contents before and after. Incoming rows sit in gfdm1, xfdm1, show_name1 and show_all1,
 * stored ones in the same names without the 1. Each test arranges both sides, calls combine with
 * the boxes it expects, and checks state() or whether the start button was enabled. The cases
 * cover merging, repeating a merge, a folder with no database, a failing table and user rights.
 */
#include "admin/folder_chooser.h"
#include "admin/tcombime_databaseform.h"
#include "core/grobals/tgrobals.h"
#include "admin/admin_launchers.h"
#include "core/launchers.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Closes the success message in both its forms, with and without a list of skipped rows.
const QString kStock = u"合并没有改动库存,请接着做一次库存校验"_s;

// Seeds two suppliers, one customer and one sales slip with a single line, which the incoming rows
// then match, collide with or sit beside.
class CombineTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        registerAdminLaunchers();
        grobalsForm->setOperator(kSuperUserName);
        sql(u"insert into gfdm (code, unitname, tel) values ('C00001', '甲公司', '111'), ('C00002', '乙公司', '222')"_s);
        sql(u"insert into xfdm (code, unitname, card) values ('C00001', '客户一', 'K1')"_s);
        sql(u"insert into show_name (code, type1, xfdm, wz_money) values ('2412010001', '销售', 'C00001', 5)"_s);
        sql(u"insert into show_all (code, type1, wz_code, wz_money) values ('2412010001', '销售', 'G1', 5)"_s);
    }

    // Opens the form through its command, picks `folder` and presses the start button when it is enabled.
    void combine(const QString& folder, const std::function<void()>& boxes = [] {}) {
        dialogs.expectModal(u"Tcombime_databaseForm"_s, [this, folder](QDialog& form) {
            findControl<FolderChooser>(&form, u"folderChooser"_s)->setFolder(folder);
            EXPECT_EQ(findControl<QLabel>(&form, u"chosenLabel"_s)->text(),
                      u"要合并的数据库路径是 "_s + QDir::toNativeSeparators(folder));
            // Recorded before the click, so a test can tell a disabled button from a merge that
            // ran; a disabled one is never pressed.
            startEnabled = findControl<QAbstractButton>(&form, u"okBitBtn"_s)->isEnabled();
            if (startEnabled) clickButton(&form, u"okBitBtn"_s);
        });
        boxes();
        (void)launchers::run(u"combime_database1"_s, nullptr);
    }

    // Joins the four stored tables into one list, fields separated by "|", so a single comparison
    // catches a changed, missing, extra or moved row.
    QStringList state() {
        return rows(u"gfdm"_s, {u"code"_s, u"unitname"_s, u"tel"_s}) + rows(u"xfdm"_s, {u"code"_s, u"unitname"_s, u"card"_s}) +
               rows(u"show_name"_s, {u"code"_s, u"type1"_s, u"xfdm"_s, u"wz_money"_s}) +
               rows(u"show_all"_s, {u"code"_s, u"type1"_s, u"wz_code"_s, u"wz_money"_s});
    }

    bool startEnabled = false;
};

}  // namespace

TEST_F(CombineTest, MatchingKeysUpdateOtherRowsAppendAndTwiceChangesNothing) {
    // Same supplier under a lower-case code; a new one; a key given twice (the later row is written); rows
    // without a code; a full name another supplier holds.
    sql(u"insert into gfdm1 (code, unitname, tel) values ('c00001', '甲公司', '999'), ('C00003', '丙公司', '333'), "
        "('C00004', '丁公司', 'first'), ('C00004', '丁公司', 'second'), (null, '无代码', ''), ('C00005', '乙公司', '555')"_s);
    // C00002 has a new name but carries card K1, already held by stored customer C00001, so it is
    // the one xfdm1 row left out. C00003 is appended.
    sql(u"insert into xfdm1 (code, unitname, card) values ('C00002', '客户二', 'K1'), ('C00003', '客户三', 'K3')"_s);
    // The same number as a stored sales slip, but a cash sale: a document of its own.
    sql(u"insert into show_name1 (code, type1, xfdm, wz_money) values ('2412010001', '现款销售', 'C00003', 7), "
        "('2412010001', '销售', 'C00001', 9)"_s);
    // A document's lines are replaced as a set, not added to: the stored line G1 of the sales slip
    // gives way to G3 and G4, whose 4 + 5 matches the incoming header's 9. The cash sale keeps its
    // own line G2.
    sql(u"insert into show_all1 (code, type1, wz_code, wz_money) values ('2412010001', '现款销售', 'G2', 7), "
        "('2412010001', '销售', 'G3', 4), ('2412010001', '销售', 'G4', 5)"_s);

    // The three gfdm1 rows are the one without a code, the first C00004, and C00005, whose name
    // belongs to C00002. With the one from xfdm1 that makes 4.
    const QString told = u"合并完成,有 4 行未能写入(代码或名称为空、名称与已有的重复、或同一代码后面另有一行):\n"
                         "gfdm1: 3 行\nxfdm1: 1 行\n"_s + kStock;
    combine(databaseFolder(), [&] { dialogs.expectInform(told); });
    // C00001 keeps its upper-case code and takes telephone 999, while C00002 keeps 222 because
    // C00005 was not written.
    const QStringList combined{
        u"C00001|甲公司|999"_s, u"C00002|乙公司|222"_s, u"C00003|丙公司|333"_s, u"C00004|丁公司|second"_s,
        u"C00001|客户一|K1"_s, u"C00003|客户三|K3"_s,
        u"2412010001|销售|C00001|9.00"_s, u"2412010001|现款销售|C00003|7.00"_s,
        u"2412010001|现款销售|G2|7"_s, u"2412010001|销售|G3|4"_s, u"2412010001|销售|G4|5"_s};
    EXPECT_EQ(state(), combined);

    // The second run skips the same 4 rows and must not double the slip lines.
    combine(databaseFolder(), [&] { dialogs.expectInform(told); });
    EXPECT_EQ(state(), combined);
}

TEST_F(CombineTest, FolderWithoutDatabaseCombinesNothing) {
    // A row ready to merge, so a run that ignored the bad folder would show up in state().
    sql(u"insert into gfdm1 (code, unitname) values ('C00003', '丙公司')"_s);
    const QStringList before = state();
    ASSERT_TRUE(QDir().mkpath(dataRoot() + u"/empty"_s));
    combine(dataRoot() + u"/empty"_s, [&] { dialogs.expectInform(u"选择的目录不正确，请重新选择目录"_s); });
    EXPECT_EQ(state(), before);
}

TEST_F(CombineTest, FailedTableLeavesEveryTableAsItWas) {
    sql(u"insert into gfdm1 (code, unitname) values ('C00003', '丙公司')"_s);
    // The gfdm1 row could be merged by itself; its absence afterwards shows that one failing table
    // holds back the others too. state() does not read show_name1, so it still works after the
    // drop.
    sql(u"drop table show_name1"_s);
    const QStringList before = state();
    combine(databaseFolder(), [&] { dialogs.expectAnyInform(); });
    EXPECT_TRUE(dialogs.texts().last().startsWith(u"数据库合并未完成,原有数据未改动"_s)) << dialogs.texts().last().toStdString();
    EXPECT_EQ(state(), before);
}

TEST_F(CombineTest, NeedsTheEntryRightOnBackupAsWellAsItsOwnKey) {
    sql(u"insert into name (code, name) values ('01', '张三')"_s);
    grobalsForm->setOperator(u"张三"_s);
    // Any right on combime_database opens the form, but the start button also needs 录入 on backup;
    // 查询 there is not enough.
    const struct {
        const char* rights;
        QStringList rows;  // key|right
        bool enabled;
    } cases[] = {
        {"own key and query on backup", {u"combime_database|录入"_s, u"backup|查询"_s}, false},
        {"entry on backup only", {u"backup|录入"_s}, false},  // the command itself refuses
        {"own key and entry on backup", {u"combime_database|查询"_s, u"backup|录入"_s}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        // Rights must not carry over from the previous case.
        sql(u"delete from empowers"_s);
        for (const QString& row : c.rows)
            sql(u"insert into empowers (name, menu2, empowers) values ('张三', :k, :r)"_s,
                {{u"k"_s, row.section(u'|', 0, 0)}, {u"r"_s, row.section(u'|', 1, 1)}});
        // Reset so that an earlier case's result cannot stand in for this one.
        startEnabled = false;
        // With no right on the command's own key the form never opens, so scripting it through
        // combine would leave an expectation unmet.
        if (!c.rows.contains(u"combime_database|录入"_s) && !c.rows.contains(u"combime_database|查询"_s)) {
            dialogs.expectAnyInform();  // refused by the command
            (void)launchers::run(u"combime_database1"_s, nullptr);
            continue;
        }
        // The incoming tables are empty here, so the message has no skipped rows to list. A
        // disabled button starts no merge and therefore gets no box.
        combine(databaseFolder(), [&] {
            if (c.enabled) dialogs.expectInform(u"合并完成\n"_s + kStock);
        });
        EXPECT_EQ(startEnabled, c.enabled);
    }
}
