#pragma once
// The shared services object: stock posting and stock arithmetic.
//
// kc_name_all holds one row per (code1, store), which its UNIQUE index enforces: the posting upserts, adding
// to the row of a pair or making it. num may go negative: no posting checks availability.
#include "document_kinds.h"
#include "grobals_lines.h"

class GrobalsStock : public GrobalsLines {
public:
    using GrobalsLines::GrobalsLines;

    // A posting is part of its document's save: every line of the document (read back from its lines table)
    // changes kc_name_all.num of its goods by sign x wz_num, added unrounded, the row being added with that
    // amount when missing. It is one statement, so all or nothing: when it fails the operator sees the error
    // step, nothing of it stays, and the answer is false, so that the caller rolls the whole save back (the
    // caller wraps header, lines and posting in one db::Transaction). `query` is the caller's dataset, left
    // closed.
    //   cacu_kc_name_all1     every line of the number, at `store`
    //   cacu_kc_name_all2     the lines of the number whose type1 equals `type1`, at `store`
    //   cacu_kc_name_all_chg  every transfer line of the number: +delta at in_store, then -delta at out_store
    bool cacu_kc_name_all1(db::Query& query, const QString& linesTable, const QString& code, const QString& store,
                           double sign);
    bool cacu_kc_name_all2(db::Query& query, const QString& linesTable, const QString& code, const QString& store,
                           double sign, const QString& type1);
    bool cacu_kc_name_all_chg(db::Query& query, const QString& code, double sign);

    // Posts a saved document of `kind` (Save), or takes it back out with the opposite sign (Reverse), by the
    // kind's lines table, type word and sign. `store` is the document's warehouse; a transfer's lines carry
    // their own.
    enum class PostingDirection { Save, Reverse };
    bool kc_post(db::Query& query, const DocumentKind& kind, const QString& code, const QString& store,
                 PostingDirection direction = PostingDirection::Save);

    // Adds the stock row (code1, store, num). False, after the error step, when the insert fails.
    bool inserttokc_name_all(const QString& code1, const QString& store, double num);

    // Whether the scrap lines in `lines` fit the stock of `store`: the quantities of all lines of one goods
    // item are added up and compared with its stock (0 without a row), to 0.001. At the first item that
    // does not fit shows "代码" + code + "数量超出库存,不能存盘" and answers false; a failed stock look-up
    // answers false too. No lines: true. The table's cursor is left where it stood.
    bool check_num(db::Table& lines, const QString& store);

    // The balance column of the stock detail table kc_mx: num = inflows - outflows, rounded half to even to
    // three decimals, on every row. On a failed write: the error step, false; rows before keep theirs.
    bool sum_kc_mx();

private:
    struct StockRow {
        bool ok = false;
        bool found = false;
        double num = 0;
    };
    // The datasets of the stock look-up and of the row insert.
    struct StockStatements {
        db::Query& lookup;
        db::Query& insert;
    };
    StockStatements stockStatements();
    StockRow stockOf(StockStatements& st, const QString& code1, const QString& store);
    bool insertStock(StockStatements& st, const QString& code1, const QString& store, double num);
    bool postLines(db::Query& query, const QString& linesTable, const QString& where,
                   const QList<QPair<QString, QVariant>>& binds, bool transfer, const QString& store);
};
