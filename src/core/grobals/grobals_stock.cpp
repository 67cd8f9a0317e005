#include "tgrobals.h"

#include "platform/db/currency.h"
#include "platform/ui/dialogs.h"

#include <QHash>
#include <utility>
#include <vector>

namespace {
const QString StockTable = QStringLiteral("kc_name_all");

QString param(qsizetype i) { return QStringLiteral("id%1").arg(i + 1); }
}  // namespace

TgrobalsForm::StockStatements TgrobalsForm::stockStatements() { return {Query1(), Query2(), Query3()}; }

TgrobalsForm::StockRow TgrobalsForm::stockOf(StockStatements& st, const QString& code1, const QString& store) {
    db::Query& q = st.lookup;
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

bool TgrobalsForm::inserttokc_name_all(const QString& code1, const QString& store, double num) {
    StockStatements st = stockStatements();
    return insertStock(st, code1, store, num);
}

bool TgrobalsForm::insertStock(StockStatements& st, const QString& code1, const QString& store, double num) {
    db::Query& q = st.insert;
    q.setSql(QStringLiteral("insert into kc_name_all(code1,store,num) values(:id1,:id2,:id3)"));
    q.bind(QStringLiteral("id1"), code1).bind(QStringLiteral("id2"), store).bind(QStringLiteral("id3"), num);
    const bool ok = q.exec();
    q.close();
    if (!ok) error_db(StockTable);
    return ok;
}

// Stock quantities are kept to 0.001, as every computed stock quantity is: repeated postings then do not
// drift, a reversal gives back exactly the quantity there was, and the running stock agrees with the one
// the stock verification rebuilds.
bool TgrobalsForm::addToStock(StockStatements& st, const QString& code1, const QString& store, double delta) {
    const StockRow row = stockOf(st, code1, store);
    if (!row.ok) return false;
    if (!row.found) return insertStock(st, code1, store, db::roundHalfEven(delta, 3));
    db::Query& q = st.update;
    q.setSql(QStringLiteral("update kc_name_all SET num=:id1 where (code1=:id2) and (store=:id3)"));
    q.bind(QStringLiteral("id1"), db::roundHalfEven(row.num + delta, 3)).bind(QStringLiteral("id2"), code1).bind(QStringLiteral("id3"), store);
    const bool ok = q.exec();
    q.close();
    if (!ok) error_db(StockTable);
    return ok;
}

bool TgrobalsForm::postLines(db::Query& query, const QString& sql, const QStringList& binds, double sign,
                             bool transfer, const QString& store) {
    // A savepoint of its own: a posting cut short leaves no line of it posted, even for a caller that
    // forgot its transaction.
    db::Transaction posting(query.database());
    query.setSql(sql);
    auto fail = [&](bool shown) {
        if (!shown) error_db(StockTable);
        query.close();
        posting.rollback();
        return false;
    };
    if (!posting.isActive()) return fail(false);
    for (qsizetype i = 0; i < binds.size(); ++i) query.bind(param(i), binds[i]);
    if (!query.exec()) return fail(false);

    StockStatements st = stockStatements();
    const int codeAt = query.fieldIndex(QStringLiteral("wz_code"));
    const int numAt = query.fieldIndex(QStringLiteral("wz_num"));
    const int inAt = transfer ? query.fieldIndex(QStringLiteral("in_store")) : -1;
    const int outAt = transfer ? query.fieldIndex(QStringLiteral("out_store")) : -1;
    while (!query.eof()) {
        const QString code1 = query.value(codeAt).asString();
        const double delta = sign * query.value(numAt).asFloat();
        if (transfer) {
            if (!addToStock(st, code1, query.value(inAt).asString(), delta)) return fail(true);
            if (!addToStock(st, code1, query.value(outAt).asString(), -delta)) return fail(true);
        } else if (!addToStock(st, code1, store, delta)) {
            return fail(true);
        }
        if (!query.next() && !query.errorText().isEmpty()) return fail(false);
    }
    query.close();
    if (!posting.commit()) return fail(false);
    return true;
}

bool TgrobalsForm::cacu_kc_name_all1(db::Query& query, const QString& linesTable, const QString& code,
                                     const QString& store, double sign) {
    return postLines(query, QStringLiteral("select wz_code,wz_num from %1 where code=:id1").arg(linesTable), {code},
                     sign, false, store);
}

bool TgrobalsForm::cacu_kc_name_all2(db::Query& query, const QString& linesTable, const QString& code,
                                     const QString& store, double sign, const QString& type1) {
    return postLines(query,
                     QStringLiteral("select wz_code,wz_num from %1 where code=:id1 and (type1=:id2)").arg(linesTable),
                     {code, type1}, sign, false, store);
}

bool TgrobalsForm::cacu_kc_name_all_chg(db::Query& query, const QString& code, double sign) {
    return postLines(query, QStringLiteral("select wz_code,wz_num,in_store,out_store from chg_all where code=:id1"),
                     {code}, sign, true, QString());
}

bool TgrobalsForm::kc_post(db::Query& query, const DocumentKind& kind, const QString& code, const QString& store,
                           PostingDirection direction) {
    const double sign = direction == PostingDirection::Save ? kind.sign : -kind.sign;
    switch (kind.posting) {
    case StockPosting::Lines: return cacu_kc_name_all1(query, kind.linesTable, code, store, sign);
    case StockPosting::LinesOfType: return cacu_kc_name_all2(query, kind.linesTable, code, store, sign, kind.typeWord);
    case StockPosting::Transfer: return cacu_kc_name_all_chg(query, code, sign);
    }
    return false;
}

bool TgrobalsForm::check_num(db::Table& lines, const QString& store) {
    if (!lines.isActive() && !lines.open()) {
        error_db(lines.tableName());
        return false;
    }
    if (lines.isEmpty()) return true;

    // Two lines of one item take twice from the same stock: add them up first, keeping the order in which
    // the items first appear so that the refusal names the first item that does not fit.
    const qint64 here = lines.rowid();
    std::vector<std::pair<QString, double>> totals;
    QHash<QString, size_t> slot;
    if (lines.first()) {
        do {
            const QString code = lines.value(QStringLiteral("wz_code")).asString();
            const double num = lines.value(QStringLiteral("wz_num")).asFloat();
            auto it = slot.constFind(code);
            if (it == slot.constEnd()) {
                slot.insert(code, totals.size());
                totals.emplace_back(code, num);
            } else {
                totals[*it].second += num;
            }
        } while (lines.next());
    }
    // Putting the cursor back is a courtesy to the form; the check's answer does not depend on it.
    (void)lines.moveToRowid(here);

    StockStatements st = stockStatements();
    for (const auto& [code, total] : totals) {
        const StockRow row = stockOf(st, code, store);
        if (!row.ok) return false;
        const double stock = row.found ? row.num : 0.0;
        // Quantities are compared as the stock shows them, to 0.001, so that 0.1 + 0.2 fits a stock of 0.3.
        if (db::roundHalfEven(total, 3) > db::roundHalfEven(stock, 3)) {
            ui::Dialogs::current().inform(QStringLiteral("代码") + code + QStringLiteral("数量超出库存,不能存盘"));
            return false;
        }
    }
    return true;
}

bool TgrobalsForm::sum_kc_mx() {
    db::Table& t = kc_mxTable();
    // Reopened so that rows the report has just written are all seen.
    t.close();
    if (!t.open()) {
        error_db(QStringLiteral("kc_mx"));
        return false;
    }
    if (t.isEmpty()) return true;

    static const char* const inflows[] = {"last_num", "in1", "loan_in", "turn1", "chg_in", "toxf", "check_in"};
    static const char* const outflows[] = {"show", "out1", "loan_out", "togf", "bad1", "chg_out", "check_out"};
    // One transaction for the pass, kept even when a row fails: the rows before it keep their balance.
    db::Transaction pass(*t.database());
    bool ok = t.first();
    while (ok) {
        double in = 0, out = 0;
        for (const char* f : inflows) in += t.value(QLatin1String(f)).asFloat();
        for (const char* f : outflows) out += t.value(QLatin1String(f)).asFloat();
        if (!t.edit() || !t.setValue(QStringLiteral("num"), db::roundHalfEven(in - out, 3)) || !t.post()) {
            t.cancel();
            // The answer is false whether or not the rows before are kept.
            (void)pass.commit();
            error_db(QStringLiteral("kc_mx"));
            return false;
        }
        ok = t.next();
    }
    if (!pass.commit()) {
        error_db(QStringLiteral("kc_mx"));
        return false;
    }
    return true;
}
