#pragma once
// The shared services object: look-ups, pick lists and the rights check.
//
// A look-up answers yes or no and leaves Query1() open on the first row it found (in the engine's order),
// so the caller reads the found row's fields from there before its next call of this object. Comparisons
// are exact and case-sensitive unless the look-up says otherwise. A failed query shows its message and the
// error step, and answers no.
#include "grobals_statements.h"

#include <QStringList>

// The built-in operator who holds every right.
inline const QString kSuperUserName = QStringLiteral("超级用户");

class GrobalsLookups : public GrobalsStatements {
public:
    using GrobalsStatements::GrobalsStatements;

    // select * from {table} where {field}=:id1; yes when at least one row.
    bool seek11(const QString& table, const QString& field, const QString& value);
    // The same statement; yes only when exactly one row holds the value.
    bool seek21(const QString& table, const QString& field, const QString& value);
    // Both fields equal their values; yes when at least one row.
    bool seek22(const QString& table, const QString& field1, const QString& value1, const QString& field2,
                const QString& value2);
    // Some row's field contains `text`, letter case (a to z) ignored. The text matches literally: "%" and
    // "_" in it are no wildcards.
    bool seek1(const QString& table, const QString& field, const QString& text);
    // Some row's upper-cased field equals `value`. The value is not upper-cased here: callers pass it so.
    bool seek_upper21(const QString& table, const QString& field, const QString& value);
    // The rights check: `operatorName` (the logged-in operator, from the caller) holds right `kind`
    // ("录入" or "查询") on command key `key` when exactly one `empowers` row says so; two identical rows
    // withdraw it. The super user holds every right without a look-up.
    bool seek3(const QString& operatorName, const QString& key, const QString& kind);

    // A pick list's items from `field` of every row of `table`, in table order, duplicates kept: the values
    // containing `boxText` (letter case significant) when the box holds a text, else every non-empty value.
    // Opens the table when it is closed; false (and no items) when it cannot be opened.
    bool select11(db::Table& table, const QString& field, const QString& boxText, QStringList& items);

    // A whole number within the signed 32-bit range: leading blanks, an optional sign, decimal digits.
    static bool isint(const QString& text);
    // A number: leading blanks, an optional sign, digits with an optional decimal point, an optional
    // exponent.
    static bool isfloat(const QString& text);

    // Upper-cases the letters a to z only; every other character, Chinese ones included, stays.
    static QString toUpperAscii(const QString& text);
    // The text of a LIKE pattern that matches `text` literally, with '\' as the escape character.
    static QString likeLiteral(const QString& text);

private:
    enum class Found { AtLeastOne, ExactlyOne };
    // Runs the look-up prepared in Query1(); on failure shows `failureMessage` and the error step.
    bool lookUp(const QString& table, Found rule, const QString& failureMessage);
};
