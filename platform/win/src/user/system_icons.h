// The pictures of the system icons LoadIcon(0, IDI_x) gives.
#pragma once

#include "gdi/objects.h"

#include <memory>

namespace user {

// The icon of an IDI_ number (32512 and up), 32x32; nullptr for another.
std::unique_ptr<gdi::Icon> system_icon(WORD number);

} // namespace user
