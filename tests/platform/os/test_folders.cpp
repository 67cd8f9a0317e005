/*
 * Exercises folder copying, removal, replacement and crash repair on real files inside a temporary
 * directory that each test gets anew. The first fixture builds a varied source tree and checks
 * results by comparing sorted listings and file contents. The second uses two small files whose
 * text says "old" or "new", so that a folder's state can be named in one word. Its tests either
 * kill a child process at a chosen step or lay out the leftovers by hand, then run the repair and
 * look at the target and at the hidden entries beside it.
 */
#include "platform/os/folders.h"
#include "support/child_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// Makes the parent folders first, so tests can name nested paths directly. A failed ASSERT returns
// from this helper only; the calling test is marked as failed but keeps running.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A file that can't be opened yields a marker text, so it can't be mistaken for an empty file, and
// a failed comparison shows the cause.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry under `root`, relative and sorted, folders marked with a trailing "/".
QStringList tree(const QString& root) {
    QStringList entries;
    // Hidden entries and, through the System flag, broken links are listed too, so a copy can't
    // lose them unnoticed. Links to folders are listed but not entered.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = QDir(root).relativeFilePath(it.filePath());
        // isDir() looks through a link, so the second test is what keeps a linked folder from
        // being shown as a real one.
        entries << (it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? relative + u'/' : relative);
    }
    // The iterator promises no order; sorting makes two listings comparable.
    entries.sort();
    return entries;
}

class Folders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        source = tmp.filePath(u"database"_s);
        // The explicit length of 18 keeps the zero byte and the two bytes after it; without it the
        // array would end after 15 characters.
        writeFile(source + u"/tables.db"_s, QByteArray("SQLite format 3\0\x01\x02", 18));
        writeFile(source + u"/.hidden"_s, "h");
        writeFile(source + u"/sub/notes.txt"_s, "notes");
        // At 70000 bytes this is larger than 65536, so a copy working in blocks of 64 KiB or less
        // needs more than one round.
        writeFile(source + u"/sub/deeper/blob.bin"_s, QByteArray(70000, '\x7f'));
        // No file lies in here, so the folder reaches the target only if folders are copied in
        // their own right and not just as parents of files.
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
    // The literal list backs up the comparison above, which would also hold if both trees were
    // empty or had lost the same entry.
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
    // Keeping a file counts as success, so this list is how a caller learns of it. It holds the
    // path in the target, not in the source.
    EXPECT_EQ(result.keptFiles, QStringList{QDir(target).filePath(u"sub/notes.txt"_s)});
    EXPECT_EQ(readFile(target + u"/sub/deeper/blob.bin"_s), QByteArray(70000, '\x7f'));
}

TEST_F(Folders, RefusesCopyIntoItselfOrItsSubfolders) {
    ASSERT_TRUE(QFile::link(source, tmp.filePath(u"link-to-database"_s)));
    const QStringList before = tree(source);
    // The same few folders reached by different spellings: comparing the path strings alone would
    // miss the link and the ".." forms.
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
        // The listing also catches a refusal that comes too late, for instance after "new" was
        // already created inside the source.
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
    // Both links are reported by their source paths, in this order. The link to a folder counts as
    // a failure as well, instead of being followed or dropped silently.
    EXPECT_EQ(result.failedFiles, (QStringList{QDir(source).filePath(u"dangling.db"_s),
                                               QDir(source).filePath(u"sub/up"_s)}));
    EXPECT_TRUE(result.error.contains(u"dangling.db"_s));
    // Everything else is still copied.
    EXPECT_EQ(readFile(target + u"/sub/deeper/blob.bin"_s), QByteArray(70000, '\x7f'));
    EXPECT_EQ(readFile(target + u"/tables.db"_s), readFile(source + u"/tables.db"_s));

    const os::CopyResult missing = os::copyFolder(tmp.filePath(u"nowhere"_s), tmp.filePath(u"out"_s));
    EXPECT_FALSE(missing);
    // A missing source must be noticed before the target is created, or an empty folder would look
    // like a finished copy.
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(u"out"_s)));
    EXPECT_FALSE(os::copyFolder(QString(), tmp.filePath(u"out"_s)));
}

