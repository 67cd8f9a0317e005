// The command table and the launchers: the rights rules, the refusals and the registered forms.
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/ui/form.h"
#include "support/app_fixture.h"

#include <QSet>

using namespace Qt::StringLiterals;
using launchers::Outcome;

namespace {

// Log-in, rights and forms for the launcher tests. Rights are rows in the empowers table, while
// forms go into the launchers' own registry, which lasts longer than one test and is cleared key
// by key in TearDown.
class LaunchersTest : public AppFixture {
protected:
    // The registered factories hold a pointer to this fixture, so one left behind would be called
    // on a destroyed object.
    void TearDown() override {
        for (const QString& key : registered_) launchers::unregisterForm(key);
        AppFixture::TearDown();
    }
    // Adds one right: operator name, form key, and kind (查询 or 录入). Calling it twice with the same
    // values adds two rows, which the duplicate test relies on.
    void grant(const QString& name, const QString& key, const QString& kind) {
        sql("insert into empowers(name, menu2, empowers) values(:n, :k, :e)", {{"n", name}, {"k", key}, {"e", kind}});
    }
    // Registers a plain form named `objectName` for the form key; counts the forms made.
    void registerProbe(const QString& formKey, const QString& objectName) {
        registered_ << formKey;
        // The object name is copied into the factory because the form is made later, when the
        // command runs. It carries the name that expectModal waits for.
        launchers::registerForm(formKey, [this, objectName](QWidget* parent) {
            ++made;
            auto form = std::make_unique<ui::Form>(parent);
            form->setObjectName(objectName);
            return std::unique_ptr<QDialog>(std::move(form));
        });
    }
    // Sets the operator directly, without the log-in form or a password.
    void logIn(const QString& name) { grobalsForm->setOperator(name); }

