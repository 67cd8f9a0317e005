#include "tgrobals.h"

#include "core/grobals/quantity.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QHash>
#include <utility>
#include <vector>

namespace {
const QString StockTable = QStringLiteral("kc_name_all");
}  // namespace

TgrobalsForm::StockRow TgrobalsForm::stockOf(const QString& code1, const QString& store) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select num from kc_name_all where (code1=:id1) and (store=:id2)"));
    q.bind(QStringLiteral("id1"), code1).bind(QStringLiteral("id2"), store);
    if (!q.exec()) {
        q.close();
        ui::Dialogs::current().inform(QStringLiteral("数据库出错,恢复原来数据库"));
        error_db(StockTable);
        return {};
    }
    StockRow row{true, !q.eof(), q.value(0).asFloat()};
    q.close();  // no read stays pending on the row that is about to change
    return row;
}

// The whole posting is one statement: the document's lines, in the order found, each upserted into the stock
// row of its pair, so a pair seen for the first time gets its row with the line's delta and every further
// line of it adds to that row. The delta and the new stock are kept to a quantity's places, so no binary
// remainder is stored (0.3 less 0.1 and 0.2 is 0) and a reversal gives back the stock exactly. One statement
// is all or nothing by itself.
bool TgrobalsForm::postLines(db::Query& query, const QString& linesTable, const QString& where,
                             const QList<QPair<QString, QVariant>>& binds, bool transfer, const QString& store) {
    query.close();
    db::Selection lines;
    if (transfer) {
        // Each line arrives at its in-warehouse, then leaves its out-warehouse.
        lines.columns = {QStringLiteral("l.wz_code"),
                         QStringLiteral("case s.side when 0 then l.in_store else l.out_store end"),
                         quantity::roundedSql(QStringLiteral(
                             "case s.side when 0 then :sign*ifnull(l.wz_num,0) else -(:sign*ifnull(l.wz_num,0)) end"))};
        lines.rest = QStringLiteral("from %1 l cross join (select 0 as side union all select 1) s where %2 "
                                    "order by l.rowid, s.side").arg(linesTable, where);
    } else {
        lines.columns = {QStringLiteral("l.wz_code"), QStringLiteral(":store"),
                         quantity::roundedSql(QStringLiteral(":sign*ifnull(l.wz_num,0)"))};
        lines.rest = QStringLiteral("from %1 l where %2 order by l.rowid").arg(linesTable, where);
        lines.bound.append({QStringLiteral("store"), store});
    }
    lines.bound.append(binds);
    lines.onConflict = QStringLiteral("on conflict(code1,store) do update set num=") +
                       quantity::roundedSql(QStringLiteral("ifnull(num,0)+excluded.num"));
    db::Database& database = query.database();
    if (db::insertSelected(database, StockTable, {QStringLiteral("code1"), QStringLiteral("store"), QStringLiteral("num")},
                           database, lines) < 0) {
        error_db(StockTable);
        return false;
    }
    return true;
}

bool TgrobalsForm::cacu_kc_name_all1(db::Query& query, const QString& linesTable, const QString& code,
                                     const QString& store, double sign) {
    return postLines(query, linesTable, QStringLiteral("l.code=:id1"),
                     {{QStringLiteral("id1"), code}, {QStringLiteral("sign"), sign}}, false, store);
}

bool TgrobalsForm::cacu_kc_name_all2(db::Query& query, const QString& linesTable, const QString& code,
                                     const QString& store, double sign, const QString& type1) {
    return postLines(query, linesTable, QStringLiteral("l.code=:id1 and (l.type1=:id2)"),
                     {{QStringLiteral("id1"), code}, {QStringLiteral("id2"), type1}, {QStringLiteral("sign"), sign}},
                     false, store);
}

bool TgrobalsForm::cacu_kc_name_all_chg(db::Query& query, const QString& code, double sign) {
    return postLines(query, QStringLiteral("chg_all"), QStringLiteral("l.code=:id1"),
                     {{QStringLiteral("id1"), code}, {QStringLiteral("sign"), sign}}, true, QString());
}

bool TgrobalsForm::kc_post(db::Query& query, const DocumentKind& kind, const QString& code, const QString& store,
                           PostingDirection direction) {
    const double sign = direction == PostingDirection::Save ? kind.sign : -kind.sign;
    switch (kind.posting) {
    case StockPosting::Lines: return cacu_kc_name_all1(query, kind.linesTable, code, store, sign);
    case StockPosting::LinesOfType: return cacu_kc_name_all2(query, kind.linesTable, code, store, sign, kind.typeWord);
    case StockPosting::Transfer: return cacu_kc_name_all_chg(query, code, sign);
    case StockPosting::None: return true;
    }
    return false;
}

bool TgrobalsForm::check_num(const std::vector<std::pair<QString, double>>& lines, const QString& store) {
    // Two lines of one item take twice from the same stock: add them up first, keeping the order in which
    // the items first appear so that the refusal names the first item that does not fit.
    std::vector<std::pair<QString, double>> totals;
    QHash<QString, size_t> slot;
    for (const auto& [code, num] : lines) {
        auto it = slot.constFind(code);
        if (it == slot.constEnd()) {
            slot.insert(code, totals.size());
            totals.emplace_back(code, num);
        } else {
            totals[*it].second += num;
        }
    }

    for (const auto& [code, total] : totals) {
        const StockRow row = stockOf(code, store);
        if (!row.ok) return false;
        const double stock = row.found ? row.num : 0.0;
        // Quantities are compared as the stock shows them, to 0.001, so that 0.1 + 0.2 fits a stock of 0.3.
        if (quantity::rounded(total) > quantity::rounded(stock)) {
            ui::Dialogs::current().inform(QStringLiteral("代码") + code + QStringLiteral("数量超出库存,不能存盘"));
            return false;
        }
    }
    return true;
}
