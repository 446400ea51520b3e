// The X11 display: each surface an undecorated top-level X window, pixels
// put through MIT-SHM where offered, X input turned into backend events.
#pragma once

#include "display/display_backend.h"

#include <memory>
#include <string>

namespace display {

// A backend on the X display named (an empty name: DISPLAY); nothing when
// the display cannot be opened or has no 24-bit true-colour visual.
std::unique_ptr<Backend> open_x11_backend(const std::string& display_name, int scale);

// The X window showing a surface of an X11 backend (0 for none), for tests
// and tools that work the X server directly.
unsigned long x11_window_of(const Backend& backend, SurfaceId id);
// The memory the backend lent for a surface's pixels (nullptr for none), for
// tests that the layer draws straight into what the server reads.
const std::uint32_t* x11_lent_pixels(const Backend& backend, SurfaceId id);

} // namespace display
