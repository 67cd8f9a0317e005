#pragma once
// The shared services object: sums, counts, prices and averages. Each returns false when its statement
// failed (after what the operator is shown), with the result set as noted.
#include "grobals_stock.h"

#include "platform/db/currency.h"

#include <QString>

class GrobalsSums : public GrobalsStock {
public:
    using GrobalsStock::GrobalsStock;

    // Sum of `wz_num` over a lines table; 0 over no rows and on failure (error step).
    bool All_num1(const QString& table, double& sum);
    // Sum of a field; 0 over no rows and on failure (error step).
    bool All_num2(const QString& table, const QString& field, double& sum);
    // Money sum of a field, four decimals; 0 over no rows and on failure (error step).
    bool All_money1(const QString& table, const QString& field, db::Currency& sum);
    // Sum of `wz_money`; on failure 0, "恢复原来数据库", and `tableObject` closed.
    bool tj_money1(db::Table& tableObject, const QString& table, double& sum);
    // Rows whose `code` is not empty; 0 on failure ("恢复原来数据库").
    bool all_num(const QString& table, int& count);

    // Highest, lowest and mean value of a field in its shortest decimal form, empty over no rows.
    // A failure shows nothing and leaves `text` as it came.
    bool max_price(const QString& table, const QString& field, QString& text);
    bool min_price(const QString& table, const QString& field, QString& text);
    bool average_price(const QString& table, const QString& field, QString& text);

    // `wz_price` := `wz_money` / `wz_num`, and 0 where the quantity is 0 or empty. Error step on failure;
    // rows changed before stay.
    bool cal_price(const QString& table);
    // Rounds `priceField` to three decimals (half to even) and writes it to every row with the same
    // `keyField`; where a key repeats, its first row in stored order gives the price. One statement.
    bool get_price_2(const QString& table, const QString& keyField, const QString& priceField);
    // `unmoney` := `all_money` - `moneyed`, an empty amount counting as 0. Error step on failure.
    bool cal_unmoney(const QString& table);
    // An empty `moneyed` becomes the money amount 0 in every row of the table object's table; the table
    // object, when open, is brought up to date. Error step on failure.
    bool moneyed_equ_0(db::Table& tableObject);

    // Average purchase price of a goods item over every inbound line: the money summed in stored order and
    // rounded to 0.01 after each addition, divided by the summed quantity, rounded to 0.001; 0 when the item
    // was never bought or its quantities sum to 0, and on failure (error step).
    bool jj_price(const QString& goodsCode, double& price);

private:
    bool aggregateText(const QString& function, const QString& alias, const QString& table, const QString& field,
                       QString& text);
};
