/*
 * Turns the supplier finder's descriptor into one for customers by overriding the parts that
 * differ. The fields and the rules for card and discount come from the customer editor, so a
 * change there reaches this form too.
 */
#include "txfdm_cxform.h"

#include "core/datamodel1/datamodel1.h"
#include "masters/txfdmform.h"

using namespace Qt::StringLiterals;

frames::FinderDescriptor Txfdm_cxForm::descriptor() {
    using frames::MasterField;
    frames::FinderDescriptor d = Tgfdm_cxForm::descriptor();
    d.instanceName = u"xfdm_cxForm"_s;
    d.caption = u"客户资料"_s;
    d.softwareNameInCaption = true;
    d.table = u"xfdm"_s;
    // The pointer is taken when the descriptor is built, so `dm1` must exist before the form is
    // made; otherwise the table object stays null.
    d.tableObject = dm1 ? &dm1->xfdmTable : nullptr;
    d.rightsKey = u"xfdm"_s;
    d.fields = frames::fieldsInOrder(
        TxfdmForm::pageFields(),
        {u"code"_s, u"name"_s, u"qq"_s, u"tel"_s, u"mobil"_s, u"fax"_s, u"email"_s, u"unitnet"_s, u"post"_s,
         u"bankcode"_s, u"taxcode"_s, u"address"_s, u"region"_s, u"unitname"_s, u"short"_s, u"remark"_s,
         u"bankname"_s, u"hc_tel"_s, u"hc_address"_s, u"hc_unitname"_s, u"card"_s, u"card_rate"_s});
    // Clears the Enter path that pageFields() sets up for the editor, whose tab order is not the
    // one used here.
    for (MasterField& f : d.fields) f.enter = MasterField::Enter::Ignored;
    d.checks.push_back({TxfdmForm::kDiscountMessage,
                        [](const kinds::Draft& r) { return !TxfdmForm::discountValid(r.field(TxfdmForm::kDiscountEdit)); },
                        TxfdmForm::kDiscountEdit});
    // The card is held by the customer shown only.
    d.laterChecks = {{TxfdmForm::kCardMessage,
                      [](const kinds::Draft& r) {
                          // The saved key leaves the shown customer out of the look-up, so saving
                          // it with its card unchanged is not refused.
                          return TxfdmForm::cardHeldByAnother(r.field(TxfdmForm::kCardEdit), r.savedKey);
                      },
                      TxfdmForm::kCardEdit}};
    d.note.clear();
    return d;
}

Txfdm_cxForm::Txfdm_cxForm(QWidget* parent) : Tgfdm_cxForm(descriptor(), parent) {}
