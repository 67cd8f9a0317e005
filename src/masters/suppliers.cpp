#include "masters/suppliers.h"

#include "masters/tgfdmselform.h"

namespace {

// The supplier select dialog made at start-up; a dialog of its own when there is none.
bool pickSupplier(QWidget* parent) {
    if (gfdmselForm) return gfdmselForm->showModal() == QDialog::Accepted;
    TgfdmselForm dialog(parent);
    return dialog.showModal() == QDialog::Accepted;
}

}  // namespace

frames::PartnerDescriptor supplierPartner() {
    frames::PartnerDescriptor supplier = frames::partner(frames::PartnerId::Supplier);
    supplier.pick = pickSupplier;
    return supplier;
}
