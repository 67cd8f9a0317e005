#include "admin/folder_chooser.h"
#include "admin/tbackupform.h"
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "admin/admin_launchers.h"
#include "core/launchers.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/os/folders.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString kRefusedTarget = u"不能从备份数据到这个目录,请重新选择目录"_s;

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The suppliers' codes in the database of `folder`, read on a connection of its own.
QStringList suppliersIn(const QString& folder) {
    db::Database copy(folder);
    db::Query q(copy, u"select code from gfdm order by code"_s);
    QStringList codes;
    if (!q.exec()) return {u"<unreadable: "_s + q.errorText() + u'>'};
    for (bool row = !q.eof(); row; row = q.next()) codes << q.value(0).asString();
    return codes;
}

// Names in `folder` left by a copy that was never put in place.
QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList({u".*.part-*"_s, u".*.old-*"_s}, QDir::AllEntries | QDir::Hidden);
}

class BackupTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        registerAdminLaunchers();
        grobalsForm->setOperator(kSuperUserName);
        sql(u"insert into gfdm (code, unitname) values ('C00001', '甲公司')"_s);
        database1 = databaseFolder() + u'1';
        database2 = databaseFolder() + u'2';
    }

    // Opens the form through its command, picks `folder` in the folder list and presses the start button.
    // `boxes` scripts the boxes the form shows.
    void runForm(const QString& command, const QString& folder, const std::function<void()>& boxes) {
        dialogs.expectModal(command == u"backup1"_s ? u"TbackupForm"_s : u"TrestoreForm"_s, [folder](QDialog& form) {
            findControl<FolderChooser>(&form, u"folderChooser"_s)->setFolder(folder);
            EXPECT_EQ(findControl<QLineEdit>(&form, u"copyEdit"_s)->text(), QDir::toNativeSeparators(folder));
            clickButton(&form, u"okBitBtn"_s);
        });
        boxes();
        (void)launchers::run(command, nullptr);
    }

    QString database1;
    QString database2;
};

}  // namespace

TEST_F(BackupTest, LeavesThreeWholeCopiesAndTheCurrentDirectory) {
    const QString cwd = QDir::currentPath();
    const QString target = dataRoot() + u"/backups/today"_s;
    ASSERT_TRUE(QDir().mkpath(target));
    runForm(u"backup1"_s, target, [&] { dialogs.expectInform(u"数据备份完成"_s); });

    for (const QString& copy : {target, database1, database2}) {
        SCOPED_TRACE(copy.toStdString());
        EXPECT_EQ(suppliersIn(copy), QStringList{u"C00001"_s});
        // The database was closed for the copy: its log is in the file.
        EXPECT_EQ(QDir(copy).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{u"tables.db"_s});
        EXPECT_TRUE(leftovers(QFileInfo(copy).absolutePath()).isEmpty());
    }
    EXPECT_EQ(QDir::currentPath(), cwd);
    // The data module works on again.
    EXPECT_TRUE(dm1->gfdmTable.isActive());
    EXPECT_EQ(dm1->gfdmTable.value(u"code"_s).asString(), u"C00001"_s);
}

