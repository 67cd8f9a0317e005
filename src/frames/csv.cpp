#include "csv.h"

#include "platform/db/gbk.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/progress.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames::csv {

namespace {

const QString kLineEnd = u"\r\n"_s;
const QString kImporting = u"正在导入数据，请稍候…"_s;
const QString kExporting = u"正在导出数据，请稍候…"_s;

QString shortestNumber(double v) { return QString::number(v, 'f', QLocale::FloatingPointShortest); }

ui::FileRequest csvRequest() {
    ui::FileRequest request;
    request.filter = kFileFilter;
    request.defaultSuffix = u"csv"_s;
    return request;
}

}  // namespace

QString Format::titleLine() const {
    QStringList titles;
    for (const Column& c : columns) titles << c.title;
    return joinLine(titles);
}

QStringList Format::fields() const {
    QStringList out;
    for (const Column& c : columns) out << c.field;
    return out;
}

QString valueText(const db::Value& value) {
    if (value.isNull()) return QString();
    switch (value.type()) {
    case db::FieldType::Float:
    case db::FieldType::Money:
        return shortestNumber(value.asFloat());
    case db::FieldType::Integer:
        return QString::number(value.asInteger());
    case db::FieldType::Date:
        return value.asDate().toString(Qt::ISODate);
    default:
        break;
    }
    const QVariant& v = value.variant();
    if (v.typeId() == QMetaType::Double) return shortestNumber(v.toDouble());
    return value.asString();
}

namespace {

// Whether `line` is well-formed UTF-8 holding a character of three or four bytes (every Chinese character
// is one). GBK text seldom is: its trail bytes break such sequences.
bool readsAsUtf8Text(QByteArrayView line) {
    bool wide = false;
    for (qsizetype i = 0; i < line.size();) {
        const auto c = uchar(line[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > line.size()) return false;
        for (int k = 1; k < length; ++k)
            if ((uchar(line[i + k]) & 0xC0) != 0x80) return false;
        const auto second = uchar(line[i + 1]);
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) || (c == 0xF0 && second < 0x90) ||
            (c == 0xF4 && second >= 0x90))
            return false;  // overlong forms and surrogates are no UTF-8
        wide = wide || length >= 3;
        i += length;
    }
    return wide;
}

// A line of a file decoded, and the line end that followed it ("\r\n", "\n", or none after the last).
struct FileLine {
    QString text;
    QString end;
};

std::optional<std::vector<FileLine>> decodeFileLines(const QByteArray& bytes, int* badLine) {
    std::vector<FileLine> lines;
    // GBK never uses CR or LF inside a double-byte character, so the bytes split into lines before decoding.
    const QList<QByteArray> raw = bytes.split('\n');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QByteArrayView line(raw[i]);
        QString end = i + 1 < raw.size() ? u"\n"_s : QString();
        if (line.endsWith('\r')) {
            line.chop(1);
            end.prepend(u'\r');
        }
        QStringDecoder decode("GBK", QStringConverter::Flag::Stateless);
        QString text = decode(line);
        if (decode.hasError() || !decode.isValid() || readsAsUtf8Text(line) || (i == 0 && line.startsWith("\xEF\xBB\xBF"))) {
            if (badLine) *badLine = int(i + 1);
            return std::nullopt;
        }
        lines.push_back({std::move(text), std::move(end)});
    }
    return lines;
}

