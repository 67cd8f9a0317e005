// A staff member's way from no log-in to a deleted note: the super user grants the log-in and the entry right
// on inbound notes and sets the password; the staff member logs in, enters an inbound note and is refused
// what was not granted; the super user deletes the note with the deletion tool.
#include "admin_fixture.h"

#include "admin/tempower1form.h"
#include "app/makers.h"
#include "core/launchers.h"
#include "frames/document_entry.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"

#include <QAction>
#include <QCheckBox>
#include <QTableView>
#include <QTableWidget>

using namespace admin_test;

namespace {

// Plays one continuous story through the program's forms, each log-in depending on what the one
// before it saved. SetUp adds a staff member, a warehouse, a supplier and one item with a stock of
// 5. Every dialog is scripted before the action that opens it, because it runs while that action
// is still being handled; a dialog inside a dialog is scripted from the outer one's handler. After
// each log-in that changes data the tables are read directly, so the stock can be followed from 5
// to 15 and back to 5.
const QString kGoods = u"电子-00001"_s;
const QString kStore = u"总仓"_s;
// The number the entry form is expected to propose by itself: 240315 for the day set in SetUp,
// then 0001 for the first note.
const QString kNote = u"2403150001"_s;

class StaffSession : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // The note number begins with this date, so with a running clock kNote would be wrong on
        // any other day.
        os::Clock::setForTest(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        // fromMenu and launchers::run find their commands in the launcher table, so it is filled
        // before a test starts one.
        registerAllLaunchers();
        sql("insert into department(department) values('采购部')");
        sql("insert into name(code, name, department) values('007', '张三', '采购部')");
        sql("insert into ck(storename) values(:s)", {{"s", kStore}});
        sql("insert into gfdm(code, unitname) values('C00001', '华星电子有限公司')");
        sql("insert into wzdm(code, name, shape, units, ck_inprice, rate_in) values(:c, '电阻', '1K', '只', 10, 0)",
            {{"c", kGoods}});
        sql("insert into kc_name_all(code1, store, num) values(:c, :s, 5)", {{"c", kGoods}, {"s", kStore}});
    }
    void TearDown() override {
        os::Clock::reset();
        AdminFixture::TearDown();
    }

    // Starts a command from the main form's menu, as the operator picks it; false when the item is disabled.
    bool fromMenu(QDialog& main, const QString& launcher) {
        // A launcher can have entries in several places. The first one placed in the menu decides
        // the result, and the others are passed over.
        for (const launchers::Entry* e : launchers::table().entriesOf(launcher)) {
            if (e->place != launchers::Place::Menu) continue;
            QAction* item = findControl<QAction>(&main, e->objectName);
            // Asked before the trigger, because QAction ignores a trigger while disabled and the
            // command would wrongly count as started.
            if (!item->isEnabled()) return false;
            item->trigger();
            return true;
        }
        // False is an expected answer for a disabled item, so a launcher without a menu item also
        // fails the test here and the two cannot be confused.
        ADD_FAILURE() << launcher.toStdString() << " has no menu item";
        return false;
    }
    // Leaves the main form by its exit command.
    void quit(QDialog& main) {
        dialogs.expectConfirm(u"确定要退出菜单吗?"_s, ScriptedDialogs::Ok);
        findControl<QAction>(&main, u"quitmenu"_s)->trigger();
    }
};

