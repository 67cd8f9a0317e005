#include "folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <optional>
#include <system_error>

using namespace Qt::StringLiterals;

namespace os {

namespace {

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
            if (existing.exists() || existing.isSymLink()) result.keptFiles << to;
            else if (!QFile::copy(from, to)) result.failedFiles << from;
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
    }
}

QString listed(const QStringList& paths) { return paths.join(u'\n'); }

std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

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

// Puts the entries of the checked copy `fresh` into `target` in place of their namesakes, which go to `old`
// first together with the names of `removeWithCopy`. A failure puts everything back.
Status placeInto(const QString& fresh, const QString& target, const QString& old, const QStringList& removeWithCopy) {
    const QStringList copied = QDir(fresh).entryList(kAllEntries, QDir::Name);
    QStringList aside = removeWithCopy;
    for (const QString& name : copied)
        if (!aside.contains(name)) aside << name;
    QStringList movedAside;
    QStringList placed;
    auto undo = [&] {
        for (const QString& name : placed) (void)renameEntry(target + u'/' + name, fresh + u'/' + name);
        for (const QString& name : movedAside) (void)renameEntry(old + u'/' + name, target + u'/' + name);
    };
    for (const QString& name : aside) {
        if (!entryExists(target + u'/' + name)) continue;
        if (!renameEntry(target + u'/' + name, old + u'/' + name)) {
            undo();
            return Status::failure(u"无法替换 %1"_s.arg(target + u'/' + name));
        }
        movedAside << name;
    }
    for (const QString& name : copied) {
        if (!renameEntry(fresh + u'/' + name, target + u'/' + name)) {
            undo();
            return Status::failure(u"无法把 %1 放到 %2"_s.arg(name, target));
        }
        placed << name;
    }
    return Status::success();
}

// Replaces `target` whole by `fresh`; the old target goes to `old` (an empty folder), which is removed
// afterwards. A failure puts the old target back.
Status replaceWhole(const QString& fresh, const QString& target, const std::optional<QString>& old) {
    if (old && !renameEntry(target, *old)) return Status::failure(u"无法替换目录 %1"_s.arg(target));
    if (!renameEntry(fresh, target)) {
        if (old && !renameEntry(*old, target))
            return Status::failure(u"无法把复制的目录放到 %1; 原有的内容在 %2"_s.arg(target, *old));
        return Status::failure(u"无法把复制的目录放到 %1"_s.arg(target));
    }
    return Status::success();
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
    if (options.check) {
        if (const Status checked = options.check(fresh.path()); !checked.ok)
            return fail(u"复制到 %1 的内容校验未通过,原有内容未改动: %2"_s.arg(target, checked.error));
    }
    // A temporary folder is private; the copy gets the source folder's own permissions.
    QFile::setPermissions(fresh.path(), QFileInfo(source).permissions());

    const bool hadTarget = entryExists(targetInfo.filePath());
    if (hadTarget && (!targetInfo.isDir() || targetInfo.isSymLink()))
        return fail(u"%1 不是目录,没有替换"_s.arg(target));
    std::optional<QTemporaryDir> old;
    if (hadTarget) {
        old.emplace(parent + u"/."_s + targetInfo.fileName() + u".old-XXXXXX"_s);
        if (!old->isValid()) return fail(u"无法在 %1 中建立临时目录: %2"_s.arg(parent, old->errorString()));
    }
    if (hadTarget && options.keepOtherEntries) {
        if (const Status put = placeInto(fresh.path(), targetInfo.filePath(), old->path(), options.removeWithCopy); !put.ok)
            return fail(put.error);
    } else {
        const std::optional<QString> oldPath = hadTarget ? std::optional<QString>(old->path()) : std::nullopt;
        if (const Status put = replaceWhole(fresh.path(), targetInfo.filePath(), oldPath); !put.ok) {
            // The old contents are still beside the target when they could not be put back: keep them.
            if (hadTarget && !entryExists(targetInfo.filePath())) old->setAutoRemove(false);
            return fail(put.error);
        }
        fresh.setAutoRemove(false);
    }
    result.placed = true;
    if (old) {
        // From here on the old contents go only on purpose, so a failure to remove them is reported.
        old->setAutoRemove(false);
        if (const Status removed = removeFolderTree(old->path()); !removed.ok)
            return fail(u"复制已完成,但旧的内容 %1 未能删除: %2"_s.arg(old->path(), removed.error));
    }
    return result;
}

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