// The values of the row that begins at `lines[at]`; `at` moves past its last line. Nullopt when a quote
// is not closed by the last line (`at` is then past the end).
std::optional<QStringList> readValues(const std::vector<FileLine>& lines, size_t& at) {
    QStringList values;
    QString text = lines[at].text;
    qsizetype pos = 0;
    for (;;) {
        QString value;
        if (pos < text.size() && text[pos] == u'"') {
            ++pos;
            for (;;) {
                const qsizetype quote = text.indexOf(u'"', pos);
                if (quote < 0) {  // the value runs on over the line end
                    value += text.mid(pos) + lines[at].end;
                    if (++at == lines.size()) return std::nullopt;
                    text = lines[at].text;
                    pos = 0;
                    continue;
                }
                value += text.mid(pos, quote - pos);
                pos = quote + 1;
                if (pos < text.size() && text[pos] == u'"') {
                    value += u'"';
                    ++pos;
                    continue;
                }
                break;
            }
        }
        const qsizetype comma = text.indexOf(u',', pos);
        value += text.mid(pos, comma < 0 ? -1 : comma - pos);
        values << value;
        if (comma < 0) break;
        pos = comma + 1;
    }
    ++at;
    return values;
}

}  // namespace

std::optional<QStringList> decodeGbkLines(const QByteArray& bytes, int* badLine) {
    const std::optional<std::vector<FileLine>> decoded = decodeFileLines(bytes, badLine);
    if (!decoded) return std::nullopt;
    QStringList lines;
    for (const FileLine& l : *decoded) lines << l.text;
    return lines;
}

QString notGbkMessage(const QString& path, int line) {
    return u"文件 %1 的第%2行不是 GBK 编码的文本，整个文件没有导入"_s.arg(QDir::toNativeSeparators(path)).arg(line);
}

QString joinLine(const QStringList& values) {
    QStringList written;
    for (const QString& v : values) {
        const bool quoted = v.contains(u',') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r');
        written << (quoted ? u'"' + QString(v).replace(u"\""_s, u"\"\""_s) + u'"' : v);
    }
    return written.join(u',');
}

namespace {

// Empty values past the last column are dropped, missing trailing values are empty, and what remains past
// the last column joins the last value, "," between.
QStringList fitValues(QStringList values, int count) {
    if (count <= 0) return {};
    while (values.size() > count && values.last().isEmpty()) values.removeLast();
    if (values.size() > count) {
        const QString rest = values.mid(count - 1).join(u',');
        values = values.mid(0, count - 1);
        values << rest;
    }
    while (values.size() < count) values << QString();
    return values;
}

}  // namespace

QStringList splitLine(const QString& line, int count) {
    std::vector<FileLine> lines;
    const QStringList parts = line.split(u'\n');
    for (qsizetype i = 0; i < parts.size(); ++i) lines.push_back({parts[i], i + 1 < parts.size() ? u"\n"_s : QString()});
    size_t at = 0;
    const std::optional<QStringList> values = readValues(lines, at);
    return fitValues(values && at == lines.size() ? *values : line.split(u','), count);
}

WriteResult writeFile(const QString& path, const QString& titleLine, const QList<QStringList>& rows) {
    ui::ProgressTask progress(kExporting, rows.size());
    QString text = titleLine + kLineEnd;
    for (const QStringList& row : rows) {
        text += joinLine(row) + kLineEnd;
        progress.step();
    }
    const std::optional<QByteArray> encoded = db::toGbk(text);
    if (!encoded) return {false, 0, u"系统缺少 GBK 编码"_s};
    const QByteArray& bytes = *encoded;

    // Written whole or not at all; where the folder allows no new file, the file itself is rewritten.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {false, 0, u"无法写入文件 %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString())};
    return {true, int(rows.size()), {}};
}

WriteResult writeTable(db::Database& database, const QString& table, const Format& format, const QString& path) {
    QStringList columns;
    for (const Column& c : format.columns) columns << db::quotedName(c.field);
    qint64 count = 0;
    {
        db::Query counted(database, u"SELECT count(*) FROM %1"_s.arg(db::quotedName(table)));
        if (counted.exec() && !counted.eof()) count = counted.value(0).asInteger();
    }
    ui::ProgressTask progress(kExporting, count);
    db::Query q(database, u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(columns.join(u','), db::quotedName(table)));
    if (!q.exec()) return {false, 0, q.errorText()};
    QList<QStringList> rows;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) {
        QStringList row;
        for (int i = 0; i < format.columnCount(); ++i) row << valueText(q.value(i));
        rows << row;
        progress.step();
    }
    if (!q.errorText().isEmpty()) return {false, 0, q.errorText()};
    return writeFile(path, format.titleLine(), rows);
}

