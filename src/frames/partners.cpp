/*
 * Holds what tells supplier and customer apart as one descriptor per id, and turns such a
 * descriptor into a draft check by passing its master table, name field and match mode on to the
 * shared check.
 */
#include "frames/partners.h"

using namespace Qt::StringLiterals;

namespace frames {

PartnerDescriptor partner(PartnerId id) {
    // Both partners keep the header's defaults for hint, nameField and codeField.
    PartnerDescriptor p;
    p.id = id;
    switch (id) {
    case PartnerId::Supplier:
        p.label = u"供货单位"_s;
        p.control = u"gfmcEdit"_s;
        p.selectButton = u"selegfdmBitBtn"_s;
        p.querySelectButton = u"selegfdmBitBtn"_s;
        p.checkBox = u"gfmcCheckBox"_s;
        p.masterTable = u"gfdm"_s;
        p.headerField = u"gfdm"_s;
        p.unknownMatch = PartnerDescriptor::Match::Exact;
        break;
    case PartnerId::Customer:
        p.label = u"客户"_s;
        p.control = u"xfmcEdit"_s;
        p.selectButton = u"NewxfdmBitBtn"_s;
        // Unlike the supplier's, this button is named differently on entry and query forms.
        p.querySelectButton = u"selexfdmBitBtn"_s;
        p.checkBox = u"xfmcCheckBox"_s;
        p.masterTable = u"xfdm"_s;
        p.headerField = u"xfdm"_s;
        p.unknownMatch = PartnerDescriptor::Match::TypedUpperCase;
        break;
    }
    return p;
}

kinds::Check partnerUnknown(const PartnerDescriptor& p, QString message) {
    return kinds::checks::partnerUnknown(p.masterTable, p.nameField, p.unknownMatch, std::move(message));
}

}  // namespace frames
