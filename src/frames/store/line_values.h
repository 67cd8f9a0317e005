#pragma once
// A document line's values by field, and a kind's line money rule over them: the one function the grid, the
// totals, the store and every printout of the kind use.
#include "platform/db/value.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace frames {

// The values of one scratch line, by field name (any letter case). Numbers read as nothing when the field
// is empty, so a money rule can leave its result empty.
class LineValues {
public:
    LineValues() = default;
    explicit LineValues(QHash<QString, db::Value> values) : values_(std::move(values)) {}
    std::optional<double> number(const QString& field) const;
    QString text(const QString& field) const;
    db::Value value(const QString& field) const { return values_.value(field.toLower()); }
    void set(const QString& field, const db::Value& v) { values_.insert(field.toLower(), v); }

private:
    QHash<QString, db::Value> values_;  // by lower-case field
};

// A line amount (a calculated grid column, a total's term, a stored money column); nothing when an operand
// is empty. A total adds nothing for such a line.
using LineAmount = std::function<std::optional<double>(const LineValues&)>;

}  // namespace frames
