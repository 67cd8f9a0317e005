#include "value.h"

#include <utility>

namespace db {

QString Value::asString() && {
    if (v_.typeId() == QMetaType::QString) return std::move(*static_cast<QString*>(v_.data()));
    return std::as_const(*this).asString();
}

QString Value::asString() const& {
    if (v_.typeId() == QMetaType::QString) return *static_cast<const QString*>(v_.constData());
    if (isNull()) return QString();
    switch (v_.typeId()) {
    case QMetaType::Double: return QString::number(v_.toDouble(), 'g', 15);
    case QMetaType::QDate: return v_.toDate().toString(Qt::ISODate);
    default:
        if (v_.typeId() == qMetaTypeId<Currency>()) return v_.value<Currency>().toString(2);
        return v_.toString();
    }
}

double Value::asFloat() const {
    if (v_.typeId() == QMetaType::Double) return *static_cast<const double*>(v_.constData());
    if (isNull()) return 0.0;
    if (v_.typeId() == QMetaType::Double) return *static_cast<const double*>(v_.constData());  // no conversion
    if (v_.typeId() == qMetaTypeId<Currency>()) return v_.value<Currency>().toDouble();
    bool ok = false;
    double d = v_.toDouble(&ok);
    return ok ? d : 0.0;
}

qint64 Value::asInteger() const {
    if (isNull()) return 0;
    if (v_.typeId() == QMetaType::Double) return qint64(v_.toDouble());
    bool ok = false;
    qint64 n = v_.toLongLong(&ok);
    return ok ? n : qint64(asFloat());
}

Currency Value::asCurrency() const {
    if (v_.typeId() == qMetaTypeId<Currency>()) return v_.value<Currency>();
    return Currency::fromDouble(asFloat());
}

QDate Value::asDate() const {
    if (isNull()) return QDate();
    if (v_.typeId() == QMetaType::QDate) return v_.toDate();
    if (v_.typeId() == QMetaType::QDateTime) return v_.toDateTime().date();
    return QDate::fromString(v_.toString().left(10), Qt::ISODate);
}

bool Value::asBool() const {
    if (isNull()) return false;
    return v_.toBool();
}

}  // namespace db
