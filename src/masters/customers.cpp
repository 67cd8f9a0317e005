#include "masters/customers.h"

#include "masters/txfdmselform.h"

using namespace Qt::StringLiterals;

namespace {

// The customer select dialog made at start-up; a dialog of its own when there is none. True only for a
// pick: a cancelled dialog leaves the "code.txt" of an earlier pick, which is no pick of this one.
bool pickCustomer(QWidget* parent) {
    if (xfdmselForm) return xfdmselForm->showModal() == QDialog::Accepted;
    TxfdmselForm dialog(parent);
    return dialog.showModal() == QDialog::Accepted;
}

}  // namespace

frames::PartnerDescriptor customerPartner() {
    frames::PartnerDescriptor customer = frames::partner(frames::PartnerId::Customer);
    customer.pick = pickCustomer;
    return customer;
}
