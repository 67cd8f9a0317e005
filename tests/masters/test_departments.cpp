// The department and warehouse editors, driven as an operator would: the check groups of a save (up to
// three messages), the short name's length in GBK bytes, the warehouse name held to the running stock's
// width, the grid that only shows, and deleting by the stored name.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/tdepartmentform.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kDeleteQuestion = u"确定要删除吗?"_s;

// Owns the one editor a test works on. The tests differ in the rows they store before opening it,
// since the editor shows the first stored row at once.
class Departments : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
        grobalsForm->setOperator(kSuperUserName);
    }
    void TearDown() override {
        // The editor goes first, while everything the base set-up made still stands.
        form.reset();
        AppFixture::TearDown();
    }
    // Builds an editor of type F, keeps it under its base type and returns it under its own. The
    // reference is taken before the move, as the pointer is null afterwards, and it holds until
    // the next open() or TearDown.
    template <class F>
    F& open() {
        auto made = std::make_unique<F>();
        F& f = *made;
        form = std::move(made);
        f.show();
        return f;
    }
    static bool locked(frames::MasterEditor& f, const QString& control) { return f.lineEdit(control)->isReadOnly(); }

    std::unique_ptr<frames::MasterEditor> form;
};

TEST_F(Departments, ASaveSpeaksForEachGroupThatFails) {
    sql(u"insert into department(department, short) values('销售部', 'XS')"_s);
    auto& f = open<TdepartmentForm>();
    EXPECT_EQ(f.objectName(), u"departmentForm"_s);
    EXPECT_EQ(f.windowTitle(), u"部门资料---Quorvel进销存"_s);
    EXPECT_EQ(f.text(u"departmentEdit"_s), u"销售部"_s);
    EXPECT_TRUE(locked(f, u"departmentEdit"_s));

    // The stored department shown unchanged repeats both its name and its short name.
    dialogs.expectInform(u"部门重复,请重新输入部门"_s).expectInform(u"简称重复,请重新输入简称"_s);
    // Called as a handler, so the checks run whatever state the button is in.
    f.okBitBtnClick();
    // An expected notice that was never told would still be pending, so zero proves that both
    // came.
    EXPECT_EQ(dialogs.pending(), 0);

    clickButton(&f, u"addBitBtn"_s);
    EXPECT_FALSE(locked(f, u"departmentEdit"_s));
    EXPECT_EQ(f.focusWidget(), f.control(u"departmentEdit"_s));
    struct Case {
        QString name, shortName;
        QStringList messages;
    };
    // The two emptiness checks form one group that tells its first failure: with both fields empty
    // just the name is named. The other checks still speak, so an empty name with ABCDE, 5 bytes,
    // gives two messages. For the short name, too long and repeated are told one at a time.
    const Case refused[] = {
        {u""_s, u""_s, {u"部门不能为空"_s}},
        {u""_s, u"ABCDE"_s, {u"部门不能为空"_s, u"简称不能超过4个字节"_s}},
        {u"采购部"_s, u""_s, {u"简称不能为空"_s}},
        {u"销售部"_s, u"XS"_s, {u"部门重复,请重新输入部门"_s, u"简称重复,请重新输入简称"_s}},
        // Three Chinese characters are 6 bytes.
        {u"售后"_s, u"售后部"_s, {u"简称不能超过4个字节"_s}},
        {u"销售部"_s, u"销售部"_s, {u"部门重复,请重新输入部门"_s, u"简称不能超过4个字节"_s}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.messages.join(u' ').toStdString());
        f.setText(u"departmentEdit"_s, c.name);
        f.setText(u"shortEdit"_s, c.shortName);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        f.okBitBtnClick();
        // Checked in each round, so that an untold message is charged to its own case and not to
        // the next one.
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(rows(u"department"_s, {u"department"_s}).size(), 1);
    }
    // Two Chinese characters, or four letters, fit.
    for (const QString& shortName : {u"售后"_s, u"CGBU"_s}) {
        // Adding is started anew for each record, so the second save cannot pass for a correction
        // of the first.
        clickButton(&f, u"addBitBtn"_s);
        f.setText(u"departmentEdit"_s, shortName + u"部"_s);
        // Both values sit exactly on the limit of 4 bytes: two characters of 2 bytes each in GBK,
        // or four letters of 1.
        f.setText(u"shortEdit"_s, shortName);
        clickButton(&f, u"okBitBtn"_s);
        EXPECT_EQ(f.text(u"shortEdit"_s), shortName);  // the typed values stay
    }
    EXPECT_EQ(rows(u"department"_s, {u"department"_s, u"short"_s}),
              (QStringList{u"销售部|XS"_s, u"售后部|售后"_s, u"CGBU部|CGBU"_s}));
    EXPECT_EQ(f.gridModel()->rowCount(), 3);
}

