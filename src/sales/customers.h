#pragma once
// The customer as the sales documents name it: the frames' partner row with the customer select dialog.
#include "frames/partners.h"

frames::PartnerDescriptor customerPartner();
