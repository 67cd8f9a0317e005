/*
 * Drives the database-clearing form through its launcher and judges the outcome by row counts.
 * SetUp puts a row into every table under test and snapshots the counts, so a later count shows
 * whether a table was emptied or left alone. The tests go through runForm, which scripts the
 * dialogs before launching, and then compare counts with the snapshot. Between them they cover a
 * full clearing, four ways of being refused and a clearing that fails.
 */
#include "admin/tclear_db_allform.h"
#include "core/grobals/tgrobals.h"
#include "admin/admin_launchers.h"
#include "core/launchers.h"
#include "core/password.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Both confirmations carry this same text, so only the order in which answers are scripted tells
// the first from the second.
const QString kConfirmClear = u"确定要全部清空服务器数据库吗，一旦清空所有服务器，数据都清除，无法恢复"_s;

// Tables the clearing keeps, each given one row.
const QStringList kKept{u"kc_name_all"_s, u"kc_lastnum"_s, u"mycompany"_s, u"base"_s,      u"sfk"_s,
                        u"rmb"_s,         u"units"_s,      u"empowers"_s,  u"buy1_name"_s, u"buy1_all"_s,
                        u"reshow_name"_s, u"reshow_all"_s, u"zj2_in_all"_s, u"zj2_out_all"_s};

// Signs in as the superuser with the password "pw", the one the tests type to get through.
class ClearTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        registerAdminLaunchers();
        grobalsForm->setOperator(kSuperUserName);
        // Existing users go first, so userunit holds exactly one row; the later count of 1 and the
        // select without a where clause depend on that.
        sql(u"delete from userunit"_s);
        sql(u"insert into userunit (username, secu) values (:u, :s)"_s, {{u"u"_s, kSuperUserName}, {u"s"_s, password::hash(u"pw"_s)}});
        // The count is taken after the insert, so it includes the new row. Without that row an
        // already empty table would pass the emptied check without proving anything.
        for (const QString& table : Tclear_db_allForm::clearedTables() + kKept) {
            sql(u"insert into %1 default values"_s.arg(table));
            before[table] = rowsOf(table);
        }
    }

    // The table name is spliced into the statement because SQL cannot bind identifiers, so pass
    // fixed names only.
    qint64 rowsOf(const QString& table) { return scalar(u"select count(*) from %1"_s.arg(table)).toLongLong(); }

    // Opens the form, answers the first confirmation, and when the panel shows types the two passwords.
    // `boxes` scripts the boxes after the first confirmation.
    void runForm(bool firstOk, const QString& password, const QString& again, const std::function<void()>& boxes = [] {}) {
        // The handler is registered before the launch at the end. By the time it runs, the first
        // confirmation has been answered, which is why the panel's visibility must equal firstOk.
        dialogs.expectModal(u"Tclear_db_allForm"_s, [=](QDialog& form) {
            auto* panel = findControl<QWidget>(&form, u"Panel1"_s);
            EXPECT_EQ(findControl<QLabel>(&form, u"nameLabel"_s)->text(), kSuperUserName);
            EXPECT_EQ(panel->isVisible(), firstOk);
            if (!firstOk) return;
            findControl<QLineEdit>(&form, u"newpasswEdit"_s)->setText(password);
            findControl<QLineEdit>(&form, u"newpasswEdit1"_s)->setText(again);
            clickButton(&form, u"yesBitBtn"_s);
            // Holds for refused passwords as well as accepted ones: the form closes after one
            // attempt.
            EXPECT_FALSE(form.isVisible());
        });
        dialogs.expectConfirm(kConfirmClear, firstOk ? ScriptedDialogs::Ok : ScriptedDialogs::Cancel);
        boxes();
        (void)launchers::run(u"clear_db_all1"_s, nullptr);
    }

    void expectNothingEmptied() {
        for (const QString& table : Tclear_db_allForm::clearedTables() + kKept)
            EXPECT_EQ(rowsOf(table), before[table]) << table.toStdString();
    }

    QHash<QString, qint64> before;  // rows of each table once arranged
};

}  // namespace

