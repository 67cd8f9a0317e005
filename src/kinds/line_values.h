#pragma once
// A document line's values by field, and a kind's line money rule over them: the one function the grid, the
// totals, the store and every printout of the kind use.
#include "platform/db/value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Query;
}

namespace kinds {

// The values of one scratch line, by field name (any letter case). Numbers read as nothing when the field
// is empty, so a money rule can leave its result empty.
class LineValues {
public:
    // The lower-case field names of many lines read together, made once and shared by them.
    using Names = std::shared_ptr<const QStringList>;

    LineValues() = default;
    explicit LineValues(const QHash<QString, db::Value>& values);
    // `values` in the order of `names`.
    LineValues(Names names, std::vector<db::Value> values);
    // The lower-case names of `query`'s columns from `first` on, made once for the lines read from it.
    static Names namesOf(const db::Query& query, int first = 0);
    // The current row of `query`, its columns from `first` on, named by `names` (namesOf the same query).
    static LineValues ofRow(const db::Query& query, const Names& names, int first = 0);
    std::optional<double> number(const QString& field) const;
    QString text(const QString& field) const;
    db::Value value(const QString& field) const;
    void set(const QString& field, const db::Value& v);

private:
    // A line has a dozen fields: a search of them without making a lower-case copy of the name is quicker
    // than a hash of one.
    const db::Value* find(const QString& field) const;
    Names names_;
    std::vector<db::Value> values_;
};

// A line amount (a calculated grid column, a total's term, a stored money column); nothing when an operand
// is empty. A total adds nothing for such a line.
using LineAmount = std::function<std::optional<double>(const LineValues&)>;

}  // namespace kinds
