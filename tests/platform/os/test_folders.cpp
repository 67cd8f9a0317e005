#include "platform/os/folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry under `root`, relative and sorted, folders marked with a trailing "/".
QStringList tree(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = QDir(root).relativeFilePath(it.filePath());
        entries << (it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? relative + u'/' : relative);
    }
    entries.sort();
    return entries;
}

class Folders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        source = tmp.filePath(u"database"_s);
        writeFile(source + u"/tables.db"_s, QByteArray("SQLite format 3\0\x01\x02", 18));
        writeFile(source + u"/.hidden"_s, "h");
        writeFile(source + u"/sub/notes.txt"_s, "notes");
        writeFile(source + u"/sub/deeper/blob.bin"_s, QByteArray(70000, '\x7f'));
        QDir().mkpath(source + u"/empty"_s);
    }
    QTemporaryDir tmp;
    QString source;
};

}  // namespace

TEST_F(Folders, CopiesNestedFolderIntoNewTarget) {
    const QString cwd = QDir::currentPath();
    const QString target = tmp.filePath(u"backups/database121501"_s);
    const os::CopyResult result = os::copyFolder(source, target);
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(tree(target), tree(source));
    EXPECT_EQ(tree(target), (QStringList{u".hidden"_s, u"empty/"_s, u"sub/"_s, u"sub/deeper/"_s,
                                         u"sub/deeper/blob.bin"_s, u"sub/notes.txt"_s, u"tables.db"_s}));
    EXPECT_EQ(readFile(target + u"/tables.db"_s), readFile(source + u"/tables.db"_s));
    EXPECT_EQ(readFile(target + u"/sub/deeper/blob.bin"_s), QByteArray(70000, '\x7f'));
    EXPECT_TRUE(result.keptFiles.isEmpty());
    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST_F(Folders, FileAlreadyInTargetIsKept) {
    const QString target = tmp.filePath(u"database1"_s);
    writeFile(target + u"/sub/notes.txt"_s, "older notes");
    const os::CopyResult result = os::copyFolder(source, target);
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(readFile(target + u"/sub/notes.txt"_s), QByteArray("older notes"));
    EXPECT_EQ(result.keptFiles, QStringList{QDir(target).filePath(u"sub/notes.txt"_s)});
    EXPECT_EQ(readFile(target + u"/sub/deeper/blob.bin"_s), QByteArray(70000, '\x7f'));
}

TEST_F(Folders, RefusesCopyIntoItselfOrItsSubfolders) {
    ASSERT_TRUE(QFile::link(source, tmp.filePath(u"link-to-database"_s)));
    const QStringList before = tree(source);
    const QString targets[] = {
        source,
        source + u"/"_s,
        source + u"/sub"_s,
        source + u"/new/child"_s,          // not there yet
        source + u"/sub/../sub/deeper"_s,  // spelled round about
        tmp.filePath(u"link-to-database/fresh"_s),
        tmp.filePath(u"./database"_s),
    };
    for (const QString& target : targets) {
        const os::CopyResult result = os::copyFolder(source, target);
        EXPECT_FALSE(result) << target.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << target.toStdString();
        EXPECT_EQ(tree(source), before) << target.toStdString();
    }
    // A sibling whose name merely starts like the source is a different folder.
    EXPECT_TRUE(os::copyFolder(source, source + u"1"_s));
}

TEST_F(Folders, ReportsWhatCannotBeCopied) {
    ASSERT_TRUE(QFile::link(tmp.filePath(u"gone.db"_s), source + u"/dangling.db"_s));
    ASSERT_TRUE(QFile::link(tmp.path(), source + u"/sub/up"_s));  // a loop if it were followed
    const QString target = tmp.filePath(u"copy"_s);
    const os::CopyResult result = os::copyFolder(source, target);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.failedFiles, (QStringList{QDir(source).filePath(u"dangling.db"_s),
                                               QDir(source).filePath(u"sub/up"_s)}));
    EXPECT_TRUE(result.error.contains(u"dangling.db"_s));
    // Everything else is still copied.
    EXPECT_EQ(readFile(target + u"/sub/deeper/blob.bin"_s), QByteArray(70000, '\x7f'));
    EXPECT_EQ(readFile(target + u"/tables.db"_s), readFile(source + u"/tables.db"_s));

    const os::CopyResult missing = os::copyFolder(tmp.filePath(u"nowhere"_s), tmp.filePath(u"out"_s));
    EXPECT_FALSE(missing);
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(u"out"_s)));
    EXPECT_FALSE(os::copyFolder(QString(), tmp.filePath(u"out"_s)));
}

