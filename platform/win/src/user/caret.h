// The caret's part in painting: it is taken off the pixels while a window
// paints or scrolls, and put back after.
#pragma once

#include "win/user.h"

namespace user {

// Takes the caret off if it is drawn in hwnd; caret_restore puts it back.
void caret_suspend(HWND hwnd);
void caret_restore(HWND hwnd);
// The caret goes with its window.
void forget_caret_of(HWND hwnd);
void reset_caret();

} // namespace user
