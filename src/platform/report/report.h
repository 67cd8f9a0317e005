#pragma once

#include <QFlags>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <Qt>
#include <functional>
#include <utility>
#include <vector>

#include "platform/report/datasource.h"

namespace report {

// Every length of the report model is in millimetres; the renderer converts to the device's units.

struct Paper {
    double widthMm = 210.0;
    double heightMm = 297.0;
    bool manualFeed = false;  // the printer takes the sheet from its manual feed

    static Paper a4Portrait() { return {210.0, 297.0}; }
    static Paper a4Landscape() { return {297.0, 210.0}; }
    // Any size as it feeds: width across the printer, height along the feed (210 x 140 is wider than long).
    static Paper custom(double widthMm, double heightMm) { return {widthMm, heightMm}; }

    bool operator==(const Paper&) const = default;
};

// The paper of the current printer, shared by every printout that prints on "the printer's current paper".
// Starts as A4 portrait.
Paper printerPaper();
// Sets the current printer to A4 width with the given length, bounded to 27..432 mm, fed by hand; answers the
// length set.
int setPrinterPaperHeight(int heightMm);

struct Margins {
    double leftMm = 10.0;
    double topMm = 10.0;
    double rightMm = 10.0;
    double bottomMm = 10.0;
};

inline constexpr char defaultFontFamily[] = "WenQuanYi Zen Hei";

struct FontDescriptor {
    QString family = QString::fromLatin1(defaultFontFamily);
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;

    static FontDescriptor of(double pointSize, bool bold = false) {
        FontDescriptor font;
        font.pointSize = pointSize;
        font.bold = bold;
        return font;
    }
};

// Frame lines around an item; framed items side by side make a grid of cells.
enum class Side : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Sides, Side)
Q_DECLARE_OPERATORS_FOR_FLAGS(Sides)
inline constexpr Sides allSides = Sides(Side::Left) | Side::Top | Side::Right | Side::Bottom;

namespace detail {
class RunState;
}

// What an expression sees while its band is printed.
//
// The current row: a detail band's own row; a group header the first row of its group, a group footer the last;
// the title, page header and column header the next row to print; the page footer and the summary the last row
// printed (-1 when there is none).
// Totals: `sum` runs over the rows printed so far, a detail band's own row included (the summary sees every
// row). `groupSum` runs over the current row's group of the given level (outermost 0; -1 the band's own group in
// a group band, else the innermost): a group header or footer sees the whole group, every other band the
// group's rows printed so far. With no groups the whole report counts as one group.
class Context {
public:
    int row() const { return row_; }
    int rowCount() const;
    QVariant value(const QString& field) const;
    // The current row's position in the report and in its group, from 1; 0 when there is no current row.
    int recordNumber() const { return row_ + 1; }
    int groupRecordNumber(int level = -1) const;
    // The number of rows of the current group.
    int groupRowCount(int level = -1) const;
    // Sums of a field read as a number (a value that is no number adds 0), added in row order.
    double sum(const QString& field) const;
    double groupSum(const QString& field, int level = -1) const;

    int pageNumber() const { return pageNumber_; }
    int pageCount() const { return pageCount_; }

private:
    friend class detail::RunState;
    Context(detail::RunState* state, int row, int sumThrough, int ownLevel, bool wholeGroup, int pageNumber,
            int pageCount);
    int level(int asked) const;
    int groupFirst(int level) const;
    int groupLast(int level) const;

    detail::RunState* state_;
    int row_;
    int sumThrough_;
    int ownLevel_;
    bool wholeGroup_;
    int pageNumber_;
    int pageCount_;
};

using Expression = std::function<QString(const Context&)>;
using ValueFormat = std::function<QString(const QVariant&)>;

// The default text of a field's value: numbers in plain decimal form (no exponent, no thousands separators, up
// to 15 significant digits), dates as yyyy-MM-dd, a null or invalid value as an empty text.
QString plainText(const QVariant& value);

struct Item {
    enum class Kind { Label, Field, Expression, Line };

    Kind kind = Kind::Label;
    QRectF rectMm;          // relative to the band's top left corner, which sits on the left margin
    QString text;           // Label
    QString field;          // Field
    ValueFormat format;     // Field; plainText when empty
    Expression expression;  // Expression
    FontDescriptor font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Sides frame;
    bool wordWrap = false;

    static Item label(QRectF rectMm, QString text);
    static Item fieldOf(QRectF rectMm, QString field, ValueFormat format = {});
    static Item expressionOf(QRectF rectMm, Expression expression);
    // `prefix` followed by the page number, e.g. "页码 " gives "页码 3".
    static Item pageNumber(QRectF rectMm, QString prefix);
    // A straight line from (x, y) to (x + w, y + h): h = 0 a horizontal rule, w = 0 a vertical one.
    static Item line(double xMm, double yMm, double wMm, double hMm = 0.0);

    Item& align(Qt::Alignment a) {
        alignment = a;
        if (!(a & Qt::AlignVertical_Mask)) {
            alignment |= Qt::AlignVCenter;
        }
        return *this;
    }
    Item& withFont(FontDescriptor f) {
        font = std::move(f);
        return *this;
    }
    Item& framed(Sides sides = allSides) {
        frame = sides;
        return *this;
    }
    Item& wrapped(bool on = true) {
        wordWrap = on;
        return *this;
    }
};

// A band prints only when its height is above 0.
struct Band {
    double heightMm = 0.0;
    std::vector<Item> items;

    bool present() const { return heightMm > 0.0; }
    Item& add(Item item) {
        items.push_back(std::move(item));
        return items.back();
    }
};

// A group is a run of consecutive rows with the same key; the report does not sort. Groups nest in the order
// they are listed, the first outermost: a change of an outer key closes every inner group too.
struct Group {
    Expression key;
    Band header;
    Band footer;

    static Group byField(QString field);
};

struct Report {
    QString name;  // the print job's and the PDF's title
    Paper paper;
    Margins margins;
    const DataSource* data = nullptr;  // not owned; no source prints no detail rows

    Band title;         // once, on the first page
    Band pageHeader;    // at the top of every page
    Band columnHeader;  // below the page header (and the title), on every page
    Band detail;        // once per row
    std::vector<Group> groups;
    Band summary;     // once, after the last row
    Band pageFooter;  // at the bottom of every page

    // Changes the paper's length and keeps its width.
    void setPaperHeight(double heightMm) { paper.heightMm = heightMm; }
};

// One column of a framed grid: its title as a cell of the column header, its value as a cell of each detail row,
// either a field of the row or a computed text.
struct GridColumn {
    GridColumn(QString title, double widthMm, QString field, Qt::Alignment alignment = Qt::AlignLeft,
               ValueFormat format = {})
        : title(std::move(title)),
          widthMm(widthMm),
          field(std::move(field)),
          alignment(alignment),
          format(std::move(format)) {}
    GridColumn(QString title, double widthMm, Expression expression, Qt::Alignment alignment = Qt::AlignLeft)
        : title(std::move(title)), widthMm(widthMm), expression(std::move(expression)), alignment(alignment) {}

    QString title;
    double widthMm;
    QString field;
    Expression expression;
    Qt::Alignment alignment;
    ValueFormat format;
};

// Adds framed cells side by side from x: the titles to `header` at headerY (centred, headerHeight tall) and the
// values to `detail` at detailY (rowHeight tall).
void addGrid(Band& header, double headerY, double headerHeight, Band& detail, double detailY, double rowHeight,
             double x, const std::vector<GridColumn>& columns, const FontDescriptor& font = {});

}  // namespace report
