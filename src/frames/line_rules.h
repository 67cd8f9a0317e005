#pragma once
// The kept amounts' rules live with the draft's lines (kinds/line_rules.h); the kinds' descriptors name them here.
#include "kinds/line_rules.h"

namespace frames {

using kinds::keptMoney;
using kinds::LineRules;
using kinds::memberCardRate;

}  // namespace frames
