#include "tgrobals.h"

#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSet>

namespace {

// A table named as its file ("in1.db") or plainly, written as a quoted name for the statement text.
QString quotedTable(const QString& table) {
    return db::quotedName(db::canonicalTableName(table));
}

QString shortestDecimal(const db::Value& v) {
    if (v.isNull()) return QString();
    if (v.type() == db::FieldType::Text || v.type() == db::FieldType::Memo) return v.asString();
    return QString::number(v.asFloat(), 'f', QLocale::FloatingPointShortest);
}

}  // namespace

bool TgrobalsForm::All_num1(const QString& table, double& sum) { return All_num2(table, QStringLiteral("wz_num"), sum); }

bool TgrobalsForm::All_num2(const QString& table, const QString& field, double& sum) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select sum(%1) as all_num1 from %2").arg(field, quotedTable(table)));
    const bool ok = q.exec();
    sum = ok ? q.value(0).asFloat() : 0.0;
    q.close();
    if (!ok) error_db(table);
    return ok;
}

bool TgrobalsForm::All_money1(const QString& table, const QString& field, db::Currency& sum) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select sum(%1) as all_money1 from %2").arg(field, quotedTable(table)));
    const bool ok = q.exec();
    // The sum of four-decimal amounts carries binary noise; Currency takes it back to four decimals.
    sum = ok ? db::Currency::fromDouble(q.value(0).asFloat()) : db::Currency();
    q.close();
    if (!ok) error_db(table);
    return ok;
}

bool TgrobalsForm::tj_money1(db::Table& tableObject, const QString& table, double& sum) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select sum(wz_money) as sum1 from %1").arg(quotedTable(table)));
    const bool ok = q.exec();
    sum = ok ? q.value(0).asFloat() : 0.0;
    q.close();
    if (!ok) {
        ui::Dialogs::current().inform(QStringLiteral("恢复原来数据库"));
        if (tableObject.isActive()) tableObject.close();
    }
    return ok;
}

bool TgrobalsForm::all_num(const QString& table, int& count) {
    db::Query& q = countQuery();
    // An empty code is stored as null; a row written as '' by a set-based copy is no code either.
    q.setSql(QStringLiteral("select count(nullif(code,'')) as count1 from %1").arg(quotedTable(table)));
    const bool ok = q.exec();
    count = ok ? int(q.value(0).asInteger()) : 0;
    q.close();
    if (!ok) ui::Dialogs::current().inform(QStringLiteral("恢复原来数据库"));
    return ok;
}

bool TgrobalsForm::aggregateText(const QString& function, const QString& alias, const QString& table,
                                const QString& field, QString& text) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select %1(%2) as %3 from %4").arg(function, field, alias, quotedTable(table)));
    const bool ok = q.exec();
    if (ok) text = shortestDecimal(q.value(0));
    q.close();
    return ok;
}

bool TgrobalsForm::max_price(const QString& table, const QString& field, QString& text) {
    return aggregateText(QStringLiteral("max"), QStringLiteral("max1"), table, field, text);
}

bool TgrobalsForm::min_price(const QString& table, const QString& field, QString& text) {
    return aggregateText(QStringLiteral("min"), QStringLiteral("min1"), table, field, text);
}

bool TgrobalsForm::average_price(const QString& table, const QString& field, QString& text) {
    // The sum in whole ten-thousandths, each value as a money column holds it: exact, where a sum of binary
    // fractions is not (30 + 32.49 + 8 + 10 would show a mean of 20.122500000000002).
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select sum(cast(round(stored_money(%1)*10000) as integer)) as units1, count(stored_money(%1)) "
                            "as count1 from %2")
                 .arg(field, quotedTable(table)));
    const bool ok = q.exec();
    if (ok) {
        const qint64 count = q.value(1).asInteger();
        text = count == 0 ? QString()
                          : QString::number(double(q.value(0).asInteger()) / (double(count) * double(db::Currency::Scale)),
                                            'f', QLocale::FloatingPointShortest);
    }
    q.close();
    return ok;
}

bool TgrobalsForm::cal_price(const QString& table) {
    // The quotient is stored unrounded: the price is rounded once, to three decimals, by get_price_2.
    const QString statements[] = {
        QStringLiteral("update %1 SET wz_price=wz_money/wz_num where wz_num<>0"),
        QStringLiteral("update %1 SET wz_price=0 where coalesce(wz_num,0)=0"),
    };
    db::Query& q = Query1();
    for (const QString& statement : statements) {
        q.setSql(statement.arg(quotedTable(table)));
        const bool ok = q.exec();
        q.close();
        if (!ok) {
            error_db(table);
            return false;
        }
    }
    return true;
}

