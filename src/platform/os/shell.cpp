/*
 * Passes links to the desktop's handlers and prints plain text. printPlainText() splits the text
 * into lines, then the TillPrinter setting decides whether they are encoded and appended to a file
 * or painted page by page on the default printer. Printing failures come back as a Status with a
 * text for the operator.
 */
#include "shell.h"

#include "settings.h"
#include "sidefiles.h"

#include "platform/db/gbk.h"

#include <QDesktopServices>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace os {

namespace {

QStringList receiptLines(const QString& text) {
    QString normal = text;
    normal.replace(u"\r\n"_s, u"\n"_s);
    QStringList lines = normal.split(u'\n');
    // A final line end leaves an empty last piece: "a\r\nb\n" splits into "a", "b" and "", and the
    // last is dropped. Empty text still gives one empty line.
    if (normal.endsWith(u'\n')) lines.removeLast();
    return lines;
}

Status printToFile(const QString& path, const QStringList& lines) {
    // Encoded before the file is opened, so a failure here neither creates nor touches it.
    const std::optional<QByteArray> encoded = db::toGbk(withLineEnds(lines));
    if (!encoded) return Status::failure(u"系统缺少 GBK 编码"_s);
    const QByteArray& bytes = *encoded;
    QFile file(path);
    // QFile buffers writes, so an error of the device may show only at the flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() || !file.flush())
        return Status::failure(u"无法打印到 %1: %2"_s.arg(path, file.errorString()));
    return Status::success();
}

Status printToDefaultPrinter(const QStringList& lines) {
    QPrinter printer;
    if (printer.printerName().isEmpty()) return Status::failure(u"没有默认打印机"_s);
    QPainter painter;
    if (!painter.begin(&printer)) return Status::failure(u"无法打印到 %1"_s.arg(printer.printerName()));
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Measured for the printer, since its resolution differs from the screen's.
    const int lineHeight = QFontMetrics(painter.font(), &printer).lineSpacing();
    const int pageHeight = painter.viewport().height();
    int y = 0;
    for (const QString& line : lines) {
        // With a page of 100 and lines of 30, three lines fit; the fourth would reach 120 and
        // starts a new page.
        if (y + lineHeight > pageHeight) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(0, y + lineHeight, line);
        y += lineHeight;
    }
    painter.end();
    return Status::success();
}

}  // namespace

bool openUrl(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) return false;
    const QUrl url = QUrl::fromUserInput(trimmed);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool openMailTo(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) return false;
    return QDesktopServices::openUrl(QUrl(u"mailto:"_s + trimmed));
}

Status printPlainText(const QString& text) {
    const QStringList lines = receiptLines(text);
    const QString target = Settings::value(Setting::TillPrinter);
    return target.isEmpty() ? printToDefaultPrinter(lines) : printToFile(target, lines);
}

}  // namespace os
