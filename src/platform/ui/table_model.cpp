/*
 * Shows a table to Qt's views as an ascending list of rowids, and reads a row's values only when a
 * view asks for them. reload() gathers the rowids and showRows() swaps them in under the matching
 * model signals; data() then reads through rowValues(), which keeps one row cached. Edits go
 * through the table's own cursor: setData() moves it to the row, edits and posts. The order of the
 * list matters, because currentRow() finds the cursor's row by binary search.
 */
#include "table_model.h"

#include "platform/db/query.h"

#include <numeric>

namespace ui {

TableModel::TableModel(db::Table& table, QObject* parent) : QAbstractTableModel(parent), table_(table) { reload(); }

void TableModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    cachedRowid_ = 0;
    // Keeps the count the views now know, so that showRows() can tell whether the columns have
    // changed since.
    shownColumns_ = columnCount();
    endResetModel();
}

void TableModel::setColumnReadOnly(int column, bool readOnly) {
    // Reaches only columns given to setColumns(); while the columns come from the table's
    // definition, the call changes nothing.
    if (column >= 0 && column < int(columns_.size())) columns_[size_t(column)].readOnly = readOnly;
}

// Columns that were set come first; without them each field of the table's definition becomes a
// column, and the list is built again when the definition's address or its number of fields
// changes.
const std::vector<GridColumn>& TableModel::effectiveColumns() const {
    if (!columns_.empty() || !table_.definition()) return columns_;
    if (allOf_ != table_.definition() || all_.size() != table_.definition()->fields.size()) {
        all_.clear();
        for (const db::FieldDef& f : table_.definition()->fields) all_.push_back({f.name, f.name, 0, false});
        allOf_ = table_.definition();
    }
    return all_;
}

// A table that is closed or has no definition yields no rowids, which empties the grid.
void TableModel::reload() {
    std::vector<qint64> rowids;
    if (table_.isActive() && table_.database() && table_.definition()) {
        const QString name = db::quotedName(table_.definition()->name);
        // A table emptied and filled again (a report's list) holds its rowids from the first to the last without
        // a gap: then the count and the two ends, which the table's tree gives without a pass over its rows,
        // are every rowid; a table with a gap is read row by row.
        db::Query range(*table_.database(),
                        QStringLiteral("SELECT (SELECT count(*) FROM %1), (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)")
                            .arg(name));
        if (range.exec() && !range.eof()) {
            const qint64 rows = range.value(0).asInteger();
            const qint64 first = range.value(1).asInteger();
            // Rowids are unique, so a span equal to the count has no gap: 4 rows from 7 to 10 give
            // 10 - 7 + 1 = 4, and iota fills in 7, 8, 9, 10. With ends 7 and 12 the span is 6, and
            // the rows are read one by one. An empty table has no ends, so its count is tested
            // first.
            if (rows == 0 || range.value(2).asInteger() - first + 1 == rows) {
                rowids.resize(size_t(rows));
                std::iota(rowids.begin(), rowids.end(), first);
                showRows(std::move(rowids));
                return;
            }
        }
        range.close();
        db::Query q(*table_.database(), QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(name));
        for (bool onRow = q.exec() && !q.eof(); onRow; onRow = q.next()) rowids.push_back(q.value(0).asInteger());
        if (q.failed()) {
            // Part of a table is not shown as if it were all of it; the table's own reads tell the operator.
            qWarning("the grid of %s cannot be read: %s", qUtf8Printable(table_.tableName()), qUtf8Printable(q.errorText()));
            rowids.clear();
        }
    }
    showRows(std::move(rowids));
}

void TableModel::showRows(std::vector<qint64> rowids) {
    // The same rowid may hold other values after a reload, so the cached row is dropped.
    cachedRowid_ = 0;
    const int columns = columnCount();
    if (columns != shownColumns_) {
        // Other columns: the views start again.
        beginResetModel();
        rowids_ = std::move(rowids);
        shownColumns_ = columns;
        endResetModel();
        return;
    }
    // The same columns: rows added or taken away at the end and the rest shown anew, so that a view keeps
    // its headers' sizes and its place instead of laying itself out from nothing.
    const int before = int(rowids_.size());
    const int after = int(rowids.size());
    if (after > before) {
        // Going from 5 rows to 8 announces rows 5 to 7 as new; going from 8 to 5 announces the
        // same rows as removed.
        beginInsertRows({}, before, after - 1);
        rowids_ = std::move(rowids);
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        rowids_ = std::move(rowids);
        endRemoveRows();
    } else {
        rowids_ = std::move(rowids);
    }
    const int kept = std::min(before, after);
    // Rows present before and after may now stand for other rowids or values: from 5 rows to 8,
    // rows 0 to 4 are refreshed. With no such row or no column there is no valid index to send.
    if (kept > 0 && columns > 0) emit dataChanged(index(0, 0), index(kept - 1, columns - 1));
}