TEST_F(StaffSession, GrantedStaffEntersANoteThatTheSuperUserThenDeletes) {
    // Not granted yet: 张三 is not offered at the log-in.
    {
        QComboBox* operators = findControl<QComboBox>(secu_ckForm, u"nameBox"_s);
        secu_ckForm->show();
        // The focus event is sent by hand, so the list is searched in the state an operator
        // tabbing into the box would find.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(operators, &in);
        EXPECT_EQ(operators->findText(u"张三"_s), -1);
    }

    logIn(kSuperUserName, u"root"_s, [&](QDialog& main) {
        dialogs.expectModal(u"TEmpowersForm"_s, [](QDialog& grant) {
            QAbstractItemModel* staff = findControl<QTableView>(&grant, u"DBGrid1"_s)->model();
            // setData answers false when the model turns the edit down; stopping here keeps the
            // later steps from failing for a reason that is harder to see.
            ASSERT_TRUE(staff->setData(staff->index(0, 1), u"是"_s));
            clickButton(&grant, u"okBitBtn"_s);
        });
        EXPECT_TRUE(fromMenu(main, u"empowers1"_s));

        dialogs.expectModal(u"Tempower1Form"_s, [](QDialog& rights) {
            QTableView* grid = findControl<QTableView>(&rights, u"DBGrid1"_s);
            // The test relies on the first row being the entry right. Were another right there,
            // the tick below would grant something else.
            ASSERT_EQ(grid->model()->index(0, 2).data().toString(), u"录入"_s);
            findControl<QCheckBox>(&rights, u"inCheckBox"_s)->setChecked(true);
            clickButton(&rights, u"okBitBtn"_s);
        });
        EXPECT_TRUE(fromMenu(main, u"empowers2"_s));

        dialogs.expectModal(u"Tchg_passw_allForm"_s, [](QDialog& all) {
            QTableView* grid = findControl<QTableView>(&all, u"DBGrid1"_s);
            ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, 2), u"zs2024"_s));
            clickButton(&all, u"okBitBtn"_s);
        });
        EXPECT_TRUE(fromMenu(main, u"chg_passw_all1"_s));
        quit(main);
    });
    // Exactly one row: the entry right on inbound notes and no other right beside it.
    EXPECT_EQ(rows("empowers", {"code", "name", "menu1", "menu2", "empowers"}), QStringList{u"007|张三|in|in|录入"_s});

    // No body is passed, since a wrong password must not lead to the main form.
    logIn(u"张三"_s, u"wrong"_s, {});
    logIn(u"张三"_s, u"zs2024"_s, [&](QDialog& main) {
        EXPECT_EQ(grobalsForm->get_Operator(), u"张三"_s);
        dialogs.expectModal(u"TinForm"_s, [this](QDialog& dialog) {
            auto& note = dynamic_cast<frames::DocumentEntryForm&>(dialog);
            EXPECT_TRUE(findControl<QWidget>(&note, u"okBitBtn"_s)->isEnabled());  // the entry right
            EXPECT_EQ(findControl<QLineEdit>(&note, u"CodeEdit"_s)->text(), kNote);
            findControl<QComboBox>(&note, u"departmentBox"_s)->setEditText(u"采购部"_s);
            findControl<QComboBox>(&note, u"name1Box"_s)->setEditText(u"张三"_s);
            findControl<QComboBox>(&note, u"storeBox"_s)->setEditText(kStore);
            findControl<QLineEdit>(&note, u"gfmcEdit"_s)->setText(u"华星电子有限公司"_s);
            // Scripted before the double click below, which opens the goods picker.
            dialogs.expectModal(u"TwzdmselForm3"_s, [](QDialog& pick) {
                auto* goods = findControl<QTableWidget>(&pick, u"wzdmGrid"_s);
                // The item is found by its code in column 1, not by its position. item() is null
                // for a cell never filled, hence the check before text().
                for (int r = 0; r < goods->rowCount(); ++r)
                    if (goods->item(r, 1) && goods->item(r, 1)->text() == kGoods) emit goods->cellClicked(r, 2);
                clickButton(&pick, u"okBitBtn"_s);
            });
            QTableView* lines = findControl<QTableView>(&note, u"DBGrid1"_s);
            // The signal is emitted directly in place of a mouse. The picker has closed when it
            // returns, so the quantity is typed into a line that already has its item.
            emit lines->doubleClicked(lines->model()->index(0, 0));
            ASSERT_TRUE(note.typeIntoLine(0, u"Wz_num"_s, u"10"_s));
            dialogs.expectConfirm(u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s, ScriptedDialogs::Ok);
            clickButton(&note, u"okBitBtn"_s);
        });
        EXPECT_TRUE(fromMenu(main, u"in1"_s));

        // What was not granted: the query's item is off, and started all the same it is refused; the
        // deletion tool is the super user's.
        EXPECT_FALSE(fromMenu(main, u"in_cx1"_s));
        dialogs.expectInform(u"对不起,你无权使用"_s);
        EXPECT_EQ(launchers::run(u"in_cx1"_s, &main), launchers::Outcome::Refused);
        // Unlike the query's item this one is enabled for staff, so fromMenu answers true and the
        // refusal shows only as the message.
        dialogs.expectInform(u"对不起,你无权使用"_s);
        EXPECT_TRUE(fromMenu(main, u"delete_code1"_s));
        quit(main);
    });
    EXPECT_EQ(rows("in_name", {"code", "store", "input_name"}), QStringList{kNote + u"|总仓|张三"_s});
    // 5 in stock plus the 10 entered make 15.
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}), QStringList{kGoods + u"|总仓|15"_s});

    // A different day and time from the entry, so the deletion record below cannot have taken its
    // date from the note.
    os::Clock::setForTest(QDateTime(QDate(2024, 3, 16), QTime(14, 0, 5)));
    logIn(kSuperUserName, u"root"_s, [&](QDialog& main) {
        dialogs.expectModal(u"Tdelete_codeForm"_s, [this](QDialog& tool) {
            findControl<QComboBox>(&tool, u"functionBox"_s)->setEditText(u"进仓单"_s);
            findControl<QLineEdit>(&tool, u"codeEdit"_s)->setText(kNote);
            findControl<QLineEdit>(&tool, u"remarksEdit"_s)->setText(u"数量录错"_s);
            dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
            dialogs.expectInform(u"已经删除此单"_s);
            clickButton(&tool, u"okBitBtn"_s);
        });
        EXPECT_TRUE(fromMenu(main, u"delete_code1"_s));
        // The exit backup keeps the last exit's copy, which still holds the note.
        dialogs.expectConfirm(u"确定要退出菜单吗?"_s, ScriptedDialogs::Ok);
        // quit() is not used here, because this exit shows a second box after the confirmation.
        dialogs.expectAnyInform();
        findControl<QAction>(&main, u"quitmenu"_s)->trigger();
        EXPECT_TRUE(dialogs.texts().last().startsWith(u"退出时的数据备份未完成"_s));
    });
    // The note's head and its lines are in separate tables, so both are counted; lines left behind
    // would not show in in_name.
    EXPECT_EQ(scalar("select count(*) from in_name").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from in_all").toInt(), 0);
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}), QStringList{kGoods + u"|总仓|5"_s});
    // The record names the operator who deleted the note, not the one who entered it.
    EXPECT_EQ(rows("delete_mx", {"date1", "time1", "function1", "code1", "remarks", "name1"}),
              QStringList{u"2024-03-16|14:00:05|进仓单|2403150001|数量录错|超级用户"_s});
}

}  // namespace
