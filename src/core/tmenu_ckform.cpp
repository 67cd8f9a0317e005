/*
 * Builds the main menu window from the launchers table: menu items, toolbar buttons and page
 * buttons each pass their table entry to startEntry when used. The build steps file the created
 * actions, buttons and pages by object name, and menu_ini later goes through these maps to enable
 * or disable commands for the current operator. Activation hides the log-in form, opens the user
 * table and then runs menu_ini. Hovering over the left column changes the page through
 * eventFilter. Closing runs FormClose, which removes the code file, makes the exit backup and
 * closes the log-in form last.
 */
#include "tmenu_ckform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "tsecu_ckform.h"

#include "platform/os/settings.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// Set by Program::start() and cleared by ~Program(); the form's own constructor and destructor
// leave it alone.
Tmenu_ckForm* menu_ckForm = nullptr;

namespace {

const QString kCaption = u"Quorvel仓库管理3.18"_s;
const QString kTrayTip = u"Quorvel进销存专业版"_s;
const QString kExitQuestion = u"确定要退出菜单吗?"_s;

constexpr int kLargeButtonColumns = 6;

// A button picture: a coloured tile with the first character of its caption.
QIcon tileIcon(const QString& text, const QColor& color, int size) {
    QPixmap pixmap(size, size);
    // A new QPixmap holds undefined pixels, so it is cleared first; the corners outside the
    // rounded tile then let the button show through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // One pixel stays free on each side for the smoothed edge, and the corner radius grows with
    // the tile: a size of 48 gives a radius of 8.
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    QFont font(u"WenQuanYi Zen Hei"_s);
    // Sized in pixels, not points, so the character keeps to half the tile (24 of 48) whatever the
    // screen's resolution setting.
    font.setPixelSize(size / 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // left(1) of an empty caption is an empty string, which leaves a plain coloured tile.
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text.left(1));
    return QIcon(pixmap);
}

// One lookup serves a page's title, its large tiles and its button in the left column, so their
// colours agree. The key is the panel's object name, and a name not listed gets grey.
QColor pageColor(const QString& panel) {
    static const QHash<QString, QColor> colors = {
        {u"basePanel"_s, QColor(0x2e, 0x7d, 0x32)}, {u"inPanel"_s, QColor(0x15, 0x65, 0xc0)},
        {u"showPanel"_s, QColor(0xc6, 0x28, 0x28)}, {u"ckPanel"_s, QColor(0x6a, 0x1b, 0x9a)},
        {u"tjPanel"_s, QColor(0xef, 0x6c, 0x00)},   {u"maintainsPanel"_s, QColor(0x45, 0x5a, 0x64)},
    };
    return colors.value(panel, QColor(0x60, 0x60, 0x60));
}

QIcon applicationIcon() {
    const QIcon icon = QApplication::windowIcon();
    return icon.isNull() ? tileIcon(u"Q"_s, QColor(0x15, 0x65, 0xc0), 64) : icon;
}

}  // namespace

Tmenu_ckForm::Tmenu_ckForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"menu_ckForm"_s);
    setWindowIcon(applicationIcon());
    // Set while the window is still hidden, because changing window flags on a visible widget
    // hides it.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenus();
    layout->setMenuBar(MainMenu1);
    buildToolbar();
    layout->addWidget(toolBar_);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    layout->addLayout(middle, 1);
    // The stack must exist before buildPages(), which makes every page panel its child.
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(u"pages"_s);
    buildPages();
    buildLeftColumn();
    // buildLeftColumn() keeps no pointer to its frame, so the frame is found by object name; the
    // name here and the one set there must stay the same.
    middle->addWidget(findChild<QFrame*>(u"leftPanel"_s));
    middle->addWidget(pages_, 1);
    buildBottomStrip();
    layout->addWidget(netwarelPanel);

    // Wide enough for the whole toolbar where the screen allows it.
    QSize size(std::max(1280, toolBar_->sizeHint().width() + 8), 760);
    // Width and height are limited separately: 1280 x 760 on a screen with 1024 x 768 available
    // becomes 1024 x 760.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
    // Closing steps run however the form closes: the exit command or the window's close box.
    connect(this, &QDialog::finished, this, &Tmenu_ckForm::FormClose);
    FormCreate();
}

Tmenu_ckForm::~Tmenu_ckForm() { FormDestroy(); }

