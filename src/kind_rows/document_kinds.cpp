/*
 * Keeps two constant tables, one of document kinds and one of stock movement columns, and answers
 * look-ups over them. Both are built on first use and live until the program ends, so the
 * references, pointers and spans handed out stay valid. A kind is reached by its id, by a deletion
 * name or by the type1 word of a loan or stock-taking; a column by its name or in a list sorted by
 * one of its places. The tables meet in the column names: what a kind gives as detailColumn or
 * detailColumnOut has its row in the second table.
 */
#include "kind_rows/document_kinds.h"

#include <algorithm>

namespace {

using enum DocumentKindId;
using enum StockPosting;

// A row's position must equal the number of its id, because documentKind indexes by it. Kinds that
// share tables carry the same clearing place: the three sales kinds all have 8, both loans 6.
std::span<const DocumentKind> kinds() {
    // The clearing empties the kinds' tables in the order of their places.
    static const DocumentKind table[] = {
        {In, "in", "进仓单", {"进仓单"}, "in_name", "in_all", {}, Lines, +1, "In1", {}, {1}},
        {Togf, "togf", "进货退货退款单", {"进仓退货退款单"}, "togf_name", "togf_all", {}, Lines, -1, "Togf", {}, {11, true}},
        {Show, "show", "销售单", {"销售单", "销售税务单"}, "show_name", "show_all", "销售", LinesOfType, -1, "Show", {}, {8}},
        {ShowLs, "show_ls", "前台零售", {"前台零售单"}, "show_name", "show_all", "超市", LinesOfType, -1, "Show", {}, {8}},
        {ShowXk, "show_xk", "现款销售单", {"现款销售单"}, "show_name", "show_all", "现款销售", LinesOfType, -1, "Show", {}, {8}},
        {Toxf, "toxf", "销售退货退款单", {"销售退货退款单"}, "toxf_name", "toxf_all", {}, Lines, +1, "Toxf", {}, {12}},
        {Out, "out", "领料单", {"领料单"}, "out_name", "out_all", {}, Lines, -1, "Out1", {}, {3}},
        {Turn, "turn", "退料单", {"退料单"}, "turn_name", "turn_all", {}, Lines, +1, "Turn1", {}, {4}},
        {Bad, "bad", "报废单", {"报废单"}, "bad_name", "bad_all", {}, Lines, -1, "Bad1", {}, {2}},
        {Chg, "chg", "转仓单", {"转仓单"}, "chg_name", "chg_all", {}, Transfer, +1, "Chg_in", "Chg_out", {5}},
        {LoanIn, "loan", "借出/借入", {"借出/归还单"}, "loan_name", "loan_all", "借入", LinesOfType, +1, "Loan_in", {}, {6}},
        {LoanOut, "loan", "借出/借入", {"借出/归还单"}, "loan_name", "loan_all", "借出", LinesOfType, -1, "Loan_out", {}, {6}},
        {CheckIn, "check", "仓库盘点单", {"仓库盘点单"}, "check_name", "check_all", "盘赢", Lines, +1, "Check_in", {}, {7}},
        {CheckOut, "check", "仓库盘点单", {"仓库盘点单"}, "check_name", "check_all", "盘亏", Lines, -1, "Check_out", {}, {7}},
        // The clearing keeps the orders and the journals.
        {Buy1, "buy1", "进货订单", {"进货订单"}, "buy1_name", "buy1_all", {}, None, 0, {}, {}, {0}},
        {Reshow, "reshow", "销售订单", {"销售订单"}, "reshow_name", "reshow_all", {}, None, 0, {}, {}, {0}},
        {InFk, "in_fk", "进仓付款单", {"进仓付款单"}, "in_fk", {}, {}, None, 0, {}, {}, {9, false, {"in_fktemp", "in_fk1"}}},
        {ShowSk, "show_sk", "销售收款单", {"销售收款单"}, "show_sk", {}, {}, None, 0, {}, {}, {10, false, {"show_sktemp", "show_sk1"}}},
        // The journals' entries are numbered in code1, and their deletion is neither logged nor announced.
        {Zj2In, "zj2_in", "其它收入单", {"其它收入单"}, "zj2_in_all", {}, {}, None, 0, {}, {}, {0}, "code1", false},
        {Zj2Out, "zj2_out", "其它支出单", {"其它支出单"}, "zj2_out_all", {}, {}, None, 0, {}, {}, {0}, "code1", false},
    };
    return table;
}

// Each of the three place fields holds 0 to 12 once, so a new column needs a free number in all
// three, with the later ones moved up.
std::span<const StockDetailColumn> detailColumns() {
    // In the order the report fills them; the places of the grid, the file and the printout after each title.
    static const StockDetailColumn table[] = {
        {"In1", "入库", 7, 0, "进仓", 0, "进仓", 13, 0},
        {"Out1", "领料", 7, 7, "领料", 7, "领料", 13, 8},
        {"Bad1", "损耗", 7, 8, "报废", 10, "报废", 13, 9},
        {"Turn1", "退料", 7, 1, "退料", 2, "退料", 13, 2},
        {"Togf", "采购退货", 8, 9, "进货退货", 9, "进货退货", 14, 7},
        {"Toxf", "销售退货", 8, 3, "销售退货", 4, "销售退货", 14, 6},
        {"Show", "销售", 7, 6, "销售", 6, "销售", 13, 5},
        {"Chg_in", "调入", 7, 4, "转仓转入", 3, "转入", 13, 3},
        {"Chg_out", "调出", 7, 11, "转仓转出", 11, "转仓转出", 14, 10},
        {"Loan_out", "借出", 7, 10, "借出", 8, "借出", 13, 12},
        {"Loan_in", "借入", 7, 2, "借入", 1, "借入", 13, 1},
        {"Check_in", "盘赢", 7, 5, "盘赢", 5, "盘赢", 13, 4},
        {"Check_out", "盘亏", 7, 12, "盘亏", 12, "盘亏", 13, 11},
    };
    return table;
}

}  // namespace

