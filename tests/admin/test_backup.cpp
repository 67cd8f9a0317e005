#include "admin/folder_chooser.h"
#include "admin/maintenance.h"
#include "admin/tbackupform.h"
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "admin/admin_launchers.h"
#include "core/launchers.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/os/folders.h"
#include "support/app_fixture.h"
#include "support/child_process.h"
#include "support/controls.h"
#include "support/recorded_progress.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

// Runs `act` at the `occurrence`-th time a folder copy reaches `step`, with the folder it stands at.
os::SwapHooks atStep(std::string step, int occurrence, std::function<void(const QString&)> act) {
    auto reached = std::make_shared<int>(0);
    return {[=](std::string_view at, const QString& path) {
        if (at == step && ++*reached == occurrence) act(path);
    }};
}

class BackupTest : public AppFixture {
protected:
    void TearDown() override {
        os::setSwapHooks({});
        AppFixture::TearDown();
    }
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

    // The index `name` of the suppliers' codes said to be one of their names: its entries no longer match its
    // definition, and plain reads go on working.
    void misdefineIndex(const QString& name) {
        sql(u"pragma writable_schema=on"_s);
        sql(u"update sqlite_master set sql='create index %1 on gfdm(unitname)' where name='%1'"_s.arg(name));
        sql(u"pragma writable_schema=off"_s);
    }

    // A backup to `target` of the closed database, which fails its check: refused with the check's reason.
    void backUpFailingItsCheck(const QString& target) {
        maintenance::closeDatabase();
        runForm(u"backup1"_s, target, [&] { dialogs.expectAnyInform(); });
        const QString told = dialogs.texts().last();
        EXPECT_TRUE(told.startsWith(u"数据备份未完成:\n"_s + databaseFolder() + u" 中的数据库校验未通过: "_s)) << told.toStdString();
        EXPECT_TRUE(told.endsWith(u",没有备份"_s)) << told.toStdString();
    }

    QString database1;
    QString database2;
};

}  // namespace

