#include "csv.h"

#include "platform/db/gbk.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace frames::csv {

namespace {

const QString kLineEnd = u"\r\n"_s;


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

}  // namespace

std::optional<QStringList> decodeGbkLines(const QByteArray& bytes, int* badLine) {
    QStringList lines;
    // GBK never uses CR or LF inside a double-byte character, so the bytes split into lines before decoding.
    const QList<QByteArray> raw = bytes.split('\n');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QByteArrayView line(raw[i]);
        if (line.endsWith('\r')) line.chop(1);
        QStringDecoder decode("GBK", QStringConverter::Flag::Stateless);
        QString text = decode(line);
        if (decode.hasError() || !decode.isValid() || readsAsUtf8Text(line) || (i == 0 && line.startsWith("\xEF\xBB\xBF"))) {
            if (badLine) *badLine = int(i + 1);
            return std::nullopt;
        }
        lines << text;
    }
    return lines;
}

QString notGbkMessage(const QString& path, int line) {
    return u"文件 %1 的第%2行不是 GBK 编码的文本，整个文件没有导入"_s.arg(QDir::toNativeSeparators(path)).arg(line);
}

QString joinLine(const QStringList& values) { return values.join(u','); }

bool holdsRow(const QString& line) { return line.contains(u','); }

QStringList splitLine(const QString& line, int count) {
    QStringList values;
    if (count <= 0) return values;
    qsizetype from = 0;
    while (values.size() < count - 1) {
        const qsizetype comma = line.indexOf(u',', from);
        if (comma < 0) break;
        values << line.mid(from, comma - from);
        from = comma + 1;
    }
    values << line.mid(from);
    while (values.size() < count) values << QString();
    return values;
}

WriteResult writeFile(const QString& path, const QString& titleLine, const QList<QStringList>& rows) {
    QString text = titleLine + kLineEnd;
    for (const QStringList& row : rows) text += joinLine(row) + kLineEnd;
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
    db::Query q(database, u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(columns.join(u','), db::quotedName(table)));
    if (!q.exec()) return {false, 0, q.errorText()};
    QList<QStringList> rows;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) {
        QStringList row;
        for (int i = 0; i < format.columnCount(); ++i) row << valueText(q.value(i));
        rows << row;
    }
    if (!q.errorText().isEmpty()) return {false, 0, q.errorText()};
    return writeFile(path, format.titleLine(), rows);
}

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
    const std::optional<QStringList> decoded = decodeGbkLines(bytes, &badLine);
    if (!decoded) {
        result.status = ImportResult::Status::FileError;
        result.error = notGbkMessage(path, badLine);
        return result;
    }
    const QStringList& lines = *decoded;

    if (lines.isEmpty() || !lines.first().contains(format.keyTitle)) {
        result.status = ImportResult::Status::Refused;
        return result;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (format.wholeLines ? lines[i].isEmpty() : !holdsRow(lines[i])) continue;
        switch (handler(format.wholeLines ? QStringList{lines[i]} : splitLine(lines[i], format.columnCount()))) {
        case RowOutcome::Saved: ++result.stored; break;
        case RowOutcome::PassedOver: ++result.passedOver; break;
        case RowOutcome::Failed: result.failedLines << int(i + 1); break;
        }
    }
    return result;
}

QString failedRowsMessage(const ImportResult& result) {
    if (result.failedLines.isEmpty()) return QString();
    constexpr int shown = 20;
    QStringList numbers;
    for (int i = 0; i < result.failedLines.size() && i < shown; ++i) numbers << QString::number(result.failedLines[i]);
    QString list = numbers.join(u'、');
    if (result.failedLines.size() > shown) list += u"……"_s;
    return u"有%1行数据未能存入数据库，没有导入：第%2行"_s.arg(result.failedLines.size()).arg(list);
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
        if (result.failed() > 0) ui::Dialogs::current().inform(failedRowsMessage(result));
        break;
    case ImportResult::Status::Cancelled: break;
    }
    return result;
}

}  // namespace frames::csv