namespace {

// How the columns of a file stand to the format's. A title line of the format's first titles, in its order, is
// read in the format's order, as is one that names no column of it (a free text holding the key title); any
// other title line is read by its titles, whatever their order.
struct FileColumns {
    int count = 0;                  // the values a row is fitted to
    std::vector<int> toFormat = {};  // the format's column each file column holds, -1: none; empty: the format's order
    int titled = 0;                  // in the format's order: the columns the title line names
    QStringList titles = {};         // the file's titles, when read by them
    QStringList missing = {};        // read by titles: the format's titles the file lacks
};

// Titles match letter case aside and full-width forms as their plain ones: "折扣(％)" is "折扣(%)".
bool sameTitle(const QString& a, const QString& b) {
    return a.normalized(QString::NormalizationForm_KC).toCaseFolded() ==
           b.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

FileColumns fileColumns(const QString& titleLine, const Format& format) {
    FileColumns columns;
    columns.count = format.wholeLines ? 1 : format.columnCount();
    columns.titled = columns.count;
    if (format.wholeLines) return columns;
    std::vector<FileLine> title{{titleLine, {}}};
    size_t at = 0;
    QStringList titles = readValues(title, at).value_or(titleLine.split(u','));
    for (QString& t : titles) t = t.trimmed();
    while (!titles.isEmpty() && titles.last().isEmpty()) titles.removeLast();  // a sheet padded to its width

    std::vector<int> toFormat(size_t(titles.size()), -1);
    std::vector<bool> named(size_t(format.columnCount()), false);
    bool anyNamed = false;
    for (qsizetype j = 0; j < titles.size(); ++j)
        for (int i = 0; i < format.columnCount(); ++i)
            if (!named[size_t(i)] && sameTitle(titles[j], format.columns[size_t(i)].title)) {
                toFormat[size_t(j)] = i;
                named[size_t(i)] = anyNamed = true;
                break;
            }
    bool formatOrder = titles.size() <= format.columnCount();
    for (size_t j = 0; formatOrder && j < toFormat.size(); ++j) formatOrder = toFormat[j] == int(j);
    // The format's own title line, or the first part of it, keeps the format's rule for a row with more
    // values: its values go on in the format's order, and the rest goes last.
    if (!anyNamed) return columns;
    if (formatOrder) {
        columns.titled = int(titles.size());
        return columns;
    }

    columns.count = int(titles.size());
    columns.toFormat = std::move(toFormat);
    columns.titles = titles;
    for (int i = 0; i < format.columnCount(); ++i)
        if (!named[size_t(i)] && !format.columns[size_t(i)].field.isEmpty())
            columns.missing << format.columns[size_t(i)].title;
    return columns;
}

}  // namespace

ImportResult readFile(const QString& path, const Format& format, const RowHandler& handler) {
    ImportResult result;
    result.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ImportResult::Status::FileError;
        result.error = u"无法读取文件 %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = ImportResult::Status::FileError;
        result.error = u"无法读取文件 %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    if (!QStringDecoder("GBK").isValid()) {
        result.status = ImportResult::Status::FileError;
        result.error = u"系统缺少 GBK 编码"_s;
        return result;
    }
    int badLine = 0;
    const std::optional<std::vector<FileLine>> decoded = decodeFileLines(bytes, &badLine);
    if (!decoded) {
        result.status = ImportResult::Status::FileError;
        result.error = notGbkMessage(path, badLine);
        return result;
    }
    const std::vector<FileLine>& lines = *decoded;

