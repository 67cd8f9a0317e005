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
    explicit LineValues(const QHash<QString, db::Value>& values) {
        for (auto it = values.cbegin(); it != values.cend(); ++it) set(it.key(), it.value());
    }
    std::optional<double> number(const QString& field) const;
    QString text(const QString& field) const;
    db::Value value(const QString& field) const { return values_.value(Field{field}); }
    void set(const QString& field, const db::Value& v) { values_.insert(Field{field}, v); }

private:
    // A field name that compares and hashes in any letter case, without a lower-case copy made per look-up:
    // the money rules look fields up for every line of every total. The hash table compares a name with
    // every name it probes, so unequal names must part at once.
    struct Field {
        QString name;
        static char16_t folded(char16_t u) {
            if (u < 0x80) return u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u;
            return char16_t(QChar::toCaseFolded(u));
        }
        friend bool operator==(const Field& a, const Field& b) {
            const qsizetype n = a.name.size();
            if (n != b.name.size()) return false;
            const QChar* x = a.name.constData();
            const QChar* y = b.name.constData();
            for (qsizetype i = 0; i < n; ++i)
                if (x[i] != y[i] && folded(x[i].unicode()) != folded(y[i].unicode())) return false;
            return true;
        }
        friend size_t qHash(const Field& f, size_t seed = 0) noexcept {
            size_t h = seed;
            for (const QChar c : f.name) h = h * 31 + folded(c.unicode());
            return h;
        }
    };
    QHash<Field, db::Value> values_;
};

// A line amount (a calculated grid column, a total's term, a stored money column); nothing when an operand
// is empty. A total adds nothing for such a line.
using LineAmount = std::function<std::optional<double>(const LineValues&)>;

}  // namespace frames