std::span<const DocumentKind> documentKinds() { return kinds(); }

// Uses the id's number as the index, then checks that the row carries that id, which catches a row
// added out of order. Where assertions are compiled out, a mismatch answers the first row, In.
const DocumentKind& documentKind(DocumentKindId id) {
    const auto index = size_t(id);
    if (index < kinds().size() && kinds()[index].id == id) return kinds()[index];
    Q_ASSERT(false);  // every id has its row, at its own place
    return kinds().front();
}

// Matches the whole name exactly. "借出/归还单" gives LoanIn and then LoanOut, "销售税务单" gives Show
// alone, and an unknown name gives an empty list.
QList<const DocumentKind*> kindsNamed(const QString& name) {
    QList<const DocumentKind*> found;
    for (const DocumentKind& k : kinds())
        if (k.deletionNames.contains(name)) found.append(&k);
    return found;
}

// An empty or unexpected type1 counts as borrowed, so its lines get the sign +1.
const DocumentKind& loanKind(const QString& type1) {
    return documentKind(type1 == QStringLiteral("借出") ? LoanOut : LoanIn);
}

// Here too an empty or unexpected type1 takes the +1 side, CheckIn.
const DocumentKind& stockTakingKind(const QString& type1) {
    return documentKind(type1 == QStringLiteral("盘亏") ? CheckOut : CheckIn);
}

std::span<const StockDetailColumn> stockDetailColumns() { return detailColumns(); }

// The pointer leads into the static table, so the caller must not delete it.
const StockDetailColumn* stockDetailColumn(const QString& column) {
    for (const StockDetailColumn& c : detailColumns())
        if (c.column.compare(column, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Sorts pointers and leaves the table in its filling order. By gridPlace the list starts In1,
// Turn1, Loan_in; by filePlace it starts In1, Loan_in, Turn1.
std::vector<const StockDetailColumn*> stockDetailColumnsIn(int StockDetailColumn::*place) {
    std::vector<const StockDetailColumn*> ordered;
    for (const StockDetailColumn& c : detailColumns()) ordered.push_back(&c);
    // std::sort does not keep the order of equal elements; the result is fixed because no two
    // columns share a place.
    std::sort(ordered.begin(), ordered.end(),
              [place](const StockDetailColumn* a, const StockDetailColumn* b) { return a->*place < b->*place; });
    return ordered;
}
