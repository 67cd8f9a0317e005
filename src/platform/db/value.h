#pragma once
// A field's value as read from a row: typed accessors that read NULL numbers as 0 and NULL text as "".
#include "currency.h"
#include "fieldtype.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <variant>

namespace db {

class Value {
public:
    Value() = default;
    // Any value; the layer's own kinds (text, number, integer, money, day, logical) are held as themselves.
    Value(const QVariant& v, FieldType type);

    // Straight from what a column read gives, without a QVariant in between.
    static Value null(FieldType type) { return Value(As{}, std::monostate{}, type); }
    static Value text(QString s, FieldType type) { return Value(As{}, std::move(s), type); }
    static Value number(double d, FieldType type) { return Value(As{}, d, type); }
    static Value integer(qint64 n, FieldType type) { return Value(As{}, n, type); }
    static Value money(Currency c, FieldType type = FieldType::Money) { return Value(As{}, c, type); }
    static Value day(QDate d, FieldType type) { return Value(As{}, d, type); }
    static Value logical(bool b, FieldType type) { return Value(As{}, b, type); }

    bool isNull() const;
    bool isText() const;  // holds text (which a number may be read from)
    QString asString() const&;
    QString asString() &&;  // a value read and dropped at once hands over its text
    double asFloat() const;
    qint64 asInteger() const;
    Currency asCurrency() const;
    QDate asDate() const;
    bool asBool() const;
    QVariant variant() const;  // built when asked for
    FieldType type() const { return type_; }

private:
    // QVariant holds whatever is none of the other kinds (a time stamp, a value handed in by a caller).
    using Held = std::variant<std::monostate, QString, double, qint64, Currency, QDate, bool, QVariant>;
    struct As {};
    template <typename T>
    Value(As, T&& v, FieldType type) : v_(std::in_place_type<std::decay_t<T>>, std::forward<T>(v)), type_(type) {}
    Held v_;
    FieldType type_ = FieldType::Other;
};

}  // namespace db

Q_DECLARE_METATYPE(db::Currency)
