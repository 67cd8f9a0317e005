#pragma once
// A field's value as read from a row: typed accessors that read NULL numbers as 0 and NULL text as "".
#include "currency.h"
#include "fieldtype.h"

#include <QDate>
#include <QVariant>

namespace db {

class Value {
public:
    Value() = default;
    Value(QVariant v, FieldType type) : v_(std::move(v)), type_(type) {}

    bool isNull() const { return v_.isNull() || !v_.isValid(); }
    QString asString() const&;
    QString asString() &&;  // a value read and dropped at once hands over its text
    double asFloat() const;
    qint64 asInteger() const;
    Currency asCurrency() const;
    QDate asDate() const;
    bool asBool() const;
    const QVariant& variant() const { return v_; }
    FieldType type() const { return type_; }

private:
    QVariant v_;
    FieldType type_ = FieldType::Other;
};

}  // namespace db

Q_DECLARE_METATYPE(db::Currency)
