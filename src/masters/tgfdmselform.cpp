/*
 * Sets up the shared select dialog for suppliers; the constructor builds descriptor() once and
 * hands it to the base, which runs the pick.
 */
#include "tgfdmselform.h"

#include "tgfdm_addform.h"

#include "frames/partners.h"

using namespace Qt::StringLiterals;

TgfdmselForm* gfdmselForm = nullptr;

frames::SelectDialogDescriptor TgfdmselForm::descriptor() {
    frames::SelectDialogDescriptor d;
    d.objectName = u"gfdmselForm"_s;
    d.caption = u"供应商选择 "_s;
    d.captionWithSoftwareName = true;
    // Table and field names come from this record, so grid and find text use the same two columns.
    const frames::PartnerDescriptor supplier = frames::partner(frames::PartnerId::Supplier);
    d.table = supplier.masterTable;
    d.gridControl = u"gfdmGrid"_s;
    d.columns = {{u"供方代码"_s, supplier.codeField, 110}, {u"供货单位"_s, supplier.nameField}};
    d.findFields = {supplier.codeField, supplier.nameField};
    d.findInputMethod = frames::SelectDialogDescriptor::FindInputMethod::ChosenAtFirstChange;
    d.filter = {.control = u"regionBox"_s,
                .label = u"区域"_s,
                .column = u"region"_s,
                .listTable = u"region"_s,
                .listColumn = u"region"_s};
    d.addRightsKey = u"gfdm"_s;
    // Reads the global when called, so the add dialog may be made after this one.
    d.addDialog = [] { return static_cast<ui::Form*>(gfdm_addForm); };
    return d;
}

TgfdmselForm::TgfdmselForm(QWidget* parent) : frames::SelectDialog(descriptor(), parent) {}
