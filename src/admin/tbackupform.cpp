#include "admin/tbackupform.h"

#include "admin/maintenance.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/os/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/progress.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <optional>

using namespace Qt::StringLiterals;


namespace {

const QString kRefusedTarget = u"不能从备份数据到这个目录,请重新选择目录"_s;
const QString kRefusedSource = u"请重新选择目录"_s;

void tell(const QString& text) { ui::Dialogs::current().inform(text); }

bool isEmptyFolder(const QString& folder) {
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A copy of the database is placed whole: a target that is a backup (or empty) is replaced, one that holds
// other files keeps them, and the database's own log files there go with the old copy. The copy is the same
// bytes as its source, which is checked once before it is copied.
os::PlaceOptions databaseCopy(const QString& target) {
    os::PlaceOptions options;
    const QFileInfo info(target);
    options.keepOtherEntries = info.isDir() && !db::isDatabaseFolder(target) && !isEmptyFolder(target);
    const QString file = QLatin1String(db::DatabaseFileName);
    options.removeWithCopy = {file + u"-wal"_s, file + u"-shm"_s, file + u"-journal"_s};
    return options;
}

// Why the closed database of `folder` may not be copied, empty when it may.
QString damaged(const QString& folder) {
    QString error;
    if (db::checkIntegrity(folder, &error)) return {};
    return u"%1 中的数据库校验未通过: %2"_s.arg(QDir::toNativeSeparators(folder), error);
}

}  // namespace

// ---- Backup ----

TbackupForm::TbackupForm(QWidget* parent)
    : FolderForm(parent,
                 {u"backupForm"_s, u"数据备份"_s, u"开始备份"_s, u"你备份目录是 "_s, true,
                  {u"注: 建议新建一个目录专门用来备份数据库"_s, u"注: 操作方法是先选择路径再按<开始备份>键"_s}},
                 QDir::currentPath()) {}

void TbackupForm::FormActivate() {
    FolderForm::FormActivate();
    work_ = QDir::currentPath();
}

QString TbackupForm::refusal(const QString& target, const QString& database, const QString& work) {
    const QString t = os::resolvedPath(target);
    const bool refused = t == u"/"_s || QStorageInfo(t).rootPath() == t || t == os::resolvedPath(QDir::homePath()) ||
                         t == os::resolvedPath(work) || os::isSameOrInside(t, database) ||
                         os::isSameOrInside(database, t) || os::isSameOrInside(t, database + u'1') ||
                         os::isSameOrInside(t, database + u'2');
    return refused ? kRefusedTarget : QString();
}

void TbackupForm::okBitBtnClick() {
    const QString database = maintenance::databaseFolder();
    if (database.isEmpty() || !db::isDatabaseFolder(database)) {
        tell(u"目录 %1 中没有数据库,没有备份"_s.arg(QDir::toNativeSeparators(database)));
        return;
    }
    const QString target = os::resolvedPath(chosenFolder());
    if (const QString why = refusal(target, database, work_); !why.isEmpty()) {
        tell(why);
        return;
    }

    maintenance::closeDatabase();
    QStringList problems;
    {
        // The check, then the three copies.
        ui::ProgressTask progress(u"正在备份数据，请稍候…"_s, 4, ui::ProgressTask::Windows::Held);
        startup::finishInterruptedSwaps(database, {target});
        if (const QString why = damaged(database); !why.isEmpty()) {
            problems << why + u",没有备份"_s;
        } else {
            progress.step();
            for (const QString& copy : {database + u'1', database + u'2', target}) {
                const os::PlacedCopy placed = os::copyAndPlace(database, copy, databaseCopy(copy));
                if (!placed.ok) problems << placed.error;
                progress.step();
            }
        }
    }
    maintenance::reopenDataModule();
    if (problems.isEmpty()) tell(u"数据备份完成"_s);
    else tell(u"数据备份未完成:\n"_s + problems.join(u'\n'));
}

// ---- Restore ----

TrestoreForm::TrestoreForm(QWidget* parent)
    : FolderForm(parent,
                 {u"restoreForm"_s, u"数据恢复"_s, u"开始恢复"_s, u"原来备份的目录是 "_s, true,
                  {u"注: 数据恢复前线关闭所有数据库及执行程序"_s}},
                 QDir::currentPath()) {}

void TrestoreForm::okBitBtnClick() {
    const QString database = maintenance::databaseFolder();
    const QString source = os::resolvedPath(chosenFolder());
    // A source inside the database folder would be gone before it was read; one above it holds it.
    if (database.isEmpty() || os::isSameOrInside(source, database) || os::isSameOrInside(database, source) ||
        !db::isDatabaseFolder(source)) {
        tell(kRefusedSource);
        return;
    }
    if (!ui::Dialogs::current().confirm(u"确定要恢复吗?"_s)) return;

    maintenance::closeDatabase();
    std::optional<os::PlacedCopy> placed;
    QString why;
    {
        // The check, then the copy.
        ui::ProgressTask progress(u"正在恢复数据，请稍候…"_s, 2, ui::ProgressTask::Windows::Held);
        why = damaged(source);
        if (why.isEmpty()) {
            progress.step();
            os::PlaceOptions options = databaseCopy(database);
            options.keepOtherEntries = false;  // the database folder becomes the backup, nothing of the old one stays
            placed = os::copyAndPlace(source, database, options);
            progress.step();
        }
    }
    maintenance::reopenDataModule();
    if (!placed) {
        tell(u"数据恢复未完成,原来的数据库未改动:\n"_s + why);
        return;
    }
    if (placed->ok) tell(u"数据恢复完成"_s);
    else if (placed->placed) tell(u"数据恢复完成,但:\n"_s + placed->error);
    else tell(u"数据恢复未完成,原来的数据库未改动:\n"_s + placed->error);
}
