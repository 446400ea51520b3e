// The window layer's top-level windows put on the display: a backend opened
// with the first top-level window, one surface per window, input dispatched.
#pragma once

#include "win/user.h"

namespace display {
class Backend;
}

namespace user {

struct Window;

// A top-level window was made or changed its text, placement, visibility or
// place in the Z order: its surface follows (made on first sight).
void link_top_level(const Window& w);
// A top-level window is going away: its surface goes too.
void unlink_top_level(HWND top);
// This program's active window changed (0: none of its windows).
void link_activation(HWND active);
// Puts every top-level window's damage on screen now (before the program
// sleeps, and for tools that read the screen back).
void put_damage();
// The backend in use; null before the first top-level window.
display::Backend* display_backend();
// Closes the backend and forgets every surface.
void reset_display_link();

} // namespace user
