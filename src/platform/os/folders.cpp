#include "folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace os {

namespace {

SwapHooks& hooks() {
    static SwapHooks installed;
    return installed;
}

void reach(std::string_view step, const QString& path) {
    if (hooks().atStep) hooks().atStep(step, path);
}

constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

QString absoluteClean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Both paths resolved already.
bool isSameOrInsideResolved(const QString& path, const QString& folder) {
    if (folder == u"/"_s) return true;
    return path == folder || path.startsWith(folder + u'/');
}

bool canList(const QFileInfo& folder) { return folder.isReadable() && folder.isExecutable(); }

// Deeper than any real data folder; it stops a walk that a bind mount would lead round in a circle.
constexpr int kMaxDepth = 64;

struct SourceEntry {
    enum Kind { Folder, File, Uncopyable };
    Kind kind;
    QString relative;
};

// What the source holds when the copy starts, parents before their contents. Copying works from this list,
// so folders the copy itself makes are never copied again.
void listSource(const QString& root, const QString& relative, int depth, QList<SourceEntry>& entries) {
    const QFileInfoList infos = QDir(root + relative).entryInfoList(kAllEntries, QDir::Name);
    for (const QFileInfo& info : infos) {
        const QString path = relative + u'/' + info.fileName();
        if (!info.isDir()) {
            entries.append({info.isFile() ? SourceEntry::File : SourceEntry::Uncopyable, path});
        } else if (info.isSymLink() || !canList(info) || depth >= kMaxDepth) {
            // A link to a folder could lead back into the source; it is not followed.
            entries.append({SourceEntry::Uncopyable, path});
        } else {
            entries.append({SourceEntry::Folder, path});
            listSource(root, path, depth + 1, entries);
        }
    }
}

std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

// One file with its permissions; never over an entry already there.
bool copyFile(const QString& from, const QString& to) {
    std::error_code error;
    return std::filesystem::copy_file(fsPath(from), fsPath(to), std::filesystem::copy_options::none, error) && !error;
}

// Whether two files hold the same bytes, read back in large pieces.
bool sameBytes(const QString& a, const QString& b) {
    struct Fd {
        int fd;
        ~Fd() {
            if (fd >= 0) ::close(fd);
        }
    };
    const Fd first{::open(QFile::encodeName(a).constData(), O_RDONLY | O_CLOEXEC)};
    const Fd second{::open(QFile::encodeName(b).constData(), O_RDONLY | O_CLOEXEC)};
    struct stat firstInfo {}, secondInfo {};
    if (first.fd < 0 || second.fd < 0 || ::fstat(first.fd, &firstInfo) != 0 || ::fstat(second.fd, &secondInfo) != 0 ||
        firstInfo.st_size != secondInfo.st_size)
        return false;
    constexpr size_t kPiece = size_t(1) << 20;
    static thread_local std::unique_ptr<char[]> buffers(new char[2 * kPiece]);
    char* const x = buffers.get();
    char* const y = x + kPiece;
    for (;;) {
        const ssize_t got = ::read(first.fd, x, kPiece);
        if (got < 0) return false;
        if (got == 0) return ::read(second.fd, y, 1) == 0;
        for (ssize_t have = 0; have < got;) {
            const ssize_t more = ::read(second.fd, y + have, size_t(got - have));
            if (more <= 0) return false;
            have += more;
        }
        if (std::memcmp(x, y, size_t(got)) != 0) return false;
    }
}

void copyEntries(const QString& source, const QString& target, CopyResult& result) {
    QList<SourceEntry> entries;
    listSource(source, QString(), 0, entries);
    for (const SourceEntry& entry : entries) {
        const QString from = source + entry.relative;
        const QString to = target + entry.relative;
        const QFileInfo existing(to);
        switch (entry.kind) {
        case SourceEntry::Folder:
            if (existing.exists() ? !existing.isDir() : !QDir().mkdir(to)) result.failedFiles << from;
            break;
        case SourceEntry::File:
            if (existing.exists() || existing.isSymLink()) {
                result.keptFiles << to;
            } else if (!copyFile(from, to)) {
                result.failedFiles << from;
            } else {
                reach("copying", to);
            }
            break;
        case SourceEntry::Uncopyable:
            result.failedFiles << from;
            break;
        }
    }
}

void removeEntries(const QString& folder, QStringList& failed) {
    if (!canList(QFileInfo(folder))) {
        failed << folder;
        return;
    }
    const QFileInfoList entries = QDir(folder).entryInfoList(kAllEntries);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.filePath();
        if (entry.isDir() && !entry.isSymLink()) {
            const qsizetype before = failed.size();
            removeEntries(path, failed);
            // A folder left non-empty by a failure below is already accounted for.
            if (failed.size() == before && !QDir().rmdir(path)) failed << path;
        } else if (!QFile::remove(path)) {
            failed << path;
        }
        reach("removing", path);
    }
}

