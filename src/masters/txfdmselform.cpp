/*
 * Adapts the supplier select dialog's descriptor to customers; whatever is not overridden here,
 * such as the rest of the filter, follows the supplier dialog. Table and field names come from the
 * shared partner description.
 */
#include "txfdmselform.h"

#include "tgfdmselform.h"
#include "txfdm_addform.h"

#include "frames/partners.h"

using namespace Qt::StringLiterals;

TxfdmselForm* xfdmselForm = nullptr;

frames::SelectDialogDescriptor TxfdmselForm::descriptor() {
    frames::SelectDialogDescriptor d = TgfdmselForm::descriptor();
    d.objectName = u"xfdmselForm"_s;
    d.caption = u"客户选择"_s;
    d.captionWithSoftwareName = false;
    const frames::PartnerDescriptor customer = frames::partner(frames::PartnerId::Customer);
    d.table = customer.masterTable;
    d.gridControl = u"xfdmGrid"_s;
    d.columns = {{u"客户代码"_s, customer.codeField, 110}, {u"客户名称"_s, customer.nameField}};
    d.findFields = {customer.codeField, customer.nameField};
    d.findInputMethod = frames::SelectDialogDescriptor::FindInputMethod::ChosenAtOpening;
    // The regions the customers hold, one entry a customer.
    d.filter.listTable = u"xfdm"_s;
    d.filter.emptyEntries = true;
    d.listError = u"写数据库出错,恢复原来数据库"_s;
    d.addRightsKey = u"xfdm"_s;
    // Looked up at the moment of use, so `xfdm_addForm` may still be null when this descriptor is
    // built.
    d.addDialog = [] { return static_cast<ui::Form*>(xfdm_addForm); };
    return d;
}

TxfdmselForm::TxfdmselForm(QWidget* parent) : frames::SelectDialog(descriptor(), parent) {}
