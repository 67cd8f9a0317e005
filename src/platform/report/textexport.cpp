/*
 * Writes a report as character-grid text from the same page layout the printer gets. RunState
 * splits the report into pages of placed bands, appendBand cuts each band into lines by the items'
 * tops, and lineOf sets each line's texts at columns worked out from millimetres. Widths are
 * counted in GBK columns throughout, not in QString characters. The file export encodes the whole
 * text before it touches the disk.
 */
#include "platform/report/textexport.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "platform/db/gbk.h"
#include "platform/report/layout_p.h"

namespace report {

namespace {

// Borrows its item from the report's band; the rectangle is already normalized and the text
// resolved, so lineOf needs no run state.
struct Piece {
    const Item* item;
    QRectF rect;
    QString text;
};

// Puts one line's pieces side by side at their character columns.
QString lineOf(std::vector<Piece> pieces, double mmPerColumn) {
    // Stable, so items with the same left edge keep their order in the band.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.rect.left() < b.rect.left(); });
    QString line;
    // Counts columns, not characters: line.size() would fall behind after Chinese text, where one
    // character takes two.
    int cursor = 0;
    bool textBefore = false;
    for (const Piece& piece : pieces) {
        const int column = std::max(0, static_cast<int>(std::lround(piece.rect.left() / mmPerColumn)));
        const int width = std::max(0, static_cast<int>(std::lround(piece.rect.width() / mmPerColumn)));
        QString text = piece.text;
        if (piece.item->kind == Item::Kind::Line) {
            // At 2 mm per column a 100 mm rule gives 50 dashes; one that rounds to no columns is
            // skipped below.
            text = QString(width, QLatin1Char('-'));
        }
        // A break inside a text would split the row, so it goes before the width is measured.
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.remove(QLatin1Char('\r'));
        if (text.isEmpty()) {
            continue;
        }
        const int textWidth = db::gbkWidth(text);
        int start = column;
        const int spare = width - textWidth;
        // With 15 columns for a text of 5, right alignment starts 10 columns in and centring 5. A
        // text that fills or exceeds its width starts at its own column.
        if (spare > 0) {
            const Qt::Alignment horizontal = piece.item->alignment & Qt::AlignHorizontal_Mask;
            if (horizontal & Qt::AlignRight) {
                start += spare;
            } else if (horizontal & Qt::AlignHCenter) {
                start += spare / 2;
            }
        }
        // If the text before ended at column 12, an item due at 10 or 12 starts at 13; the first
        // text needs no blank before it.
        start = std::max(start, textBefore ? cursor + 1 : cursor);
        line += QString(start - cursor, QLatin1Char(' '));
        line += text;
        cursor = start + textWidth;
        textBefore = true;
    }
    while (line.endsWith(QLatin1Char(' '))) {
        line.chop(1);
    }
    return line;
}

// A band's items in lines, top to bottom: an item joins the line when its top lies within half the line's
// first item's height below that item's top.
void appendBand(QStringList& lines, detail::RunState& state, const detail::PlacedBand& placed, int pageIndex,
                double mmPerColumn) {
    const Context context = state.contextFor(placed, pageIndex);
    std::vector<Piece> pieces;
    for (const Item& item : placed.band->items) {
        if (item.kind == Item::Kind::Line && (item.rectMm.height() != 0.0 || item.rectMm.width() <= 0.0)) {
            continue;  // only horizontal rules have a text form
        }
        pieces.push_back(Piece{&item, item.rectMm.normalized(), state.textOf(item, context)});
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.rect.top() < b.rect.top(); });
    size_t first = 0;
    while (first < pieces.size()) {
        const double top = pieces[first].rect.top();
        // The limit comes from the first item and does not grow: with a height of 8, tops at 0 and
        // 3 share a line and 5 opens the next. The 0.5 mm minimum gives a rule of zero height some
        // reach too.
        const double reach = top + std::max(pieces[first].rect.height() / 2.0, 0.5);
        size_t end = first + 1;
        while (end < pieces.size() && pieces[end].rect.top() < reach) {
            ++end;
        }
        // Items that are all empty still yield a blank line, which keeps the vertical spacing.
        lines.append(lineOf(
            std::vector<Piece>(pieces.begin() + static_cast<long>(first), pieces.begin() + static_cast<long>(end)),
            mmPerColumn));
        first = end;
    }
}

}  // namespace

QString exportText(const Report& report, const TextOptions& options) {
    // A zero or negative width would break the column division, so it falls back to the default.
    const double mmPerColumn = options.mmPerColumn > 0.0 ? options.mmPerColumn : 2.0;
    detail::RunState state(report, report.paper);
    QString text;
    for (int index = 0; index < state.pageCount(); ++index) {
        QStringList lines;
        for (const detail::PlacedBand& placed : state.pages()[static_cast<size_t>(index)].bands) {
            appendBand(lines, state, placed, index, mmPerColumn);
        }
        if (index > 0) {
            text += QLatin1Char('\f');
        }
        for (const QString& line : lines) {
            text += line;
            text += QLatin1String("\r\n");
        }
    }
    return text;
}

bool exportTextFile(const Report& report, const QString& path, const TextOptions& options) {
    // Text that cannot be encoded fails here, before the file is opened.
    const std::optional<QByteArray> encoded = db::toGbk(exportText(report, options));
    if (!encoded) {
        return false;
    }
    const QByteArray& bytes = *encoded;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace report
