#include "tgrobals.h"

#include "platform/ui/dialogs.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>

const QList<TgrobalsForm::ShownGoodsField>& TgrobalsForm::shownGoodsFields() {
    static const QList<ShownGoodsField> fields{{QStringLiteral("wz_name"), QStringLiteral("name")},
                                               {QStringLiteral("wz_type"), QStringLiteral("shape")},
                                               {QStringLiteral("wz_unit"), QStringLiteral("units")}};
    return fields;
}

bool TgrobalsForm::fillFromGoods(db::Query& lookup, const QString& table, const QString& keyField,
                                 const QString& code, GoodsProposal proposal, qint64 lineRowid) {
    lookup.close();
    lookup.setSql(QStringLiteral("select * from wzdm where code=:id1"));
    lookup.bind(QStringLiteral("id1"), code);
    if (!lookup.exec()) {
        ui::Dialogs::current().inform(QStringLiteral("恢复原来数据库"));
        error_db(QStringLiteral("wzdm"));
        lookup.close();
        return false;
    }

    // A code wzdm does not hold reads as empty texts and zeros, which is what the line then receives.
    QStringList sets;
    QVariantList values;
    auto assign = [&](const QString& field, const QVariant& value) {
        values << value;
        sets << QStringLiteral("%1=:id%2").arg(field).arg(values.size());
    };
    for (const ShownGoodsField& f : shownGoodsFields()) assign(f.lineField, lookup.value(f.goodsField).asString());
    auto money = [&](const char* field) { return QVariant::fromValue(lookup.value(QLatin1String(field)).asCurrency()); };
    auto number = [&](const char* field) { return QVariant(lookup.value(QLatin1String(field)).asFloat()); };
    switch (proposal) {
    case GoodsProposal::None: break;
    case GoodsProposal::PurchasePrices:
        assign(QStringLiteral("wz_price"), money("ck_inprice"));
        assign(QStringLiteral("tax_rate"), number("rate_in"));
        assign(QStringLiteral("rate"), 100.0);
        break;
    case GoodsProposal::OrderPrice:
        assign(QStringLiteral("wz_price"), money("ck_inprice"));
        assign(QStringLiteral("tax_rate"), 0.0);
        break;
    case GoodsProposal::SalesPrices:
        assign(QStringLiteral("wz_price"), money("ck_show"));
        assign(QStringLiteral("rate"), number("rate_show"));
        break;
    case GoodsProposal::QuantityOne: assign(QStringLiteral("wz_num"), 1.0); break;
    case GoodsProposal::PurchasePrice: assign(QStringLiteral("wz_price"), money("ck_inprice")); break;
    }
    lookup.close();

    QString sql = QStringLiteral("update %1 SET %2 where (%3=:id%4)")
                      .arg(table, sets.join(QLatin1Char(',')), keyField)
                      .arg(values.size() + 1);
    values << code;
    if (lineRowid != 0) {
        sql += QStringLiteral(" and (rowid=:id%1)").arg(values.size() + 1);
        values << lineRowid;
    }

    db::Query& update = Query2();
    update.close();
    update.setSql(sql);
    for (qsizetype i = 0; i < values.size(); ++i) update.bind(QStringLiteral("id%1").arg(i + 1), values[i]);
    const bool ok = update.exec();
    update.close();
    if (!ok) error_db(table);
    return ok;
}

bool TgrobalsForm::seekwzdm1(const QString& table, const QString& keyField, const QString& code, qint64 lineRowid) {
    return fillFromGoods(Query1(), table, keyField, code, GoodsProposal::PurchasePrices, lineRowid);
}

bool TgrobalsForm::seekwzdm10(const QString& table, const QString& keyField, const QString& code, qint64 lineRowid) {
    return fillFromGoods(Query1(), table, keyField, code, GoodsProposal::OrderPrice, lineRowid);
}

bool TgrobalsForm::seekwzdm2(const QString& table, const QString& keyField, const QString& code, qint64 lineRowid) {
    return fillFromGoods(Query1(), table, keyField, code, GoodsProposal::SalesPrices, lineRowid);
}

bool TgrobalsForm::seekwzdm13(const QString& table, const QString& keyField, const QString& code, qint64 lineRowid) {
    return fillFromGoods(Query1(), table, keyField, code, GoodsProposal::QuantityOne, lineRowid);
}

bool TgrobalsForm::seekwzdm14(const QString& table, const QString& keyField, const QString& code, qint64 lineRowid) {
    return fillFromGoods(Query1(), table, keyField, code, GoodsProposal::PurchasePrice, lineRowid);
}

bool TgrobalsForm::seekwzdm11(const QString& table, const QString& keyField, const QString& code) {
    return fillFromGoods(Query1(), table, keyField, code, GoodsProposal::None, 0);
}

bool TgrobalsForm::seekwzdm(db::Query& query, const QString& table, const QString& keyField, const QString& code) {
    return fillFromGoods(query, table, keyField, code, GoodsProposal::None, 0);
}

bool TgrobalsForm::towzdm(db::Query& query, db::Table& tableObject, const QString& table, const QString& keyField) {
    if (!tableObject.isActive() && !tableObject.open()) {
        ui::Dialogs::current().inform(QStringLiteral("数据库出错,恢复原来数据库"));
        return false;
    }
    if (tableObject.isEmpty()) return true;

    // Every line's shown goods fields in one statement, from one look-up of the first goods row of the line's
    // code, or empty for a code wzdm does not hold; a blank key has no goods to show and keeps its fields.
    // A goods field goes through the width function only where the line's field is narrower.
    db::Database& database = query.database();
    QStringList fields, values;
    for (const ShownGoodsField& f : shownGoodsFields()) {
        const int width = database.columnWidth(table, f.lineField);
        const int from = database.columnWidth(QStringLiteral("wzdm"), f.goodsField);
        fields << f.lineField;
        values << (width == 0 || (from > 0 && from <= width)
                       ? QStringLiteral("w.%1").arg(f.goodsField)
                       : QStringLiteral("stored_text(w.%1,%2)").arg(f.goodsField).arg(width));
    }
    const qint64 here = tableObject.rowid();
    query.close();
    query.setSql(QStringLiteral("update %1 SET (%2)=(select %3 from wzdm w where w.code=%1.%4 order by w.rowid limit 1) "
                                "where %4 is not null and %4<>''")
                     .arg(table, fields.join(QLatin1Char(',')), values.join(QLatin1Char(',')), keyField));
    const bool ok = query.exec();
    query.close();
    if (!ok) error_db(table);

    if (!tableObject.moveToRowid(here)) {
        ui::Dialogs::current().inform(QStringLiteral("数据库出错,恢复原来数据库"));
        tableObject.close();
        return false;
    }
    return ok;
}
