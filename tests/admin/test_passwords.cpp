// The password forms and the log-in grant: one's own password changed in the checks' order, every staff
// password set from one grid without a clear password reaching a table, and the grant of the log-in.
#include "admin_fixture.h"

#include "admin/tchg_passw_allform.h"
#include "admin/tchg_passwform.h"
#include "admin/tempowersform.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLabel>
#include <QTableView>

using namespace admin_test;

namespace {

class Passwords : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        staff(u"001"_s, u"张三"_s, u"zs"_s);
        staff(u"002"_s, u"李四"_s, {});                                      // an empty password
        sql("insert into name(code, name, secu, empowers) values('003', '王五', 'clear5', '是')");  // kept in clear
    }
    QStringList allSecu() {
        return {secuOf(kSuperUserName), secuOf(u"张三"_s), secuOf(u"李四"_s), secuOf(u"王五"_s)};
    }
    // Types into a password cell of the all-passwords grid as the operator does, ending with Enter.
    static void typePassword(QTableView* grid, int row, const QString& text) {
        QAbstractItemModel* model = grid->model();
        grid->setCurrentIndex(model->index(row, 2));
        grid->edit(model->index(row, 2));
        QLineEdit* editor = nullptr;  // the open one; a closed cell's editor may linger hidden
        for (QLineEdit* e : grid->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
        editor->setText(text);
        pressKey(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the grid commits the cell on its next turn
    }
};

TEST_F(Passwords, ChangingOnesOwnPasswordChecksInOrderAndStoresOnlyAHash) {
    struct Case {
        const char* what;
        QString who, old, typed, confirmed, message;
        bool stored;
    };
    const Case cases[] = {
        {"confirmation differs", u"张三"_s, u"zs"_s, u"n1"_s, u"n2"_s, u"新口令确定不一致"_s, false},
        {"wrong old password", u"张三"_s, u"zz"_s, u"n1"_s, u"n1"_s, u"口令不对，请检查"_s, false},
        {"differs and wrong", u"张三"_s, u"zz"_s, u"n1"_s, u"n2"_s, u"新口令确定不一致"_s, false},
        {"super user", kSuperUserName, u"root"_s, u"su2"_s, u"su2"_s, u"口令修改成功"_s, true},
        {"staff member", u"张三"_s, u"zs"_s, u"z2"_s, u"z2"_s, u"口令修改成功"_s, true},
        {"empty password, old left empty", u"李四"_s, {}, u"l4"_s, u"l4"_s, u"口令修改成功"_s, true},
        {"clear password, new one empty", u"王五"_s, u"clear5"_s, {}, {}, u"口令修改成功"_s, true},
        {"nobody of that name", u"赵六"_s, {}, u"x"_s, u"x"_s, u"口令不对，请检查"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grobalsForm->setOperator(c.who);
        const QStringList before = allSecu();
        Tchg_passwForm form;
        form.show();
        EXPECT_EQ(findControl<QLabel>(&form, u"nameLabel"_s)->text(), c.who);
        for (const char* edit : {"oldpasswEdit", "newpasswEdit", "newpasswEdit1"})
            EXPECT_EQ(findControl<QLineEdit>(&form, QString::fromLatin1(edit))->echoMode(), QLineEdit::Password);
        findControl<QLineEdit>(&form, u"oldpasswEdit"_s)->setText(c.old);
        findControl<QLineEdit>(&form, u"newpasswEdit"_s)->setText(c.typed);
        findControl<QLineEdit>(&form, u"newpasswEdit1"_s)->setText(c.confirmed);
        dialogs.expectInform(c.message);
        clickButton(&form, u"yesBitBtn"_s);
        EXPECT_FALSE(form.isVisible());  // closed whatever the outcome

        const QStringList after = allSecu();
        for (qsizetype i = 0; i < after.size(); ++i) {
            const bool mine = c.stored && i == QStringList{kSuperUserName, u"张三"_s, u"李四"_s, u"王五"_s}.indexOf(c.who);
            if (!mine) {
                EXPECT_EQ(after[i], before[i]) << i;
                continue;
            }
            EXPECT_TRUE(password::isStoredForm(after[i]));
            EXPECT_TRUE(password::matches(c.typed, after[i]));
            EXPECT_NE(after[i], before[i]);
        }
    }
}

TEST_F(Passwords, AChangedPasswordIsTheOneTheNextLogInAccepts) {
    grobalsForm->setOperator(u"张三"_s);
    Tchg_passwForm form;
    form.show();
    findControl<QLineEdit>(&form, u"oldpasswEdit"_s)->setText(u"zs"_s);
    findControl<QLineEdit>(&form, u"newpasswEdit"_s)->setText(u"新密码2024"_s);
    findControl<QLineEdit>(&form, u"newpasswEdit1"_s)->setText(u"新密码2024"_s);
    dialogs.expectInform(u"口令修改成功"_s);
    clickButton(&form, u"yesBitBtn"_s);

    logIn(u"张三"_s, u"zs"_s, {});
    bool in = false;
    logIn(u"张三"_s, u"新密码2024"_s, [&](QDialog&) { in = grobalsForm->get_Operator() == u"张三"_s; });
    EXPECT_TRUE(in);
}

TEST_F(Passwords, AllPasswordsAreTypedInMemoryAndOnlyTheirHashesStored) {
    sql("insert into nametemp(code, name, secu) values('001', '张三', 'leftover')");
    const QString oldLi = secuOf(u"李四"_s);
    grobalsForm->setOperator(kSuperUserName);
    Tchg_passw_allForm form;
    form.show();
    EXPECT_EQ(scalar("select count(*) from nametemp").toInt(), 0);

    QTableView* grid = findControl<QTableView>(&form, u"DBGrid1"_s);
    QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), u"密码"_s);
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(model->index(r, 2).data().toString().isEmpty()) << r;  // no stored password shown
        EXPECT_TRUE(model->index(r, 2).data(Qt::EditRole).toString().isEmpty()) << r;
    }
    EXPECT_EQ(model->index(0, 1).data().toString(), u"张三"_s);

    // The operator types into the password cell of 张三 (longer than the old scratch column) and of 王五.
    typePassword(grid, 0, u"longer-than-8"_s);
    typePassword(grid, 2, u"w5"_s);
    EXPECT_EQ(model->index(2, 2).data().toString(), u"**"_s);
    EXPECT_EQ(model->index(0, 2).data().toString(), u"*************"_s);
    EXPECT_EQ(scalar("select count(*) from nametemp").toInt(), 0);

    clickButton(&form, u"okBitBtn"_s);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(password::isStoredForm(secuOf(u"张三"_s)));
    EXPECT_TRUE(password::matches(u"longer-than-8"_s, secuOf(u"张三"_s)));
    EXPECT_TRUE(password::matches(u"w5"_s, secuOf(u"王五"_s)));
    EXPECT_EQ(secuOf(u"李四"_s), oldLi);  // untouched row: its password stays
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(model->index(r, 2).data().toString().isEmpty()) << r;
    EXPECT_EQ(scalar("select count(*) from nametemp").toInt(), 0);

    // 确定 again with nothing typed changes nothing.
    const QString zhang = secuOf(u"张三"_s);
    clickButton(&form, u"okBitBtn"_s);
    EXPECT_EQ(secuOf(u"张三"_s), zhang);
}

