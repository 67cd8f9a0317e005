/*
 * Holds the descriptor parts that purchase documents have in common, so that each kind supplies
 * only its labels and its own additions. The header fields and line columns are returned as new
 * lists on each call, which a caller may extend; the table list instead points into the shared
 * data module.
 */
#include "purchasing/purchase_kinds.h"

#include "core/datamodel1/datamodel1.h"

using namespace Qt::StringLiterals;

std::vector<db::Table*> purchaseDayTables() {
    // Without a data module there is nothing to open, so the list is empty. The pointers are to
    // members of dm1 and hold only while it exists.
    if (!dm1) return {};
    return {&dm1->nameTable, &dm1->baseTable, &dm1->gfdmTable, &dm1->userunitTable, &dm1->temp1Table};
}

std::vector<frames::HeaderField> purchaseHeaderOpening(const QString& numberLabel, const QString& dateLabel,
                                                       const QString& departmentLabel, const QString& personLabel) {
    using R = frames::HeaderField::Role;
    return {
        {u"code"_s, u"CodeEdit"_s, numberLabel, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, dateLabel, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"department"_s, u"departmentBox"_s, departmentLabel, R::Department},
        {u"name1"_s, u"name1Box"_s, personLabel, R::Person},
    };
}

std::vector<frames::SavedLineColumn> purchaseStoredGoodsColumns() {
    using L = frames::SavedLineColumn::Source;
    return {
        {u"code"_s, L::Number},
        {u"date1"_s, L::Date},
        {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
        {u"wz_num"_s, L::Scratch, u"Wz_num"_s},
        {u"wz_price"_s, L::Scratch, u"Wz_price"_s},
        {u"tax_rate"_s, L::Scratch, u"Tax_rate"_s},
        {u"remark"_s, L::Scratch, u"Remark"_s},
    };
}