TEST_F(BackupTest, FolderListEntersSubfolders) {
    const QString parent = dataRoot() + u"/backups"_s;
    ASSERT_TRUE(QDir().mkpath(parent + u"/monday"_s));
    FolderChooser chooser(nullptr, parent);
    auto* list = findControl<QListWidget>(&chooser, u"DirectoryListBox1"_s);
    const QList<QListWidgetItem*> found = list->findItems(u"monday"_s, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    emit list->itemActivated(found.first());
    EXPECT_EQ(chooser.folder(), parent + u"/monday"_s);
    emit list->itemActivated(list->item(0));  // ".."
    EXPECT_EQ(chooser.folder(), parent);
}

// A stale copy in the target never mixes with the new one: a backup is replaced whole, a folder of other
// files keeps them but loses the log files of an old database.
TEST_F(BackupTest, StaleFilesInTargetLeaveNoMix) {
    const QString oldBackup = dataRoot() + u"/backups/old"_s;
    ASSERT_TRUE(os::copyFolder(databaseFolder(), oldBackup).ok);
    writeFile(oldBackup + u"/only-in-old-backup.txt"_s, "old");
    const QString ownFiles = dataRoot() + u"/backups/mine"_s;
    writeFile(ownFiles + u"/notes.txt"_s, "keep me");
    writeFile(ownFiles + u"/tables.db-wal"_s, "stale log of another database");
    sql(u"insert into gfdm (code, unitname) values ('C00002', '乙公司')"_s);

    runForm(u"backup1"_s, oldBackup, [&] { dialogs.expectInform(u"数据备份完成"_s); });
    EXPECT_EQ(suppliersIn(oldBackup), (QStringList{u"C00001"_s, u"C00002"_s}));
    EXPECT_FALSE(QFile::exists(oldBackup + u"/only-in-old-backup.txt"_s));

    runForm(u"backup1"_s, ownFiles, [&] { dialogs.expectInform(u"数据备份完成"_s); });
    EXPECT_EQ(suppliersIn(ownFiles), (QStringList{u"C00001"_s, u"C00002"_s}));
    EXPECT_EQ(readFile(ownFiles + u"/notes.txt"_s), QByteArray("keep me"));
    EXPECT_FALSE(QFile::exists(ownFiles + u"/tables.db-wal"_s));
    QString error;
    EXPECT_TRUE(db::checkIntegrity(ownFiles, &error)) << error.toStdString();
}

TEST_F(BackupTest, RefusesTargetsThatWouldLoseOrMixData) {
    ASSERT_TRUE(QDir().mkpath(databaseFolder() + u"/sub"_s));
    ASSERT_TRUE(QDir().mkpath(database1 + u"/inside"_s));
    ASSERT_TRUE(QDir().mkpath(database2));
    const struct {
        const char* what;
        QString folder;
    } cases[] = {
        {"file-system root", u"/"_s},
        {"home folder", QDir::homePath()},
        {"folder of the side files", QDir::currentPath()},
        {"database folder", databaseFolder()},
        {"folder inside the database folder", databaseFolder() + u"/sub"_s},
        {"folder above the database folder", dataRoot()},
        {"first rolling copy", database1},
        {"folder inside the first rolling copy", database1 + u"/inside"_s},
        {"second rolling copy", database2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runForm(u"backup1"_s, c.folder, [&] { dialogs.expectInform(kRefusedTarget); });
        EXPECT_FALSE(db::isDatabaseFolder(database1));
    }
}

TEST_F(BackupTest, FailedCopyLeavesTheOldBackup) {
    const QString target = dataRoot() + u"/backups/last"_s;
    ASSERT_TRUE(os::copyFolder(databaseFolder(), target).ok);
    sql(u"insert into gfdm (code, unitname) values ('C00002', '乙公司')"_s);
    // A file that cannot be copied, as a copy failing midway.
    ASSERT_EQ(mkfifo(QFile::encodeName(databaseFolder() + u"/pipe"_s).constData(), 0600), 0);

    runForm(u"backup1"_s, target, [&] { dialogs.expectAnyInform(); });
    EXPECT_TRUE(dialogs.texts().last().startsWith(u"数据备份未完成"_s)) << dialogs.texts().last().toStdString();
    EXPECT_EQ(suppliersIn(target), QStringList{u"C00001"_s});
    EXPECT_FALSE(db::isDatabaseFolder(database1));
    EXPECT_TRUE(leftovers(dataRoot() + u"/backups"_s).isEmpty());
    EXPECT_TRUE(leftovers(dataRoot()).isEmpty());
}

// ---- Restore ----

class RestoreTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        backup = dataRoot() + u"/backups/monday"_s;
        ASSERT_TRUE(os::copyFolder(databaseFolder(), backup).ok);
        sql(u"delete from gfdm"_s);
        sql(u"insert into gfdm (code, unitname) values ('C00009', '新公司')"_s);
    }
    QString backup;
};

