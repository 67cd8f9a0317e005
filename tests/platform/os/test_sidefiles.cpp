#include "platform/os/sidefiles.h"

#include <QFile>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <chrono>
#include <ctime>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

QByteArray rawBytes(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
}

void writeRaw(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// 超级用户 in code page 936.
const QByteArray kSuperUserGbk = "\xB3\xAC\xBC\xB6\xD3\xC3\xBB\xA7";

}  // namespace

TEST(SideFiles, WriteIsGbkWithCrLfAndReadsBack) {
    ASSERT_TRUE(os::writeSideFile(os::kNameFile, {u"超级用户"_s, u"C00001"_s, QString()}));
    EXPECT_EQ(rawBytes(os::kNameFile), kSuperUserGbk + "\r\nC00001\r\n\r\n");

    const os::SideFileLines all = os::readSideFileLines(os::kNameFile);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.lines, (QStringList{u"超级用户"_s, u"C00001"_s, QString()}));
    EXPECT_EQ(os::readSideFileFirstLine(os::kNameFile).line, u"超级用户"_s);

    // A shorter rewrite replaces the file whole.
    ASSERT_TRUE(os::writeSideFile(os::kNameFile, {u"张三"_s}));
    EXPECT_EQ(rawBytes(os::kNameFile), QByteArray("\xD5\xC5\xC8\xFD\r\n"));
}

// A character GBK lacks is written as "？", the two bytes its width counts, as in every file the system writes.
TEST(SideFiles, ACharacterGbkLacksIsWrittenAsTheDoubleByteSubstitute) {
    ASSERT_TRUE(os::writeSideFile(os::kCodeFile, {u"超级用户"_s, u"Aß😀"_s}));
    EXPECT_EQ(rawBytes(os::kCodeFile), kSuperUserGbk + "\r\nA\xA3\xBF\xA3\xBF\r\n");
}

TEST(SideFiles, CreateEmptyWritesOneEmptyLine) {
    ASSERT_TRUE(os::writeSideFile(os::kCodeFile, {u"C00001"_s, u"C00002"_s}));
    ASSERT_TRUE(os::createEmptySideFile(os::kCodeFile));
    EXPECT_EQ(rawBytes(os::kCodeFile), QByteArray("\r\n"));
    const os::SideFileLines all = os::readSideFileLines(os::kCodeFile);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.lines, QStringList{QString()});
}

TEST(SideFiles, ReadSplitsLinesWrittenByOthers) {
    const struct {
        QByteArray raw;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"abc", {u"abc"_s}},
        {"a\r\n\r\n", {u"a"_s, QString()}},
        {"a\nb\n", {u"a"_s, u"b"_s}},
        {"  " + kSuperUserGbk + " \r\nx", {u"  超级用户 "_s, u"x"_s}},
    };
    for (const auto& c : cases) {
        writeRaw(os::kCode1File, c.raw);
        const os::SideFileLines all = os::readSideFileLines(os::kCode1File);
        ASSERT_TRUE(all.ok()) << c.raw.toStdString();
        EXPECT_EQ(all.lines, c.lines) << c.raw.toStdString();
        EXPECT_EQ(os::readSideFileFirstLine(os::kCode1File).line, c.lines.value(0)) << c.raw.toStdString();
    }
}

TEST(SideFiles, ALongFileReadsWholeAndAHalfCharacterLeftAtAnEndSpoilsNoLaterRead) {
    // Longer than one piece of the read, with the double-byte characters lying across the pieces' edges.
    QStringList many;
    QByteArray raw;
    for (int i = 0; i < 700; ++i) {
        many << u"超级用户%1"_s.arg(i);
        raw += kSuperUserGbk + QByteArray::number(i) + "\r\n";
    }
    ASSERT_GT(raw.size(), 2 * 4096);
    writeRaw(os::kCode1File, raw);
    EXPECT_EQ(os::readSideFileLines(os::kCode1File).lines, many);

    writeRaw(os::kCode1File, "x\r\n\xB3");  // ends inside a character
    EXPECT_EQ(os::readSideFileFirstLine(os::kCode1File).line, u"x"_s);
    writeRaw(os::kCode1File, "\xAC\xBC\xB6");
    const os::SideFileLines after = os::readSideFileLines(os::kCode1File);
    ASSERT_TRUE(after.ok());
    // Read alone, not as the end of the character the last file broke off in.
    EXPECT_FALSE(after.lines.value(0).startsWith(u"超"_s));
    EXPECT_EQ(after.lines.size(), 1);
}

TEST(SideFiles, MissingFileHasItsOwnStatus) {
    ASSERT_TRUE(os::removeSideFile(os::kImeFile));
    const os::SideFileLine first = os::readSideFileFirstLine(os::kImeFile);
    EXPECT_EQ(first.status, os::SideFileStatus::Missing);
    EXPECT_TRUE(first.line.isEmpty());
    EXPECT_TRUE(first.error.contains(u"ime.txt"_s));
    EXPECT_EQ(os::readSideFileLines(os::kImeFile).status, os::SideFileStatus::Missing);

    ASSERT_TRUE(os::createEmptySideFile(os::kImeFile));
    ASSERT_TRUE(os::removeSideFile(os::kImeFile));
    EXPECT_FALSE(QFile::exists(os::kImeFile));
}

namespace {
// Sets the file's write time to `when`; its change time becomes now.
void writtenAt(const QString& name, const timespec& when) {
    const timespec times[2]{when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(name).constData(), times, 0), 0);
}
timespec writeTimeOf(const QString& name) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
    return st.st_mtim;
}
}  // namespace

// A file left alone and read again and again is read from the disk again only once it changes: every way it
// can change is seen at once, however soon after the last read and whatever its times say.
TEST(SideFiles, AFileReadAgainGivesWhatItHoldsNowHoweverItWasRewritten) {
    const struct {
        const char* how;
        QString name;
        QByteArray raw;
        bool writeTimeKept;  // the write time set back to what it was before the rewrite
    } cases[] = {
        {"rewritten in place, the same size", u"kept1.txt"_s, "bbb\r\n", false},
        {"rewritten in place, its write time kept", u"kept2.txt"_s, "ccc\r\n", true},
        {"rewritten longer", u"kept3.txt"_s, "dddd\r\n", false},
        {"replaced by another file", u"kept4.txt"_s, "eee\r\n", false},
    };
    for (const auto& c : cases) writeRaw(c.name, "aaa\r\n");
    // Left alone long enough for their reads to be kept (a change time cannot be set back).
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    for (const auto& c : cases) {
        EXPECT_EQ(os::readSideFileFirstLine(c.name).line, u"aaa"_s) << c.how;
        EXPECT_EQ(os::readSideFileFirstLine(c.name).line, u"aaa"_s) << c.how;
        const timespec before = writeTimeOf(c.name);
        if (c.name == u"kept4.txt"_s) ASSERT_TRUE(os::writeSideFile(c.name, {u"eee"_s}));
        else writeRaw(c.name, c.raw);
        if (c.writeTimeKept) writtenAt(c.name, before);
        EXPECT_EQ(os::readSideFileFirstLine(c.name).line, QString::fromLatin1(c.raw).trimmed()) << c.how;
        EXPECT_EQ(os::readSideFileLines(c.name).lines, QStringList{QString::fromLatin1(c.raw).trimmed()}) << c.how;
    }
    ASSERT_TRUE(os::removeSideFile(u"kept1.txt"_s));
    EXPECT_EQ(os::readSideFileFirstLine(u"kept1.txt"_s).status, os::SideFileStatus::Missing);
}