TEST_F(Departments, TheGridOnlyShowsAndAStoredRowPickedWhileAddingIsLockedAgain) {
    sql(u"insert into department(department, short) values('销售部', 'XS'), ('采购部', 'CG')"_s);
    auto& f = open<TdepartmentForm>();
    QTableView* grid = f.gridView();
    // The lock is tested at three levels: the view starts no editing, the model does not mark the
    // cell editable, and a direct setData is refused, so nothing reaches the table by way of the
    // grid.
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(f.gridModel()->flags(f.gridModel()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(f.gridModel()->setData(f.gridModel()->index(0, 0), u"改名"_s));
    EXPECT_EQ(rows(u"department"_s, {u"department"_s}), (QStringList{u"销售部"_s, u"采购部"_s}));

    clickButton(&f, u"addBitBtn"_s);
    f.setText(u"departmentEdit"_s, u"新部门"_s);
    // Picking row 1 ends the adding and drops the typed 新部门 without saving it, which is why the
    // table still has two rows below.
    f.DBGrid1CellClick(f.gridModel()->index(1, 0));
    EXPECT_FALSE(f.isAdding());
    EXPECT_EQ(f.text(u"departmentEdit"_s), u"采购部"_s);
    EXPECT_TRUE(locked(f, u"departmentEdit"_s));
    EXPECT_TRUE(locked(f, u"shortEdit"_s));
    EXPECT_EQ(rows(u"department"_s, {u"department"_s}).size(), 2);
}

TEST_F(Departments, DeleteGoesByTheStoredNameAndAsksAlsoOnEscape) {
    // 销售 is the beginning of 销售部 and stands between two other rows. A delete by partial match
    // would take two rows, and a wrong choice of the row shown next would be noticed.
    sql(u"insert into department(department, short) values('销售部', 'XS'), ('销售', 'X'), ('采购部', 'CG')"_s);
    auto& f = open<TdepartmentForm>();
    clickButton(&f, u"nextBitBtn"_s);
    ASSERT_EQ(f.text(u"departmentEdit"_s), u"销售"_s);
    // Escape presses "删除", which asks.
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Cancel);
    // The answer is Cancel, so all three rows must still be there.
    pressKey(&f, Qt::Key_Escape);
    EXPECT_EQ(rows(u"department"_s, {u"department"_s}).size(), 3);
    // 销售 goes alone, though 销售部 contains it; the row that followed is shown.
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"department"_s, {u"department"_s}), (QStringList{u"销售部"_s, u"采购部"_s}));
    EXPECT_EQ(f.text(u"departmentEdit"_s), u"采购部"_s);
    // The last row: the new last row is shown; the only row: the fields are blanked.
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(f.text(u"departmentEdit"_s), u"销售部"_s);
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(f.text(u"departmentEdit"_s), u""_s);
    EXPECT_EQ(rows(u"department"_s, {u"department"_s}).size(), 0);
}

TEST_F(Departments, WarehousesTestNameThenLocationAndRefuseANameTooLongForTheStock) {
    sql(u"insert into ck(storename, storeplace) values('总库', '一楼')"_s);
    auto& f = open<TckForm>();
    EXPECT_EQ(f.objectName(), u"ckForm"_s);
    EXPECT_EQ(f.windowTitle(), u"仓库资料---Quorvel进销存"_s);
    QStringList titles;
    for (int c = 0; c < f.gridModel()->columnCount(); ++c)
        titles << f.gridModel()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{u"仓库名"_s, u"位置"_s}));

    clickButton(&f, u"addBitBtn"_s);
    // Name and location are checked independently: an empty name does not silence the location,
    // and the stored 一楼 is told as repeated in the same save.
    const struct {
        QString name, place;
        QStringList messages;
    } refused[] = {
        {u""_s, u"一楼"_s, {u"仓库名称不能为空"_s, u"位置重复,请重新输入位置"_s}},
        {u"总库"_s, u"二楼"_s, {u"仓库名称重复,请重新输入仓库名称"_s}},
        // 11 bytes: the running stock could not tell it from another name.
        {u"成品仓库A区"_s, u"三楼"_s, {u"仓库名称不能超过10个字节"_s}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.messages.join(u' ').toStdString());
        f.setText(u"ckEdit"_s, c.name);
        f.setText(u"placeEdit"_s, c.place);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        f.okBitBtnClick();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(f.text(u"ckEdit"_s), u"成品仓库A区"_s);  // shown whole, so the refusal can be seen
    // Without its last character the name has 4 × 2 + 1 = 9 bytes and fits into 10. The location
    // 三楼 is still in its field from the refused case, and is saved with it.
    f.setText(u"ckEdit"_s, u"成品仓库A"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"ck"_s, {u"storename"_s, u"storeplace"_s}), (QStringList{u"总库|一楼"_s, u"成品仓库A|三楼"_s}));

    // Enter goes from the name to the location and on to "存盘".
    clickButton(&f, u"addBitBtn"_s);
    // Sets the starting point by hand, so the walk does not depend on where the click left the
    // focus.
    f.control(u"ckEdit"_s)->setFocus();
    pressKey(f.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.control(u"placeEdit"_s));
    pressKey(f.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.button(u"okBitBtn"_s));
}

TEST_F(Departments, AnOperatorHoldingOnlyTheQueryRightSeesTheListLocked) {
    sql(u"insert into ck(storename, storeplace) values('总库', '一楼')"_s);
    // The right is stored and the operator changed before the editor is made, so that it opens
    // under the new rights. Here ck is the key of the warehouse list and 查询 the right to look at
    // it.
    sql(u"insert into empowers(name, menu2, empowers) values('李四', 'ck', '查询')"_s);
    grobalsForm->setOperator(u"李四"_s);
    auto& f = open<TckForm>();
    for (const QString& b : {u"addBitBtn"_s, u"okBitBtn"_s, u"deleteBitBtn"_s})
        EXPECT_FALSE(f.button(b)->isEnabled()) << b.toStdString();
    EXPECT_TRUE(locked(f, u"ckEdit"_s));
    EXPECT_TRUE(locked(f, u"placeEdit"_s));
    // With full rights Escape leads to the delete question. Here the delete button is disabled, no
    // question is expected, and the row must stay.
    pressKey(&f, Qt::Key_Escape);
    EXPECT_EQ(rows(u"ck"_s, {u"storename"_s}).size(), 1);
}

}  // namespace
