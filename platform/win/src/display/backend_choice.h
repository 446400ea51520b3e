// Which display backend a process uses, from the environment and the
// machine's [display] settings, and opening it.
#pragma once

#include "display/display_backend.h"

#include <memory>
#include <string_view>

namespace display {

enum class BackendKind : std::uint8_t { headless, x11 };

// `w16_display` (W16_DISPLAY) wins, then the machine's [display] backend
// setting ("headless", "x11"); X11 only ever with a non-empty `display_env`.
BackendKind choose_backend(std::string_view display_env, std::string_view w16_display, std::string_view setting);

// The [display] settings: the integer scale (1..8) and the headless screen.
int scale_setting();
Rect headless_screen_setting();

// The backend the environment and settings choose; throws std::runtime_error
// with a message when the X display cannot be opened.
std::unique_ptr<Backend> open_backend();

} // namespace display
