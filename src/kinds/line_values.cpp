#include "kinds/line_values.h"

#include "platform/db/query.h"

namespace kinds {

LineValues::LineValues(const QHash<QString, db::Value>& values) {
    auto names = std::make_shared<QStringList>();
    names->reserve(values.size());
    values_.reserve(size_t(values.size()));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QString key = it.key().toLower();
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
    values_.resize(names_ ? size_t(names_->size()) : 0);
}

LineValues::Names LineValues::namesOf(const db::Query& query, int first) {
    auto names = std::make_shared<QStringList>();
    for (int i = first; i < query.fieldCount(); ++i) *names << query.fieldName(i).toLower();
    return names;
}

LineValues LineValues::ofRow(const db::Query& query, const Names& names, int first) {
    std::vector<db::Value> values;
    values.reserve(size_t(names->size()));
    for (int i = 0; i < names->size(); ++i) values.push_back(query.value(first + i));
    return LineValues(names, std::move(values));
}

namespace {

// `field` in any letter case equals `lower`, a lower-case name. Field names are ASCII: each character is
// folded by hand, and only a name holding another character goes through the general comparison.
bool sameNameAnyCase(const QString& lower, const QString& field) {
    if (lower.size() != field.size()) return false;  // names equal but for letter case are as long
    const char16_t* a = reinterpret_cast<const char16_t*>(lower.constData());
    const char16_t* b = reinterpret_cast<const char16_t*>(field.constData());
    for (qsizetype i = 0; i < field.size(); ++i) {
        char16_t c = b[i];
        if (c >= 0x80) return lower.compare(field, Qt::CaseInsensitive) == 0;
        if (c >= u'A' && c <= u'Z') c = char16_t(c + (u'a' - u'A'));
        if (a[i] != c) return false;
    }
    return true;
}

}  // namespace

const db::Value* LineValues::find(const QString& field) const {
    if (!names_) return nullptr;
    // The lines of one read share their names and a money rule asks each of them for the same few fields:
    // where a field was last found for these names is tried first (and checked, so it is never wrong).
    struct Found {
        const QStringList* names = nullptr;
        const QChar* field = nullptr;
        qsizetype at = 0;
    };
    thread_local Found found[16];
    Found& last = found[(quintptr(field.constData()) >> 4) % 16];
    const qsizetype size = names_->size();
    if (last.names == names_.get() && last.field == field.constData() && last.at < size &&
        sameNameAnyCase(names_->at(last.at), field))
        return &values_[size_t(last.at)];
    for (qsizetype i = 0; i < size; ++i)
        if (sameNameAnyCase(names_->at(i), field)) {
            last = {names_.get(), field.constData(), i};
            return &values_[size_t(i)];
        }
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
    auto names = names_ ? std::make_shared<QStringList>(*names_) : std::make_shared<QStringList>();
    *names << field.toLower();
    names_ = std::move(names);
    values_.push_back(v);
}

std::optional<double> LineValues::number(const QString& field) const {
    const db::Value* v = find(field);
    if (!v || v->isNull()) return std::nullopt;
    if (v->isText()) {
        bool ok = false;
        const double d = v->asString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    return v->asFloat();
}

QString LineValues::text(const QString& field) const {
    const db::Value* v = find(field);
    return v ? v->asString() : QString();
}

}  // namespace kinds
