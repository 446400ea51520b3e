// The pixels of top-level windows and what changed in them: the seam a
// display backend consumes (it shows a window's framebuffer and copies to
// the screen only what take_damage hands it).
#pragma once

#include "gdi/framebuffer.h"
#include "region/region.h"
#include "win/user.h"

#include <functional>

namespace user {

// The framebuffer of a top-level window of this process, the size of its
// window rectangle (frame included), made or resized on first use after a
// change; children draw into it. Null for an unknown or child window.
gdi::Framebuffer* surface_of(HWND top);
// What was drawn in it since the last call (window coordinates), and forgets it.
win::Region take_damage(HWND top);
// Called with the top-level window whenever its damage grows from nothing,
// so that a backend can schedule putting it on screen; empty to stop.
void set_damage_listener(std::function<void(HWND top)> listener);

// Marks an area of a top-level window (window coordinates) as changed.
void add_damage(HWND top, const win::Region& area);
// Drops the pixels of a window that is going away.
void forget_surface(HWND top);
void reset_surfaces();

} // namespace user
