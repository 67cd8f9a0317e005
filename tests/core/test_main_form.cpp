// The main form: its menus, toolbar and pages, the enabling by rights at activation, the page switching,
// commands started from its entries, and the exit with its closing steps.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/tmenu_ckform.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/form.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Runs the tests against a real main form and data module on the base fixture's test database.
// Rights are set by writing rows with grant, and showFor then activates the form so that those
// rows take effect.
class MainFormTest : public AppFixture {
protected:
    // The base fixture comes first, since the module and the form work on what it sets up. Each
    // global pointer is set as soon as its object exists, so dm1 is already valid when the form is
    // constructed.
    void SetUp() override {
        AppFixture::SetUp();
        module_ = std::make_unique<Tdm1>();
        dm1 = module_.get();
        form_ = std::make_unique<Tmenu_ckForm>();
        menu_ckForm = form_.get();
    }
    // Runs in the reverse order of SetUp. The form goes before the data module, and each global is
    // cleared before its object is destroyed, so neither is left dangling.
    void TearDown() override {
        menu_ckForm = nullptr;
        form_.reset();
        dm1 = nullptr;
        module_.reset();
        // The registrations are not held by the fixture, and the probes' factories capture it. One
        // left behind would count into a destroyed object when a later test started that command.
        for (const QString& key : registered_) launchers::unregisterForm(key);
        AppFixture::TearDown();
    }

    // Adds the row straight to the table, past any form. The main form works out its enabling when
    // it is shown, so a right granted while it is open shows only at the next activation.
    void grant(const QString& name, const QString& key, const QString& kind) {
        sql("insert into empowers(name, menu2, empowers) values(:n, :k, :e)", {{"n", name}, {"k", key}, {"e", kind}});
    }
    // Stands in an empty form for a command's real one. The object name is what a test passes to
    // expectModal to recognise the dialog, and made tells whether the command got as far as
    // building its form.
    void registerProbe(const QString& formKey, const QString& objectName) {
        registered_ << formKey;
        // The factory runs later, when the command is started, so objectName is captured by value;
        // a reference to the parameter would be dead by then.
        launchers::registerForm(formKey, [this, objectName](QWidget* parent) {
            ++made;
            auto form = std::make_unique<ui::Form>(parent);
            form->setObjectName(objectName);
            return std::unique_ptr<QDialog>(std::move(form));
        });
    }
    // Logs the operator in and shows the main form as the log-in does, without its modal loop.
    Tmenu_ckForm& showFor(const QString& name) {
        // The operator has to be set before the show, because activation decides the enabling by
        // the rights of the operator it finds.
        grobalsForm->setOperator(name);
        form_->show();
        return *form_;
    }

    // The entry's widget state, found by where it sits and its caption.
    const launchers::Entry& entry(launchers::Place place, const QString& where, const QString& caption) {
        // All three values must match, since a caption alone is not unique: 库存明细表 sits in a menu
        // and on three of the pages. The first match is taken.
        for (const launchers::Entry& e : launchers::table().entries)
            if (e.place == place && e.where == where && e.caption == caption) return e;
        ADD_FAILURE() << "no entry " << where.toStdString() << " " << caption.toStdString();
        // ADD_FAILURE only records the failure and carries on. The function returns a reference
        // and has no entry to give, so it must leave by an exception.
        throw ControlError("no entry");
    }
    bool enabled(const launchers::Entry& e) {
        // Entries of a menu or of the bar itself are actions, while page and toolbar entries are
        // buttons, so the object name has to be looked up under a different type for each.
        if (e.place == launchers::Place::Menu || e.place == launchers::Place::MenuBar)
            return findControl<QAction>(form_.get(), e.objectName)->isEnabled();
        return findControl<QAbstractButton>(form_.get(), e.objectName)->isEnabled();
    }
    bool menuItem(const QString& menu, const QString& caption) {
        return enabled(entry(launchers::Place::Menu, menu, caption));
    }
    bool page(const QString& panel, const QString& caption) {
        return enabled(entry(launchers::Place::Page, panel, caption));
    }
    // Toolbar entries carry their tool tip as the caption: 库存数量 here is 库存数量表 in the menu.
    bool tool(const QString& hint) { return enabled(entry(launchers::Place::Toolbar, u"toolbar"_s, hint)); }

