#pragma once
// Side files: small text files in the process's current directory through which forms hand values to each
// other. They are GBK text, every line ended by CR LF.
#include "status.h"

#include <QString>
#include <QStringList>

namespace os {

inline constexpr char kCodeFile[] = "code.txt";    // codes picked in a select dialog, or a hand-off
inline constexpr char kCode1File[] = "code1.txt";  // warehouse whose stock the goods select dialog shows
inline constexpr char kNameFile[] = "name.txt";    // the logged-in operator
inline constexpr char kImeFile[] = "ime.txt";      // the chosen input method

enum class SideFileStatus { Ok, Missing, Failed };

struct [[nodiscard]] SideFileLines {
    SideFileStatus status = SideFileStatus::Ok;
    QStringList lines;  // without their line ends; empty unless status is Ok
    QString error;
    bool ok() const { return status == SideFileStatus::Ok; }
};

struct [[nodiscard]] SideFileLine {
    SideFileStatus status = SideFileStatus::Ok;
    QString line;  // empty for an empty file, and unless status is Ok
    QString error;
    bool ok() const { return status == SideFileStatus::Ok; }
};

// The file's path in the current directory.
QString sideFilePath(const QString& name);

// A missing file gives status Missing, an unreadable one Failed, each with an error text naming the file.
// A line end is CR LF; a bare LF is accepted too. A final line end does not start another line.
SideFileLines readSideFileLines(const QString& name);
SideFileLine readSideFileFirstLine(const QString& name);

// `lines` each ended by CR LF, as a side file and the till printer's file hold them.
QString withLineEnds(const QStringList& lines);

// Replaces the file with these lines, each ended by CR LF, in GBK by the database layer's encoder
// (db::toGbk: a character GBK lacks is written as "？"). The file is replaced whole or not at all.
Status writeSideFile(const QString& name, const QStringList& lines);
// Replaces the file with one empty line (CR LF alone).
Status createEmptySideFile(const QString& name);
// Deletes the file; a file that is not there counts as deleted.
Status removeSideFile(const QString& name);

}  // namespace os
