#pragma once
// Comma-separated files, as master data and document lines leave and enter the program: GBK text, every
// line ended by CR LF, a title line of column titles, then one line per row with its values joined by ",".
// There is no quoting: a value holding "," or a line break splits when the file is read back.
//
// Only the file the operator chose is read or written; nothing is created or replaced beside it.
#include "platform/db/database.h"
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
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
// Values joined by "," as they are; nothing is quoted.
QString joinLine(const QStringList& values);
// A line without "," is no row (empty lines among them) and is passed over.
bool holdsRow(const QString& line);
// Cuts a line at each "," into `count` values: missing trailing values are empty, and past the
// (count - 1)th comma the rest of the line, commas and all, is the last value.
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
using RowHandler = std::function<RowOutcome(const QStringList& values)>;

struct ImportResult {
    enum class Status {
        Done,       // the file was read to its end
        Cancelled,  // no file was chosen
        Refused,    // the first line lacks the key title: no row was read
        FileError,  // the file could not be read
    };
    Status status = Status::Done;
    QString path;
    QString error;          // FileError: fit to show the operator
    int stored = 0;
    int passedOver = 0;     // rows the handler passed over (lines without "," are not rows)
    QList<int> failedLines; // file line numbers (the title line is 1) of rows that could not be stored

    bool completed() const { return status == Status::Done; }
    int failed() const { return int(failedLines.size()); }
};

// Reads `path`: the first line must contain the key title; every further line holding "," is split into
// the format's columns (or, with `wholeLines`, every further line that is not empty is one value) and
// handed to `handler`, in file order. A file that does not decode as GBK is a
// FileError and no row of it is handed on. Shows nothing.
ImportResult readFile(const QString& path, const Format& format, const RowHandler& handler);

// The text that reports rows that could not be stored (empty when none failed).
QString failedRowsMessage(const ImportResult& result);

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
// file, the error of a file that cannot be read, and which rows could not be stored. Nothing is shown
// for a cancelled dialog, and no completion message at all: that is the caller's, after completed().
ImportResult importFile(const Format& format, const RowHandler& handler);

}  // namespace frames::csv
