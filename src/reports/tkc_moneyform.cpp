#include "reports/tkc_moneyform.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/db/engine.h"
#include "reports/tkc_moneyprintform.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

Tkc_moneyForm* kc_moneyForm = nullptr;

namespace {

const QString kTable = u"kc_money"_s;
// Goods codes asked for at a time: each is a bound value of the price statement.
constexpr qsizetype kPricesAtOnce = 500;

// Runs one statement of the filling; false after the error step.
bool run(db::Database& database, const QString& sql, const QList<QPair<QString, QVariant>>& bound = {}) {
    db::Query q(database, sql);
    for (const auto& [name, value] : bound) q.bind(name, value);
    if (q.exec()) return true;
    grobalsForm->error_db(kTable + u".db"_s);
    return false;
}

// Every listed row priced at its goods item's average purchase price, its value rounded to 0.01.
bool priceRows(db::Database& database) {
    QStringList codes;
    {
        db::Query q(database, u"select distinct Code1 from kc_money"_s);
        if (!q.exec()) {
            grobalsForm->error_db(kTable + u".db"_s);
            return false;
        }
        for (bool row = !q.eof(); row; row = q.next()) codes << q.value(0).asString();
        if (q.failed()) {
            grobalsForm->error_db(kTable + u".db"_s);
            return false;
        }
    }
    QJsonObject prices;
    for (qsizetype at = 0; at < codes.size(); at += kPricesAtOnce) {
        QHash<QString, double> some;
        if (!grobalsForm->jj_prices(codes.mid(at, kPricesAtOnce), some)) return false;  // told by jj_prices
        for (auto it = some.constBegin(); it != some.constEnd(); ++it) prices.insert(it.key(), it.value());
    }
    // The prices go in as one bound object, so the whole list is priced by one statement, each price
    // finding its rows through the index on Code1.
    return run(database,
               u"with p as materialized (select key as code, value as price from json_each(:prices)) "
               u"update kc_money set Price1=p.price, Money1=round_half_even(Num*p.price,2) "
               u"from p where p.code=kc_money.Code1"_s,
               {{u"prices"_s, QString::fromUtf8(QJsonDocument(prices).toJson(QJsonDocument::Compact))}});
}

}  // namespace

reports::StockListDescriptor Tkc_moneyForm::listDescriptor() {
    reports::StockListDescriptor d;
    d.objectName = u"kc_moneyForm"_s;
    d.caption = u"库存金额表"_s;
    d.reportTable = kTable;
    d.columns = {{u"Code1"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"物资名称"_s, 16}, {u"Wz_type"_s, u"物资规格"_s, 14},
                 {u"Wz_unit"_s, u"计量单位"_s, 6}, {u"Price1"_s, u"均价"_s, 9},      {u"Num"_s, u"数量"_s, 9},
                 {u"Money1"_s, u"金额"_s, 11},     {u"Store"_s, u"仓库名"_s, 10}};
    d.sortChoices = {{u"按商品代码排序"_s, u"code1"_s}, {u"按商品名称排序"_s, u"wz_name"_s}, {u"按库存量排序"_s, u"num"_s}};
    d.totals = {{u"all_moneyEdit"_s, u"合计金额"_s, u"Money1"_s, 2}};
    d.fileColumns = {{u"Code1"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s}, {u"Wz_type"_s, u"规格/型号"_s},
                     {u"Wz_unit"_s, u"计量单位"_s}, {u"Num"_s, u"数量"_s},      {u"Price1"_s, u"单价"_s},
                     {u"Money1"_s, u"金额"_s},     {u"Store"_s, u"仓库"_s}};
    return d;
}

Tkc_moneyForm::Tkc_moneyForm(QWidget* parent) : reports::StockListForm(listDescriptor(), parent) {}

void Tkc_moneyForm::registerLauncher() {
    launchers::registerForm(u"kc_money"_s, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tkc_moneyForm>(parent);
    });
}

bool Tkc_moneyForm::fill(const reports::StockRequest& request) {
    db::Database* stock = TgrobalsForm::vaxol();
    db::Database* target = TgrobalsForm::vaxolTemp();
    if (!stock || !target) return false;
    // Summed rows are the sums of the warehouses' valued rows: those are listed and valued first.
    const bool summed = request.scope == reports::StockScope::EveryWarehouseSummed;
    reports::StockRequest rows = request;
    if (summed) rows.scope = reports::StockScope::EveryWarehouseRows;
    if (db::insertSelected(*target, kTable, {u"Code1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Store"_s, u"Num"_s},
                           *stock, reports::stockRows(rows)) < 0) {
        grobalsForm->error_db(u"kc_name_all.db"_s);
        return false;
    }
    if (!priceRows(*target)) return false;
    if (!summed) return true;
    qint64 lastValued = 0;
    {
        db::Query last(*target, u"select max(rowid) from kc_money"_s);
        if (!last.exec()) {
            grobalsForm->error_db(kTable + u".db"_s);
            return false;
        }
        lastValued = last.value(0).asInteger();
    }
    // One row per goods item whose quantity does not sum to 0 (to 0.001): the quantities and the values
    // summed, the price the value over the quantity.
    return run(*target,
               u"insert into kc_money(Code1,Wz_name,Wz_type,Wz_unit,Store,Num,Money1,Price1) "
               u"select Code1, Wz_name, Wz_type, Wz_unit, :whole, q, m, round_half_even(m/q,3) from "
               u"(select Code1, max(Wz_name) as Wz_name, max(Wz_type) as Wz_type, max(Wz_unit) as Wz_unit, "
               u"%1 as q, round_half_even(total(Money1),2) as m from kc_money "
               u"where rowid<=:last group by Code1) where q<>0 order by Code1"_s.arg(frames::reportQuantitySql(u"total(Num)"_s)),
               {{u"whole"_s, reports::kEveryWarehouseStore}, {u"last"_s, lastValued}}) &&
           run(*target, u"delete from kc_money where rowid<=:last"_s, {{u"last"_s, lastValued}});
}

void Tkc_moneyForm::print() {
    Tkc_moneyprintForm printout(warehouseText(), totalText(u"all_moneyEdit"_s));
    if (printout.ok()) printout.preview(this);
}
