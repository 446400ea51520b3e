// The library's error box: a numbered message of the install group's
// message file, titled "Change Password Error", without parent or inserts.
#pragma once

#include "win/types.h"

namespace kelvan {

// The caption's string resource.
constexpr WORD IDS_ERROR_CAPTION = 307;

// Shows message `number` and waits for OK.
void show_error_box(WORD number);

} // namespace kelvan
