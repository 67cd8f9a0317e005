/*
 * Turns a report and its rows into pages of positioned bands, then supplies the text of each item
 * when a page is drawn. Construction does all the layout: it counts the rows, marks where each
 * group starts and ends, then flows bands down the pages, tracking the current height, the room's
 * end and the rows printed so far. Page footers are added in a last pass, once it is settled which
 * rows stand on which page. Contexts made afterwards read rows, group bounds and sums back from
 * the same object, so the total page count is known by then.
 */
#include <QStringList>

#include "platform/report/layout_p.h"

namespace report::detail {

namespace {

// Bands are compared against the page's room with a little slack, so a band that fits to the last hundredth of
// a millimetre is not pushed onto a page of its own by rounding.
constexpr double slackMm = 0.01;

}  // namespace

RunState::RunState(const Report& report, const Paper& paper) : report_(report), paper_(paper) {
    // The count is read once, so rows added to the source later are not seen. Without a source, or
    // with a negative count, the report lays out as one with no rows.
    rows_ = report_.data ? std::max(0, report_.data->rowCount()) : 0;
    // Must run before layOut, which reads the group starts and takes the number of levels from
    // them.
    findGroups();
    layOut();
}

QVariant RunState::value(int row, const QString& field) const {
    // Bands can carry row -1, as a page header does when there are no rows; the check keeps such
    // rows from reaching the data source.
    if (!report_.data || row < 0 || row >= rows_) {
        return {};
    }
    return report_.data->value(row, field);
}

// A level or row out of range falls back to the start of the report, as groupLast falls back to
// its end, so level -1 spans all rows.
int RunState::groupFirst(int level, int row) const {
    if (row < 0 || row >= rows_) {
        return 0;
    }
    if (level < 0 || level >= levelCount()) {
        return 0;
    }
    return groupStart_[static_cast<size_t>(level)][static_cast<size_t>(row)];
}

int RunState::groupLast(int level, int row) const {
    if (row < 0 || row >= rows_) {
        return rows_ - 1;
    }
    if (level < 0 || level >= levelCount()) {
        return rows_ - 1;
    }
    return groupEnd_[static_cast<size_t>(level)][static_cast<size_t>(row)];
}

double RunState::sum(const QString& field, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, rows_ - 1);
    if (last < first) {
        return 0.0;
    }
    // Lower case lets "Amount" and "amount" share one total. The line break keeps the field apart
    // from the row number, so "a1" from row 2 and "a" from row 12 do not meet in one key.
    const QString key = field.toLower() + QLatin1Char('\n') + QString::number(first);
    PartialSum& partial = sums_[key];
    // A total can only be extended forwards. After a sum through row 4, asking for row 6 adds rows
    // 5 and 6, while asking for row 4 or less starts again from `first`. A new entry holds last =
    // -1, which suits first = 0 as it is; a later first row needs the reset.
    if (partial.last >= last || partial.last < first - 1) {
        partial = PartialSum{first - 1, 0.0};
    }
    for (int row = partial.last + 1; row <= last; ++row) {
        bool ok = false;
        const double number = value(row, field).toDouble(&ok);
        // Values that don't convert to a number, empty ones included, add nothing to the total.
        if (ok) {
            partial.total += number;
        }
    }
    partial.last = last;
    return partial.total;
}

