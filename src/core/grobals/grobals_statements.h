#pragma once
// The shared services object, first layer: its datasets, the error step, emptying and closing tables, and
// the generic statements. The later layers (look-ups, numbers, goods lines, stock, sums, environment) each
// derive from the one before, so `TgrobalsForm` offers them all through one object.
//
// Table and field names are put into statement text and come from the program, never from the operator;
// every value is bound as a parameter (:id1, :id2, ...). Each operation answers true when all its
// statements ran; on a failure it shows its boxes, skips its remaining statements and answers false, so a
// caller that saves under a db::Transaction can roll back.
#include "platform/db/currency.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class GrobalsStatements : public QObject {
public:
    explicit GrobalsStatements(QObject* parent = nullptr);
    ~GrobalsStatements() override;

    // The two aliases' databases (one folder, one connection). Null when the alias is missing.
    db::Database* vaxol() const;
    db::Database* vaxolTemp() const;

    // The look-ups leave this query open on the first row they found; the caller reads the fields it
    // needs before its next call of this object.
    db::Query& Query1();

    // The error step: shows "恢复原来数据库" and returns. Nothing is restored; the table is not named.
    void error_db(const QString& table);

    // Empties `name` by statement and leaves `table` pointed at it and closed. A failure shows
    // "恢复原来数据库" once and leaves the rows as they were.
    bool db_clear(db::Table& table, const QString& name);
    // Points `table` at `name` + ".db" and leaves it closed.
    bool close_db1(db::Table& table, const QString& name);
    // Closes every table object, statement and the connection, wherever they are held, so that a copy of
    // the database folder is whole. The next use opens the database again.
    bool close_db_all();

    // update {table} SET {field}=:id1, on every row.
    bool update1(const QString& table, const QString& field, const QString& value);
    // update {table} SET {field}=:id1 where {keyField}=:id2, the value as text, money, number or date-time.
    bool update2(const QString& table, const QString& field, const QString& value, const QString& keyField,
                 const QString& key);
    bool update21(const QString& table, const QString& field, db::Currency value, const QString& keyField,
                  const QString& key);
    bool update22(const QString& table, const QString& field, double value, const QString& keyField,
                  const QString& key);
    bool update23(const QString& table, const QString& field, const QDateTime& value, const QString& keyField,
                  const QString& key);
    // update {table} SET {field}=:id1 where ({field1}=:id2) and ({field2}=:id3).
    bool update33(const QString& table, const QString& field, double value, const QString& field1,
                  const QString& value1, const QString& field2, const QString& value2);
    // insert into {table}({field}) values(:id1). `tableObject` is not used.
    bool inserttocode(db::Table& tableObject, const QString& table, const QString& field, const QString& value);
    // delete from {table} where {field}=:id1: exactly the rows whose field equals the value.
    bool deletefromtable3(const QString& table, const QString& field, const QString& value);
    // delete from {table} where ({field1}=:id1) and ({field2}=:id2), the second value a number.
    bool deletefromtable4(const QString& table, const QString& field1, const QString& value1, const QString& field2,
                          double value2);
    // delete from {table} where {field}=:id1, :id1 the money amount 0.
    bool del_money_equ_0(const QString& table, const QString& field);
    // Copies code, wz_code, wz_num and remark of the lines of document `code` from `source` into `target`,
    // in the order found. A failed insert stops the copy; the lines already copied stay.
    bool alltabletotable1(const QString& source, const QString& target, const QString& code);

protected:
    // Datasets are made on first use, on the alias the database engine knows at that time.
    db::Query& Query2();
    db::Query& Query3();
    db::Query& deleteQuery();
    db::Query& countQuery();
    db::Table& Table2();
    db::Table& kc_mxTable();
    db::Table& in_allTable();

private:
    struct Datasets;
    Datasets* data_;
    Datasets& data();

    // Runs the statement prepared in `q`; on failure shows `ownMessage` (when given), then the error step.
    bool run(db::Query& q, const QString& table, const QString& ownMessage = QString());
};
