#include "tgrobals.h"

#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"

#include <QHash>
#include <QLocale>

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
