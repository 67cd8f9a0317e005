#include "sales/sales_lines.h"

#include "kinds/sales_money.h"

using namespace Qt::StringLiterals;
using kinds::LineRules;

namespace {

// As salesLineMoney computes it: a discount that is empty or 0 counts as none.
const LineRules::KeptAmount kAfterDiscountKept{u"Wz_money"_s, kinds::amounts::salesLineMoney};

}  // namespace

kinds::LineRules salesSlipLineRules(const QString& scratchTable) {
    LineRules rules;
    rules.scratchTable = scratchTable;
    rules.kept = {
        {u"All_money"_s, kinds::amounts::salesBeforeDiscount},
        kAfterDiscountKept,
    };
    rules.operands = {u"Wz_code"_s, u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s};
    return rules;
}

kinds::LineRules salesOrderLineRules(const QString& scratchTable) {
    LineRules rules;
    rules.scratchTable = scratchTable;
    rules.kept = {kAfterDiscountKept};
    rules.operands = {u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s};
    // Goods put on a line bring their price and discount: a line with a quantity then holds their amount, one
    // without a quantity none. An imported line keeps the amount its file gives, which its file writes itself.
    return rules;
}
