#pragma once
// Comma-separated files, as master data and document lines leave and enter the program: GBK text, every
// line ended by CR LF, a title line of column titles, then one line per row with its values joined by ",".
// A value holding ",", a double quote or a line break is written in double quotes, a quote inside doubled,
// as spreadsheets write it; every other value is written as it stands. Read back, a value that begins with a
// double quote runs to its closing quote, so what the program writes it reads back whole.
//
// Only the file the operator chose is read or written; nothing is created or replaced beside it.
#include "platform/db/database.h"
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace frames::csv {

// The filter of the open and save dialogs.
inline const QString kFileFilter = QStringLiteral("csv file|*.csv");
// A first line without the format's key title.
inline const QString kWrongFormatMessage = QStringLiteral("你导入的文件的格式不正确");

struct Column {
    QString title;  // as the title line carries it
    QString field;  // the table column it holds; empty for a column the program fills itself
};

struct Format {
    std::vector<Column> columns;
    // The first line of an imported file must contain this text (a substring test, not a whole title).
    QString keyTitle;
    // One column: every line after the title is one value whole, commas and all (an empty line is none).
    bool wholeLines = false;

    QString titleLine() const;
    int columnCount() const { return int(columns.size()); }
    QStringList fields() const;
};

// A value as a file holds it: text as stored, numbers (money included) in their shortest decimal form
// without grouping or exponent, days as YYYY-MM-DD, an empty text for a column that holds nothing.
QString valueText(const db::Value& value);
// The lines of GBK text (ended by CR LF or LF), or nullopt when a line does not decode as GBK: a byte GBK
// has no character for, or UTF-8 text (which GBK would read as other characters) in a file saved in the
// wrong encoding. `badLine` then holds the first such line's number (1 for the first line).
std::optional<QStringList> decodeGbkLines(const QByteArray& bytes, int* badLine);
// Why a file that does not decode as GBK is refused.
QString notGbkMessage(const QString& path, int line);
// Values joined by ","; a value holding ",", a double quote or a line break is quoted.
QString joinLine(const QStringList& values);
// The values of one row of a file, `count` of them: `line` (which may run over several lines inside quotes)
// is cut at each "," outside quotes; a value that begins with a double quote runs to its closing quote, a
// doubled quote inside being one quote, and what follows the closing quote up to the next "," is kept as it
// stands. Empty values past the last column are dropped (a spreadsheet pads its rows to its width), missing
// trailing values are empty, and what remains past the last column joins the last value, "," between. A
// line whose quote is not closed is cut as if it had none.
QStringList splitLine(const QString& line, int count);

struct WriteResult {
    bool ok = true;
    int rows = 0;   // data lines written
    QString error;  // fit to show the operator
    explicit operator bool() const { return ok; }
};

// Writes `path` whole (an existing file of that name is replaced): the title line, then `rows`.
WriteResult writeFile(const QString& path, const QString& titleLine, const QList<QStringList>& rows);
// Writes the rows of `table`, in stored order, under the format's title line; read by statement, so no
// table object's cursor moves. The format's columns must all name fields.
WriteResult writeTable(db::Database& database, const QString& table, const Format& format, const QString& path);

// What became of one imported row.
enum class RowOutcome { Saved, PassedOver, Failed };
struct RowVerdict {
    RowOutcome outcome = RowOutcome::Saved;
    int column = -1;  // the value (0 for the first) the reason speaks of; -1: the row as a whole
    // PassedOver and Failed: why, in words that follow the column's title and value ("不是数字",
    // "已经存在"), or that stand alone when no column is named.
    QString reason = {};
    RowVerdict(RowOutcome o) : outcome(o) {}  // implicit: an outcome alone needs no reason
    RowVerdict(RowOutcome o, int c, QString why) : outcome(o), column(c), reason(std::move(why)) {}
};
using RowHandler = std::function<RowVerdict(const QStringList& values)>;

// A row passed over or refused: its first line in the file (the title line is 1), and why.
struct LineNote {
    int line = 0;
    QString column;  // the title of the column the reason speaks of; empty: the row as a whole
    QString value;   // that column's value
    QString reason;
};

struct ImportResult {
    enum class Status {
        Done,       // the file was read to its end
        Cancelled,  // no file was chosen
        Refused,    // the first line lacks the key title: no row was read
        FileError,  // the file could not be read
    };
    Status status = Status::Done;
    QString path;
    QString error;               // FileError: fit to show the operator
    int rows = 0;                // rows met (lines without "," are none)
    int stored = 0;
    QList<LineNote> passedOver;  // in file order
    QList<LineNote> failed;      // in file order: rows that could not be stored
    // Read by the titles of its title line: the file's columns the format has none for, by title ("第3列" for
    // one without a title that held a value), whose values were handed on to no one; and the format's titles
    // the file lacks, whose values were handed on empty.
    QStringList leftTitles;
    QStringList missingTitles;

    bool completed() const { return status == Status::Done; }
};

// Reads `path`: the first line must contain the key title; every further row (a line holding "," outside
// quotes, with the lines a quoted value runs over) is fitted to the format's columns (or, with `wholeLines`,
// every further row that is not empty is one value) and handed to `handler`, in file order. A title line
// that is the format's own, or names none of its columns, takes the rows in the format's order; any other
// takes each value by its column's title (letter case and full-width forms aside), a row fitted to the
// file's columns first, so a value under a title the format lacks reaches no column (a password in a staff
// sheet never lands in its remark) and a column the file lacks is empty. A row whose quote is not closed by
// the end of the file is refused, and reading goes on with the line after its first. A file that does not
// decode as GBK is a FileError and no row of it is handed on. Shows nothing but its progress.
ImportResult readFile(const QString& path, const Format& format, const RowHandler& handler);

// What a completed import did, after `before` (the form's own words, may be empty): how many rows were
// imported, the file's columns left out and the columns it lacks, which were passed over and why (the first
// few line numbers for each reason), and for each refused row, up to a limit, its line, the column and the value that failed; "文件中没有数据" for a file
// without a row.
QString importReport(const ImportResult& result, const QString& before = {});

// ---- With the operator: file dialogs and boxes through ui::Dialogs ----
// The current directory (where the side files live) is the same afterwards as before.

struct ExportResult {
    enum class Status { Written, Cancelled, FileError };
    Status status = Status::Written;
    QString path;
    int rows = 0;
    QString error;
    bool written() const { return status == Status::Written; }
};

// Asks for a file to save and writes `table` into it; a write failure is shown to the operator.
ExportResult exportTable(db::Database& database, const QString& table, const Format& format);
// The same for rows the caller makes (document lines, result tables with computed columns).
ExportResult exportRows(const Format& format, const QList<QStringList>& rows);

// Asks for a file to open and reads it. Shown to the operator: "你导入的文件的格式不正确" for a refused
// file and the error of a file that cannot be read. Nothing is shown for a cancelled dialog, and nothing
// for a completed one: the caller tells importReport() once what it read is stored.
ImportResult importFile(const Format& format, const RowHandler& handler);

}  // namespace frames::csv