void Tmenu_ckForm::FormCreate() {
    // Without a system tray no icon is made, which is why FormDestroy tests the pointer first.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    // Shows its tip only: nothing is connected to its clicks.
    trayIcon_ = new QSystemTrayIcon(applicationIcon(), this);
    trayIcon_->setObjectName(u"trayIcon"_s);
    trayIcon_->setToolTip(kTrayTip);
    trayIcon_->show();
}

void Tmenu_ckForm::FormDestroy() {
    if (!trayIcon_) return;
    trayIcon_->hide();
    // The icon is also a child of the form. Deleting it here takes it off the form's list of
    // children, so it is not freed twice, and the null pointer makes a further call do nothing.
    delete trayIcon_;
    trayIcon_ = nullptr;
}

// ---- Building from the command table ----

void Tmenu_ckForm::buildMenus() {
    const launchers::Table& table = launchers::table();
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    QHash<QString, QMenu*> menus;
    // The titles are walked first, so the menus stand on the bar in the order of table.menus,
    // whatever the order of the entries.
    for (const QString& title : table.menus) {
        // A title with entries inside is a menu; the others are items on the bar itself.
        bool isMenu = false;
        for (const launchers::Entry& e : table.entries)
            if (e.place == launchers::Place::Menu && e.where == title) isMenu = true;
        if (isMenu) menus.insert(title, MainMenu1->addMenu(title));
    }
    // This second pass needs the menus made above: a Menu entry must name a title from
    // table.menus, or the lookup gives no menu to add to. MenuBar items are added here too, so
    // they come after all the menus.
    for (const launchers::Entry& e : table.entries) {
        QAction* item = nullptr;
        if (e.place == launchers::Place::Menu) item = menus.value(e.where)->addAction(e.caption);
        else if (e.place == launchers::Place::MenuBar) item = MainMenu1->addAction(e.caption);
        else continue;
        item->setObjectName(e.objectName);
        menuItems_.insert(e.objectName, item);
        // The lambda keeps a reference to the table's entry, not a copy. The table must therefore
        // stay in place, with its entries unmoved, for as long as the form can receive clicks; the
        // toolbar and page buttons rely on the same.
        connect(item, &QAction::triggered, this, [this, &e] { startEntry(e); });
    }
}

void Tmenu_ckForm::buildToolbar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(u"ToolBar1"_s);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.9);
    for (const launchers::Entry& e : launchers::table().entries) {
        if (e.place != launchers::Place::Toolbar) continue;
        auto* button = new QToolButton(toolBar_);
        button->setObjectName(e.objectName);
        button->setText(e.caption);
        button->setToolTip(e.caption);
        button->setAutoRaise(true);
        button->setFont(small);
        toolBar_->addWidget(button);
        // Toolbar and page buttons share this map, so their object names must differ: a second
        // insert under one name would replace the first button, and enabling would no longer reach
        // it.
        buttons_.insert(e.objectName, button);
        connect(button, &QToolButton::clicked, this, [this, &e] { startEntry(e); });
    }
}

