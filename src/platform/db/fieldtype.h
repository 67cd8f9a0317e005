#pragma once
// The column types of the schema, read from each column's declared type in the database itself.
#include <QString>
#include <QVariant>

namespace db {

enum class FieldType { Text, Float, Money, Date, Integer, Boolean, Time, Timestamp, Memo, Other };

struct FieldDef {
    QString name;       // as declared, lower case in the schema
    FieldType type = FieldType::Other;
    int width = 0;      // GBK bytes for Text, 0 otherwise
};

// "VARCHAR(10)" -> Text/10, "DOUBLE" -> Float, "MONEY" -> Money, "DATE" -> Date, ...
FieldDef parseDeclaredType(const QString& name, const QString& declared);

// What a value becomes on its way into a column of this type: text cut to its width (empty text -> NULL),
// money rounded through Currency, days as 'YYYY-MM-DD', logicals as 0/1. An amount out of Currency's range
// comes back as that out-of-range Currency: see refusedStorage.
QVariant toStorage(const FieldDef& def, const QVariant& v);
// Why a value in stored form (or bound to no column) cannot be written; empty when it can. `column` names the
// column in the message.
QString refusedStorage(const QVariant& stored, const QString& column = QString());

}  // namespace db
