/*
 * Describes the supplier finder on the fields of the supplier editor: it takes
 * TgfdmForm::pageFields(), puts them in its own order and changes what Enter and the input method
 * do. The order goes by column name, so the names must match those pageFields() gives.
 */
#include "tgfdm_cxform.h"

#include "core/datamodel1/datamodel1.h"
#include "masters/tgfdmform.h"

using namespace Qt::StringLiterals;

frames::FinderDescriptor Tgfdm_cxForm::descriptor() {
    using frames::MasterField;
    frames::FinderDescriptor d;
    d.instanceName = u"gfdm_cxForm"_s;
    d.caption = u"供应商资料"_s;
    d.table = u"gfdm"_s;
    d.tableObject = dm1 ? &dm1->gfdmTable : nullptr;
    d.rightsKey = u"gfdm"_s;
    d.keyControl = TgfdmForm::kCodeEdit;
    // The same twenty columns as on the editor page, with bankname moved from after taxcode to the
    // end.
    d.fields = frames::fieldsInOrder(
        TgfdmForm::pageFields(),
        {u"code"_s, u"unitname"_s, u"short"_s, u"name"_s, u"region"_s, u"tel"_s, u"mobil"_s, u"fax"_s, u"email"_s,
         u"unitnet"_s, u"taxcode"_s, u"bankcode"_s, u"qq"_s, u"address"_s, u"hc_tel"_s, u"hc_address"_s,
         u"hc_unitname"_s, u"post"_s, u"remark"_s, u"bankname"_s});
    // This replaces the editor's rule, where Enter in the remark field goes to the save button.
    for (MasterField& f : d.fields) {
        // Enter moves on, except in the remark field and the region box.
        f.enter = f.column == u"remark"_s || f.column == u"region"_s ? MasterField::Enter::Ignored
                                                                     : MasterField::Enter::MovesOn;
        if (f.column == u"name"_s) f.inputMethod = MasterField::InputMethod::OnChosen;
    }
    d.searchColumns = {u"code"_s, u"unitname"_s, u"name"_s, u"address"_s};
    d.checks = {kinds::checks::notEmpty(TgfdmForm::kCodeEdit, u"代码不能为空"_s),
                kinds::checks::notEmpty(u"unitnameEdit"_s, u"全称不能为空"_s)};
    d.buttonsFollowKey = true;
    d.refreshButton = true;
    d.savedMessage = u"存盘成功"_s;
    d.saveFailedMessage = u"存盘不成功"_s;
    d.note = u"注：可以用enter 键移动光标  每次修改数据时，必须存盘"_s;
    return d;
}

Tgfdm_cxForm::Tgfdm_cxForm(QWidget* parent) : Tgfdm_cxForm(descriptor(), parent) {}

// Lets a derived finder pass a descriptor of its own, which is moved on into the base.
Tgfdm_cxForm::Tgfdm_cxForm(frames::FinderDescriptor descriptor, QWidget* parent)
    : frames::Finder(std::move(descriptor), parent) {}