TEST_F(Passwords, AllPasswordsAreStoredTogetherOrNotAtAllAndStayTypedAfterAFailure) {
    const QStringList before = allSecu();
    // 王五's row, the last one typed, cannot be written.
    sql("create trigger refuse before update on name when old.code = '003' begin select raise(abort, 'x'); end");
    grobalsForm->setOperator(kSuperUserName);
    Tchg_passw_allForm form;
    form.show();
    QTableView* grid = findControl<QTableView>(&form, u"DBGrid1"_s);
    typePassword(grid, 0, u"z1"_s);
    typePassword(grid, 2, u"w5"_s);

    dialogs.expectInform(u"恢复原来数据库"_s);
    clickButton(&form, u"okBitBtn"_s);
    EXPECT_EQ(allSecu(), before);  // 张三's row, written first, went back too
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), u"**"_s);
    EXPECT_EQ(grid->model()->index(2, 2).data().toString(), u"**"_s);

    // Once the row can be written, the next press stores what is still typed.
    sql("drop trigger refuse");
    clickButton(&form, u"okBitBtn"_s);
    EXPECT_TRUE(password::matches(u"z1"_s, secuOf(u"张三"_s)));
    EXPECT_TRUE(password::matches(u"w5"_s, secuOf(u"王五"_s)));
    EXPECT_EQ(secuOf(u"李四"_s), before[2]);
    EXPECT_TRUE(grid->model()->index(0, 2).data().toString().isEmpty());
}

TEST_F(Passwords, GrantFormSetsTheLogInAndAnEmptyGrantReadsNo) {
    sql("update name set empowers=null where name='李四'");
    sql("update name set empowers='否' where name='王五'");
    grobalsForm->setOperator(kSuperUserName);
    TEmpowersForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), u"授权---Quorvel进销存"_s);
    QAbstractItemModel* model = findControl<QTableView>(&form, u"DBGrid1"_s)->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), u"是否授权"_s);
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(model->setData(model->index(2, 1), u"是"_s));
    ASSERT_TRUE(model->setData(model->index(0, 1), u"停用"_s));  // any text other than 是 keeps one off
    clickButton(&form, u"okBitBtn"_s);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(rows("name", {"name", "empowers"}), (QStringList{u"张三|停"_s, u"李四|否"_s, u"王五|是"_s}));

    // Only 王五 is offered at the log-in now, besides the super user.
    QComboBox* operators = findControl<QComboBox>(secu_ckForm, u"nameBox"_s);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(operators, &in);
    QStringList offered;
    for (int i = 0; i < operators->count(); ++i) offered << operators->itemText(i);
    EXPECT_EQ(offered, (QStringList{kSuperUserName, u"王五"_s}));
}

}  // namespace
