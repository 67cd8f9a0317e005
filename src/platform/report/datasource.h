#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace report {

// The rows a report's detail band runs over. The report reads rows by index, in order, and may read a row more
// than once (group keys, running totals), so an adapter must give the same values every time it is asked.
// Field names are matched case-insensitively, as the tables match them.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int rowCount() const = 0;
    // The value of `field` in row `row`; an invalid QVariant for a field the source does not have.
    virtual QVariant value(int row, const QString& field) const = 0;
};

// Rows held in memory: a list of field names and one list of values per row, in the same order.
class MemoryDataSource : public DataSource {
public:
    MemoryDataSource() = default;
    explicit MemoryDataSource(QStringList fields);

    // A row shorter than the field list reads as invalid values for the missing fields; extra values are ignored.
    void addRow(QVariantList values);
    void clear();

    const QStringList& fields() const { return fields_; }
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
};

}  // namespace report