    // Lists one name per backup folder. A database3 folder that does not exist yet gives an empty
    // list, so the result can be tested before the first backup.
    QStringList backups() const {
        return QDir(dataRoot() + u"/database3"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    int made = 0;
    std::unique_ptr<Tdm1> module_;
    std::unique_ptr<Tmenu_ckForm> form_;
    QStringList registered_;
};

// "title: item, item, ..." for every menu of the bar, and the bar's own items alone.
QStringList menuTree(const QMenuBar* bar) {
    QStringList tree;
    for (const QAction* top : bar->actions()) {
        // An entry such as 系统退出 opens no menu and is listed by its bare text, without the colon
        // that follows a menu's title.
        if (!top->menu()) {
            tree << top->text();
            continue;
        }
        QStringList items;
        // The texts are joined in the order of the actions, so a moved item fails the comparison
        // as surely as a renamed one.
        for (const QAction* item : top->menu()->actions()) items << item->text();
        tree << top->text() + u": "_s + items.join(u", "_s);
    }
    return tree;
}

// "page: large, ...; group: small, ..." per page.
QStringList pagesOf(const QWidget* form) {
    QStringList pages;
    for (const char* name : {"basePanel", "inPanel", "showPanel", "ckPanel", "tjPanel", "maintainsPanel"}) {
        const QWidget* panel = findControl<QWidget>(form, QString::fromLatin1(name));
        QStringList parts, large;
        // Only direct children count as large buttons. A recursive search would also bring in the
        // small ones inside the group boxes and list them twice.
        for (const QToolButton* b : panel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) large << b->text();
        // Added before the groups even when a page has none: ckPanel gives a single part, and
        // inPanel gives its large buttons followed by three groups.
        parts << large.join(u", "_s);
        for (const QGroupBox* box : panel->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            QStringList small;
            for (const QToolButton* b : box->findChildren<QToolButton*>()) small << b->text();
            parts << box->title() + u": "_s + small.join(u", "_s);
        }
        pages << QString::fromLatin1(name) + u": "_s + parts.join(u"; "_s);
    }
    return pages;
}

// The form is never shown here, so the captions are checked as construction leaves them, with no
// operator and no rights involved.
TEST_F(MainFormTest, MenusToolbarAndPagesAsTheyAreShown) {
    EXPECT_EQ(menuTree(findControl<QMenuBar>(form_.get(), u"MainMenu1"_s)),
              QStringList({
                  u"资料管理: 计量单位, 本单位资料, 部门资料, 地区资料, 仓库资料, 商品类别, 商品资料, 供应商资料, 客户资料, 员工资料, 收付款方式, 币种汇率, 数据选择, 产品BOM表"_s,
                  u"进仓管理: 进仓单, 进仓单据查询, 报废单, 报废单查询, 领料单, 领料单查询, 转仓单, 转仓单据查询, 进仓退货退款单, 进货退货退款单据查询, 退料单, 退料单据查询, 借出/归还单, 借出/归还单据查询, 进货流水帐, 进货订单, 进货订单查询, 进仓单价查询, 进货订单流水帐"_s,
                  u"销售管理: 销售订单, 销售订单查询, 销售出库单, 销售出库单据查询, 销售退货退款单, 销售退货退款单据查询, 销售流水账, 销售单价查询, 销售订单流水帐"_s,
                  u"仓库管理: 库存盘点单, 盘点单据查询, 库存明细表, 库存数量表, 库存金额表, 库存告警表"_s,
                  u"统计管理: 销售年统计, 销售月统计, 销售日统计, 进仓年统计, 进仓月统计, 进仓日统计, 供货明细, 销售明细, 领料日统计, 领料月统计, 领料年统计, 领料流水帐"_s,
                  u"资金管理: 其它收入输入, 其它收入查询, 其它支出输入, 其它支出查询"_s,
                  u"系统维护: 清空数据库, 设置所有密码, 密码修改, 授权, 权限设置, 系统维护工具, 系统维护日志, 数据校验及升级, 数据备份, 库存校验"_s,
                  u"帮助: 帮助, Brenhalt软件, 技术支持网站, 如何初始化, 关于"_s,
                  u"系统退出"_s,
              }));

    QStringList hints;
    // The toolbar's buttons are compared by their tool tips. One without a tip is skipped, so a
    // lost tip shows up as an item missing from the list.
    for (const QToolButton* b : findControl<QToolBar>(form_.get(), u"ToolBar1"_s)->findChildren<QToolButton*>())
        if (!b->toolTip().isEmpty()) hints << b->toolTip();
    EXPECT_EQ(hints.join(u","_s),
              u"进仓单,领料单,报废单,借出/归还,转仓单,退料单,进仓付款,进货退货退款,仓库盘点单,销售单,销售退货退款,库存明细,库存数量,库存金额,按日统计进仓,按月进仓统计,按日銷售统计,按月统计销售,供货明细汇总表,毛利,数据备份,恢复数据,库存告警表,如何初始化"_s);

    EXPECT_EQ(pagesOf(form_.get()),
              QStringList({
                  u"basePanel: 计量单位, 部门资料, 地区资料, 仓库资料, 商品类别, 商品资料, 供应商资料, 客户资料, 员工资料, 产品BOM表, 本单位资料"_s,
                  u"inPanel: 报废单, 进货订单, 进仓单, 进仓退货退款单, 仓库盘点单, 领料单, 转仓单, 借出/归还单, 领料退回单; 相关查询: 进货订单单据查询, 进仓单据查询, 报废单据查询, 领料单据查询, 退料单据查询, 转仓单据查询, 借出/归还单据查询, 进仓退货退款单据查询, 仓库盘点单据查询; 相关统计: 每天进仓统计, 每月进仓统计, 每年进仓统计, 进仓单价查询, 供货明细表; 库存信息: 库存明细表, 库存数量表, 库存金额表, 库存告警表, 库存校验表"_s,
                  u"showPanel: 销售订单, 销售出库单, 销售退货退款单, 仓库; 相关查询: 销售订单单据查询, 销售单据查询, 销售收款单据查询, 销售退货退款单据查询; 相关统计: 每天销售统计, 每月销售统计, 每年销售统计, 销售单价查询, 销售流水账, 销售明细表; 库存信息: 库存明细表, 库存数量表, 库存金额表, 库存告警表, 库存校验表"_s,
                  u"ckPanel: 仓库校验表, 库存明细表, 库存数量表, 库存金额表, 库存告警表, 库存盘点表"_s,
                  u"tjPanel: 销售年统计, 销售月统计, 销售日统计, 进仓年统计, 进仓月统计, 进仓日统计, 供货明细, 客户销售明细"_s,
                  u"maintainsPanel: 清空数据库, 系统维护工具, 系统维护日志, 设置所有密码, 密码修改, 操作员授权, 权限设置, 数据校验及升级, 数据备份"_s,
              }));
    const QStringList left = {u"basemenuSpeedButton"_s, u"inmenuSpeedButton"_s,   u"showmenuSpeedButton"_s,
                              u"ckmenuSpeedButton"_s,   u"tjmenuSpeedButton"_s,   u"maintainsmenuSpeedButton"_s,
                              u"quitmenuSpeedButton"_s};
    // The result is not used: finding a tool button under each name is the whole check.
    for (const QString& name : left) findControl<QToolButton>(form_.get(), name);
}

TEST_F(MainFormTest, ActivationForAnOperatorWithOneRight) {
    grant(u"张三"_s, u"kc_mx"_s, u"录入"_s);
    Tmenu_ckForm& form = showFor(u"张三"_s);
    EXPECT_EQ(form.windowTitle(), u"Quorvel仓库管理3.18"_s);
    EXPECT_EQ(form.currentOperator(), u"张三"_s);
    EXPECT_EQ(form.currentPage(), u"inPanel"_s);
    // The system keys stay off while the main form is open;
    // ClosingStepsRunOnceHoweverTheFormCloses checks that they come back.
    EXPECT_TRUE(grobalsForm->systemKeysOff());

    // Enabled by the one right: the menu item and the button of its row.
    EXPECT_TRUE(menuItem(u"仓库管理"_s, u"库存明细表"_s));
    EXPECT_TRUE(page(u"ckPanel"_s, u"库存明细表"_s));
    // Disabled for want of a right.
    EXPECT_FALSE(menuItem(u"进仓管理"_s, u"进仓单"_s));
    EXPECT_FALSE(page(u"inPanel"_s, u"进仓单"_s));
    EXPECT_FALSE(menuItem(u"进仓管理"_s, u"进货流水帐"_s));
    EXPECT_FALSE(menuItem(u"仓库管理"_s, u"库存数量表"_s));
    EXPECT_FALSE(tool(u"库存数量"_s));
    EXPECT_FALSE(page(u"basePanel"_s, u"员工资料"_s));
    EXPECT_FALSE(menuItem(u"系统维护"_s, u"库存校验"_s));
    for (const QString& item : {u"清空数据库"_s, u"授权"_s, u"权限设置"_s, u"数据校验及升级"_s, u"设置所有密码"_s})
        EXPECT_FALSE(menuItem(u"系统维护"_s, item)) << item.toStdString();
    // Left enabled whatever the rights; their commands test the rights when started.
    EXPECT_TRUE(tool(u"进仓单"_s));
    EXPECT_TRUE(tool(u"库存明细"_s));
    EXPECT_TRUE(page(u"inPanel"_s, u"进仓单据查询"_s));
    EXPECT_TRUE(page(u"ckPanel"_s, u"库存盘点表"_s));
    // Gating belongs to the single entry, not to its caption: 库存数量表 is disabled in the menu above
    // and enabled on this page, and 清空数据库 below differs in the same way.
    EXPECT_TRUE(page(u"ckPanel"_s, u"库存数量表"_s));
    EXPECT_TRUE(page(u"showPanel"_s, u"仓库"_s));
    EXPECT_TRUE(page(u"tjPanel"_s, u"客户销售明细"_s));
    EXPECT_TRUE(page(u"maintainsPanel"_s, u"清空数据库"_s));
    for (const QString& item : {u"密码修改"_s, u"系统维护工具"_s, u"系统维护日志"_s, u"数据备份"_s})
        EXPECT_TRUE(menuItem(u"系统维护"_s, item)) << item.toStdString();
    EXPECT_TRUE(menuItem(u"进仓管理"_s, u"进货订单流水帐"_s));
    EXPECT_TRUE(menuItem(u"统计管理"_s, u"销售明细"_s));
    EXPECT_TRUE(menuItem(u"帮助"_s, u"关于"_s));
    EXPECT_TRUE(enabled(entry(launchers::Place::MenuBar, {}, u"系统退出"_s)));

    // Over the whole table: only the kc_mx row is on among the entries gated by rights.
    for (const launchers::Entry& e : launchers::table().entries) {
        const QString key = launchers::table().command(e.launcher)->key;
        // An entry gated by rights with another key, such as the one for 进仓单, is expected off, and
        // so is an entry with any gate besides Always and Rights. The expectation is read from the
        // table itself, so a wrong gate there would pass this loop; the named checks above are
        // what pin the gates.
        const bool expected = e.gate == launchers::Gate::Always || (e.gate == launchers::Gate::Rights && key == u"kc_mx"_s);
        EXPECT_EQ(enabled(e), expected) << e.objectName.toStdString();
    }
}

// No right is granted to this name, so the enabling comes from being the super user and not from
// rows in empowers.
TEST_F(MainFormTest, SuperUserHasEverythingEnabled) {
    showFor(u"超级用户"_s);
    for (const launchers::Entry& e : launchers::table().entries) EXPECT_TRUE(enabled(e)) << e.objectName.toStdString();
}

TEST_F(MainFormTest, RefusedToolbarCommandOpensNothing) {
    // With the probe registered, a command that got past the rights check would raise made, so the
    // zero below shows that the refusal came before any form was built.
    registerProbe(u"kc_mx"_s, u"Tkc_mxForm"_s);
    showFor(u"张三"_s);
    dialogs.expectInform(u"对不起,你无权使用"_s);
    clickButton(form_.get(), entry(launchers::Place::Toolbar, u"toolbar"_s, u"库存明细"_s).objectName);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(form_->isVisible());
}

// The page moves with the pointer; a command's form closing over it leaves the page and the enabling as
// they were, even when the rights changed meanwhile.
TEST_F(MainFormTest, CommandFromAPageKeepsThePageAndTheEnabling) {
    registerProbe(u"tj_show_year"_s, u"Ttj_show_yearForm"_s);
    grant(u"张三"_s, u"tj_show_year"_s, u"查询"_s);
    showFor(u"张三"_s);
    QEvent enter(QEvent::Enter);
    // The event goes straight to the button, with no click, since entering it with the pointer is
    // enough to switch the page.
    QApplication::sendEvent(findControl<QToolButton>(form_.get(), u"tjmenuSpeedButton"_s), &enter);
    EXPECT_EQ(form_->currentPage(), u"tjPanel"_s);

    dialogs.expectModal(u"Ttj_show_yearForm"_s, [&](QDialog& d) {
        EXPECT_EQ(d.parentWidget(), form_.get());
        // The right is added while the command's form is open. If its closing counted as an
        // activation, 进仓单 would be enabled by the check after the click.
        grant(u"张三"_s, u"in"_s, u"查询"_s);
    });
    clickButton(form_.get(), entry(launchers::Place::Page, u"tjPanel"_s, u"销售年统计"_s).objectName);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(form_->currentPage(), u"tjPanel"_s);
    EXPECT_FALSE(menuItem(u"进仓管理"_s, u"进仓单"_s));

    // The next log-in sees the new right.
    form_->hide();
    // Hiding and showing again is a full activation: it reads the rights afresh, and it also puts
    // the page back to inPanel.
    form_->show();
    EXPECT_TRUE(menuItem(u"进仓管理"_s, u"进仓单"_s));
    EXPECT_EQ(form_->currentPage(), u"inPanel"_s);
}

TEST_F(MainFormTest, ExitCancelledChangesNothing) {
    // The file is created so that an exit that wrongly went ahead would be seen to delete it.
    ASSERT_TRUE(os::createEmptySideFile(QLatin1String(os::kCodeFile)));
    grobalsForm->setOperator(u"张三"_s);
    dialogs.expectModal(u"Tmenu_ckForm"_s, [&](QDialog& d) {
        clickButton(&d, u"quitmenuSpeedButton"_s);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(QFile::exists(QLatin1String(os::kCodeFile)));
        EXPECT_TRUE(backups().isEmpty());
        EXPECT_TRUE(grobalsForm->systemKeysOff());
        // Closing the window would run the closing steps, as the next test shows, so the form is
        // hidden to end the modal loop.
        d.hide();  // leave without the closing steps
    });
    // Queued before showModal, because the question comes up inside it, when the handler above
    // clicks the exit button.
    dialogs.expectConfirm(u"确定要退出菜单吗?"_s, ScriptedDialogs::Cancel);
    form_->showModal();
}

// The exit command and the window's close box end alike: code.txt gone, one backup, keys back on.
TEST_F(MainFormTest, ClosingStepsRunOnceHoweverTheFormCloses) {
    for (const bool byCommand : {true, false}) {
        SCOPED_TRACE(byCommand ? "exit command" : "close box");
        // Clears the first round's backup, so that the count of one below belongs to the current
        // round alone.
        QDir(dataRoot() + u"/database3"_s).removeRecursively();
        ASSERT_TRUE(os::createEmptySideFile(QLatin1String(os::kCodeFile)));
        grobalsForm->setOperator(u"张三"_s);
        dialogs.expectModal(u"Tmenu_ckForm"_s, [&](QDialog& d) {
            if (byCommand) findControl<QAction>(&d, u"quitmenu"_s)->trigger();
            else d.close();
            EXPECT_FALSE(d.isVisible());
        });
        // Only the exit command asks for confirmation; the close box ends the form without a
        // question, so none is scripted for it.
        if (byCommand) dialogs.expectConfirm(u"确定要退出菜单吗?"_s, ScriptedDialogs::Ok);
        // Returns only after the form has closed, so the checks below see the closing steps
        // finished.
        form_->showModal();
        EXPECT_FALSE(QFile::exists(QLatin1String(os::kCodeFile)));
        EXPECT_EQ(backups().size(), 1);
        EXPECT_TRUE(QDir(databaseFolder() + u"1"_s).exists());
        EXPECT_FALSE(grobalsForm->systemKeysOff());
    }
}

// Without a code.txt there is nothing to delete, and the rest of the steps run.
TEST_F(MainFormTest, ExitWithoutCodeFile) {
    grobalsForm->setOperator(u"超级用户"_s);
    // No handler is given, so nothing in the test presses an exit; the single backup below shows
    // that the closing steps ran all the same.
    dialogs.expectModal(u"Tmenu_ckForm"_s);
    form_->showModal();
    EXPECT_EQ(backups().size(), 1);
}

}  // namespace
