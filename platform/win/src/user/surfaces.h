// The pixels of top-level windows and what changed in them: the seam a
// display backend consumes (it shows a window's framebuffer and copies to
// the screen only what take_damage hands it).
#pragma once

#include "gdi/framebuffer.h"
#include "region/region.h"
#include "win/user.h"

#include <functional>
#include <optional>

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

// Where a top-level window's framebuffer takes its memory from: a display
// that shares memory with its server lends it, so that drawing is already on
// the way to the screen; nothing from it means memory of the layer's own.
using SurfaceMemory = std::function<std::optional<gdi::LentPixels>(HWND top, int width, int height)>;
void set_surface_memory(SurfaceMemory provider);
// Makes the window's framebuffer again from the provider, its pixels kept
// (a window drawn before its display surface existed).
void renew_surface(HWND top);

// Marks an area of a top-level window (window coordinates) as changed.
void add_damage(HWND top, const win::Region& area);
// Drops the pixels of a window that is going away.
void forget_surface(HWND top);
void reset_surfaces();

} // namespace user
