#include "masters/customers.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "frames/line_rules.h"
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

bool shownCustomerCard(const frames::DocumentEntryForm& form, std::optional<double>& card) {
    card.reset();
    const QString name = form.partnerName();
    if (name.isEmpty()) return true;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    const frames::PartnerDescriptor& customer = form.descriptor().partner;
    if (!frames::memberCardRate(*database, customer.masterTable, customer.nameField, u"card_rate"_s, name, card)) {
        grobalsForm->error_db(customer.masterTable);
        return false;
    }
    return true;
}
