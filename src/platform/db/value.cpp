/*
 * Reads a held value as whichever kind the caller asks for. The constructor unpacks a QVariant
 * into the matching alternative of v_ and keeps the rest as a QVariant. An accessor first tests
 * the alternatives it can answer directly, then rebuilds a QVariant with variant() and passes it
 * to a helper such as stringOf() or floatOf(). Some kinds are handled on both paths, so a changed
 * conversion rule has to change in both.
 */
#include "value.h"

#include <utility>

namespace db {

namespace {

// The rules for whatever the layer does not hold as one of its own kinds, as QVariant converts it.
bool nullVariant(const QVariant& v) { return v.isNull() || !v.isValid(); }

QString stringOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    if (nullVariant(v)) return QString();
    switch (v.typeId()) {
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3", not
    // "0.30000000000000004".
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    default:
        // The id of a custom type is assigned at run time, so Currency cannot be a case label.
        if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>().toString(2);
        return v.toString();
    }
}

double floatOf(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) return *static_cast<const double*>(v.constData());
    if (nullVariant(v)) return 0.0;
    if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>().toDouble();
    bool ok = false;
    double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

qint64 integerOf(const QVariant& v) {
    if (nullVariant(v)) return 0;
    // Cut before QVariant sees it, since toLongLong() rounds: 2.7 must give 2 here, as in
    // asInteger(), not 3.
    if (v.typeId() == QMetaType::Double) return qint64(v.toDouble());
    bool ok = false;
    qint64 n = v.toLongLong(&ok);
    // Text such as "12.7" is no integer to QVariant; floatOf() reads 12.7 and the cast leaves 12.
    // Unreadable text ends as 0.
    return ok ? n : qint64(floatOf(v));
}

Currency currencyOf(const QVariant& v) {
    if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>();
    return Currency::fromDouble(floatOf(v));
}

QDate dateOf(const QVariant& v) {
    if (nullVariant(v)) return QDate();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    // An ISO day takes ten characters, so a time after it is cut off. Text that is no such day
    // gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool boolOf(const QVariant& v) {
    if (nullVariant(v)) return false;
    // For text, QVariant answers false on empty, "0" and "false" in any case, and true on
    // everything else.
    return v.toBool();
}

}  // namespace

Value::Value(const QVariant& v, FieldType type) : type_(type) {
    // v_ stays at monostate, which reads as null, while the field type is still kept.
    if (!v.isValid()) return;
    // A variant that is null yet typed keeps its own rules.
    if (!v.isNull()) {
        // The id must match the cast exactly, as constData() is untyped. A plain int has no case
        // here, so it stays a QVariant and asInteger() reads it through integerOf().
        switch (v.typeId()) {
        case QMetaType::QString: v_.emplace<QString>(*static_cast<const QString*>(v.constData())); return;
        case QMetaType::Double: v_.emplace<double>(*static_cast<const double*>(v.constData())); return;
        case QMetaType::LongLong: v_.emplace<qint64>(*static_cast<const qlonglong*>(v.constData())); return;
        case QMetaType::QDate: v_.emplace<QDate>(*static_cast<const QDate*>(v.constData())); return;
        case QMetaType::Bool: v_.emplace<bool>(*static_cast<const bool*>(v.constData())); return;
        default:
            if (v.typeId() == qMetaTypeId<Currency>()) {
                v_.emplace<Currency>(*static_cast<const Currency*>(v.constData()));
                return;
            }
        }
    }
    v_.emplace<QVariant>(v);
}

// Mirrors the constructor: qint64 goes out as qlonglong, the LongLong case there, and monostate as
// an invalid QVariant.
QVariant Value::variant() const {
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return QVariant();
            else if constexpr (std::is_same_v<T, QVariant>) return x;
            else if constexpr (std::is_same_v<T, Currency>) return QVariant::fromValue(x);
            else if constexpr (std::is_same_v<T, qint64>) return QVariant(qlonglong(x));
            else return QVariant(x);
        },
        v_);
}

// Only monostate or a null QVariant counts as null; empty text and zero held as themselves do not.
bool Value::isNull() const {
    if (std::holds_alternative<std::monostate>(v_)) return true;
    if (const auto* v = std::get_if<QVariant>(&v_)) return nullVariant(*v);
    return false;
}

QString Value::asString() && {
    // Moving leaves the held text unspecified, so the value must not be read for its text again.
    if (auto* s = std::get_if<QString>(&v_)) return std::move(*s);
    return std::as_const(*this).asString();
}

QString Value::asString() const& {
    if (const auto* s = std::get_if<QString>(&v_)) return *s;
    if (std::holds_alternative<std::monostate>(v_)) return QString();
    if (const auto* d = std::get_if<double>(&v_)) return QString::number(*d, 'g', 15);
    if (const auto* c = std::get_if<Currency>(&v_)) return c->toString(2);
    if (const auto* d = std::get_if<QDate>(&v_)) return d->toString(Qt::ISODate);
    return stringOf(variant());
}

bool Value::isText() const {
    if (std::holds_alternative<QString>(v_)) return true;
    const auto* other = std::get_if<QVariant>(&v_);
    // A null variant of text type is still text, though isNull() is true for it as well.
    return other && other->typeId() == QMetaType::QString;
}

double Value::asFloat() const {
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    if (std::holds_alternative<std::monostate>(v_)) return 0.0;
    if (const auto* c = std::get_if<Currency>(&v_)) return c->toDouble();
    if (const auto* n = std::get_if<qint64>(&v_)) return double(*n);
    return floatOf(variant());
}

qint64 Value::asInteger() const {
    if (const auto* n = std::get_if<qint64>(&v_)) return *n;
    if (std::holds_alternative<std::monostate>(v_)) return 0;
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* d = std::get_if<double>(&v_)) return qint64(*d);
    return integerOf(variant());
}

Currency Value::asCurrency() const {
    if (const auto* c = std::get_if<Currency>(&v_)) return *c;
    if (const auto* d = std::get_if<double>(&v_)) return Currency::fromDouble(*d);
    if (std::holds_alternative<std::monostate>(v_)) return Currency::fromDouble(0.0);
    // Integers and text arrive here and pass through double in currencyOf().
    return currencyOf(variant());
}

QDate Value::asDate() const {
    if (const auto* d = std::get_if<QDate>(&v_)) return *d;
    if (std::holds_alternative<std::monostate>(v_)) return QDate();
    return dateOf(variant());
}

bool Value::asBool() const {
    if (const auto* b = std::get_if<bool>(&v_)) return *b;
    if (std::holds_alternative<std::monostate>(v_)) return false;
    return boolOf(variant());
}

}  // namespace db
