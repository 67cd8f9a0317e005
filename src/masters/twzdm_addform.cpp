#include "twzdm_addform.h"

#include "twzdmform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

TWzdm_addform* Wzdm_addform = nullptr;

namespace {
const QString kTable = u"wzdm"_s;
const QString kCodeEdit = u"wzdmEdit"_s;
const QString kCategoryBox = u"wzdmlBox"_s;
}  // namespace

frames::AddDialogDescriptor TWzdm_addform::descriptor() {
    frames::AddDialogDescriptor d;
    d.objectName = u"Wzdm_addform"_s;
    d.caption = u"商品名称  "_s;
    d.table = kTable;
    // The category list is the data module's, which does not exist yet when start-up makes the dialog.
    d.fields = TWzdmform::pageFields(nullptr);
    d.codeControl = kCodeEdit;
    d.firstFocus = kCodeEdit;
    // The editor's tests; the prices must be amounts the money type holds. The dialog always adds.
    d.checks = TWzdmform::saveChecks(kinds::checks::amount);
    d.userunitColumn = u"code"_s;
    d.masterObject = [] { return dm1 ? &dm1->wzdmTable : nullptr; };
    d.exitButton = true;
    d.countTitle = u"产品目录总数："_s;
    return d;
}

TWzdm_addform::TWzdm_addform(QWidget* parent) : frames::AddDialog(descriptor(), parent) {}

void TWzdm_addform::fieldEdited(const frames::MasterField& field) {
    if (field.control == kCategoryBox) wzdmlBoxChange(text(kCategoryBox));
}

void TWzdm_addform::pickBoxEntered(QComboBox* /*box*/, const frames::MasterField& field) {
    if (field.control == kCategoryBox) wzdmlBoxEnter();
}

void TWzdm_addform::wzdmlBoxEnter() {
    auto* box = findChild<QComboBox*>(kCategoryBox);
    if (box && dm1) pickbox::refill(box, dm1->wzdmlTable, u"name"_s);
}

void TWzdm_addform::wzdmlBoxChange(const QString& category) {
    if (!grobalsForm) return;
    if (!category.isEmpty() && grobalsForm->seek1(u"wzdml"_s, u"name"_s, category)) {
        // Read the category before the code proposal reuses the look-up's query.
        const QString unit = grobalsForm->Query1().value(u"unit"_s).asString();
        const QString shortName = grobalsForm->Query1().value(u"short"_s).asString();
        if (text(u"unitEdit"_s).isEmpty()) setText(u"unitEdit"_s, unit);
        if (text(u"shortEdit"_s).isEmpty()) setText(u"shortEdit"_s, shortName);
    }
    QString code = text(kCodeEdit);
    if (grobalsForm->codenext_wzdm(kTable, category, code)) setText(kCodeEdit, code);
}