void RunState::findGroups() {
    const auto& groups = report_.groups;
    if (groups.empty() || rows_ == 0) {
        return;
    }
    const size_t levels = groups.size();
    std::vector<QStringList> keys(levels);
    for (int row = 0; row < rows_; ++row) {
        // Keys are evaluated before any page exists, hence page 0 of 0. The group tables are still
        // empty here too, so group bounds asked for by a key cover the whole report.
        const Context context(this, row, row, -1, false, 0, 0);
        for (size_t level = 0; level < levels; ++level) {
            keys[level].append(groups[level].key ? groups[level].key(context) : QString());
        }
    }
    groupStart_.assign(levels, std::vector<int>(static_cast<size_t>(rows_), 0));
    groupEnd_.assign(levels, std::vector<int>(static_cast<size_t>(rows_), rows_ - 1));
    // Row 0 keeps the start 0 it was assigned. With outer keys A, A, B and inner keys x, x, x,
    // both levels get the starts 0, 0, 2.
    for (int row = 1; row < rows_; ++row) {
        bool changed = false;
        for (size_t level = 0; level < levels; ++level) {
            // A change of an outer key starts a new group on every inner level as well.
            changed = changed || keys[level][row] != keys[level][row - 1];
            groupStart_[level][static_cast<size_t>(row)] =
                changed ? row : groupStart_[level][static_cast<size_t>(row - 1)];
        }
    }
    for (size_t level = 0; level < levels; ++level) {
        // Goes backwards so that each row can copy the end of the row after it: starts 0, 0, 2
        // give ends 1, 1, 2.
        for (int row = rows_ - 2; row >= 0; --row) {
            const bool sameGroup = groupStart_[level][static_cast<size_t>(row + 1)] != row + 1;
            groupEnd_[level][static_cast<size_t>(row)] =
                sameGroup ? groupEnd_[level][static_cast<size_t>(row + 1)] : row;
        }
    }
}

int RunState::nextRowForPageBands() const { return nextRow_ < rows_ ? nextRow_ : rows_ - 1; }

bool RunState::fits(double heightMm) const { return y_ + heightMm <= limit_ + slackMm; }

void RunState::place(const Band& band, BandKind kind, int row, int sumThrough, int level) {
    // The band is kept by address, so the report's bands must stay where they are while the pages
    // are in use.
    pages_.back().bands.push_back(PlacedBand{&band, kind, y_, row, sumThrough, level});
    y_ += band.heightMm;
}

// Page bands go through place, not placeFlowing: they don't count as flowed content, and they
// can't start another page from within this one. They take the next row to print but sums only
// through the last one printed, which allows a carried-forward total.
void RunState::startPage() {
    pages_.emplace_back();
    y_ = report_.margins.topMm;
    limit_ =
        paper_.heightMm - report_.margins.bottomMm - (report_.pageFooter.present() ? report_.pageFooter.heightMm : 0.0);
    flowedOnPage_ = false;
    const int row = nextRowForPageBands();
    if (report_.pageHeader.present()) {
        place(report_.pageHeader, BandKind::PageHeader, row, printedThrough_);
    }
    if (pages_.size() == 1 && report_.title.present()) {
        place(report_.title, BandKind::Title, row, printedThrough_);
    }
    if (report_.columnHeader.present()) {
        place(report_.columnHeader, BandKind::ColumnHeader, row, printedThrough_);
    }
}

// The title is left out because it stands on the first page only. Relies on limit_, which
// startPage sets to the same value for every page.
bool RunState::fitsFreshPage(double heightMm) const {
    double freshTop = report_.margins.topMm;
    if (report_.pageHeader.present()) {
        freshTop += report_.pageHeader.heightMm;
    }
    if (report_.columnHeader.present()) {
        freshTop += report_.columnHeader.heightMm;
    }
    return freshTop + heightMm <= limit_ + slackMm;
}

// Starts a new page when the room left is too small, unless nothing has flowed onto this page yet and the band
// would not fit on a fresh page either: such a band is placed (and cut at the page's end) rather than looping.
void RunState::ensureRoom(double heightMm) {
    if (fits(heightMm)) {
        return;
    }
    if (flowedOnPage_ || fitsFreshPage(heightMm)) {
        startPage();
    }
}

void RunState::placeFlowing(const Band& band, BandKind kind, int row, int sumThrough, int level) {
    if (!band.present()) {
        return;
    }
    ensureRoom(band.heightMm);
    place(band, kind, row, sumThrough, level);
    // Set after ensureRoom, since a page started there clears it.
    flowedOnPage_ = true;
}

