#include "folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace os {

namespace {

constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

QString absoluteClean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The path with every link of its existing part resolved; the part that does not exist yet is appended as
// written, so a target that is still to be made can be compared with a source.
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

}  // namespace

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
    if (isSameOrInside(to, from))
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
    if (isSameOrInside(QDir::current().canonicalPath(), canonical))
        return Status::failure(u"不能删除当前工作目录所在的目录 %1"_s.arg(path));

    QStringList failed;
    removeEntries(path, failed);
    if (failed.isEmpty() && !QDir().rmdir(path)) failed << path;
    if (!failed.isEmpty()) return Status::failure(u"以下文件或目录未能删除:\n%1"_s.arg(listed(failed)));
    return Status::success();
}

}  // namespace os
