#pragma once
// The supplier as the purchasing documents and the payments name it: the frames' partner row with the
// supplier select dialog.
#include "frames/partners.h"

frames::PartnerDescriptor supplierPartner();
