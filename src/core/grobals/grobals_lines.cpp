#include "tgrobals.h"

#include "platform/ui/dialogs.h"

#include <QStringList>
#include <QVariantList>

const QList<TgrobalsForm::ShownGoodsField>& TgrobalsForm::shownGoodsFields() {
    static const QList<ShownGoodsField> fields{{QStringLiteral("wz_name"), QStringLiteral("name")},
                                               {QStringLiteral("wz_type"), QStringLiteral("shape")},
                                               {QStringLiteral("wz_unit"), QStringLiteral("units")}};
    return fields;
}

namespace {

// The goods row's field `f` (of wzdm w) as the line's field stores it: through the width function only where
// the line's field is narrower; a text no wider is already stored as the line stores it.
QString shownGoodsValue(db::Database& database, const QString& table, const TgrobalsForm::ShownGoodsField& f) {
    const int width = database.columnWidth(table, f.lineField);
    const int from = database.columnWidth(QStringLiteral("wzdm"), f.goodsField);
    if (width == 0 || (from > 0 && from <= width)) return QStringLiteral("w.") + f.goodsField;
    return QStringLiteral("stored_text(w.%1,%2)").arg(f.goodsField).arg(width);
}

}  // namespace

bool TgrobalsForm::fillFromGoods(db::Query& query, const QString& table, const QString& keyField,
                                 GoodsProposal proposal, const QString& where,
                                 const QList<QPair<QString, QVariant>>& binds) {
    db::Database& database = query.database();
    // Each line's values from the first goods row of its code, read as the program reads a row: texts cut
    // to the line's width (empty ones NULL), money to four decimals, and a missing row or column as empty
    // texts and zeros.
    QStringList fields, values;
    for (const ShownGoodsField& f : shownGoodsFields()) {
        fields << f.lineField;
        values << shownGoodsValue(database, table, f);
    }
    auto assign = [&](const char* field, const QString& value) {
        fields << QLatin1String(field);
        values << value;
    };
    auto money = [](const char* field) { return QStringLiteral("coalesce(stored_money(cast(w.%1 as real)),0.0)").arg(QLatin1String(field)); };
    auto number = [](const char* field) { return QStringLiteral("coalesce(cast(w.%1 as real),0.0)").arg(QLatin1String(field)); };
    switch (proposal) {
    case GoodsProposal::None: break;
    case GoodsProposal::PurchasePrices:
        assign("wz_price", money("ck_inprice"));
        assign("tax_rate", number("rate_in"));
        assign("rate", QStringLiteral("100.0"));
        break;
    case GoodsProposal::OrderPrice:
        assign("wz_price", money("ck_inprice"));
        assign("tax_rate", QStringLiteral("0.0"));
        break;
    case GoodsProposal::SalesPrices:
        assign("wz_price", money("ck_show"));
        assign("rate", number("rate_show"));
        break;
    case GoodsProposal::PurchasePrice: assign("wz_price", money("ck_inprice")); break;
    }

    query.close();
    query.setSql(QStringLiteral("update %1 SET (%2)=(select %3 from (select 1) left join wzdm w on w.rowid="
                                "(select g.rowid from wzdm g where g.code=%1.%4 order by g.rowid limit 1)) where %5")
                     .arg(table, fields.join(QLatin1Char(',')), values.join(QLatin1Char(',')), keyField, where));
    for (const auto& [name, value] : binds) query.bind(name, value);
    const bool ok = query.exec();
    query.close();
    if (ok) return true;
    // Unreadable goods tell the look-up's step first; otherwise the lines' table failed.
    db::Query goods(database, QStringLiteral("select rowid from wzdm limit 0"));
    if (!goods.exec()) {
        ui::Dialogs::current().inform(QStringLiteral("恢复原来数据库"));
        error_db(QStringLiteral("wzdm"));
    } else {
        error_db(table);
    }
    return false;
}

bool TgrobalsForm::fillGoodsLines(const QString& table, const QString& keyField, const db::RowidSet& lines,
                                  GoodsProposal proposal) {
    if (lines.empty()) return true;
    return fillFromGoods(Query1(), table, keyField, proposal, db::RowidSet::rowidIn(QStringLiteral("lines")),
                         {{QStringLiteral("lines"), lines.json()}});
}