TEST_F(BackupTest, LeavesThreeWholeCopiesAndTheCurrentDirectory) {
    const QString cwd = QDir::currentPath();
    const QString target = dataRoot() + u"/backups/today"_s;
    ASSERT_TRUE(QDir().mkpath(target));
    RecordedProgress progress;
    runForm(u"backup1"_s, target, [&] { dialogs.expectInform(u"数据备份完成"_s); });
    // The check and the three copies are shown as they go, with the windows held while the database is closed.
    ASSERT_EQ(progress.labels(), QStringList{u"正在备份数据，请稍候…"_s});
    EXPECT_EQ(progress.tasks()[0].total, 4);
    EXPECT_EQ(progress.tasks()[0].done, 4);
    EXPECT_TRUE(progress.tasks()[0].windowsHeld);
    EXPECT_TRUE(progress.tasks()[0].ended);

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

// Each copy is compared with the checked database: a copy damaged after it was written is refused and
// reported, and its target keeps the last backup.
TEST_F(BackupTest, DamagedCopyIsRefusedAndReported) {
    const QString target = dataRoot() + u"/backups/today"_s;
    ASSERT_TRUE(QDir().mkpath(target));
    runForm(u"backup1"_s, target, [&] { dialogs.expectInform(u"数据备份完成"_s); });
    sql(u"insert into gfdm (code, unitname) values ('C00002', '乙公司')"_s);
    os::setSwapHooks(atStep("written", 2, [](const QString& copy) {
        QFile file(copy + u"/tables.db"_s);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(file.size() - 10);
        const char byte = file.peek(1).at(0);
        file.write(QByteArray(1, char(byte ^ 0x20)));
    }));

    runForm(u"backup1"_s, target, [&] { dialogs.expectAnyInform(); });
    const QString told = dialogs.texts().last();
    EXPECT_TRUE(told.startsWith(u"数据备份未完成:\n复制到 "_s + database2 + u" 的文件 tables.db 与原文件不同"_s))
        << told.toStdString();
    EXPECT_EQ(told.count(u'\n'), 1) << told.toStdString();
    EXPECT_EQ(suppliersIn(database2), QStringList{u"C00001"_s});
    for (const QString& copy : {database1, target}) EXPECT_EQ(suppliersIn(copy), (QStringList{u"C00001"_s, u"C00002"_s}));
    EXPECT_TRUE(leftovers(dataRoot()).isEmpty());
}

// A database that fails its check is not copied: the copies of the last backup stay.
TEST_F(BackupTest, DamagedDatabaseIsNotBackedUp) {
    const QString target = dataRoot() + u"/backups/today"_s;
    ASSERT_TRUE(QDir().mkpath(target));
    runForm(u"backup1"_s, target, [&] { dialogs.expectInform(u"数据备份完成"_s); });
    sql(u"insert into gfdm (code, unitname) values ('C00002', '乙公司')"_s);
    sql(u"create index damaged_test on gfdm(code)"_s);
    misdefineIndex(u"damaged_test"_s);
    backUpFailingItsCheck(target);
    for (const QString& copy : {database1, database2, target}) EXPECT_EQ(suppliersIn(copy), QStringList{u"C00001"_s});
}

// A database many times larger than SQLite's default page cache is checked whole before it is copied: a
// whole one leaves three whole copies, one with a damaged index leaves the copies of the last backup.
TEST_F(BackupTest, LargeDatabaseIsCheckedBeforeItIsCopied) {
    const QString target = dataRoot() + u"/backups/today"_s;
    ASSERT_TRUE(QDir().mkpath(target));
    sql(u"insert into gfdm (code, unitname) with recursive n(i) as (select 2 union all select i + 1 from n "
        u"where i < 150000) select printf('C%06d', i), printf('Supplier %06d of a fairly long name', i) from n"_s);
    sql(u"create index large_test on gfdm(code)"_s);
    runForm(u"backup1"_s, target, [&] { dialogs.expectInform(u"数据备份完成"_s); });
    ASSERT_GT(QFileInfo(databaseFolder() + u"/tables.db"_s).size(), 8 << 20);
    for (const QString& copy : {database1, database2, target}) {
        SCOPED_TRACE(copy.toStdString());
        EXPECT_EQ(suppliersIn(copy).size(), 150000);
        EXPECT_EQ(readFile(copy + u"/tables.db"_s), readFile(databaseFolder() + u"/tables.db"_s));
    }

    sql(u"insert into gfdm (code, unitname) values ('D00001', '乙公司')"_s);
    misdefineIndex(u"large_test"_s);
    backUpFailingItsCheck(target);
    for (const QString& copy : {database1, database2, target}) EXPECT_EQ(suppliersIn(copy).size(), 150000);
}

// A backup killed at any step of its three copies leaves every copy whole, the last backup or the new one,
// after the next start; a copy that was to stand where none stood is put in place and the operator told.
// The next backup leaves nothing beside its target.
TEST_F(BackupTest, KilledBackupLeavesEveryCopyWholeAfterTheNextStart) {
    const QString target = dataRoot() + u"/backups/today"_s;
    ASSERT_TRUE(QDir().mkpath(target));
    const QStringList last{u"C00001"_s};
    const QStringList fresh{u"C00001"_s, u"C00002"_s};
    const struct {
        const char* step;
        int occurrence;
        bool withoutSecondCopy;  // database2 not there before the backup
    } cases[] = {
        {"copying", 1, false}, {"written", 2, false}, {"checked", 3, false}, {"swapped", 1, false},
        {"swapped", 3, false}, {"removing", 2, false}, {"checked", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << ':' << c.occurrence);
        sql(u"delete from gfdm where code <> 'C00001'"_s);
        runForm(u"backup1"_s, target, [&] { dialogs.expectInform(u"数据备份完成"_s); });
        if (c.withoutSecondCopy) {
            ASSERT_TRUE(os::removeFolderTree(database2));
        }
        sql(u"insert into gfdm (code, unitname) values ('C00002', '乙公司')"_s);

        // The child shares no open connection with this process.
        maintenance::closeDatabase();
        const os::SwapHooks kill = atStep(c.step, c.occurrence, [](const QString&) { raise(SIGKILL); });
        EXPECT_EQ(inChildProcess([&] {
                      os::setSwapHooks(kill);
                      runForm(u"backup1"_s, target, [&] { dialogs.expectInform(u"数据备份完成"_s); });
                      return 0;
                  }),
                  -SIGKILL);

        if (c.withoutSecondCopy)
            dialogs.expectInform(u"上次复制数据时程序被中断: 复制完成的数据已放到目录 "_s + QDir::toNativeSeparators(database2));
        startup::finishInterruptedSwaps(databaseFolder());
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(suppliersIn(databaseFolder()), fresh);
        for (const QString& copy : {database1, database2, target}) {
            SCOPED_TRACE(copy.toStdString());
            const QStringList codes = suppliersIn(copy);
            EXPECT_TRUE(codes == last || codes == fresh) << codes.join(u',').toStdString();
            QString error;
            EXPECT_TRUE(db::checkIntegrity(copy, &error)) << error.toStdString();
        }
        EXPECT_TRUE(leftovers(dataRoot()).isEmpty());
        maintenance::reopenDataModule();

        runForm(u"backup1"_s, target, [&] { dialogs.expectInform(u"数据备份完成"_s); });
        for (const QString& copy : {database1, database2, target}) EXPECT_EQ(suppliersIn(copy), fresh);
        EXPECT_TRUE(leftovers(dataRoot() + u"/backups"_s).isEmpty());
    }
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
    RecordedProgress progress;
    runForm(u"restore1"_s, backup, [&] { dialogs.expectConfirm(u"确定要恢复吗?"_s, ScriptedDialogs::Ok).expectInform(u"数据恢复完成"_s); });
    EXPECT_EQ(scalar(u"select group_concat(code) from gfdm"_s).toString(), u"C00001"_s);
    ASSERT_EQ(progress.labels(), QStringList{u"正在恢复数据，请稍候…"_s});
    EXPECT_EQ(progress.tasks()[0].done, 2);
    EXPECT_TRUE(progress.tasks()[0].windowsHeld);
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

// A backup that is damaged or no database at all is told in Chinese by what is wrong with it, the engine's
// own words after that; the database stays as it was.
TEST_F(RestoreTest, ADamagedBackupIsToldInChineseByItsCause) {
    QByteArray bytes = readFile(backup + u"/tables.db"_s);
    ASSERT_GT(bytes.size(), 8192);
    const QString damaged = dataRoot() + u"/backups/damaged"_s;
    writeFile(damaged + u"/tables.db"_s, QByteArray(bytes).replace(4096, 4096, QByteArray(4096, '\xff')));
    const QString noDatabase = dataRoot() + u"/backups/letters"_s;
    writeFile(noDatabase + u"/tables.db"_s, QByteArray(8192, 'x'));

    const struct {
        QString source;
        QString cause;  // what the message says after the folder
    } cases[] = {
        {damaged, u"数据库文件已损坏（"_s},
        {noDatabase, u"文件不是数据库（file is not a database）"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        runForm(u"restore1"_s, c.source, [&] { dialogs.expectConfirm(u"确定要恢复吗?"_s, ScriptedDialogs::Ok).expectAnyInform(); });
        const QString told = dialogs.texts().last();
        EXPECT_TRUE(told.startsWith(u"数据恢复未完成,原来的数据库未改动:\n%1 中的数据库校验未通过: %2"_s.arg(
                        QDir::toNativeSeparators(c.source), c.cause)))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(u"）"_s)) << told.toStdString();
        EXPECT_EQ(scalar(u"select group_concat(code) from gfdm"_s).toString(), u"C00009"_s);
    }
}

// A restore that an earlier program left between its two renames, the database folder gone and both halves
// beside it, is finished by the next start before it looks for the database.
TEST_F(RestoreTest, RestoreLeftBetweenItsRenamesIsFinishedAtTheNextStart) {
    maintenance::closeDatabase();
    const QString folder = databaseFolder();
    const QString parent = QFileInfo(folder).absolutePath();
    ASSERT_TRUE(QDir().rename(folder, parent + u"/.database.old-Ab12Cd"_s));
    ASSERT_TRUE(os::copyFolder(backup, parent + u"/.database.part-Ef34Gh"_s).ok);

    startup::Program next({});
    dialogs.expectInform(u"上次复制数据时程序被中断: 复制完成的数据已放到目录 "_s + QDir::toNativeSeparators(folder));
    dialogs.expectMessage(u"警告!"_s, u"本程序已经在运行，你不能再次运行本程序!"_s);  // this test's program runs on
    EXPECT_FALSE(next.start());
    EXPECT_EQ(suppliersIn(folder), QStringList{u"C00001"_s});
    EXPECT_TRUE(leftovers(parent).isEmpty());
}
