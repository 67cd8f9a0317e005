/*
 * Holds report rows in memory and looks values up by row number and field name, matching a field's
 * position in the list given at construction to the same position in the row.
 */
#include "platform/report/datasource.h"

#include <utility>

namespace report {

MemoryDataSource::MemoryDataSource(QStringList fields) : fields_(std::move(fields)) {}

void MemoryDataSource::addRow(QVariantList values) { rows_.push_back(std::move(values)); }

void MemoryDataSource::clear() { rows_.clear(); }

int MemoryDataSource::rowCount() const { return static_cast<int>(rows_.size()); }

QVariant MemoryDataSource::value(int row, const QString& field) const {
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    int column = -1;
    // Stops at the first match, so of two names differing only in case the earlier wins.
    for (int i = 0; i < fields_.size() && column < 0; ++i) {
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) {
            column = i;
        }
    }
    const QVariantList& values = rows_[static_cast<size_t>(row)];
    // A row may hold fewer values than there are fields.
    if (column < 0 || column >= values.size()) {
        return {};
    }
    return values[column];
}

}  // namespace report
