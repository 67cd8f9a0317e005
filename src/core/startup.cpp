#include "startup.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "tmenu_ckform.h"
#include "tsecu_ckform.h"
#include "tsplashform.h"

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/translation.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLocale>

namespace startup {

QString missingDatabaseMessage(const QString& folder) {
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(folder));
    return QStringLiteral("找不到数据库：目录 %1 中没有数据库文件 %2，程序不能运行。\n"
                          "如果数据库目录被删除或移走，请把它放回原处，或者从备份恢复：上次退出时的备份在 %3，"
                          "按日期保存的备份在 %4 之下。")
        .arg(path, QString::fromLatin1(db::DatabaseFileName), path + QLatin1Char('1'),
             QDir::toNativeSeparators(os::backupRoot()));
}

void finishInterruptedSwaps(const QString& database, const QStringList& others) {
    if (database.trimmed().isEmpty()) return;
    const QString folder = os::resolvedPath(database);
    if (folder == QLatin1String("/")) return;
    QStringList targets{folder, folder + QLatin1Char('1'), folder + QLatin1Char('2')};
    for (const QString& other : others) targets << os::resolvedPath(other);
    targets << os::foldersWithLeftovers(os::resolvedPath(os::backupRoot()));
    targets.removeDuplicates();
    // Asked only where a kill left something beside a folder.
    const auto whole = [](const QString& copy) { return db::isDatabaseFolder(copy) && db::checkIntegrity(copy); };
    for (const QString& target : targets) {
        const os::SwapRepair repair = os::finishInterruptedSwap(target, whole);
        const QString shown = QDir::toNativeSeparators(target);
        if (!repair.putBack.isEmpty())
            ui::Dialogs::current().inform(
                repair.finished ? QStringLiteral("上次复制数据时程序被中断: 复制完成的数据已放到目录 %1").arg(shown)
                                : QStringLiteral("上次复制数据时程序被中断: 目录 %1 原来的数据已放回").arg(shown));
        if (!repair.ok)
            ui::Dialogs::current().inform(
                QStringLiteral("上次复制数据时程序被中断, 目录 %1 未能整理:\n%2").arg(shown, repair.error));
    }
}

Program::Program(Makers makers) : makers_(std::move(makers)) {}

Program::~Program() {
    while (!objects_.empty()) objects_.pop_back();
    grobalsForm = nullptr;
    dm1 = nullptr;
    secu_ckForm = nullptr;
    menu_ckForm = nullptr;
    SplashForm = nullptr;
}

void Program::make(QObject* object) { objects_.emplace_back(object); }

QStringList Program::madeInOrder() const {
    QStringList names;
    for (const auto& o : objects_) names << o->objectName();
    return names;
}

bool Program::start() {
    // Qt's own widgets (the date pickers' calendars, the file dialog) speak Chinese whatever the machine's locale.
    QLocale::setDefault(ui::chineseLocale());
    // The forms show Chinese, digits and Latin letters, none of which needs a font's shaping rules: text is
    // laid out without them where its script allows (complex scripts are still shaped), which halves the
    // cost of every field's text set and of every grid cell drawn, and draws the same glyphs.
    // Their font is one that holds Chinese, where the system has one: a field's text comes from one font
    // instead of a Latin one with another looked up for each Chinese character, which costs every field set.
    QFont font = ui::withChineseFamily(QApplication::font());
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    QApplication::setFont(font);
    // The first splash form is made before any other and sets up the aliases.
    auto* splash = new TSplashForm;
    SplashForm = splash;
    make(splash);
    QString error;
    if (!splash->set_vaxol(&error)) {
        ui::Dialogs::current().message(ui::kAppTitle, error, ui::BoxIcon::Critical);
        return false;
    }
    // Without its database the program could only show an empty log-in; it says where the data belongs and
    // where the copies lie instead, and makes nothing, so no exit backup can follow.
    const db::Engine& engine = db::Engine::instance();
    const QString expected = engine.hasAlias(QStringLiteral("vaxol")) ? engine.aliasPath(QStringLiteral("vaxol"))
                                                                       : os::defaultDatabaseFolder();
    finishInterruptedSwaps(expected);
    if (!db::isDatabaseFolder(expected)) {
        ui::Dialogs::current().message(ui::kAppTitle, missingDatabaseMessage(expected), ui::BoxIcon::Critical);
        return false;
    }

    auto made = [&](const Maker& maker) {
        if (maker) make(maker(nullptr));
    };
    secu_ckForm = new Tsecu_ckForm;
    make(secu_ckForm);
    for (const Maker* m : {&makers_.gfdm_addForm, &makers_.gfdmselForm, &makers_.Wzdm_addform, &makers_.xfdmselForm,
                           &makers_.wzdmselForm3, &makers_.xfdm_addForm})
        made(*m);
    grobalsForm = new TgrobalsForm;
    grobalsForm->setObjectName(QStringLiteral("grobalsForm"));
    make(grobalsForm);
    for (const Maker* m : {&makers_.kc_alarmForm, &makers_.kc_moneyForm, &makers_.kc_mxForm, &makers_.kc_nameForm,
                           &makers_.xfdm_mxprintForm})
        made(*m);
    auto* second = new TSplashForm;
    SplashForm = second;
    make(second);
    dm1 = new Tdm1;
    dm1->setObjectName(QStringLiteral("dm1"));
    make(dm1);
    menu_ckForm = new Tmenu_ckForm;
    make(menu_ckForm);

    QCoreApplication::setApplicationName(ui::kAppTitle);
    // The single-instance test comes after every start-up form exists, as a second copy also sets up the
    // aliases and opens the data module's tables before it refuses.
    if (lock_.tryAcquire()) return true;
    if (lock_.error().isEmpty()) {
        ui::Dialogs::current().message(QStringLiteral("警告!"), QStringLiteral("本程序已经在运行，你不能再次运行本程序!"),
                                       ui::BoxIcon::Warning);
    } else {
        // Unable to tell whether another copy runs, the program does not risk two copies on one database.
        ui::Dialogs::current().message(
            QStringLiteral("警告!"),
            QStringLiteral("无法确认本程序是否已经在运行（%1），本程序不能启动。请检查该锁文件及其所在的文件夹。")
                .arg(lock_.error()),
            ui::BoxIcon::Warning);
    }
    lock_.release();
    return false;
}

void Program::showLogIn() {
    // The log-in form is the main window: the loop ends when it closes.
    QObject::connect(secu_ckForm, &QDialog::finished, qApp, &QCoreApplication::quit);
    applyToolWindowStyle(secu_ckForm);
    secu_ckForm->show();
}

int Program::run() {
    if (!start()) return 0;
    showLogIn();
    const int code = QApplication::exec();
    for (auto it = objects_.begin(); it != objects_.end(); ++it)
        if (it->get() == secu_ckForm) {
            objects_.erase(it);
            secu_ckForm = nullptr;
            break;
        }
    return code;
}

}  // namespace startup
