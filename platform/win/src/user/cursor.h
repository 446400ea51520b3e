// The cursor's process state: which handles are system cursors, and the
// reset between tests.
#pragma once

#include "win/user.h"

namespace user {

bool is_system_cursor(HCURSOR cursor);
void reset_cursor();

} // namespace user