    if (lines.empty() || !lines.front().text.contains(format.keyTitle)) {
        result.status = ImportResult::Status::Refused;
        return result;
    }
    const FileColumns columns = fileColumns(lines.front().text, format);
    // Read by titles: a file column without a title had a value; in the format's order: a column past the
    // title line's had one.
    std::vector<bool> held(columns.toFormat.empty() ? size_t(columns.count) : columns.toFormat.size(), false);
    // The lines under the title, the empty one after the last line end aside.
    const qint64 total = qint64(lines.size()) - (lines.size() > 1 && lines.back().text.isEmpty() ? 2 : 1);
    ui::ProgressTask progress(kImporting, total);
    for (size_t at = 1; at < lines.size(); progress.advance(std::min(qint64(at) - 1, total))) {
        const int line = int(at + 1);
        const std::optional<QStringList> read = readValues(lines, at);
        if (!read) {
            ++result.rows;
            result.failed << LineNote{line, {}, {}, u"的双引号不成对"_s};
            at = size_t(line);  // on with the line after it
            continue;
        }
        // A line without "," is no row of several columns, empty lines among them.
        if (format.wholeLines ? (read->size() == 1 && read->front().isEmpty()) : read->size() < 2) continue;
        QStringList values = fitValues(*read, columns.count);
        if (!columns.toFormat.empty()) {
            QStringList ordered(format.columnCount());
            for (size_t j = 0; j < columns.toFormat.size(); ++j) {
                if (columns.toFormat[j] >= 0) ordered[columns.toFormat[j]] = values[qsizetype(j)];
                else if (!values[qsizetype(j)].isEmpty()) held[j] = true;
            }
            values = std::move(ordered);
        } else {
            for (int i = columns.titled; i < columns.count; ++i)
                if (!values[i].isEmpty()) held[size_t(i)] = true;
        }
        if (format.wholeLines && values.front().isEmpty()) continue;
        ++result.rows;
        const RowVerdict verdict = handler(values);
        LineNote note{line, {}, {}, verdict.reason};
        if (verdict.column >= 0 && verdict.column < format.columnCount()) {
            note.column = format.columns[size_t(verdict.column)].title;
            note.value = values[verdict.column];
        }
        switch (verdict.outcome) {
        case RowOutcome::Saved: ++result.stored; break;
        case RowOutcome::PassedOver: result.passedOver << note; break;
        case RowOutcome::Failed: result.failed << note; break;
        }
    }
    for (size_t j = 0; j < columns.toFormat.size(); ++j) {
        if (columns.toFormat[j] >= 0) continue;
        if (!columns.titles[qsizetype(j)].isEmpty()) result.leftTitles << columns.titles[qsizetype(j)];
        else if (held[j]) result.leftTitles << u"第%1列"_s.arg(j + 1);
    }
    result.missingTitles = columns.missing;
    for (int i = columns.titled; columns.toFormat.empty() && i < columns.count; ++i)
        if (!held[size_t(i)] && !format.columns[size_t(i)].field.isEmpty())
            result.missingTitles << format.columns[size_t(i)].title;
    return result;
}

namespace {

// "第2、3、4行", the first `shown` of them, and "等" after when there are more.
QString lineNumbers(const QList<int>& lines, int shown) {
    QStringList numbers;
    for (int i = 0; i < lines.size() && i < shown; ++i) numbers << QString::number(lines[i]);
    return u"第%1行%2"_s.arg(numbers.join(u'、'), lines.size() > shown ? u"等"_s : QString());
}

// "“密码”、“是否授权”", the first `shown` of them, and "等N" after when there are more.
QString quotedTitles(const QStringList& titles, int shown) {
    QStringList quoted;
    for (qsizetype i = 0; i < titles.size() && i < shown; ++i) quoted << u"“"_s + titles[i] + u"”"_s;
    return quoted.join(u'、') + (titles.size() > shown ? u"等%1"_s.arg(titles.size()) : QString());
}

}  // namespace

