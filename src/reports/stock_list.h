#pragma once
// The stock list the stock reports share (quantity, value, alarm): a report form without days, with the
// warehouse box and its two all-warehouse entries, the keyword, the sort box, the selection from the running
// stock kc_name_all, the progress display, the gate on the opening-balance table kc_lastnum, a read-only grid
// over the report's own table, its comma-separated export and its status line. A report gives its table,
// grid columns, sort choices and file columns as data, and fills its table from the selection in one
// statement per choice.
//
// The selection (`stockRows`) is set-based and bound: the keyword is a plain substring, letter case (a to z)
// aside, matched on the goods code and the goods' current name and specification ("%" and "_" are
// literal); the order column comes from the report's fixed sort table, never from the box's text; names,
// specifications and units are the goods master's current ones, empty for a code the master lacks.
#include "frames/report_frame.h"
#include "platform/db/query.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QComboBox;
class QLabel;

namespace reports {

// The warehouse box's two entries before the warehouses.
inline const QString kEveryWarehouseSummed = QStringLiteral("全部仓库汇总");
inline const QString kEveryWarehouseRows = QStringLiteral("全部仓库明细");
// The warehouse of a summed row.
inline const QString kEveryWarehouseStore = QStringLiteral("全部仓库");

enum class StockScope {
    OneWarehouse,          // the rows of one warehouse
    EveryWarehouseRows,    // every row, warehouse by warehouse
    EveryWarehouseSummed,  // one row per goods item over every warehouse
};

// A sort choice: its caption in the box and the column of the selection it orders by.
struct SortChoice {
    QString caption;
    QString column;  // one of kStockColumns
};

struct StockRequest {
    StockScope scope = StockScope::OneWarehouse;
    QString warehouse;  // OneWarehouse
    QString keyword;    // empty: every row
    QString orderBy;    // one of kStockColumns
};

// The columns of the selection, in order.
inline const std::array<QString, 6> kStockColumns = {QStringLiteral("code1"), QStringLiteral("wz_name"),
                                                     QStringLiteral("wz_type"), QStringLiteral("wz_unit"),
                                                     QStringLiteral("store"), QStringLiteral("num")};

// The running stock's rows the request names, with a non-empty goods code, in the request's order (then by
// goods code and warehouse), as the columns kStockColumns name; the goods' texts from wzdm. Summed: one row
// per goods code with the sum of its rows, store kEveryWarehouseStore, in goods-code order.
db::Selection stockRows(const StockRequest& request);

// A grid column of the report table (field, title, characters).
struct ReportColumn {
    QString field;
    QString title;
    int displayWidth = 0;
};

struct StockListDescriptor {
    QString objectName;   // "kc_nameForm"
    QString caption;      // "库存数量表"
    QString reportTable;  // "kc_name", on "vaxol_temp"
    std::vector<ReportColumn> columns;
    std::vector<SortChoice> sortChoices;  // none: the list has no sort box
    std::vector<frames::ReportTotal> totals;
    // The export's title line columns and the report fields they hold, in order.
    std::vector<ReportColumn> fileColumns;
};

class StockListForm : public frames::ReportForm {
    Q_OBJECT

public:
    ~StockListForm() override;

    const StockListDescriptor& listDescriptor() const { return list_; }
    QString warehouseText() const;

    void FormActivate();
    // The sort list afresh, in its fixed order; no choice left.
    void sortComboBoxEnter() { sortBoxEnter(); }
    // "查询".
    void tj() { findBitBtnClick(); }
    // "打印": the report's printout, an empty list too.
    void printReport() { print(); }
    void FormClose();

    // Whether the opening-balance table holds any row (the reports compute only while it holds none).
    [[nodiscard]] bool openingBalancesPresent();

protected:
    explicit StockListForm(StockListDescriptor descriptor, QWidget* parent = nullptr);

    // Fills the emptied report table for the request; false after a failed statement (the operator has seen
    // the error step).
    virtual bool fill(const StockRequest& request) = 0;
    // Previews the report's printout.
    virtual void print() = 0;

    int fill(const frames::QuerySelection& selection) override;
    void activation() override { FormActivate(); }
    void done(int result) override;

private:
    StockListDescriptor list_;
    QComboBox* storeBox = nullptr;
    QLabel* WaitPanel = nullptr;
};

// Whether the opening-balance table holds any row; an unreadable table counts as holding one (the error
// step shown), so nothing is computed over it.
[[nodiscard]] bool openingBalancesPresent();

// A summed quantity as the stock reports print it: rounded as a report quantity, in plain decimal form.
QString quantityText(double quantity);

}  // namespace reports