TEST_F(ClearTest, EmptiesTheListAndKeepsTheRest) {
    runForm(true, u"pw"_s, u"pw"_s, [&] { dialogs.expectConfirm(kConfirmClear, ScriptedDialogs::Ok).expectInform(u"已经清空数据库"_s); });
    // The masters, the kinds' tables in the kinds table's order of clearing, the open amounts and the log.
    EXPECT_EQ(Tclear_db_allForm::clearedTables(),
              (QStringList{u"wzdml"_s,    u"wzdm"_s,        u"gfdm"_s,      u"xfdm"_s,       u"department"_s, u"ck"_s,
                           u"region"_s,   u"name"_s,        u"in_all"_s,    u"in_name"_s,    u"bad_all"_s,    u"bad_name"_s,
                           u"out_all"_s,  u"out_name"_s,    u"turn_all"_s,  u"turn_name"_s,  u"chg_all"_s,    u"chg_name"_s,
                           u"loan_all"_s, u"loan_name"_s,   u"check_all"_s, u"check_name"_s, u"show_all"_s,   u"show_name"_s,
                           u"in_fk"_s,    u"in_fktemp"_s,   u"in_fk1"_s,    u"show_sk"_s,    u"show_sktemp"_s, u"show_sk1"_s,
                           u"togf_name"_s, u"togf_all"_s,   u"toxf_all"_s,  u"toxf_name"_s,  u"un_fk"_s,      u"un_sk"_s,
                           u"delete_mx"_s}));
    // Zero is meaningful here because SetUp gave each of these tables a row.
    for (const QString& table : Tclear_db_allForm::clearedTables()) EXPECT_EQ(rowsOf(table), 0) << table.toStdString();
    for (const QString& table : kKept) EXPECT_EQ(rowsOf(table), before[table]) << table.toStdString();
    EXPECT_EQ(rowsOf(u"userunit"_s), 1);
    EXPECT_TRUE(password::matches(u"pw"_s, scalar(u"select secu from userunit"_s).toString()));
}

TEST_F(ClearTest, EveryRefusalEmptiesNothing) {
    // Cancel at the first confirmation: the panel never shows.
    runForm(false, {}, {});
    expectNothingEmptied();

    // The first entry is the right password, so only the disagreement between the two can cause
    // this refusal.
    runForm(true, u"pw"_s, u"pw2"_s, [&] { dialogs.expectInform(u"新口令确定不一致"_s); });
    expectNothingEmptied();

    // Here the entries agree with each other, which leaves the comparison with the stored hash as
    // the reason.
    runForm(true, u"wrong"_s, u"wrong"_s, [&] { dialogs.expectInform(u"密码错误,无权使用"_s); });
    expectNothingEmptied();

    runForm(true, u"pw"_s, u"pw"_s, [&] { dialogs.expectConfirm(kConfirmClear, ScriptedDialogs::Cancel); });
    expectNothingEmptied();
}

TEST_F(ClearTest, TableThatCannotBeEmptiedLeavesEveryTableAsItWas) {
    // bad_name is twelfth in the cleared list, so the eleven tables before it would show any
    // partial clearing.
    sql(u"drop table bad_name"_s);
    runForm(true, u"pw"_s, u"pw"_s, [&] { dialogs.expectConfirm(kConfirmClear, ScriptedDialogs::Ok).expectAnyInform(); });
    const QString told = dialogs.texts().last();
    EXPECT_TRUE(told.startsWith(u"以下表未能清空"_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"bad_name"_s));
    EXPECT_FALSE(told.contains(u"已经清空数据库"_s));
    // The dropped table is left out because it can no longer be counted.
    for (const QString& table : Tclear_db_allForm::clearedTables() + kKept)
        if (table != u"bad_name"_s) {
            EXPECT_EQ(rowsOf(table), before[table]) << table.toStdString();
        }
}
