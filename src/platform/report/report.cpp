/*
 * Fills in the report model's building blocks and answers the questions an expression asks while
 * its band prints. The factories return half-filled Items and Groups that callers place in bands,
 * and addGrid uses them to lay out matching header and detail cells. A Context holds only a row, a
 * summing limit and page numbers; lookups and totals go to the RunState it points at, so it must
 * not outlive that state.
 */
#include "platform/report/report.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "platform/report/layout_p.h"

namespace report {

namespace {

// The one printer of the process, as the system's printer settings are one per session.
Paper& currentPrinterPaper() {
    // Reader and setter share this one object, while printerPaper() hands out a copy, so a paper
    // already copied into a report does not follow a later change.
    static Paper paper = Paper::a4Portrait();
    return paper;
}

QString trimmedDecimal(QString text) {
    // Zeros are dropped only behind a decimal point: "12.500" becomes "12.5" and "3.000" becomes
    // "3", but "100" stays whole.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    if (text == QLatin1String("-0")) {
        text = QStringLiteral("0");
    }
    return text;
}

QString plainNumber(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    // Fifteen digits hide binary noise, so 0.1 + 0.2 reads 0.3. Zero has no exponent form and
    // returns below, which keeps it away from log10.
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('e'))) {
        return trimmedDecimal(text);
    }
    // Very large or very small: fixed notation, still limited to 15 significant digits.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // For 1.5e-7 the exponent is -7, giving 21 decimals and, once trimmed, 0.00000015. For 1e20
    // the count would be -6 and is held at 0. The cap of 30 makes still smaller values lose digits
    // and finally print as 0.
    const int decimals = std::clamp(14 - exponent, 0, 30);
    return trimmedDecimal(QString::number(value, 'f', decimals));
}

}  // namespace

Paper printerPaper() { return currentPrinterPaper(); }

int setPrinterPaperHeight(int heightMm) {
    const int bounded = std::clamp(heightMm, 27, 432);
    currentPrinterPaper() = Paper{210.0, static_cast<double>(bounded), true};
    return bounded;
}

QString plainText(const QVariant& value) {
    // Must come before the switch: a null value that still has type double would otherwise print
    // as 0.
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return plainNumber(value.toDouble());
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QDateTime:
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        default:
            return value.toString();
    }
}

Item Item::label(QRectF rectMm, QString text) {
    Item item;
    item.kind = Kind::Label;
    item.rectMm = rectMm;
    item.text = std::move(text);
    return item;
}

Item Item::fieldOf(QRectF rectMm, QString field, ValueFormat format) {
    Item item;
    item.kind = Kind::Field;
    item.rectMm = rectMm;
    item.field = std::move(field);
    item.format = std::move(format);
    return item;
}

Item Item::expressionOf(QRectF rectMm, Expression expression) {
    Item item;
    item.kind = Kind::Expression;
    item.rectMm = rectMm;
    item.expression = std::move(expression);
    return item;
}

Item Item::pageNumber(QRectF rectMm, QString prefix) {
    // The number is read when the item prints, so one item serves every page.
    return expressionOf(rectMm, [prefix = std::move(prefix)](const Context& context) {
        return prefix + QString::number(context.pageNumber());
    });
}

Item Item::line(double xMm, double yMm, double wMm, double hMm) {
    Item item;
    item.kind = Kind::Line;
    item.rectMm = QRectF(xMm, yMm, wMm, hMm);
    return item;
}

Group Group::byField(QString field) {
    Group group;
    // Keys are compared as text, so a null field and an empty string give the same key.
    group.key = [field = std::move(field)](const Context& context) { return plainText(context.value(field)); };
    return group;
}

void addGrid(Band& header, double headerY, double headerHeight, Band& detail, double detailY, double rowHeight,
             double x, const std::vector<GridColumn>& columns, const FontDescriptor& font) {
    for (const GridColumn& column : columns) {
        // add() returns a reference into the band's vector that the next add() may invalidate, so
        // each cell is finished in one statement.
        header.add(Item::label(QRectF(x, headerY, column.widthMm, headerHeight), column.title))
            .align(Qt::AlignHCenter)
            .withFont(font)
            .framed();
        // A set expression wins over the field.
        Item cell = column.expression
                        ? Item::expressionOf(QRectF(x, detailY, column.widthMm, rowHeight), column.expression)
                        : Item::fieldOf(QRectF(x, detailY, column.widthMm, rowHeight), column.field, column.format);
        detail.add(std::move(cell)).align(column.alignment).withFont(font).framed();
        // Header and detail cells share x, which keeps them aligned: from 0, widths 20 and 30
        // start cells at 0 and 20.
        x += column.widthMm;
    }
}

Context::Context(detail::RunState* state, int row, int sumThrough, int ownLevel, bool wholeGroup, int pageNumber,
                 int pageCount)
    : state_(state),
      row_(row),
      sumThrough_(sumThrough),
      ownLevel_(ownLevel),
      wholeGroup_(wholeGroup),
      pageNumber_(pageNumber),
      pageCount_(pageCount) {}

int Context::rowCount() const { return state_->rowCount(); }

QVariant Context::value(const QString& field) const { return row_ < 0 ? QVariant() : state_->value(row_, field); }

// With two groups, -1 gives the band's own level or else 1, and 5 is cut to 1. Without groups the
// answer is -1, passed on to the state as it is.
int Context::level(int asked) const {
    const int levels = state_->levelCount();
    if (levels == 0) {
        return -1;
    }
    if (asked < 0) {
        return ownLevel_ >= 0 ? ownLevel_ : levels - 1;
    }
    return std::min(asked, levels - 1);
}

int Context::groupFirst(int level) const { return state_->groupFirst(level, row_); }

int Context::groupLast(int level) const { return state_->groupLast(level, row_); }

int Context::groupRecordNumber(int asked) const { return row_ < 0 ? 0 : row_ - groupFirst(level(asked)) + 1; }

int Context::groupRowCount(int asked) const {
    if (row_ < 0) {
        return 0;
    }
    const int l = level(asked);
    return groupLast(l) - groupFirst(l) + 1;
}

double Context::sum(const QString& field) const { return state_->sum(field, 0, sumThrough_); }

double Context::groupSum(const QString& field, int asked) const {
    if (row_ < 0) {
        return 0.0;
    }
    const int l = level(asked);
    // Both ends count. For a group of rows 5 to 9 with rows printed through 7, a detail band adds
    // 5 to 7 and a group footer 5 to 9.
    const int last = wholeGroup_ ? groupLast(l) : std::min(sumThrough_, groupLast(l));
    return state_->sum(field, groupFirst(l), last);
}

}  // namespace report
