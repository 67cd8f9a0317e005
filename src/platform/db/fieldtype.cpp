/*
 * Turns a column's declared SQL type into a FieldDef and brings values into the form such a column
 * stores. parseDeclaredType supplies the definition, toStorage converts a value by it, and
 * refusedStorage then looks at the converted value. The three share no state. Money out of range
 * is not dropped on the way: it comes out of toStorage as an invalid Currency, and the caller must
 * ask refusedStorage before writing it.
 */
#include "fieldtype.h"

#include "currency.h"
#include "gbk.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace db {

FieldDef parseDeclaredType(const QString& name, const QString& declared) {
    FieldDef d;
    d.name = name;
    const QString t = declared.trimmed().toUpper();
    // Anchored at both ends and matched on trimmed upper-case text: " varchar ( 10 ) " gives Text
    // of width 10, while "VARCHAR(10,2)" matches no branch at all.
    static const QRegularExpression sized(QStringLiteral("^(VARCHAR|CHAR|TEXT|NVARCHAR)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    if (auto m = sized.match(t); m.hasMatch()) {
        d.type = FieldType::Text;
        d.width = m.captured(2).toInt();
    } else if (t == QLatin1String("VARCHAR") || t == QLatin1String("TEXT")) {
        d.type = FieldType::Text;
    } else if (t == QLatin1String("DOUBLE") || t == QLatin1String("REAL") || t == QLatin1String("FLOAT") ||
               t == QLatin1String("NUMERIC")) {
        d.type = FieldType::Float;
    } else if (t == QLatin1String("MONEY")) {
        d.type = FieldType::Money;
    } else if (t == QLatin1String("DATE")) {
        d.type = FieldType::Date;
    } else if (t == QLatin1String("INTEGER") || t == QLatin1String("INT") || t == QLatin1String("SMALLINT")) {
        d.type = FieldType::Integer;
    } else if (t == QLatin1String("BOOLEAN")) {
        d.type = FieldType::Boolean;
    } else if (t == QLatin1String("TIME")) {
        d.type = FieldType::Time;
    } else if (t == QLatin1String("TIMESTAMP")) {
        d.type = FieldType::Timestamp;
    } else if (t == QLatin1String("MEMO")) {
        d.type = FieldType::Memo;
    }
    // A type no branch knows leaves Other with width 0, and toStorage passes such a value on as it
    // is, apart from empty text.
    return d;
}

namespace {
bool isEmptyText(const QVariant& v) {
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}
}  // namespace

QVariant toStorage(const FieldDef& def, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (def.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        QString s = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        // The cut comes before the test for empty text because it can leave nothing: a two-byte
        // character cut to width 1 is dropped whole and becomes NULL.
        if (def.width > 0) s = cutToGbkWidth(s, def.width);
        if (s.isEmpty()) return QVariant();
        return s;
    }
    case FieldType::Float:
    case FieldType::Integer: {
        if (isEmptyText(v)) return QVariant();
        if (v.typeId() == qMetaTypeId<Currency>()) {
            const Currency c = v.value<Currency>();
            // An invalid Currency is handed on unchanged, so that refusedStorage can still
            // recognise it; as a double it would pass for an ordinary number.
            return c.isValid() ? QVariant(c.toDouble()) : v;
        }
        if (def.type == FieldType::Integer) return v.toLongLong();
        return v.toDouble();
    }
    case FieldType::Money: {
        if (isEmptyText(v)) return QVariant();
        const Currency c = v.typeId() == qMetaTypeId<Currency>() ? v.value<Currency>() : Currency::fromDouble(v.toDouble());
        // An amount out of range stays a Currency, which no binding stores.
        return c.isValid() ? QVariant(c.toDouble()) : QVariant::fromValue(c);
    }
    case FieldType::Date: {
        if (isEmptyText(v)) return QVariant();
        QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        // A second try on the first ten characters finds the day in text that carries more after
        // it. What still gives no day becomes NULL.
        if (!d.isValid()) d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (!d.isValid()) return QVariant();
        return d.toString(Qt::ISODate);
    }
    case FieldType::Time: {
        if (isEmptyText(v)) return QVariant();
        QTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
        // Unlike a day, text that does not read as a time is kept as it stands; Timestamp does the
        // same.
        if (!t.isValid()) return v.toString();
        return t.toString(QStringLiteral("HH:mm:ss"));
    }
    case FieldType::Timestamp: {
        if (isEmptyText(v)) return QVariant();
        QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return v.toString();
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case FieldType::Boolean:
        if (isEmptyText(v)) return QVariant();
        return v.toBool() ? 1 : 0;
    case FieldType::Other:
        break;
    }
    return isEmptyText(v) ? QVariant() : v;
}

QString refusedStorage(const QVariant& stored, const QString& column) {
    // The invalid Currency is the one value refused; anything else gives an empty string, meaning
    // it can be written.
    if (stored.typeId() == qMetaTypeId<Currency>() && !stored.value<Currency>().isValid()) return moneyOutOfRangeText(column);
    return QString();
}

}  // namespace db