bool TgrobalsForm::get_price_2(const QString& table, const QString& keyField, const QString& priceField) {
    db::Query& q = Query1();
    // Read as a plain number, so a price stored unrounded is rounded once, not first to money's four places.
    q.setSql(QStringLiteral("select %1 as key1, cast(%2 as real) as price1 from %3 order by rowid")
                 .arg(keyField, priceField, quotedTable(table)));
    if (!q.exec()) {
        q.close();
        error_db(table);
        return false;
    }
    QJsonArray prices;
    QSet<QString> seen;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) {
        const db::Value key = q.value(0);
        if (key.isNull() || seen.contains(key.asString())) continue;  // a null key matches no row
        seen.insert(key.asString());
        prices.append(QJsonArray{key.asString(), db::roundHalfEven(q.value(1).asFloat(), 3)});
    }
    const bool readAll = q.errorText().isEmpty();
    q.close();
    if (!readAll) {
        error_db(table);
        return false;
    }
    if (prices.isEmpty()) return true;

    // All prices in one statement, keyed as the rows were read.
    const QString name = quotedTable(table);
    q.setSql(QStringLiteral("update %1 SET %2=(select m.value->>1 from json_each(:id1) as m "
                            "where m.value->>0=%1.%3) "
                            "where %3 in (select m.value->>0 from json_each(:id1) as m)")
                 .arg(name, priceField, keyField));
    q.bind(QStringLiteral("id1"), QString::fromUtf8(QJsonDocument(prices).toJson(QJsonDocument::Compact)));
    const bool ok = q.exec();
    q.close();
    if (!ok) error_db(table);
    return ok;
}

bool TgrobalsForm::cal_unmoney(const QString& table) {
    // Money columns hold four decimals: the difference is taken in whole ten-thousandths, so a settled
    // note gives exactly 0 (and the open-balance cleanup finds it), not a binary remainder. round() here
    // only removes that noise from four-decimal values; it decides no tie.
    db::Query& q = Query1();
    q.setSql(QStringLiteral("update %1 SET unmoney=(round(coalesce(all_money,0)*10000)-"
                            "round(coalesce(moneyed,0)*10000))/10000.0")
                 .arg(quotedTable(table)));
    const bool ok = q.exec();
    q.close();
    if (!ok) error_db(table);
    return ok;
}

bool TgrobalsForm::moneyed_equ_0(db::Table& tableObject) {
    const QString table = tableObject.tableName();
    db::Query& q = Query1();
    q.setSql(QStringLiteral("update %1 SET moneyed=:id1 where moneyed is null").arg(quotedTable(table)));
    q.bind(QStringLiteral("id1"), db::Currency());
    const bool ok = !table.isEmpty() && q.exec();
    q.close();
    if (!ok) {
        error_db(table);
        return false;
    }
    if (tableObject.state() == db::Table::State::Browse && !tableObject.refresh()) {
        error_db(table);
        return false;
    }
    return true;
}

bool TgrobalsForm::jj_price(const QString& goodsCode, double& price) {
    QHash<QString, double> prices;
    const bool ok = jj_prices({goodsCode}, prices);
    price = prices.value(goodsCode, 0.0);
    return ok;
}

bool TgrobalsForm::jj_prices(const QStringList& goodsCodes, QHash<QString, double>& prices) {
    prices.clear();
    if (goodsCodes.isEmpty()) return true;
    db::Table& lines = in_allTable();
    if (!lines.database()) {
        error_db(lines.tableName());
        return false;
    }
    // Every item's lines in one statement, item by item in stored order; the order matters because the
    // money is rounded at each step.
    QStringList params;
    for (qsizetype i = 0; i < goodsCodes.size(); ++i) params << QStringLiteral(":c%1").arg(i);
    db::Query q(*lines.database(), QStringLiteral("select wz_code, all_money, wz_num from %1 where wz_code in (%2) "
                                                  "order by wz_code, rowid")
                                       .arg(quotedTable(lines.tableName()), params.join(QLatin1Char(','))));
    for (qsizetype i = 0; i < goodsCodes.size(); ++i) q.bind(params[i].mid(1), goodsCodes[i]);
    if (!q.exec()) {
        error_db(lines.tableName());
        return false;
    }
    QByteArray code;  // the item summed, as the rows hold it: a string is made once per item, not per line
    db::Currency money;
    double quantity = 0.0;
    auto priced = [&] {
        if (!code.isEmpty())
            prices.insert(QString::fromUtf8(code), quantity != 0.0 ? db::roundHalfEven(money.toDouble() / quantity, 3) : 0.0);
    };
    for (bool row = !q.eof(); row; row = q.next()) {
        const QByteArrayView item = q.utf8(0);
        if (item != code) {
            priced();
            code = item.toByteArray();
            money = db::Currency();
            quantity = 0.0;
        }
        money = (money + q.value(1).asCurrency()).rounded(2);
        quantity += q.value(2).asFloat();
    }
    if (!q.errorText().isEmpty()) {  // the rows stopped short
        prices.clear();
        error_db(lines.tableName());
        return false;
    }
    priced();
    for (const QString& c : goodsCodes)
        if (!prices.contains(c)) prices.insert(c, 0.0);
    return true;
}