void TableModel::appendRow(qint64 rowid) {
    // The new rowid must be above the last one to keep the list sorted; the check runs only where
    // assertions are enabled.
    Q_ASSERT(rowids_.empty() || rowid > rowids_.back());
    const int row = int(rowids_.size());
    beginInsertRows({}, row, row);
    rowids_.push_back(rowid);
    endInsertRows();
}

int TableModel::currentRow() const {
    if (!table_.isActive() || table_.isEmpty()) return -1;
    // The search stops at the first rowid not below the cursor's, so equality is tested too: with
    // 2, 5, 9 listed and the cursor on 6 it stops at 9, and the answer is -1.
    auto it = std::lower_bound(rowids_.begin(), rowids_.end(), table_.rowid());
    return (it != rowids_.end() && *it == table_.rowid()) ? int(it - rowids_.begin()) : -1;
}

bool TableModel::moveCursorTo(int row) {
    if (row < 0 || row >= int(rowids_.size())) return false;
    // A move that reports success but lands on another rowid counts as a failure, so setData()
    // cannot edit the wrong row.
    return table_.moveToRowid(rowids_[size_t(row)]) && table_.rowid() == rowids_[size_t(row)];
}

qint64 TableModel::rowidAt(int row) const { return row >= 0 && row < int(rowids_.size()) ? rowids_[size_t(row)] : 0; }

int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rowids_.size()); }

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(effectiveColumns().size());
}

// Cells of one row share a single query. The reference is to the cache, so a call for another row
// changes what it shows.
const std::vector<db::Value>& TableModel::rowValues(int row) const {
    const qint64 id = rowidAt(row);
    if (id != cachedRowid_) {
        cached_.clear();
        cachedRowid_ = id;
        // A table closed while it is refilled has no rows to show until the grid is reloaded.
        if (!table_.isActive() || !table_.definition()) {
            // The empty answer is not kept under this rowid, so the row is queried once the table
            // is open again.
            cachedRowid_ = 0;
            return cached_;
        }
        db::Query q(*table_.database(), QStringLiteral("SELECT * FROM %1 WHERE rowid = :r").arg(db::quotedName(table_.definition()->name)));
        // A row deleted since the last reload leaves the cache empty, and data() then returns
        // blank cells.
        if (q.bind("r", id).exec() && !q.eof())
            for (int i = 0; i < q.fieldCount(); ++i) cached_.push_back(q.value(i));
    }
    return cached_;
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const auto& cols = effectiveColumns();
    if (index.column() >= int(cols.size())) return {};
    // The field's position in the table serves as the index into the SELECT * row, so both must
    // follow the same field order.
    const int field = table_.fieldIndex(cols[size_t(index.column())].field);
    if (field < 0) return {};
    const auto& values = rowValues(index.row());
    if (field >= int(values.size())) return {};
    const db::Value& v = values[size_t(field)];
    if (role == Qt::EditRole) return v.variant();
    return v.asString();
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const auto& cols = effectiveColumns();
    if (section < 0 || section >= int(cols.size())) return {};
    const GridColumn& c = cols[size_t(section)];
    return c.title.isEmpty() ? c.field : c.title;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const auto& cols = effectiveColumns();
    if (!readOnly_ && index.isValid() && index.column() < int(cols.size()) && !cols[size_t(index.column())].readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Tests flags() itself, so a direct call cannot write to a read-only column either.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    if (!moveCursorTo(index.row())) return false;
    const auto& cols = effectiveColumns();
    // The first step that fails skips the rest, and cancel() drops the edit begun.
    if (!table_.edit() || !table_.setValue(cols[size_t(index.column())].field, value) || !table_.post()) {
        table_.cancel();
        return false;
    }
    cachedRowid_ = 0;
    // The whole row is announced, so other fields changed by the post are shown too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

}  // namespace ui
