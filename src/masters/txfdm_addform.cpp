#include "txfdm_addform.h"

#include "tgfdm_addform.h"

#include "core/datamodel1/datamodel1.h"

#include <algorithm>

using namespace Qt::StringLiterals;

Txfdm_addForm* xfdm_addForm = nullptr;

frames::AddDialogDescriptor Txfdm_addForm::descriptor() {
    frames::AddDialogDescriptor d = Tgfdm_addForm::descriptor();
    d.objectName = u"xfdm_addForm"_s;
    d.caption = u"客户资料"_s;
    d.table = u"xfdm"_s;
    d.userunitColumn = u"xfdm"_s;
    d.masterObject = [] { return dm1 ? &dm1->xfdmTable : nullptr; };
    d.scratchTable = u"xfdmtemp"_s;
    d.scratchObject = [] { return dm1 ? &dm1->xfdmtempTable : nullptr; };
    // The full name and the qq number come after the code and the buttons in tab order.
    auto late = [](const frames::MasterField& f) { return f.column == u"unitname"_s || f.column == u"qq"_s; };
    std::stable_partition(d.fields.begin(), d.fields.end(), [&](const frames::MasterField& f) { return !late(f); });
    d.buttonsAfter = u"codeEdit"_s;
    // The remark field opens with its input method switched on.
    for (frames::MasterField& f : d.fields)
        if (f.column == u"remark"_s) f.inputMethod = frames::MasterField::InputMethod::OnChosen;
    return d;
}

Txfdm_addForm::Txfdm_addForm(QWidget* parent) : frames::AddDialog(descriptor(), parent) {}
