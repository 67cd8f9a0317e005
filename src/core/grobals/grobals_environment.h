#pragma once
// The shared services object: amounts in capitals, side files, paper, folder copies and the exit backup.
#include "grobals_sums.h"

#include "platform/os/folders.h"
#include "platform/os/status.h"

#include <QString>
#include <QStringList>

class QWidget;

class GrobalsEnvironment : public GrobalsSums {
public:
    using GrobalsSums::GrobalsSums;

    // A text read from somewhere that may fail; `error` is fit to show the operator.
    struct TextResult {
        bool ok = true;
        QString text;
        QString error;
        explicit operator bool() const { return ok; }
    };

    // What the exit backup did. A folder path is set only when that copy was made whole.
    struct ExitBackupResult {
        bool ok = true;
        QString databaseFolder;  // the alias path, made absolute and clean
        QString siblingFolder;   // <database folder>1, replaced by a fresh whole copy
        QString datedFolder;     // <backup root>/databaseMMDDNN
        QStringList failedFiles; // database files that could not be copied
        QString error;           // every problem, one per line; shown to the operator too
        explicit operator bool() const { return ok; }
    };

    // ---- Amounts and dates ----

    // The amount in capital numerals, every place written, zeros included: 120.5 -> 壹百贰拾零元伍角零分.
    // Rounded half to even to hundredths first. A negative amount is written as 负 and its size. An amount
    // of 10^12 or more (more places than there are unit words) and a value that is no number give an
    // empty text.
    static QString SmallTOBig(double amount);
    // Days of the month (1 to 12) of the Gregorian year; 0 for a month out of range.
    static int monthday(int year, int month);

    // ---- Current directory, operator and input method ----

    // The process's current directory, without a trailing "/" unless it is the root.
    static QString getdir();

    // The logged-in operator is held here, in memory; the log-in sets it after a successful password test.
    // It is never read back from "name.txt", so editing that file grants no right. Blanks and control
    // characters around the name are dropped.
    void setOperator(const QString& name);
    // The operator the log-in recorded; empty while nobody is logged in, which no rights check admits.
    QString get_Operator() const { return operator_; }

    // First line of "ime.txt" as written. A missing or unreadable file shows its error and fails.
    TextResult imename();
    // Gives the field the input method chosen at log-in (also an empty one). Nothing can be switched by
    // name here, so the choice is recorded on the field as its `inputMethodName` property. False, with
    // the field unchanged, when "ime.txt" cannot be read.
    bool imefirst(QWidget* field);

    // ---- Captions and printouts ----

    // "--Quorvel进销存".
    static QString get_software_name();
    // The caption followed by "-" and the software name: 进仓单 -> 进仓单---Quorvel进销存. A caption that
    // already ends so is returned as it is, so a form shown again does not grow its caption.
    static QString withSoftwareName(const QString& caption);
    // Footer label of printouts: always empty.
    static QString get_print_label();
    // The signature line setting (empty by default).
    static QString get_print_label1();
    // Root of the dated exit copies (a setting).
    static QString backup_root();
    // The services object is not a window, so there is nothing to scale.
    void screen_size() {}
    // Sets the current printer's paper to A4 width, the given length (bounded to 27..432 mm) and manual
    // feed; answers the length set.
    static int SetPaperHeight(int heightMm);

    // Task-switching keys cannot be taken from the desktop here; the wish is recorded and nothing else
    // changes.
    void notsystembottom() { systemKeysOff_ = true; }
    void yessystembottom() { systemKeysOff_ = false; }
    bool systemKeysOff() const { return systemKeysOff_; }

    // ---- Folders ----
    // None of these changes the current directory, where the side files live, and none shows a box: the
    // caller shows the result's error when it should.

    // Copies the folder's files and subfolders into the target (made when missing); a file the target
    // already holds is kept. Fails for a source that cannot be listed, a target that lies in the source,
    // and whenever a file could not be copied (named in failedFiles), after copying the rest.
    static os::CopyResult DoCopyDir(const QString& source, const QString& target);
    // As DoCopyDir; fails for an empty source name.
    static os::CopyResult CopyDir(const QString& source, const QString& target);
    // Deletes everything in the folder and keeps the folder, unless it was empty, which is removed. Refuses
    // an empty name, a link, the root and a folder that holds the current directory.
    static os::Status DoRemoveDir(const QString& folder);
    // Deletes the folder with everything in it; an empty name does nothing.
    static os::Status DeleteDir(const QString& folder);

    // The exit backup: closes the tables, then copies the database folder (alias "vaxol") whole into its
    // sibling folder <folder>1, replacing the copy of the last exit, and into a new dated folder under the
    // backup root. Each copy is made in a fresh folder and put in place only when every file was copied, so
    // neither ever holds a mix of two states. A sibling that exists, is not empty and holds no database is
    // not ours: it is left alone. Folders that would lie inside the database folder are refused. Any
    // problem is shown once and returned.
    ExitBackupResult backup2();

private:
    QString operator_;
    bool systemKeysOff_ = false;
};