TEST_F(Folders, RemovesTreeWithoutFollowingLinks) {
    const QString outside = tmp.filePath(u"outside"_s);
    writeFile(outside + u"/keep.txt"_s, "keep");
    // The link sits inside the tree to be removed and points out of it; removal has to delete the
    // link itself and leave keep.txt alone.
    ASSERT_TRUE(QFile::link(outside, source + u"/sub/link"_s));
    ASSERT_TRUE(os::removeFolderTree(source));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(readFile(outside + u"/keep.txt"_s), QByteArray("keep"));

    EXPECT_TRUE(os::removeFolderTree(source));  // already gone
    // QDir takes an empty path as the current directory, so an unset name must be refused and not
    // treated like a folder that is already gone.
    EXPECT_FALSE(os::removeFolderTree(QString()));
    EXPECT_FALSE(os::removeFolderTree(u"/"_s));
}

TEST_F(Folders, WillNotRemoveTheCurrentDirectory) {
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(source + u"/sub"_s));
    const os::Status result = os::removeFolderTree(source);
    // Restored before the expectations, because the working directory belongs to the whole process
    // and later tests would inherit it.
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
    // Equal listings also prove that gone.txt, which the source doesn't have, went away with the
    // old folder.
    EXPECT_EQ(tree(whole), tree(source));

    // A folder of other files keeps them; the copy's entries replace their namesakes, and the names that go
    // with the copy go.
    const QString mine = tmp.filePath(u"mine"_s);
    writeFile(mine + u"/tables.db"_s, "old");
    writeFile(mine + u"/tables.db-wal"_s, "old log");
    writeFile(mine + u"/notes.txt"_s, "mine");
    os::PlaceOptions options;
    options.keepOtherEntries = true;
    // This name isn't in the source, so replacing namesakes alone would leave the old log next to
    // a new tables.db.
    options.removeWithCopy = {u"tables.db-wal"_s};
    const os::PlacedCopy merged = os::copyAndPlace(source, mine, options);
    ASSERT_TRUE(merged) << merged.error.toStdString();
    EXPECT_EQ(readFile(mine + u"/tables.db"_s), readFile(source + u"/tables.db"_s));
    EXPECT_EQ(readFile(mine + u"/notes.txt"_s), QByteArray("mine"));
    EXPECT_FALSE(QFile::exists(mine + u"/tables.db-wal"_s));
    EXPECT_EQ(readFile(mine + u"/sub/deeper/blob.bin"_s), QByteArray(70000, '\x7f'));
    // Working folders get names starting with a dot beside the target; none may remain after a
    // success.
    EXPECT_TRUE(QDir(tmp.path()).entryList({u".*"_s}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Folders, FailedCheckLeavesTargetAsItWas) {
    const QString target = tmp.filePath(u"target"_s);
    writeFile(target + u"/tables.db"_s, "old");
    // Both modes run against the same target without rewriting it, so the second round also relies
    // on the first having changed nothing.
    for (const bool keep : {false, true}) {
        os::PlaceOptions options;
        options.keepOtherEntries = keep;
        // The check rejects the finished copy, and its message has to come through in the final
        // error.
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

// ---- Swaps a kill interrupts ----

namespace {

// Kills the calling process at the `occurrence`-th time copyAndPlace reaches `step`.
os::SwapHooks killAt(std::string step, int occurrence, bool noExchange) {
    auto reached = std::make_shared<int>(0);
    return {[=](std::string_view at, const QString&) {
                if (at == step && ++*reached == occurrence) raise(SIGKILL);
            },
            noExchange};
}

// A copy with two files, so that a kill can fall between them, and the old contents of its targets.
class Swaps : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        source = tmp.filePath(u"database"_s);
        writeFile(source + u"/sub/notes.txt"_s, "new notes");
        writeFile(source + u"/tables.db"_s, "new tables");
    }
    void writeOld(const QString& target) {
        writeFile(target + u"/sub/notes.txt"_s, "old notes");
        writeFile(target + u"/tables.db"_s, "old tables");
    }
    // "new", "old", or what else the folder holds.
    static QString state(const QString& folder) {
        if (!QFileInfo(folder).isDir()) return u"missing"_s;
        if (QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) return u"empty"_s;
        const QByteArray tables = readFile(folder + u"/tables.db"_s);
        const QByteArray notes = readFile(folder + u"/sub/notes.txt"_s);
        if (tables == "new tables" && notes == "new notes") return u"new"_s;
        if (tables == "old tables" && notes == "old notes") return u"old"_s;
        return u"mixed: "_s + QString::fromLatin1(tables + " / " + notes);
    }
    // Serves as the judge handed to the repair, which has no other way to know what a complete
    // folder looks like here. An empty or missing folder isn't whole.
    static bool whole(const QString& folder) {
        const QString s = state(folder);
        return s == u"new"_s || s == u"old"_s;
    }
    // Lists the dot-named leftovers in the temporary directory, whichever target they belong to.
    QStringList hidden() const {
        return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(QRegularExpression(u"^\\."_s));
    }
    QTemporaryDir tmp;
    QString source;
};

}  // namespace

// A kill at any step of a copy leaves the target whole, old or new; the repair after it puts a missing
// target back and leaves nothing beside it.
TEST_F(Swaps, KillAtEachStepLeavesTheTargetWholeAfterTheRepair) {
    // Fresh has no target beforehand; the others start with the old contents. WholeNoExchange runs
    // with the hook's noExchange flag set, and KeepOthers adds files of its own and merges.
    enum Target { Fresh, Whole, WholeNoExchange, KeepOthers };
    const struct {
        Target target;
        const char* step;
        int occurrence;
        const char* after;  // the target's state after the repair
        bool putBack;       // the repair put a leftover in place (the target was missing until then)
    } cases[] = {
        {Fresh, "copying", 1, "missing", false},
        {Fresh, "written", 1, "new", true},
        {Fresh, "checked", 1, "new", true},
        {Whole, "copying", 1, "old", false},
        {Whole, "copying", 2, "old", false},
        {Whole, "written", 1, "old", false},
        {Whole, "checked", 1, "old", false},
        {Whole, "swapped", 1, "new", false},
        {Whole, "removing", 1, "new", false},
        {WholeNoExchange, "checked", 1, "old", false},
        {WholeNoExchange, "aside", 1, "new", true},
        {WholeNoExchange, "removing", 1, "new", false},
        {KeepOthers, "copying", 1, "old", false},
        {KeepOthers, "checked", 1, "old", false},
        {KeepOthers, "removing", 1, "new", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << ':' << c.occurrence << " target kind " << c.target);
        // Each case gets its own name, copy1, copy2 and so on, so no case starts from another's
        // target.
        const QString target = tmp.filePath(u"copy%1"_s.arg(++n));
        if (c.target != Fresh) writeOld(target);
        if (c.target == KeepOthers) {
            writeFile(target + u"/mine.txt"_s, "mine");
            writeFile(target + u"/tables.db-wal"_s, "old log");
        }
        os::PlaceOptions options;
        options.keepOtherEntries = c.target == KeepOthers;
        options.removeWithCopy = {u"tables.db-wal"_s};
        const os::SwapHooks hooks = killAt(c.step, c.occurrence, c.target == WholeNoExchange);
        // The hooks are set inside the child, which leaves the test process without them. An exit
        // code of 0 or 1 would mean the step was never reached that often.
        EXPECT_EQ(inChildProcess([&] {
                      os::setSwapHooks(hooks);
                      return os::copyAndPlace(source, target, options).ok ? 0 : 1;
                  }),
                  -SIGKILL);
        // Checked before the repair: a target that existed must be usable straight after the kill,
        // except where the case expects it to be missing for a moment.
        if (c.target != Fresh && !c.putBack) {
            EXPECT_TRUE(whole(target)) << state(target).toStdString();
        }

        const os::SwapRepair repair = os::finishInterruptedSwap(target, whole);
        EXPECT_TRUE(repair.ok) << repair.error.toStdString();
        EXPECT_EQ(state(target).toStdString(), c.after);
        EXPECT_EQ(!repair.putBack.isEmpty(), c.putBack);
        if (c.target == KeepOthers) {
            EXPECT_EQ(readFile(target + u"/mine.txt"_s), QByteArray("mine"));
            // The old log may stay beside the old tables but not beside the new ones, so only that
            // pairing is rejected.
            EXPECT_FALSE(QFile::exists(target + u"/tables.db-wal"_s) && state(target) == u"new"_s);
        }
        EXPECT_EQ(hidden().join(u' ').toStdString(), "");
        // Clears what a failed case left, since hidden() looks at the whole directory and would
        // blame the next cases for it.
        for (const QString& left : hidden()) ASSERT_TRUE(os::removeFolderTree(tmp.filePath(left)));
    }
}

// What a kill left between the two renames of an earlier program, or during a copy, is finished or undone;
// nothing is asked of a target without leftovers.
TEST_F(Swaps, RepairFinishesOrUndoesWhatAKillLeft) {
    const QString target = tmp.filePath(u"database1"_s);
    // The part folder holds the incoming copy and the old folder the target that stepped aside;
    // both carry the target's name, which leads the repair back to it.
    const QString part = tmp.filePath(u".database1.part-Ab12Cd"_s);
    const QString old = tmp.filePath(u".database1.old-Ef34Gh"_s);
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* after;
        bool finished;
        bool told;  // something was put back
    } cases[] = {
        {"target gone, both halves whole", [&] { writeOld(old); ASSERT_TRUE(os::copyFolder(source, part)); }, "new", true, true},
        {"target gone, copy unfinished", [&] { writeOld(old); writeFile(part + u"/tables.db"_s, "new tab"); }, "old", false, true},
        {"target gone, an empty target aside", [&] { QDir().mkpath(old); writeFile(part + u"/tables.db"_s, "new"); }, "empty", false, true},
        {"new target, copy unfinished", [&] { writeFile(part + u"/sub/notes.txt"_s, "new notes"); }, "missing", false, false},
        {"target whole, stale halves", [&] { writeOld(target); writeOld(old); writeFile(part + u"/x"_s, "x"); }, "old", false, false},
        {"target lost an entry that stepped aside", [&] {
             writeFile(old + u"/tables.db"_s, "old tables");
             writeFile(target + u"/sub/notes.txt"_s, "old notes");
         }, "old", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Run inside the loop because the cases share the same three folder names; each is laid
        // out only after the one before has been cleared.
        c.arrange();
        // The search has to return the target's own path once, even when both halves exist or the
        // target itself is missing.
        EXPECT_EQ(os::foldersWithLeftovers(tmp.path()).join(u' ').toStdString(), target.toStdString());
        const os::SwapRepair repair = os::finishInterruptedSwap(target, whole);
        EXPECT_TRUE(repair.ok) << repair.error.toStdString();
        EXPECT_EQ(state(target).toStdString(), c.after);
        EXPECT_EQ(!repair.putBack.isEmpty(), c.told);
        EXPECT_EQ(repair.finished, c.finished);
        EXPECT_EQ(hidden().join(u' ').toStdString(), "");
        // Also true for the case that ends with a missing target, since removing an absent folder
        // succeeds.
        EXPECT_TRUE(os::removeFolderTree(target));
        for (const QString& left : hidden()) ASSERT_TRUE(os::removeFolderTree(tmp.filePath(left)));
    }

    int asked = 0;
    writeOld(target);
    // The comma expression counts the call and then answers true, so the count of 0 below shows
    // that the judge wasn't consulted.
    const os::SwapRepair none = os::finishInterruptedSwap(target, [&](const QString&) { return ++asked, true; });
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(os::foldersWithLeftovers(tmp.path()).isEmpty());
}
