// Clip regions of device contexts and the region kind answered by the
// clipping and region calls.
#pragma once

#include "region/region.h"

namespace gdi {

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int region_type(const win::Region& r);

} // namespace gdi
