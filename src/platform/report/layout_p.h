#pragma once

// The layout pass shared by the painter and the text export; not part of the layer's interface.

#include <QHash>
#include <QString>
#include <vector>

#include "platform/report/report.h"

namespace report::detail {

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, GroupHeader, GroupFooter, Summary, PageFooter };

struct PlacedBand {
    const Band* band = nullptr;
    BandKind kind = BandKind::Detail;
    double yMm = 0.0;  // top of the band from the top of the paper
    int row = -1;
    int sumThrough = -1;  // running totals include the rows up to this one
    int level = -1;       // a group band's group level
};

struct Page {
    std::vector<PlacedBand> bands;
};

// Lays a report out on pages of the given paper and evaluates its items. Holds the report by reference: the
// report and its data source must outlive it.
class RunState {
public:
    RunState(const Report& report, const Paper& paper);

    const Report& report() const { return report_; }
    const Paper& paper() const { return paper_; }
    const std::vector<Page>& pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    Context contextFor(const PlacedBand& placed, int pageIndex);
    QString textOf(const Item& item, const Context& context) const;

    // Used by Context.
    int rowCount() const { return rows_; }
    int levelCount() const { return static_cast<int>(groupStart_.size()); }
    QVariant value(int row, const QString& field) const;
    int groupFirst(int level, int row) const;
    int groupLast(int level, int row) const;
    double sum(const QString& field, int first, int last);

private:
    void findGroups();
    void layOut();
    void startPage();
    bool fits(double heightMm) const;
    bool fitsFreshPage(double heightMm) const;
    void ensureRoom(double heightMm);
    void place(const Band& band, BandKind kind, int row, int sumThrough, int level = -1);
    void placeFlowing(const Band& band, BandKind kind, int row, int sumThrough, int level = -1);
    int nextRowForPageBands() const;

    const Report& report_;
    Paper paper_;
    int rows_ = 0;
    std::vector<Page> pages_;
    // Per group level and row: the first and the last row of the row's group.
    std::vector<std::vector<int>> groupStart_;
    std::vector<std::vector<int>> groupEnd_;

    // Pagination state.
    double y_ = 0.0;
    double limit_ = 0.0;
    bool flowedOnPage_ = false;
    int nextRow_ = 0;
    int printedThrough_ = -1;

    struct PartialSum {
        int last = -1;
        double total = 0.0;
    };
    // Keyed by field and first row; a running total grows row by row, so each call adds only the new rows.
    QHash<QString, PartialSum> sums_;
};

}  // namespace report::detail
