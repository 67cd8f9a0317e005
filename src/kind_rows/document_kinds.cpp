#include "kind_rows/document_kinds.h"

#include <array>

namespace {

using enum DocumentKindId;
using enum StockPosting;

const std::array<DocumentKind, 20>& kinds() {
    static const std::array<DocumentKind, 20> table{{
        {In, "in", "进仓单", {"进仓单"}, "in_name", "in_all", {}, Lines, +1, "In1", {}},
        {Togf, "togf", "进货退货退款单", {"进仓退货退款单"}, "togf_name", "togf_all", {}, Lines, -1, "Togf", {}},
        {Show, "show", "销售单", {"销售单", "销售税务单"}, "show_name", "show_all", "销售", LinesOfType, -1, "Show", {}},
        {ShowLs, "show_ls", "前台零售", {"前台零售单"}, "show_name", "show_all", "超市", LinesOfType, -1, "Show", {}},
        {ShowXk, "show_xk", "现款销售单", {"现款销售单"}, "show_name", "show_all", "现款销售", LinesOfType, -1, "Show", {}},
        {Toxf, "toxf", "销售退货退款单", {"销售退货退款单"}, "toxf_name", "toxf_all", {}, Lines, +1, "Toxf", {}},
        {Out, "out", "领料单", {"领料单"}, "out_name", "out_all", {}, Lines, -1, "Out1", {}},
        {Turn, "turn", "退料单", {"退料单"}, "turn_name", "turn_all", {}, Lines, +1, "Turn1", {}},
        {Bad, "bad", "报废单", {"报废单"}, "bad_name", "bad_all", {}, Lines, -1, "Bad1", {}},
        {Chg, "chg", "转仓单", {"转仓单"}, "chg_name", "chg_all", {}, Transfer, +1, "Chg_in", "Chg_out"},
        {LoanIn, "loan", "借出/借入", {"借出/归还单"}, "loan_name", "loan_all", "借入", LinesOfType, +1, "Loan_in", {}},
        {LoanOut, "loan", "借出/借入", {"借出/归还单"}, "loan_name", "loan_all", "借出", LinesOfType, -1, "Loan_out", {}},
        {CheckIn, "check", "仓库盘点单", {"仓库盘点单"}, "check_name", "check_all", "盘赢", Lines, +1, "Check_in", {}},
        {CheckOut, "check", "仓库盘点单", {"仓库盘点单"}, "check_name", "check_all", "盘亏", Lines, -1, "Check_out", {}},
        {Buy1, "buy1", "进货订单", {"进货订单"}, "buy1_name", "buy1_all", {}, None, 0, {}, {}},
        {Reshow, "reshow", "销售订单", {"销售订单"}, "reshow_name", "reshow_all", {}, None, 0, {}, {}},
        {InFk, "in_fk", "进仓付款单", {"进仓付款单"}, "in_fk", {}, {}, None, 0, {}, {}},
        {ShowSk, "show_sk", "销售收款单", {"销售收款单"}, "show_sk", {}, {}, None, 0, {}, {}},
        // The journals' entries are numbered in code1, and their deletion is neither logged nor announced.
        {Zj2In, "zj2_in", "其它收入单", {"其它收入单"}, "zj2_in_all", {}, {}, None, 0, {}, {}, "code1", false},
        {Zj2Out, "zj2_out", "其它支出单", {"其它支出单"}, "zj2_out_all", {}, {}, None, 0, {}, {}, "code1", false},
    }};
    return table;
}

}  // namespace

std::span<const DocumentKind> documentKinds() { return kinds(); }

const DocumentKind& documentKind(DocumentKindId id) {
    for (const DocumentKind& k : kinds())
        if (k.id == id) return k;
    return kinds().front();  // unreachable: every id has its row
}

QList<const DocumentKind*> kindsNamed(const QString& name) {
    QList<const DocumentKind*> found;
    for (const DocumentKind& k : kinds())
        if (k.deletionNames.contains(name)) found.append(&k);
    return found;
}

const DocumentKind& loanKind(const QString& type1) {
    return documentKind(type1 == QStringLiteral("借出") ? LoanOut : LoanIn);
}

const DocumentKind& stockTakingKind(const QString& type1) {
    return documentKind(type1 == QStringLiteral("盘亏") ? CheckOut : CheckIn);
}