QString listed(const QStringList& paths) { return paths.join(u'\n'); }

// Renames a file or folder in one step; a folder may replace an empty folder.
bool renameEntry(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    return !error;
}

bool entryExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A file system without the flags of renameat2 answers one of these.
bool unsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

enum class Exchange { Done, Unsupported, Failed };

// Swaps two entries in one step: each then stands under the other's name.
Exchange exchangeEntries(const QString& a, const QString& b) {
    if (hooks().noExchange) return Exchange::Unsupported;
    if (::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                    RENAME_EXCHANGE) == 0)
        return Exchange::Done;
    return unsupported(errno) ? Exchange::Unsupported : Exchange::Failed;
}

// Renames an entry to a free name in one step, never over what stands there.
bool renameToFree(const QString& from, const QString& to) {
    if (!hooks().noExchange) {
        if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                        RENAME_NOREPLACE) == 0)
            return true;
        if (!unsupported(errno)) return false;
    }
    return !entryExists(to) && ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Puts the entries of the checked copy `fresh` into `target` in place of their namesakes, each swapped in one
// step, so that the old entry then waits in `fresh`. The names of `removeWithCopy` that the copy lacks go to
// `old` first, so that a copied file never stands beside a log of the one it replaced. A failure puts
// everything back.
Status placeInto(const QString& fresh, const QString& target, const QString& old, const QStringList& removeWithCopy) {
    const QStringList copied = QDir(fresh).entryList(kAllEntries, QDir::Name);
    QStringList movedAside;
    QStringList swapped;
    QStringList placed;
    auto undo = [&] {
        for (const QString& name : placed) (void)renameEntry(target + u'/' + name, fresh + u'/' + name);
        for (const QString& name : swapped) (void)exchangeEntries(fresh + u'/' + name, target + u'/' + name);
        for (const QString& name : movedAside) (void)renameEntry(old + u'/' + name, target + u'/' + name);
    };
    auto stepAside = [&](const QString& name) {
        if (!renameToFree(target + u'/' + name, old + u'/' + name)) return false;
        movedAside << name;
        return true;
    };
    for (const QString& name : removeWithCopy) {
        if (copied.contains(name) || !entryExists(target + u'/' + name)) continue;
        if (!stepAside(name)) {
            undo();
            return Status::failure(u"无法替换 %1"_s.arg(target + u'/' + name));
        }
    }
    for (const QString& name : copied) {
        const QString from = fresh + u'/' + name;
        const QString to = target + u'/' + name;
        bool put = false;
        if (!entryExists(to)) {
            put = renameToFree(from, to);
            if (put) placed << name;
        } else if (const Exchange swap = exchangeEntries(from, to); swap == Exchange::Done) {
            put = true;
            swapped << name;
        } else if (swap == Exchange::Unsupported && stepAside(name)) {
            put = renameToFree(from, to);
            if (put) placed << name;
        }
        if (!put) {
            undo();
            return Status::failure(u"无法把 %1 放到 %2"_s.arg(name, target));
        }
    }
    return Status::success();
}

// Replaces the existing `target` whole by `fresh` in one swap; the old contents then wait under the name of
// `fresh`. Where no swap in one step is possible, the old target goes to `old` (an empty folder) first and a
// failure puts it back.
Status replaceWhole(const QString& fresh, const QString& target, const std::function<QString()>& old) {
    const Exchange swap = exchangeEntries(fresh, target);
    if (swap == Exchange::Done) {
        reach("swapped", fresh);
        return Status::success();
    }
    if (swap == Exchange::Failed) return Status::failure(u"无法替换目录 %1"_s.arg(target));
    const QString aside = old();
    if (aside.isEmpty() || !renameEntry(target, aside)) return Status::failure(u"无法替换目录 %1"_s.arg(target));
    reach("aside", aside);
    if (!renameToFree(fresh, target)) {
        if (!renameToFree(aside, target))
            return Status::failure(u"无法把复制的目录放到 %1; 原有的内容在 %2"_s.arg(target, aside));
        return Status::failure(u"无法把复制的目录放到 %1"_s.arg(target));
    }
    return Status::success();
}

