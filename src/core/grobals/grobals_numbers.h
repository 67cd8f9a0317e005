#pragma once
// The shared services object: document numbers and master codes. A number or code made here is only a
// proposal for the form's code field; the form's own checks decide at saving.
#include "grobals_lookups.h"

#include <QDate>
#include <QString>

class GrobalsNumbers : public GrobalsLookups {
public:
    using GrobalsLookups::GrobalsLookups;

    // Highest sequence number a goods code can carry ("-99999"), and likewise a supplier or customer code.
    static constexpr int MaxMasterNumber = 99999;

    // The first document number of `day`: YYMMDD followed by "0001" ("1012150001" for 15 December 2010).
    // False, leaving `code` as it was, for an invalid day.
    bool cac_codefirst(const QDate& day, QString& code) const;
    // The same for today, as os::Clock tells it.
    bool cac_codefirst(QString& code) const;

    // The number after `code`: its last four characters, read as a number, plus one, padded to four digits
    // (five and more digits stay unpadded: D9999 -> D10000). An empty code gives an empty `next`.
    // False, leaving `next` as it was, when the last four characters are not decimal digits.
    bool codenext(const QString& code, QString& next) const;

    // The number after the highest `code` (in code order) of the rows of `table` dated `day`; with no row of
    // that day `code` is left as it came. False, leaving `code` as it came, when the table cannot be read
    // (after the error step) or its highest number cannot be continued.
    bool codenext_table(const QString& table, QString& code, const QDate& day);

    // The next free supplier or customer code ("C" and five digits) of `tableName` ("gfdm" or "xfdm"): "C00001"
    // while that is free, else the first free code after the last well-formed code in stored order. A code
    // counts as taken whatever its letter case, as the editors' duplicate test sees it. Past C99999 the
    // lowest free code is proposed; when every code is taken `code` becomes empty. A table object in the
    // browse state is left on the row where the walk stopped (opened first when closed); one being edited
    // is not touched. False, leaving `code` as it was, when the table cannot be read.
    bool codenext_gxfdm(db::Table& table, const QString& tableName, QString& code);

    // The next goods code of `category` in `tableName` ("wzdm"): the category name unchanged followed by
    // "-00001" while no goods code of the category exists, else the upper-cased category name, "-" and the
    // highest five-digit number of the category plus one. Empty when the number would pass 99999 or the
    // code would not fit the code column. "%" and "_" in the name are plain characters. False, leaving
    // `code` as it was, when the table cannot be read.
    bool codenext_wzdm(const QString& tableName, const QString& category, QString& code);

private:
    enum class Presence { Absent, Present, Failed };
    // Whether a row of `table` has `code` in its `code` field, letter case ignored; on Query1, which it
    // leaves open on the row found. A failure has been shown to the operator.
    Presence masterCodePresence(const QString& table, const QString& code);
};
