#include "sales/sales_lines.h"

#include "kinds/sales_money.h"

using namespace Qt::StringLiterals;
using frames::LineRules;

namespace {

// As salesLineMoney computes it: a discount that is empty or 0 counts as none.
LineRules::KeptAmount afterDiscountKept() { return {u"Wz_money"_s, frames::keptMoney(kinds::salesLineMoneySql({}))}; }

}  // namespace

frames::LineRules salesSlipLineRules(const QString& scratchTable) {
    LineRules rules;
    rules.scratchTable = scratchTable;
    // As salesBeforeDiscount computes it.
    rules.kept = {
        {u"All_money"_s, frames::keptMoney(kinds::salesBeforeDiscountSql({}))},
        afterDiscountKept(),
    };
    rules.operands = {u"Wz_code"_s, u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s};
    return rules;
}

frames::LineRules salesOrderLineRules(const QString& scratchTable) {
    LineRules rules;
    rules.scratchTable = scratchTable;
    rules.kept = {afterDiscountKept()};
    rules.operands = {u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s};
    // Goods put on a line bring their price and discount: a line with a quantity then holds their amount, one
    // without a quantity none. An imported line keeps the amount its file gives, which its file writes itself.
    return rules;
}
