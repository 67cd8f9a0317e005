#pragma once
// A grid's model over a database table: the rows in stored order, the columns a form chooses (field, title),
// edits written through the form's own db::Table so its before-delete hook and cursor stay in step.
#include "platform/db/table.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <QString>
#include <vector>

namespace ui {

struct GridColumn {
    QString field;
    QString title;         // empty: the field name
    int displayWidth = 0;  // characters; 0: as the field is wide
    bool readOnly = false;
};

class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // `table` must outlive the model; the model reads it when it is open and shows nothing when closed.
    explicit TableModel(db::Table& table, QObject* parent = nullptr);

    // The columns shown; empty: every field of the table, titled by its name.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    // Opens or closes one column for typing; the rows and columns shown stay as they are.
    void setColumnReadOnly(int column, bool readOnly);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Reads the rows again (after the table was changed by statements, opened or closed).
    void reload();
    // The row of the table's current record (-1 when none), and moving the cursor to a row.
    int currentRow() const;
    [[nodiscard]] bool moveCursorTo(int row);
    qint64 rowidAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

protected:
    // Shows the rows `rowids` (in stored order) as reload() shows those it reads: for a model that read them
    // itself with the rows' values.
    void showRows(std::vector<qint64> rowids);
    // The row `rowid`, newer than every row shown, added at the end.
    void appendRow(qint64 rowid);

private:
    db::Table& table_;
    std::vector<GridColumn> columns_;
    std::vector<qint64> rowids_;
    bool readOnly_ = false;
    int shownColumns_ = -1;  // the column count at the last reload
    // The last row read, so a repaint reads each row once.
    mutable qint64 cachedRowid_ = 0;
    mutable std::vector<db::Value> cached_;
    // Without chosen columns: every field of the table, as of the definition `allOf_`.
    mutable std::vector<GridColumn> all_;
    mutable const db::TableDef* allOf_ = nullptr;
    const std::vector<db::Value>& rowValues(int row) const;
    // Asked for every cell a view paints: kept, not made anew.
    const std::vector<GridColumn>& effectiveColumns() const;
};

}  // namespace ui
