#pragma once
// The customer as the sales documents, the receipts and the reports name it: the frames' partner row with the
// customer select dialog.
#include "frames/partners.h"

#include <optional>

namespace frames {
class DocumentEntryForm;
}

frames::PartnerDescriptor customerPartner();

// The member card rate of the customer `form` shows: nothing without a customer, or for a name no customer
// has. False after the error step when the customer cannot be read.
[[nodiscard]] bool shownCustomerCard(const frames::DocumentEntryForm& form, std::optional<double>& card);
