#pragma once
// The commands of the main form as data: one table of every command (launcher name, rights rule, the form
// it opens) and of every entry that starts one (menu item, toolbar button, page button), in the order the
// main form shows them. The main form builds its menus, toolbar and pages from it, the rights editor reads
// its keys, and the tests check it against the menus.
//
// Forms of later subsystems are reached through a registry: a subsystem registers a factory under the
// command's form key at start-up, and the core never includes its headers. A command whose form nobody
// has registered still tests the operator's rights and then opens nothing.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace launchers {

enum class Rule {
    Key,        // opens when the operator holds "查询" or "录入" on the key (the super user always)
    SuperUser,  // opens for the super user only; no key is tested
    Open,       // opens for every operator
    None,       // an entry that starts nothing (its menu item may still be enabled by a key)
    WebPage,    // opens the configured support web page
    Exit,       // the main form's exit command
};

enum class Place {
    Menu,     // an item of a top-level menu
    MenuBar,  // an item on the menu bar itself ("系统退出")
    Toolbar,
    Page,
};

// What enables an entry when the main form is activated; entries without a gate stay enabled and their
// command tests the rights when it starts.
enum class Gate {
    Always,
    Rights,     // enabled when the operator holds "查询" or "录入" on the command's key
    SuperUser,  // enabled for the super user only
};

struct Command {
    QString launcher;     // "in1", "kc_mx1", "initialmenuClick"
    QString key;          // rights key (empowers.menu2); empty for super-user and open commands
    Rule rule = Rule::None;
    QString formClass;    // "TinForm"; empty when nothing is opened
    QString formCaption;  // "进仓单"
    QString formKey;      // the name its form factory is registered under: the key, else a name of its own
    QString refusal;      // shown to an operator without the right
};

struct Entry {
    Place place = Place::Menu;
    QString where;     // menu title ("进仓管理"), "toolbar", the page's panel name ("inPanel"); empty on the bar
    QString group;     // the page group title ("相关查询"); empty for the large buttons
    QString caption;   // the item's text, the button's label, or the toolbar button's hint
    QString launcher;  // the command it starts
    Gate gate = Gate::Always;
    QString objectName;  // unique among the main form's entries
};

struct Page {
    QString panel;    // "inPanel"
    QString caption;  // "进仓管理"
    QStringList groups;  // group titles in order, after the large buttons
};

struct Table {
    QList<Command> commands;
    QList<Entry> entries;  // menus in menu-bar order, then the toolbar left to right, then the pages
    QStringList menus;     // top-level menus and items of the menu bar, in order
    QList<Page> pages;
    // Keys whose rights enable entries, in the order the main form tests them.
    QStringList enablingOrder;

    const Command* command(const QString& launcher) const;
    QList<const Entry*> entriesOf(const QString& launcher) const;
    const Entry* entry(const QString& objectName) const;
};

// The one table, built once.
const Table& table();

// ---- Forms ----

using FormFactory = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;

// Registers the factory of the form that the commands with this form key open (the command key, such as
// "in" or "kc_mx"; for the commands without a key: "clear_db_all", "chg_passw_all", "chg_passw",
// "empowers", "empower1", "delete_code", "explain", "about_ck"). A later registration replaces an earlier.
void registerForm(const QString& formKey, FormFactory factory);
// Registers `Form`, made with its parent as its owner, under the form key.
template <class Form>
void registerFormClass(const QString& formKey) {
    registerForm(formKey, [](QWidget* parent) -> std::unique_ptr<QDialog> { return std::make_unique<Form>(parent); });
}
// Removes a registration (tests).
void unregisterForm(const QString& formKey);
[[nodiscard]] bool hasForm(const QString& formKey);
// The form registered under the form key, made with `parent` as its owner; null when none is.
std::unique_ptr<QDialog> makeForm(const QString& formKey, QWidget* parent = nullptr);

// ---- Running ----

enum class Outcome {
    Shown,    // the form was shown modally and freed
    Refused,  // the operator lacks the right and was told so
    NoForm,   // allowed, but no form is registered for it yet
    Nothing,  // the entry starts nothing (or is handled by the main form: exit)
};

// The logged-in operator, as the log-in recorded it in memory.
QString currentOperator();
// The operator holds "查询" or else "录入" on the key (tested in this order); the super user always. A
// failed look-up has shown its error and counts as a missing right.
[[nodiscard]] bool holdsRight(const QString& operatorName, const QString& key);
// The operator holds "录入" on the key (the right to enter and change); the super user always.
[[nodiscard]] bool holdsEntryRight(const QString& operatorName, const QString& key);

// Runs the command as its rule says: tests the rights of the logged-in operator, refuses with the
// command's text, else makes the form with `parent` as its owner, shows it modally and frees it.
Outcome run(const Command& command, QWidget* parent);
// The same by launcher name; an unknown name does nothing.
Outcome run(const QString& launcher, QWidget* parent);

// Opens the support web page setting; false when none is set.
[[nodiscard]] bool openSupportWebPage();

}  // namespace launchers