    int made = 0;
    QStringList registered_;
};

const launchers::Table& table() { return launchers::table(); }

// Writes each entry of a launcher as one line in table order. A menu item reads "仓库管理 / 库存数量表", a
// toolbar button "toolbar 库存数量", a page button "inPanel 库存数量表", and a menu-bar item is its caption
// alone.
QStringList describe(const QString& launcher) {
    QStringList out;
    for (const launchers::Entry* e : table().entriesOf(launcher)) {
        switch (e->place) {
        case launchers::Place::Menu: out << e->where + u" / "_s + e->caption; break;
        case launchers::Place::MenuBar: out << e->caption; break;
        case launchers::Place::Toolbar: out << u"toolbar "_s + e->caption; break;
        case launchers::Place::Page: out << e->where + u" "_s + e->caption; break;
        }
    }
    return out;
}

// Whole lists are compared, so a missing, extra or moved entry fails as well as a changed caption.
// Captions for one command may differ between places, as with 库存盘点单 in the menu and 仓库盘点单 on the
// toolbar.
TEST(CommandTable, EntriesOfCommands) {
    struct Case {
        const char* launcher;
        QStringList entries;
    };
    const Case cases[] = {
        {"kc_name1",
         {u"仓库管理 / 库存数量表"_s, u"toolbar 库存数量"_s, u"inPanel 库存数量表"_s, u"showPanel 仓库"_s,
          u"showPanel 库存数量表"_s, u"ckPanel 库存数量表"_s}},
        {"buy11", {u"进仓管理 / 进货订单"_s, u"inPanel 进货订单"_s}},
        {"check1",
         {u"仓库管理 / 库存盘点单"_s, u"toolbar 仓库盘点单"_s, u"inPanel 仓库盘点单"_s, u"ckPanel 库存盘点表"_s}},
        {"togf_cx1", {u"进仓管理 / 进货退货退款单据查询"_s, u"inPanel 进仓退货退款单据查询"_s}},
        {"show_sk1", {u"showPanel 销售收款单据查询"_s}},
        {"margin_xf11", {u"tjPanel 客户销售明细"_s}},
        {"xfdm_mx1", {u"统计管理 / 销售明细"_s, u"showPanel 销售明细表"_s}},
        {"name11", {u"资料管理 / 员工资料"_s}},
        {"name2", {u"basePanel 员工资料"_s}},
        {"empowers1", {u"系统维护 / 授权"_s, u"maintainsPanel 操作员授权"_s}},
        {"initialmenuClick", {u"帮助 / 如何初始化"_s, u"toolbar 如何初始化"_s}},
        {"quitmenuClick", {u"系统退出"_s}},
        {"tj_show_year1", {u"统计管理 / 销售年统计"_s, u"showPanel 每年销售统计"_s, u"tjPanel 销售年统计"_s}},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(QString::fromLatin1(c.launcher)), c.entries) << c.launcher;
}

TEST(CommandTable, EveryEntryStartsOneKnownCommandAndNamesAreUnique) {
    QSet<QString> names;
    for (const launchers::Entry& e : table().entries) {
        EXPECT_NE(table().command(e.launcher), nullptr) << e.objectName.toStdString();
        EXPECT_FALSE(names.contains(e.objectName)) << e.objectName.toStdString();
        names.insert(e.objectName);
    }
    // Commands that open a form but have no menu item or button. The comparison below works both
    // ways: a command outside the list must have an entry, and one inside it must have none.
    const QStringList entryless = {u"show_ls1"_s, u"show_xk1"_s, u"un_fk1"_s, u"un_sk1"_s,
                                   u"combime_database1"_s, u"in_fk_cx1"_s, u"show_sk_cx1"_s};
    for (const launchers::Command& c : table().commands) {
        // Commands under these three rules open a form and so need a class and a key; those under
        // other rules are skipped.
        const bool opensForm = c.rule == launchers::Rule::Key || c.rule == launchers::Rule::SuperUser ||
                               c.rule == launchers::Rule::Open;
        if (!opensForm) continue;
        EXPECT_FALSE(c.formClass.isEmpty()) << c.launcher.toStdString();
        EXPECT_FALSE(c.formKey.isEmpty()) << c.launcher.toStdString();
        EXPECT_EQ(table().entriesOf(c.launcher).isEmpty(), entryless.contains(c.launcher)) << c.launcher.toStdString();
    }
}

// Each key of the enabling order governs exactly one menu item and at most one button, and nothing is
// gated by a key outside it.
TEST(CommandTable, EnablingRowsAreWhole) {
    EXPECT_EQ(table().enablingOrder.size(), 61);
    for (const QString& key : table().enablingOrder) {
        int items = 0, buttons = 0;
        for (const launchers::Entry& e : table().entries) {
            const launchers::Command* c = table().command(e.launcher);
            // Only entries gated by rights count. The gate is tested first, so the command's key
            // is not read for the others.
            if (e.gate != launchers::Gate::Rights || c->key != key) continue;
            (e.place == launchers::Place::Menu ? items : buttons)++;
        }
        EXPECT_EQ(items, 1) << key.toStdString();
        EXPECT_LE(buttons, 1) << key.toStdString();
    }
    // The second loop goes the other way, from entries to keys, and catches a gated entry whose
    // key the order lacks. It also gathers the entries reserved for the super user, which must
    // match the expected list in table order.
    QStringList superOnly;
    for (const launchers::Entry& e : table().entries) {
        if (e.gate == launchers::Gate::Rights) {
            EXPECT_TRUE(table().enablingOrder.contains(table().command(e.launcher)->key)) << e.objectName.toStdString();
        }
        if (e.gate == launchers::Gate::SuperUser) superOnly << e.where + u"/"_s + e.caption;
    }
    EXPECT_EQ(superOnly, QStringList({u"系统维护/清空数据库"_s, u"系统维护/设置所有密码"_s, u"系统维护/授权"_s,
                                      u"系统维护/权限设置"_s, u"系统维护/数据校验及升级"_s}));
}

// Both near misses are set up at once: the right operator with another key, and the right key with
// another operator. The check must match name and key in the same row. The count of forms shows
// that refusal comes before the form is made.
TEST_F(LaunchersTest, OperatorWithoutTheRightIsRefusedAndNoFormIsMade) {
    registerProbe(u"kc_mx"_s, u"Tkc_mxForm"_s);
    logIn(u"张三"_s);
    grant(u"张三"_s, u"kc_money"_s, u"查询"_s);  // a right on another key
    grant(u"李四"_s, u"kc_mx"_s, u"查询"_s);     // the right, held by somebody else
    dialogs.expectInform(u"对不起,你无权使用"_s);
    EXPECT_EQ(launchers::run(u"kc_mx1"_s, nullptr), Outcome::Refused);
    EXPECT_EQ(made, 0);
}

// One form is opened with an entry right (录入) and the other with a query right (查询), so either
// kind alone is enough.
TEST_F(LaunchersTest, EitherKindOfRightOpensTheForm) {
    registerProbe(u"in"_s, u"TinForm"_s);
    registerProbe(u"togf_cx"_s, u"Ttogf_cxForm"_s);
    logIn(u"张三"_s);
    grant(u"张三"_s, u"in"_s, u"录入"_s);
    grant(u"张三"_s, u"togf_cx"_s, u"查询"_s);
    dialogs.expectModal(u"TinForm"_s).expectModal(u"Ttogf_cxForm"_s);
    EXPECT_EQ(launchers::run(u"in1"_s, nullptr), Outcome::Shown);
    EXPECT_EQ(launchers::run(u"togf_cx1"_s, nullptr), Outcome::Shown);
    EXPECT_EQ(made, 2);
}

// Two identical rows withdraw the right, as the rights check wants exactly one.
TEST_F(LaunchersTest, DuplicatedRightIsNoRight) {
    registerProbe(u"in"_s, u"TinForm"_s);
    logIn(u"张三"_s);
    grant(u"张三"_s, u"in"_s, u"查询"_s);
    grant(u"张三"_s, u"in"_s, u"查询"_s);
    dialogs.expectInform(u"对不起,你无权使用"_s);
    EXPECT_EQ(launchers::run(u"in1"_s, nullptr), Outcome::Refused);
}

// Runs every form-opening command with no rights granted at all, since the super user's name alone
// must be enough. Forms the core does not supply are replaced by probes.
TEST_F(LaunchersTest, SuperUserOpensEveryCommand) {
    logIn(u"超级用户"_s);
    int expected = 0, shown = 0;
    for (const launchers::Command& c : table().commands) {
        if (c.rule != launchers::Rule::Key && c.rule != launchers::Rule::SuperUser && c.rule != launchers::Rule::Open)
            continue;
        // The core's own boxes are registered already and open as they are.
        const bool own = launchers::hasForm(c.formKey) && !registered_.contains(c.formKey);
        if (!own && !registered_.contains(c.formKey)) registerProbe(c.formKey, c.formClass);
        dialogs.expectModal(c.formClass);
        EXPECT_EQ(launchers::run(c, nullptr), Outcome::Shown) << c.launcher.toStdString();
        if (!own) ++expected;
        ++shown;
    }
    // Only probes raise made, so built-in boxes are left out of expected, while shown counts both.
    EXPECT_EQ(made, expected);
    EXPECT_EQ(shown, 83);
}

// Runs three commands as ordinary staff. The first two are refused, each with its own message, and
// the third opens without any grant, so exactly one form is made.
TEST_F(LaunchersTest, SuperUserCommandsRefuseStaffWithTheirOwnText) {
    for (const char* key : {"empowers", "delete_code", "chg_passw"}) registerProbe(QString::fromLatin1(key), u"probe"_s);
    logIn(u"张三"_s);
    // A right on a key of its own does not open a super-user command.
    grant(u"张三"_s, u"delete_code"_s, u"录入"_s);
    // Listed in the order of the runs below, so each message is matched to its own command.
    dialogs.expectInform(u"你无权修改授权权限"_s).expectInform(u"对不起,你无权使用"_s).expectModal(u"probe"_s);
    EXPECT_EQ(launchers::run(u"empowers1"_s, nullptr), Outcome::Refused);
    EXPECT_EQ(launchers::run(u"delete_code1"_s, nullptr), Outcome::Refused);
    EXPECT_EQ(launchers::run(u"chg_passw1"_s, nullptr), Outcome::Shown);  // open to every operator
    EXPECT_EQ(made, 1);
}

// No operator is set here. The row with a NULL name must not be taken as a right of the unnamed
// user.
TEST_F(LaunchersTest, NobodyLoggedInHoldsNothing) {
    registerProbe(u"in"_s, u"TinForm"_s);
    sql("insert into empowers(name, menu2, empowers) values(NULL, 'in', '查询')");
    dialogs.expectInform(u"对不起,你无权使用"_s).expectInform(u"对不起,你无权使用"_s);
    EXPECT_EQ(launchers::run(u"in1"_s, nullptr), Outcome::Refused);
    // No form is registered for this command, yet the result is Refused and not NoForm, so the
    // rights are tested first.
    EXPECT_EQ(launchers::run(u"clear_db_all1"_s, nullptr), Outcome::Refused);
}

// A command whose form has not been registered still tests the rights, then opens nothing.
TEST_F(LaunchersTest, CommandWithoutItsFormTestsRightsOnly) {
    logIn(u"张三"_s);
    grant(u"张三"_s, u"show"_s, u"查询"_s);
    // The right is held, so the result is NoForm. The single box counted at the end belongs to the
    // refused command, which shows that a form not registered brings up no message.
    EXPECT_EQ(launchers::run(u"show1"_s, nullptr), Outcome::NoForm);
    dialogs.expectInform(u"对不起,你无权使用"_s);
    EXPECT_EQ(launchers::run(u"toxf1"_s, nullptr), Outcome::Refused);
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

// The operator has no rights, so a rights check would bring up the refusal box. The empty list of
// boxes shows that these launchers stop before it.
TEST_F(LaunchersTest, EntriesWithoutCommandDoNothing) {
    logIn(u"张三"_s);
    for (const char* launcher : {"bommenuClick", "in_lszmenuClick", "tj_out_daymenuClick", "tj_out_monthmenuClick",
                                 "tj_out_yearmenuClick", "out_lszmenuClick", "helpmenuClick"})
        EXPECT_EQ(launchers::run(QString::fromLatin1(launcher), nullptr), Outcome::Nothing) << launcher;
    EXPECT_TRUE(dialogs.boxes().empty());
}

// The core's own boxes are there without any registration.
TEST_F(LaunchersTest, InformationBoxesOpenForEveryOperator) {
    // No probe is registered and no right granted: the names expected are those of the real boxes,
    // which any operator may open.
    logIn(u"张三"_s);
    dialogs.expectModal(u"TexplainBox"_s).expectModal(u"TAbout_ckBox"_s);
    EXPECT_EQ(launchers::run(u"initialmenuClick"_s, nullptr), Outcome::Shown);
    EXPECT_EQ(launchers::run(u"aboutmenuClick"_s, nullptr), Outcome::Shown);
}

}  // namespace
