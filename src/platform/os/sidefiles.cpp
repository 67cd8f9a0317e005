#include "sidefiles.h"

#include "platform/db/gbk.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <sys/stat.h>
#include <ctime>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace os {

namespace {

// A file as the system describes it: which file it is, its size and when it was last written or changed.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec written{}, changed{};
    bool operator==(const FileState& o) const {
        return device == o.device && inode == o.inode && size == o.size && written.tv_sec == o.written.tv_sec &&
               written.tv_nsec == o.written.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<FileState> stateOf(const QString& name) {
    struct stat st {};
    if (::stat(QFile::encodeName(name).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileState{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Whether the file was last written or changed a second or more before `readAt`. A file's times move in steps
// of the system's clock, so a write in the same step as a read could leave them as they were; a write after a
// read of a file left alone that long always moves them.
bool settledBefore(const FileState& s, const timespec& readAt) {
    return s.written.tv_sec + 1 < readAt.tv_sec && s.changed.tv_sec + 1 < readAt.tv_sec;
}

// The lines last read of each settled file, with the state they were read in: a form opened again and again
// reads its side file again only once it has been written.
struct KeptRead {
    FileState state;
    SideFileLines lines;
};
thread_local std::map<QString, KeptRead> keptReads;  // by the name read

SideFileLines readWhole(const QString& name);

}  // namespace

QString sideFilePath(const QString& name) { return QDir::current().absoluteFilePath(name); }

SideFileLines readSideFileLines(const QString& name) {
    const std::optional<FileState> before = stateOf(name);
    if (!before) return readWhole(name);
    if (const auto kept = keptReads.find(name); kept != keptReads.end() && kept->second.state == *before)
        return kept->second.lines;
    timespec readAt{};
    clock_gettime(CLOCK_REALTIME, &readAt);
    SideFileLines read = readWhole(name);
    if (read.ok() && settledBefore(*before, readAt)) keptReads[name] = {*before, read};
    else keptReads.erase(name);
    return read;
}

namespace {

SideFileLines readWhole(const QString& name) {
    // Opened by its name, which the system finds in the current directory; the full path is made only to say
    // what went wrong.
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const QString path = sideFilePath(name);
        if (!QFile::exists(path)) return {SideFileStatus::Missing, {}, u"文件 %1 不存在"_s.arg(path)};
        return {SideFileStatus::Failed, {}, u"无法读取文件 %1: %2"_s.arg(path, file.errorString())};
    }
    // Read to its end in pieces, unbuffered: a side file is a few lines, and asking its size first costs calls.
    QByteArray bytes;
    char piece[4096];
    for (;;) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0)
            return {SideFileStatus::Failed, {}, u"无法读取文件 %1: %2"_s.arg(sideFilePath(name), file.errorString())};
        bytes.append(piece, got);
        if (got < qint64(sizeof piece)) break;  // the file reads on to its end before giving less
    }

    thread_local QStringDecoder decode("GBK");  // made once: finding the codec is most of a small read
    if (!decode.isValid()) return {SideFileStatus::Failed, {}, u"系统缺少 GBK 编码"_s};
    decode.resetState();
    // GBK never uses CR or LF inside a double-byte character, so the whole text can be split after decoding.
    const QString text = decode(bytes);
    SideFileLines result;
    if (text.isEmpty()) return result;
    result.lines = text.split(u'\n');
    if (text.endsWith(u'\n')) result.lines.removeLast();
    for (QString& line : result.lines)
        if (line.endsWith(u'\r')) line.chop(1);
    return result;
}

}  // namespace

SideFileLine readSideFileFirstLine(const QString& name) {
    SideFileLines all = readSideFileLines(name);
    return {all.status, all.lines.isEmpty() ? QString() : all.lines.first(), all.error};
}

QString withLineEnds(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + u"\r\n"_s;
    return text;
}

Status writeSideFile(const QString& name, const QStringList& lines) {
    const std::optional<QByteArray> encoded = db::toGbk(withLineEnds(lines));
    if (!encoded) return Status::failure(u"系统缺少 GBK 编码"_s);
    const QByteArray& bytes = *encoded;
    const QString path = sideFilePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Status::failure(u"无法写入文件 %1: %2"_s.arg(path, file.errorString()));
    return Status::success();
}

Status createEmptySideFile(const QString& name) { return writeSideFile(name, {QString()}); }

Status removeSideFile(const QString& name) {
    const QString path = sideFilePath(name);
    QFile file(path);
    if (!file.exists() || file.remove()) return Status::success();
    return Status::failure(u"无法删除文件 %1: %2"_s.arg(path, file.errorString()));
}

}  // namespace os