void Tmenu_ckForm::buildPages() {
    const launchers::Table& table = launchers::table();
    for (const launchers::Page& page : table.pages) {
        auto* panel = new QWidget(pages_);
        panel->setObjectName(page.panel);
        // A child widget normally leaves its background to its parent, so without this the white
        // set below would not be painted.
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, Qt::white);
        panel->setPalette(pal);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(24, 16, 24, 16);
        column->setSpacing(12);

        auto* title = new QLabel(page.caption, panel);
        title->setObjectName(page.panel + u"Title"_s);
        QFont titleFont = title->font();
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
        titleFont.setBold(true);
        title->setFont(titleFont);
        QPalette titlePal = title->palette();
        titlePal.setColor(QPalette::WindowText, pageColor(page.panel));
        title->setPalette(titlePal);
        column->addWidget(title);

        auto* large = new QGridLayout;
        large->setHorizontalSpacing(12);
        large->setVerticalSpacing(8);
        column->addLayout(large);
        auto* groups = new QHBoxLayout;
        groups->setSpacing(12);
        QHash<QString, QGridLayout*> groupGrids;
        // All group boxes are made before the entries are placed, which fixes their order to that
        // of page.groups. A group without entries still shows as an empty box.
        for (const QString& group : page.groups) {
            auto* box = new QGroupBox(group, panel);
            box->setObjectName(page.panel + u"_"_s + group);
            auto* grid = new QGridLayout(box);
            grid->setContentsMargins(8, 4, 8, 8);
            grid->setSpacing(2);
            groupGrids.insert(group, grid);
            groups->addWidget(box, 0, Qt::AlignTop);
        }
        if (!page.groups.isEmpty()) {
            groups->addStretch(1);
            column->addLayout(groups);
        }
        column->addStretch(1);

        int largeCount = 0;
        QHash<QString, int> groupCounts;
        for (const launchers::Entry& e : table.entries) {
            if (e.place != launchers::Place::Page || e.where != page.panel) continue;
            auto* button = new QToolButton(panel);
            button->setObjectName(e.objectName);
            button->setText(e.caption);
            button->setAutoRaise(true);
            if (e.group.isEmpty()) {
                // A large button with its caption below it; the caption is part of the button.
                button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                button->setIcon(tileIcon(e.caption, pageColor(page.panel), 48));
                button->setIconSize(QSize(48, 48));
                button->setMinimumWidth(120);
                // Integer division gives the row and the remainder the column: with six columns,
                // the seventh button has a count of 6 and goes to row 1, column 0.
                large->addWidget(button, largeCount / kLargeButtonColumns, largeCount % kLargeButtonColumns,
                                 Qt::AlignLeft);
                ++largeCount;
            } else {
                button->setToolButtonStyle(Qt::ToolButtonTextOnly);
                button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                // operator[] starts a new group's count at 0, and the postfix increment returns
                // the old value. Two columns are filled row by row, so n = 0, 1, 2, 3 lands in
                // cells (0,0), (0,1), (1,0) and (1,1).
                const int n = groupCounts[e.group]++;
                // An entry's group must be among page.groups, as only those have a grid to look
                // up.
                groupGrids.value(e.group)->addWidget(button, n / 2, n % 2);
            }
            buttons_.insert(e.objectName, button);
            connect(button, &QToolButton::clicked, this, [this, &e] { startEntry(e); });
        }
        // The buttons use columns 0 to 5; the stretch on column 6 takes the spare width and keeps
        // them together at the left.
        large->setColumnStretch(kLargeButtonColumns, 1);
        pages_->addWidget(panel);
        // showPage() finds a page through this map, so the left column's handlers must use the
        // panel names given in the table.
        panels_.insert(page.panel, panel);
    }
}

void Tmenu_ckForm::buildLeftColumn() {
    struct LeftButton {
        const char* name;
        QString caption;
        QString panel;
        void (Tmenu_ckForm::*hover)();
    };
    // The exit row has no panel and no hover handler. The empty panel selects its own tile and
    // colour below, and the null handler keeps it out of hovers_, so pointing at it changes no
    // page.
    const LeftButton left[] = {
        {"basemenuSpeedButton", u"资料管理"_s, u"basePanel"_s, &Tmenu_ckForm::basemenuSpeedButtonMouseMove},
        {"inmenuSpeedButton", u"进仓管理"_s, u"inPanel"_s, &Tmenu_ckForm::inmenuSpeedButtonMouseMove},
        {"showmenuSpeedButton", u"销售管理"_s, u"showPanel"_s, &Tmenu_ckForm::showmenuSpeedButtonMouseMove},
        {"ckmenuSpeedButton", u"仓库管理"_s, u"ckPanel"_s, &Tmenu_ckForm::ckmenuSpeedButtonMouseMove},
        {"tjmenuSpeedButton", u"统计管理"_s, u"tjPanel"_s, &Tmenu_ckForm::tjmenuSpeedButtonMouseMove},
        {"maintainsmenuSpeedButton", u"系统维护"_s, u"maintainsPanel"_s,
         &Tmenu_ckForm::maintainsmenuSpeedButtonMouseMove},
        {"quitmenuSpeedButton", u"系统退出"_s, {}, nullptr},
    };
    auto* frame = new QFrame(this);
    frame->setObjectName(u"leftPanel"_s);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(6, 10, 6, 10);
    column->setSpacing(6);
    for (const LeftButton& b : left) {
        auto* button = new QToolButton(frame);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(b.caption);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The exit button's tile says 退, as 系 already marks the maintenance page.
        button->setIcon(tileIcon(b.panel.isEmpty() ? u"退"_s : b.caption, b.panel.isEmpty() ? QColor(0x8d, 0x6e, 0x63) : pageColor(b.panel), 40));
        button->setIconSize(QSize(40, 40));
        button->setAutoRaise(true);
        button->setMinimumWidth(88);
        column->addWidget(button);
        if (b.hover) {
            hovers_.insert(button, b.hover);
            button->installEventFilter(this);
            // With this attribute Qt sends hover events for plain pointer movement; ordinary move
            // events would need mouse tracking or a held button.
            button->setAttribute(Qt::WA_Hover);
        }
    }
    column->addStretch(1);
    // Only this button and the exit button react to a click. The other five change the page by
    // hover alone.
    connect(findChild<QToolButton*>(u"inmenuSpeedButton"_s), &QToolButton::clicked, this,
            &Tmenu_ckForm::inmenuSpeedButtonClick);
    connect(findChild<QToolButton*>(u"quitmenuSpeedButton"_s), &QToolButton::clicked, this,
            &Tmenu_ckForm::quitmenuSpeedButtonClick);
}

