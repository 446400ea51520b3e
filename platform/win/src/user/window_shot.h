// A top-level window's picture, frame included, saved as PNG by the program
// that owns it when a driver asks.
#pragma once

#include "win/user.h"

#include <string>

namespace user {

// Writes the window's framebuffer as PNG to a new file at host_path (one
// that exists, or a link, is refused); false for an unknown window or when
// the file cannot be made.
bool save_window_shot(HWND top, const std::string& host_path);

} // namespace user
