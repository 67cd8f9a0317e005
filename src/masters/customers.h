#pragma once
// The customer as the sales documents, the receipts and the reports name it: the frames' partner row with the
// customer select dialog.
#include "frames/partners.h"

frames::PartnerDescriptor customerPartner();