void Tmenu_ckForm::buildBottomStrip() {
    netwarelPanel = new QFrame(this);
    netwarelPanel->setObjectName(u"netwarelPanel"_s);
    netwarelPanel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(netwarelPanel);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(24);
    const os::Setting details[] = {os::Setting::SupportWebPage, os::Setting::SupportMail1, os::Setting::SupportPhone};
    int n = 0;
    for (const os::Setting setting : details) {
        auto* label = new QLabel(os::Settings::value(setting), netwarelPanel);
        label->setObjectName(u"netwareLabel%1"_s.arg(++n));
        label->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so the mouse release is caught in eventFilter, which
        // recognises these labels by their parent. They must stay direct children of
        // netwarelPanel.
        label->installEventFilter(this);
        row->addWidget(label);
    }
    row->addStretch(1);
}

bool Tmenu_ckForm::eventFilter(QObject* watched, QEvent* event) {
    // An object that is not in the map yields a null member pointer, which sends the strip's
    // labels on to the second test. Repeated moves over one button only select the page already
    // shown.
    if (const auto hover = hovers_.value(watched)) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove ||
            event->type() == QEvent::HoverMove)
            (this->*hover)();
    } else if (event->type() == QEvent::MouseButtonRelease && watched->parent() == netwarelPanel) {
        // The label itself is not looked at, so a click on any of the three, the mail address and
        // telephone included, opens the support web page.
        netwareLabelClick();
    }
    // The event is passed on after use, so the buttons still handle their own pressing and
    // drawing.
    return ui::Form::eventFilter(watched, event);
}

// ---- Activation and enabling ----

void Tmenu_ckForm::activation() { FormActivate(); }

void Tmenu_ckForm::FormActivate() {
    if (grobalsForm) grobalsForm->notsystembottom();
    // Hidden, not closed: Program::showLogIn() ties the log-in form's finished signal to the
    // application's quit, so closing it here would end the program.
    if (secu_ckForm) secu_ckForm->hide();
    setWindowTitle(kCaption);
    // A table that is already open is left as it is when the form is activated again. A failure to
    // open is told to the operator, and activation goes on.
    if (dm1 && !dm1->userunitTable.isActive() && !dm1->userunitTable.open())
        ui::Dialogs::current().inform(dm1->userunitTable.errorText());
    // The operator is the one the log-in authenticated, held in memory: a side file could be edited.
    currentOperator_ = launchers::currentOperator();
    // Comes last, as the enabling depends on who is logged in.
    menu_ini();
}

void Tmenu_ckForm::menuenabled1(const QString& key, QAction* item) { menuenabled2(key, item, nullptr); }

void Tmenu_ckForm::menuenabled2(const QString& key, QAction* item, QAbstractButton* button) {
    // The operator is asked for afresh instead of read from currentOperator_, so the answer does
    // not depend on when that member was last set.
    const bool allowed = launchers::holdsRight(launchers::currentOperator(), key);
    // Either pointer may be null, for a command that has no menu item or no button.
    if (item) item->setEnabled(allowed);
    if (button) button->setEnabled(allowed);
}

