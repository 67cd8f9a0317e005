#include "sales/sales_lines.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "kinds/sales_money.h"
#include "masters/customers.h"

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
    rules.recomputedOn = {LineRules::Event::Pick, LineRules::Event::Scan, LineRules::Event::TypedGoods,
                          LineRules::Event::Import, LineRules::Event::TakeOver};
    return rules;
}

frames::LineRules salesOrderLineRules(const QString& scratchTable) {
    LineRules rules;
    rules.scratchTable = scratchTable;
    rules.kept = {afterDiscountKept()};
    rules.operands = {u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s};
    // Goods put on a line bring their price and discount: a line with a quantity then holds their amount, one
    // without a quantity none. An imported line keeps the amount its file gives.
    rules.recomputedOn = {LineRules::Event::Pick, LineRules::Event::Scan, LineRules::Event::TypedGoods};
    return rules;
}

bool giveMemberDiscount(const frames::DocumentEntryForm& form, db::Database& scratch, const db::RowidSet& lines) {
    std::optional<double> card;
    if (!shownCustomerCard(form, card)) return false;  // told
    const frames::LineRules& rules = *form.descriptor().lineRules;
    if (rules.applyMemberDiscount(scratch, lines, card)) return true;
    grobalsForm->error_db(rules.scratchTable + u".db"_s);
    return false;
}