// The first file of `source` (as listed for the copy) whose copy under `copy` differs from it; empty when
// every one is the same.
QString firstDifference(const QString& source, const QString& copy) {
    QList<SourceEntry> entries;
    listSource(source, QString(), 0, entries);
    for (const SourceEntry& entry : entries)
        if (entry.kind == SourceEntry::File && !sameBytes(source + entry.relative, copy + entry.relative))
            return entry.relative.mid(1);
    return {};
}

// The names of copyAndPlace's folders beside a target: ".<name>.part-XXXXXX" and ".<name>.old-XXXXXX".
const QRegularExpression& leftoverName() {
    static const QRegularExpression pattern(u"^\\.(.+)\\.(part|old)-[A-Za-z0-9]{6}$"_s);
    return pattern;
}

// The leftovers beside `target` (absolute and clean), fresh copies first.
QStringList leftoversOf(const QString& target) {
    const QFileInfo info(target);
    const QFileInfoList entries =
        QDir(info.absolutePath()).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    QStringList parts;
    QStringList olds;
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = leftoverName().match(entry.fileName());
        if (!match.hasMatch() || match.captured(1) != info.fileName()) continue;
        (match.captured(2) == u"part"_s ? parts : olds) << entry.filePath();
    }
    return parts + olds;
}

bool isFreshCopy(const QString& leftover) { return leftoverName().match(QFileInfo(leftover).fileName()).captured(2) == u"part"_s; }

// Moves into `target` every entry of `from` that `target` lacks; false when one could not be moved.
bool fillIn(const QString& target, const QString& from) {
    bool all = true;
    for (const QString& name : QDir(from).entryList(kAllEntries, QDir::Name))
        if (!entryExists(target + u'/' + name) && !renameToFree(from + u'/' + name, target + u'/' + name)) all = false;
    return all;
}

}  // namespace

QString resolvedPath(const QString& path) {
    QString probe = absoluteClean(path);
    QStringList missing;
    for (;;) {
        const QString canonical = QFileInfo(probe).canonicalFilePath();
        if (!canonical.isEmpty() || probe == u"/"_s) {
            const QString base = canonical.isEmpty() ? u"/"_s : canonical;
            return missing.isEmpty() ? base : QDir::cleanPath(base + u'/' + missing.join(u'/'));
        }
        const qsizetype slash = probe.lastIndexOf(u'/');
        missing.prepend(probe.mid(slash + 1));
        probe = slash <= 0 ? u"/"_s : probe.left(slash);
    }
}

bool isSameOrInside(const QString& path, const QString& folder) {
    return isSameOrInsideResolved(resolvedPath(path), resolvedPath(folder));
}

int countFiles(const QString& folder) {
    int files = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++files;
    }
    return files;
}

