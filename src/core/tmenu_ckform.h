#pragma once
// `Tmenu_ckForm`: the main working form, made at start-up and kept for the whole run, shown modally by the
// log-in form after a successful log-in. Its menu bar, toolbar and pages are built from the command table
// (launchers.h); each entry starts one command. The enabling of the entries by the operator's rights is
// computed when the log-in shows the form; every command tests the rights again when it starts.
#include "launchers.h"

#include "platform/ui/form.h"

#include <QHash>
#include <QString>
#include <vector>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class QStackedWidget;
class QSystemTrayIcon;
class QToolBar;

class Tmenu_ckForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tmenu_ckForm(QWidget* parent = nullptr);
    ~Tmenu_ckForm() override;

    // The operator the enabling was computed for, set at activation.
    QString currentOperator() const { return currentOperator_; }
    // The panel shown now ("inPanel").
    QString currentPage() const;

    // Enabling by rights and the default page.
    void menu_ini();
    // Enables a menu item (and a button with it) by the operator's rights on `key`.
    void menuenabled1(const QString& key, QAction* item);
    void menuenabled2(const QString& key, QAction* item, QAbstractButton* button);

    // Left column: each shows its page when the pointer moves over it.
    void basemenuSpeedButtonMouseMove();
    void inmenuSpeedButtonMouseMove();
    void inmenuSpeedButtonClick();
    void showmenuSpeedButtonMouseMove();
    void ckmenuSpeedButtonMouseMove();
    void tjmenuSpeedButtonMouseMove();
    void maintainsmenuSpeedButtonMouseMove();
    void inpanel1();
    void showpanel1();

    // The exit command: asks, then closes the form, whose closing steps do the rest.
    void quitmenuClick();
    void quitmenuSpeedButtonClick();
    // The bottom strip's labels open the support web page.
    void netwareLabelClick();

    // The tray icon, or nullptr where the desktop has no notification area.
    QSystemTrayIcon* trayIcon() const { return trayIcon_; }

protected:
    void activation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void FormDestroy();

    void buildMenus();
    void buildToolbar();
    void buildPages();
    void buildLeftColumn();
    void buildBottomStrip();
    void showPage(const QString& panel);
    // Starts the entry's command; the exit item runs the exit command.
    void startEntry(const launchers::Entry& entry);
    // Each widget that carries an entry, for the enabling.
    void setEntryEnabled(const launchers::Entry& entry, bool enabled);

    QMenuBar* MainMenu1 = nullptr;
    QToolBar* toolBar_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QFrame* netwarelPanel = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    QHash<QString, QWidget*> panels_;                   // by panel name
    QHash<QString, QAction*> menuItems_;                // by entry object name
    QHash<QString, QAbstractButton*> buttons_;          // by entry object name
    QHash<QObject*, void (Tmenu_ckForm::*)()> hovers_;  // left-column button -> its page handler
    QString currentOperator_;
};

extern Tmenu_ckForm* menu_ckForm;