void RunState::layOut() {
    const auto& groups = report_.groups;
    const int levels = levelCount();
    nextRow_ = 0;
    printedThrough_ = -1;
    // Started before any row is looked at, so a report without rows still gets a page with its
    // title and headers.
    startPage();

    auto closeGroups = [&](int fromLevel, int lastRow) {
        // Footers close from the innermost level outwards, each seeing the last row of the group
        // it ends.
        for (int level = levels - 1; level >= fromLevel; --level) {
            placeFlowing(groups[static_cast<size_t>(level)].footer, BandKind::GroupFooter, lastRow, lastRow, level);
        }
    };

    for (int row = 0; row < rows_; ++row) {
        int opened = levels;  // the outermost level whose group starts at this row
        for (int level = 0; level < levels; ++level) {
            if (groupStart_[static_cast<size_t>(level)][static_cast<size_t>(row)] == row) {
                opened = level;
                break;
            }
        }
        if (row > 0 && opened < levels) {
            closeGroups(opened, row - 1);
        }
        nextRow_ = row;
        // Height of the row together with the headers opening at it: two headers of 8 mm over a 6
        // mm detail need 22 mm in one piece.
        double needed = report_.detail.present() ? report_.detail.heightMm : 0.0;
        for (int level = opened; level < levels; ++level) {
            const Band& header = groups[static_cast<size_t>(level)].header;
            needed += header.present() ? header.heightMm : 0.0;
        }
        if (row == rows_ - 1) {
            // The last row goes over with the closing bands when they would be left alone on a page of titles,
            // so the summary always stands beside a row. Closing bands taller than a fresh page stay as they fall.
            double closing = needed;
            for (const Group& group : groups) {
                closing += group.footer.present() ? group.footer.heightMm : 0.0;
            }
            closing += report_.summary.present() ? report_.summary.heightMm : 0.0;
            // With 20 mm left, an 8 mm row and a 15 mm summary need 23 mm, so both move to a new
            // page. A page where nothing has flowed yet is kept, as leaving it would print only
            // its page bands.
            if (flowedOnPage_ && !fits(closing) && fitsFreshPage(closing)) {
                startPage();
            }
        }
        if (opened < levels) {
            // Headers stay with the first row of their group.
            if (needed > 0.0) {
                ensureRoom(needed);
            }
            for (int level = opened; level < levels; ++level) {
                // A header's sums stop at row - 1, because its own first row is not printed yet.
                placeFlowing(groups[static_cast<size_t>(level)].header, BandKind::GroupHeader, row, row - 1, level);
            }
        }
        placeFlowing(report_.detail, BandKind::Detail, row, row);
        printedThrough_ = row;
        nextRow_ = row + 1;
    }
    if (rows_ > 0) {
        closeGroups(0, rows_ - 1);
    }
    placeFlowing(report_.summary, BandKind::Summary, rows_ - 1, rows_ - 1);

    if (report_.pageFooter.present()) {
        // Each page's footer sees the rows printed through that page.
        int through = -1;
        // `through` carries over from page to page, so a page holding only closing bands repeats
        // the row of the page before. It stays -1 until a detail band is met.
        for (Page& page : pages_) {
            for (const PlacedBand& placed : page.bands) {
                if (placed.kind == BandKind::Detail) {
                    through = placed.row;
                }
            }
            page.bands.push_back(PlacedBand{&report_.pageFooter, BandKind::PageFooter,
                                            paper_.heightMm - report_.margins.bottomMm - report_.pageFooter.heightMm,
                                            through, through, -1});
        }
    }
}

Context RunState::contextFor(const PlacedBand& placed, int pageIndex) {
    // Only group bands pass on their level; the others get -1, and the page number counts from 1.
    const bool groupBand = placed.kind == BandKind::GroupHeader || placed.kind == BandKind::GroupFooter;
    return Context(this, placed.row, placed.sumThrough, groupBand ? placed.level : -1, groupBand, pageIndex + 1,
                   pageCount());
}

QString RunState::textOf(const Item& item, const Context& context) const {
    switch (item.kind) {
        case Item::Kind::Label:
            return item.text;
        case Item::Kind::Field: {
            const QVariant value = context.value(item.field);
            // A field without a format of its own falls back to plainText.
            return item.format ? item.format(value) : plainText(value);
        }
        case Item::Kind::Expression:
            return item.expression ? item.expression(context) : QString();
        case Item::Kind::Line:
            break;
    }
    return {};
}

}  // namespace report::detail