TEST_F(RestoreTest, ReplacesTheDatabaseAndReopensTheDataModule) {
    writeFile(databaseFolder() + u"/stray.txt"_s, "not in the backup");
    runForm(u"restore1"_s, backup, [&] { dialogs.expectConfirm(u"确定要恢复吗?"_s, ScriptedDialogs::Ok).expectInform(u"数据恢复完成"_s); });
    EXPECT_EQ(scalar(u"select group_concat(code) from gfdm"_s).toString(), u"C00001"_s);
    EXPECT_FALSE(QFile::exists(databaseFolder() + u"/stray.txt"_s));
    EXPECT_TRUE(dm1->gfdmTable.isActive());
    EXPECT_EQ(dm1->gfdmTable.value(u"code"_s).asString(), u"C00001"_s);
    EXPECT_TRUE(leftovers(dataRoot()).isEmpty());
}

TEST_F(RestoreTest, CancelChangesNothing) {
    runForm(u"restore1"_s, backup, [&] { dialogs.expectConfirm(u"确定要恢复吗?"_s, ScriptedDialogs::Cancel); });
    EXPECT_EQ(scalar(u"select group_concat(code) from gfdm"_s).toString(), u"C00009"_s);
}

TEST_F(RestoreTest, RefusesSourcesThatAreNoBackup) {
    ASSERT_TRUE(QDir().mkpath(databaseFolder() + u"/inner"_s));
    ASSERT_TRUE(QFile::copy(backup + u"/tables.db"_s, databaseFolder() + u"/inner/tables.db"_s));
    ASSERT_TRUE(QDir().mkpath(dataRoot() + u"/empty"_s));
    for (const QString& source : {databaseFolder(), databaseFolder() + u"/inner"_s, dataRoot() + u"/empty"_s, dataRoot()}) {
        SCOPED_TRACE(source.toStdString());
        runForm(u"restore1"_s, source, [&] { dialogs.expectInform(u"请重新选择目录"_s); });
        EXPECT_EQ(scalar(u"select group_concat(code) from gfdm"_s).toString(), u"C00009"_s);
    }
}

TEST_F(RestoreTest, FailureMidwayLeavesTheDatabaseWhole) {
    const QString broken = dataRoot() + u"/backups/broken"_s;
    ASSERT_TRUE(os::copyFolder(backup, broken).ok);
    ASSERT_EQ(mkfifo(QFile::encodeName(broken + u"/pipe"_s).constData(), 0600), 0);
    // A backup whose database file is damaged past its header.
    const QString damaged = dataRoot() + u"/backups/damaged"_s;
    QByteArray bytes = readFile(backup + u"/tables.db"_s);
    ASSERT_GT(bytes.size(), 8192);
    bytes.replace(4096, 4096, QByteArray(4096, '\xff'));
    writeFile(damaged + u"/tables.db"_s, bytes);

    for (const QString& source : {broken, damaged}) {
        SCOPED_TRACE(source.toStdString());
        runForm(u"restore1"_s, source, [&] { dialogs.expectConfirm(u"确定要恢复吗?"_s, ScriptedDialogs::Ok).expectAnyInform(); });
        EXPECT_TRUE(dialogs.texts().last().startsWith(u"数据恢复未完成,原来的数据库未改动"_s))
            << dialogs.texts().last().toStdString();
        EXPECT_EQ(scalar(u"select group_concat(code) from gfdm"_s).toString(), u"C00009"_s);
        QString error;
        EXPECT_TRUE(db::checkIntegrity(databaseFolder(), &error)) << error.toStdString();
        EXPECT_TRUE(leftovers(dataRoot()).isEmpty());
    }
}
