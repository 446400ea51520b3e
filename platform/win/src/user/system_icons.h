// The pictures of the system icons LoadIcon(0, IDI_x) gives.
#pragma once

#include "user/icons.h"

namespace user {

// The icon of an IDI_ number, 32x32; nothing for another number.
std::optional<Icon> system_icon(WORD number);

} // namespace user
