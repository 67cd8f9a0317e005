#pragma once
// The documents a kind takes lines over from (kinds/line_sources.h), as the descriptors name them.
#include "kinds/line_sources.h"

namespace frames {

using kinds::copySourceLines;
using kinds::LineSource;
using kinds::sourceNumbers;
using kinds::sourceOfOtherPartner;
using kinds::sourceSaved;

}  // namespace frames