PlacedCopy copyAndPlace(const QString& source, const QString& target, const PlaceOptions& options) {
    PlacedCopy result;
    auto fail = [&result](const QString& error) {
        result.ok = false;
        result.error = error;
        return result;
    };
    const QFileInfo targetInfo(absoluteClean(target));
    const QString parent = targetInfo.absolutePath();
    if (!QDir().mkpath(parent)) return fail(u"无法建立目录 %1"_s.arg(parent));
    QTemporaryDir fresh(parent + u"/."_s + targetInfo.fileName() + u".part-XXXXXX"_s);
    if (!fresh.isValid()) return fail(u"无法在 %1 中建立临时目录: %2"_s.arg(parent, fresh.errorString()));

    const CopyResult copied = copyFolder(source, fresh.path());
    if (!copied.ok) {
        result.failedFiles = copied.failedFiles;
        return fail(u"复制到 %1 未完成,原有内容未改动: %2"_s.arg(target, copied.error));
    }
    if (const int want = countFiles(source), got = countFiles(fresh.path()); want != got)
        return fail(u"复制到 %1 的文件数 %2 与原目录的 %3 不符,原有内容未改动"_s.arg(target).arg(got).arg(want));
    reach("written", fresh.path());
    if (const QString differs = firstDifference(QFileInfo(source).canonicalFilePath(), fresh.path()); !differs.isEmpty())
        return fail(u"复制到 %1 的文件 %2 与原文件不同,原有内容未改动"_s.arg(target, differs));
    if (options.check) {
        if (const Status checked = options.check(fresh.path()); !checked.ok)
            return fail(u"复制到 %1 的内容校验未通过,原有内容未改动: %2"_s.arg(target, checked.error));
    }
    // A temporary folder is private; the copy gets the source folder's own permissions.
    QFile::setPermissions(fresh.path(), QFileInfo(source).permissions());

    const bool hadTarget = entryExists(targetInfo.filePath());
    if (hadTarget && (!targetInfo.isDir() || targetInfo.isSymLink()))
        return fail(u"%1 不是目录,没有替换"_s.arg(target));
    reach("checked", fresh.path());
    // Made only when the old contents must step aside.
    std::optional<QTemporaryDir> old;
    auto makeOld = [&]() -> QString {
        if (!old) old.emplace(parent + u"/."_s + targetInfo.fileName() + u".old-XXXXXX"_s);
        return old->isValid() ? old->path() : QString();
    };
    // What is left of the old contents once the copy stands at the target, removed below.
    QStringList oldContents;
    if (!hadTarget) {
        if (!renameToFree(fresh.path(), targetInfo.filePath()))
            return fail(u"无法把复制的目录放到 %1"_s.arg(target));
        fresh.setAutoRemove(false);
    } else if (options.keepOtherEntries) {
        const QString aside = makeOld();
        if (aside.isEmpty()) return fail(u"无法在 %1 中建立临时目录: %2"_s.arg(parent, old->errorString()));
        if (const Status put = placeInto(fresh.path(), targetInfo.filePath(), aside, options.removeWithCopy); !put.ok)
            return fail(put.error);
        oldContents << fresh.path() << aside;
    } else {
        if (const Status put = replaceWhole(fresh.path(), targetInfo.filePath(), makeOld); !put.ok) {
            // The old contents are still beside the target when they could not be put back: keep them.
            if (old && !entryExists(targetInfo.filePath())) old->setAutoRemove(false);
            return fail(put.error);
        }
        // Swapped in one step, the old contents wait in the fresh folder; else they stepped aside.
        oldContents << (old ? old->path() : fresh.path());
    }
    result.placed = true;
    // From here on the old contents go only on purpose, so a failure to remove them is reported.
    fresh.setAutoRemove(false);
    if (old) old->setAutoRemove(false);
    QStringList unremoved;
    for (const QString& folder : oldContents)
        if (const Status removed = removeFolderTree(folder); !removed.ok) unremoved << removed.error;
    if (!unremoved.isEmpty()) return fail(u"复制已完成,但旧的内容未能删除: %1"_s.arg(unremoved.join(u'\n')));
    return result;
}

QStringList foldersWithLeftovers(const QString& folder) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    QStringList targets;
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = leftoverName().match(entry.fileName());
        if (!match.hasMatch()) continue;
        const QString target = absoluteClean(entry.absolutePath() + u'/' + match.captured(1));
        if (!targets.contains(target)) targets << target;
    }
    return targets;
}