QString importReport(const ImportResult& result, const QString& before) {
    QStringList said;
    if (!before.isEmpty()) said << before;
    if (result.rows == 0) {
        said << u"文件中没有数据"_s;
        return said.join(u'\n');
    }
    said << u"共导入%1行数据"_s.arg(result.stored);
    if (!result.leftTitles.isEmpty())
        said << u"文件中的%1列在资料中没有对应的栏目，没有导入"_s.arg(quotedTitles(result.leftTitles, 10));
    if (result.missingTitles.size() == 1)
        said << u"文件中没有%1列，导入的数据里这一栏是空的"_s.arg(quotedTitles(result.missingTitles, 10));
    else if (!result.missingTitles.isEmpty())
        said << u"文件中没有%1列，导入的数据里这些栏目都是空的"_s.arg(quotedTitles(result.missingTitles, 10));
    // Rows passed over, one sentence for each reason, in the order the reasons first came.
    QStringList reasons;
    QHash<QString, QList<int>> linesOf;
    for (const LineNote& n : result.passedOver) {
        const QString why = n.column.isEmpty() ? n.reason : u"的"_s + n.column + n.reason;
        if (!linesOf.contains(why)) reasons << why;
        linesOf[why] << n.line;
    }
    for (const QString& why : reasons)
        said << u"有%1行数据%2，没有导入：%3"_s.arg(linesOf[why].size()).arg(why, lineNumbers(linesOf[why], 10));
    if (!result.failed.isEmpty()) {
        said << u"有%1行数据有错，没有导入："_s.arg(result.failed.size());
        constexpr int shown = 20;
        for (qsizetype i = 0; i < result.failed.size() && i < shown; ++i) {
            const LineNote& n = result.failed[i];
            said << (n.column.isEmpty() ? u"第%1行%2"_s.arg(n.line).arg(n.reason)
                                        : u"第%1行的%2“%3”%4"_s.arg(n.line).arg(n.column, n.value, n.reason));
        }
        if (result.failed.size() > shown) said << u"……"_s;
    }
    return said.join(u'\n');
}

namespace {

// Asks where to export, then `write`s there; a write error is shown.
ExportResult exportTo(const std::function<WriteResult(const QString& path)>& write) {
    ExportResult result;
    const std::optional<QString> path = ui::Dialogs::current().saveFileName(csvRequest());
    if (!path) {
        result.status = ExportResult::Status::Cancelled;
        return result;
    }
    result.path = *path;
    const WriteResult written = write(*path);
    if (!written) {
        result.status = ExportResult::Status::FileError;
        result.error = written.error;
        ui::Dialogs::current().inform(written.error);
        return result;
    }
    result.rows = written.rows;
    return result;
}

}  // namespace

ExportResult exportTable(db::Database& database, const QString& table, const Format& format) {
    return exportTo([&](const QString& path) { return writeTable(database, table, format, path); });
}

ExportResult exportRows(const Format& format, const QList<QStringList>& rows) {
    return exportTo([&](const QString& path) { return writeFile(path, format.titleLine(), rows); });
}

ImportResult importFile(const Format& format, const RowHandler& handler) {
    ui::FileRequest request = csvRequest();
    request.defaultSuffix.clear();
    const std::optional<QString> path = ui::Dialogs::current().openFileName(request);
    if (!path) {
        ImportResult cancelled;
        cancelled.status = ImportResult::Status::Cancelled;
        return cancelled;
    }
    ImportResult result = readFile(*path, format, handler);
    switch (result.status) {
    case ImportResult::Status::Refused: ui::Dialogs::current().inform(kWrongFormatMessage); break;
    case ImportResult::Status::FileError: ui::Dialogs::current().inform(result.error); break;
    case ImportResult::Status::Done:
    case ImportResult::Status::Cancelled: break;
    }
    return result;
}

}  // namespace frames::csv