TEST_F(Folders, RemovesTreeWithoutFollowingLinks) {
    const QString outside = tmp.filePath(u"outside"_s);
    writeFile(outside + u"/keep.txt"_s, "keep");
    ASSERT_TRUE(QFile::link(outside, source + u"/sub/link"_s));
    ASSERT_TRUE(os::removeFolderTree(source));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(readFile(outside + u"/keep.txt"_s), QByteArray("keep"));

    EXPECT_TRUE(os::removeFolderTree(source));  // already gone
    EXPECT_FALSE(os::removeFolderTree(QString()));
    EXPECT_FALSE(os::removeFolderTree(u"/"_s));
}

TEST_F(Folders, WillNotRemoveTheCurrentDirectory) {
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(source + u"/sub"_s));
    const os::Status result = os::removeFolderTree(source);
    QDir::setCurrent(cwd);
    EXPECT_FALSE(result);
    EXPECT_TRUE(QFileInfo::exists(source + u"/sub/notes.txt"_s));
}

TEST_F(Folders, PlacedCopyReplacesWholeOrKeepsOtherEntries) {
    // A target that is an old copy is replaced whole.
    const QString whole = tmp.filePath(u"whole"_s);
    writeFile(whole + u"/tables.db"_s, "old");
    writeFile(whole + u"/gone.txt"_s, "old");
    const os::PlacedCopy replaced = os::copyAndPlace(source, whole);
    ASSERT_TRUE(replaced) << replaced.error.toStdString();
    EXPECT_EQ(tree(whole), tree(source));

    // A folder of other files keeps them; the copy's entries replace their namesakes, and the names that go
    // with the copy go.
    const QString mine = tmp.filePath(u"mine"_s);
    writeFile(mine + u"/tables.db"_s, "old");
    writeFile(mine + u"/tables.db-wal"_s, "old log");
    writeFile(mine + u"/notes.txt"_s, "mine");
    os::PlaceOptions options;
    options.keepOtherEntries = true;
    options.removeWithCopy = {u"tables.db-wal"_s};
    const os::PlacedCopy merged = os::copyAndPlace(source, mine, options);
    ASSERT_TRUE(merged) << merged.error.toStdString();
    EXPECT_EQ(readFile(mine + u"/tables.db"_s), readFile(source + u"/tables.db"_s));
    EXPECT_EQ(readFile(mine + u"/notes.txt"_s), QByteArray("mine"));
    EXPECT_FALSE(QFile::exists(mine + u"/tables.db-wal"_s));
    EXPECT_EQ(readFile(mine + u"/sub/deeper/blob.bin"_s), QByteArray(70000, '\x7f'));
    EXPECT_TRUE(QDir(tmp.path()).entryList({u".*"_s}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Folders, FailedCheckLeavesTargetAsItWas) {
    const QString target = tmp.filePath(u"target"_s);
    writeFile(target + u"/tables.db"_s, "old");
    for (const bool keep : {false, true}) {
        os::PlaceOptions options;
        options.keepOtherEntries = keep;
        options.check = [](const QString&) { return os::Status::failure(u"damaged"_s); };
        const os::PlacedCopy placed = os::copyAndPlace(source, target, options);
        EXPECT_FALSE(placed.ok);
        EXPECT_FALSE(placed.placed);
        EXPECT_TRUE(placed.error.contains(u"damaged"_s)) << placed.error.toStdString();
        EXPECT_EQ(tree(target), QStringList{u"tables.db"_s});
        EXPECT_EQ(readFile(target + u"/tables.db"_s), QByteArray("old"));
        EXPECT_TRUE(QDir(tmp.path()).entryList({u".*"_s}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}