SwapRepair finishInterruptedSwap(const QString& target, const std::function<bool(const QString&)>& isWhole) {
    SwapRepair repair;
    const QString path = absoluteClean(target);
    const QStringList leftovers = leftoversOf(path);
    if (leftovers.isEmpty()) return repair;

    QStringList whole;
    for (const QString& leftover : leftovers)
        if (isWhole(leftover)) whole << leftover;
    QStringList failures;
    const QFileInfo info(path);
    bool targetWhole = false;
    if (!entryExists(path)) {
        // A whole fresh copy was checked before the swap began: it finishes the swap. Old contents stepped
        // aside whole, whatever they held: they undo it.
        QString back;
        for (const QString& leftover : whole)
            if (isFreshCopy(leftover)) {
                back = leftover;
                break;
            }
        for (const QString& leftover : whole + leftovers)
            if (back.isEmpty() && !isFreshCopy(leftover)) back = leftover;
        if (back.isEmpty()) {
            // Only unfinished copies: the target did not exist before them.
        } else if (renameToFree(back, path)) {
            repair.putBack = back;
            repair.finished = isFreshCopy(back);
            targetWhole = true;
        } else {
            failures << u"无法把 %1 放回 %2"_s.arg(back, path);
        }
    } else if (targetWhole = isWhole(path); !targetWhole && info.isDir() && !info.isSymLink()) {
        // Entries that stepped aside one by one come back, else those of a whole fresh copy; never those of an
        // unfinished one.
        QStringList sources;
        for (const QString& leftover : leftovers)
            if (!isFreshCopy(leftover)) sources << leftover;
        for (const QString& leftover : whole)
            if (isFreshCopy(leftover)) sources << leftover;
        for (const QString& leftover : sources) {
            if (!fillIn(path, leftover)) failures << u"无法把 %1 中的内容放回 %2"_s.arg(leftover, path);
            if (isWhole(path)) {
                repair.putBack = leftover;
                repair.finished = isFreshCopy(leftover);
                targetWhole = true;
                break;
            }
        }
    }

    for (const QString& leftover : leftovers) {
        if (leftover == repair.putBack && !entryExists(leftover)) continue;
        if (!targetWhole && !(isFreshCopy(leftover) && !whole.contains(leftover))) continue;
        if (const Status removed = removeFolderTree(leftover); removed.ok) repair.removed << leftover;
        else failures << removed.error;
    }
    if (!failures.isEmpty()) {
        repair.ok = false;
        repair.error = failures.join(u'\n');
    }
    return repair;
}

void setSwapHooks(SwapHooks installed) { hooks() = std::move(installed); }

CopyResult copyFolder(const QString& source, const QString& target) {
    CopyResult result;
    auto refuse = [&result](const QString& error) {
        result.ok = false;
        result.error = error;
        return result;
    };
    if (source.trimmed().isEmpty()) return refuse(u"没有指定要复制的目录"_s);
    if (target.trimmed().isEmpty()) return refuse(u"没有指定复制到的目录"_s);
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir()) return refuse(u"目录 %1 不存在"_s.arg(source));
    if (!canList(sourceInfo)) return refuse(u"无法读取目录 %1"_s.arg(source));

    const QString from = sourceInfo.canonicalFilePath();
    const QString to = resolvedPath(target);
    if (isSameOrInsideResolved(to, from))
        return refuse(u"不能把目录 %1 复制到它自己或它的子目录 %2 中"_s.arg(source, target));
    const QFileInfo targetInfo(to);
    if (targetInfo.exists() && !targetInfo.isDir()) return refuse(u"%1 不是目录"_s.arg(target));
    if (!targetInfo.exists() && !QDir().mkpath(to)) return refuse(u"无法建立目录 %1"_s.arg(target));

    copyEntries(from, to, result);
    if (!result.failedFiles.isEmpty()) {
        result.ok = false;
        result.error = u"以下文件未能复制:\n%1"_s.arg(listed(result.failedFiles));
    }
    return result;
}

Status removeFolderTree(const QString& folder) {
    if (folder.trimmed().isEmpty()) return Status::failure(u"没有指定要删除的目录"_s);
    const QFileInfo info(folder);
    const QString path = absoluteClean(folder);
    if (info.isSymLink()) {
        // The link goes, never what it points at.
        if (QFile::remove(path)) return Status::success();
        return Status::failure(u"无法删除 %1"_s.arg(path));
    }
    if (!info.exists()) return Status::success();
    if (!info.isDir()) return Status::failure(u"%1 不是目录"_s.arg(path));
    const QString canonical = info.canonicalFilePath();
    if (canonical == u"/"_s) return Status::failure(u"不能删除根目录"_s);
    if (isSameOrInsideResolved(QDir::current().canonicalPath(), canonical))
        return Status::failure(u"不能删除当前工作目录所在的目录 %1"_s.arg(path));

    QStringList failed;
    removeEntries(path, failed);
    if (failed.isEmpty() && !QDir().rmdir(path)) failed << path;
    if (!failed.isEmpty()) return Status::failure(u"以下文件或目录未能删除:\n%1"_s.arg(listed(failed)));
    return Status::success();
}

}  // namespace os
