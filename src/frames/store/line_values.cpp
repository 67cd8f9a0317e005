/*
 * Keeps a line's values in a vector parallel to a list of field names, which several lines can
 * share. Look-ups go through find, which scans the names in any letter case, and a value's index
 * is its name's index. Both must therefore grow together.
 */
#include "frames/store/line_values.h"

namespace frames {

LineValues::LineValues(const QHash<QString, db::Value>& values) {
    auto names = std::make_shared<QStringList>();
    names->reserve(values.size());
    values_.reserve(size_t(values.size()));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QString key = it.key().toLower();
        // Keys that differ only in letter case share one entry, and the one visited last wins;
        // hash order decides which that is.
        if (const qsizetype i = names->indexOf(key); i >= 0) {
            values_[size_t(i)] = it.value();
            continue;
        }
        *names << key;
        values_.push_back(it.value());
    }
    names_ = std::move(names);
}

LineValues::LineValues(Names names, std::vector<db::Value> values) : names_(std::move(names)), values_(std::move(values)) {
    // Makes the lengths equal, so an index found in the names is valid here: 3 names with 2 values
    // gain a default third, and surplus values are dropped.
    values_.resize(names_ ? size_t(names_->size()) : 0);
}

const db::Value* LineValues::find(const QString& field) const {
    if (!names_) return nullptr;
    for (qsizetype i = 0; i < names_->size(); ++i)
        // Names equal but for letter case are as long: the others are passed over without a compare.
        if (names_->at(i).size() == field.size() && names_->at(i).compare(field, Qt::CaseInsensitive) == 0)
            return &values_[size_t(i)];
    return nullptr;
}

db::Value LineValues::value(const QString& field) const {
    const db::Value* v = find(field);
    return v ? *v : db::Value();
}

void LineValues::set(const QString& field, const db::Value& v) {
    if (const db::Value* at = find(field)) {
        values_[size_t(at - values_.data())] = v;
        return;
    }
    // A new field gets its own copy of the names, so other lines sharing the old list are
    // unaffected.
    auto names = names_ ? std::make_shared<QStringList>(*names_) : std::make_shared<QStringList>();
    *names << field.toLower();
    names_ = std::move(names);
    values_.push_back(v);
}

std::optional<double> LineValues::number(const QString& field) const {
    const db::Value* v = find(field);
    if (!v || v->isNull()) return std::nullopt;
    // Text is trimmed and must be a number as a whole: " 12.5 " gives 12.5, while "" and "12a"
    // give nothing rather than 0.
    if (v->variant().typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v->variant().toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    return v->asFloat();
}

QString LineValues::text(const QString& field) const {
    const db::Value* v = find(field);
    return v ? v->asString() : QString();
}

}  // namespace frames
