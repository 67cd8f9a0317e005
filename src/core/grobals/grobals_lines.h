#pragma once
// The shared services object: goods data into document lines.
#include "grobals_numbers.h"

class GrobalsLines : public GrobalsNumbers {
public:
    using GrobalsNumbers::GrobalsNumbers;

    // A goods item picked, typed or scanned into a line: the line `lineRowid` of `table`, whose `keyField`
    // holds `code`, receives the goods' name, specification and unit from wzdm plus the member's proposal.
    // Only that line is filled: another line of the same goods keeps the quantity, price and rates the
    // operator typed there. A code wzdm does not hold fills empty texts and zero values. False when a
    // statement failed (the operator has seen the error step).
    //   seekwzdm1   purchase side: wz_price := ck_inprice, tax_rate := rate_in, rate := 100
    //   seekwzdm10  purchase order picked in the goods dialog: wz_price := ck_inprice, tax_rate := 0
    //   seekwzdm2   sales side: wz_price := ck_show, rate := rate_show
    //   seekwzdm13  issue and material return lines scanned: wz_num := 1
    //   seekwzdm14  issue and material return lines picked: wz_price := ck_inprice
    bool seekwzdm1(const QString& table, const QString& keyField, const QString& code, qint64 lineRowid);
    bool seekwzdm10(const QString& table, const QString& keyField, const QString& code, qint64 lineRowid);
    bool seekwzdm2(const QString& table, const QString& keyField, const QString& code, qint64 lineRowid);
    bool seekwzdm13(const QString& table, const QString& keyField, const QString& code, qint64 lineRowid);
    bool seekwzdm14(const QString& table, const QString& keyField, const QString& code, qint64 lineRowid);

    // Name, specification and unit into every row of `table` whose key is `code` (lines and report rows;
    // these fields are the master's, so every row of the goods shows the same).
    bool seekwzdm11(const QString& table, const QString& keyField, const QString& code);
    // As seekwzdm11, the goods looked up on the caller's query.
    bool seekwzdm(db::Query& query, const QString& table, const QString& keyField, const QString& code);
    // Refreshes name, specification and unit of every row of `tableObject` (on `table`) from wzdm, then
    // shows the updated rows, the cursor back where it stood. Opens the table object when it is closed.
    bool towzdm(db::Query& query, db::Table& tableObject, const QString& table, const QString& keyField);

    // The goods' shown fields of a line and the wzdm fields they are filled from.
    struct ShownGoodsField {
        QString lineField;
        QString goodsField;
    };
    static const QList<ShownGoodsField>& shownGoodsFields();

private:
    enum class GoodsProposal { None, PurchasePrices, OrderPrice, SalesPrices, QuantityOne, PurchasePrice };
    bool fillFromGoods(db::Query& lookup, const QString& table, const QString& keyField, const QString& code,
                       GoodsProposal proposal, qint64 lineRowid);
};