void Tmenu_ckForm::menu_ini() {
    const launchers::Table& table = launchers::table();
    // Each key starts with both pointers empty, and the scan over the entries gathers the menu
    // item and the button whose command carries that key. A later match replaces an earlier one,
    // so one of each is set per key.
    for (const QString& key : table.enablingOrder) {
        QAction* item = nullptr;
        QAbstractButton* button = nullptr;
        for (const launchers::Entry& e : table.entries) {
            if (e.gate != launchers::Gate::Rights) continue;
            const launchers::Command* c = table.command(e.launcher);
            // Entries whose launcher has no command in the table are passed over, as they have no
            // key to compare.
            if (!c || c->key != key) continue;
            if (e.place == launchers::Place::Menu) item = menuItems_.value(e.objectName);
            else button = buttons_.value(e.objectName);
        }
        if (button) menuenabled2(key, item, button);
        else menuenabled1(key, item);
    }
    currentOperator_ = launchers::currentOperator();
    // Entries gated to the super user are decided by the operator's name alone; the keys and
    // holdsRight() play no part for them.
    const bool super = currentOperator_ == kSuperUserName;
    for (const launchers::Entry& e : table.entries)
        if (e.gate == launchers::Gate::SuperUser) setEntryEnabled(e, super);
    // Every run ends on this page, so a new activation does not begin on the page left open
    // before.
    showPage(u"inPanel"_s);
}

void Tmenu_ckForm::setEntryEnabled(const launchers::Entry& entry, bool enabled) {
    // The name is tried in both maps, so the caller need not know whether the entry became a menu
    // item or a button; a miss gives null and is skipped.
    if (QAction* item = menuItems_.value(entry.objectName)) item->setEnabled(enabled);
    if (QAbstractButton* button = buttons_.value(entry.objectName)) button->setEnabled(enabled);
}

// ---- Pages ----

QString Tmenu_ckForm::currentPage() const {
    const QWidget* page = pages_->currentWidget();
    // An empty stack has no current widget, and the answer is then an empty string.
    return page ? page->objectName() : QString();
}

void Tmenu_ckForm::showPage(const QString& panel) {
    // An unknown name leaves the current page showing.
    if (QWidget* page = panels_.value(panel)) pages_->setCurrentWidget(page);
}

void Tmenu_ckForm::inpanel1() { showPage(u"inPanel"_s); }
void Tmenu_ckForm::showpanel1() { showPage(u"showPanel"_s); }
void Tmenu_ckForm::basemenuSpeedButtonMouseMove() { showPage(u"basePanel"_s); }
void Tmenu_ckForm::inmenuSpeedButtonMouseMove() { inpanel1(); }
// Hovering has normally selected this page already, so the click then changes nothing.
void Tmenu_ckForm::inmenuSpeedButtonClick() { inpanel1(); }
void Tmenu_ckForm::showmenuSpeedButtonMouseMove() { showpanel1(); }
void Tmenu_ckForm::ckmenuSpeedButtonMouseMove() { showPage(u"ckPanel"_s); }
void Tmenu_ckForm::tjmenuSpeedButtonMouseMove() { showPage(u"tjPanel"_s); }
void Tmenu_ckForm::maintainsmenuSpeedButtonMouseMove() { showPage(u"maintainsPanel"_s); }

// ---- Commands, exit and closing ----

void Tmenu_ckForm::startEntry(const launchers::Entry& entry) {
    const launchers::Command* command = launchers::table().command(entry.launcher);
    if (!command) return;
    // Exit is handled here because it means closing this very form, after a question; all other
    // commands go to launchers::run().
    if (command->rule == launchers::Rule::Exit) {
        quitmenuClick();
        return;
    }
    // The page shown and the enabling stay as they were when the command's form closes.
    launchers::run(*command, this);
}

void Tmenu_ckForm::quitmenuClick() {
    // The question belongs to this command and not to FormClose, which runs once the form has
    // finished and can no longer be called off.
    if (ui::Dialogs::current().confirm(kExitQuestion)) close();
}

void Tmenu_ckForm::quitmenuSpeedButtonClick() { quitmenuClick(); }

void Tmenu_ckForm::netwareLabelClick() {
    // Nothing is lost when no browser opens; the desktop tells its own failures.
    (void)launchers::openSupportWebPage();
}

void Tmenu_ckForm::FormClose() {
    // A file that cannot be removed is reported, but the backup and the closing steps below still
    // follow.
    if (const os::Status removed = os::removeSideFile(QString::fromLatin1(os::kCodeFile)); !removed)
        ui::Dialogs::current().inform(removed.error);
    // Must come before the log-in form is closed, as the program begins to end with that.
    if (grobalsForm) {
        // The exit backup shows every problem itself; the program ends either way.
        (void)grobalsForm->backup2();
        grobalsForm->yessystembottom();
    }
    // Closing the log-in form ends the program.
    if (secu_ckForm) secu_ckForm->close();
}
