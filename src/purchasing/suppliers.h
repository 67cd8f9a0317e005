#pragma once
// The supplier as the purchasing documents name it: the frames' partner row with the supplier select dialog.
#include "frames/partners.h"

frames::PartnerDescriptor supplierPartner();
