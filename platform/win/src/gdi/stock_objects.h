// The stock objects: made once per process, never deleted, selected into
// every new device context as its defaults.
#pragma once

#include "win/gdi.h"

namespace gdi {

HGDIOBJ stock_object(int index);
// The 1x1 monochrome bitmap a new memory DC holds.
HBITMAP stock_bitmap();

} // namespace gdi
