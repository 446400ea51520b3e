// Choosing and opening the display backend: the environment and the
// machine's [display] section decide between headless and X11.
#include "display/backend_choice.h"

#include "display/headless_backend.h"
#include "display/x11_backend.h"
#include "win/dos.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace display {

namespace {

// Settings arrive as text, and the backend is picked from them before anything is opened.
// open_backend gathers DISPLAY, W16_DISPLAY and the machine's setting, and choose_backend decides
// on those strings alone. The result is a headless screen of the configured size or an X11
// connection, both given the same scale.
int int_setting(std::string_view key, int def, int low, int high) {
    std::string text = dos::machine_setting("display", key, "");
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number in range: for a scale of 1 to 8, "", "2x" and "9" all give
    // the default, not a clamped value.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return def;
    return value;
}

std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

BackendKind choose_backend(std::string_view display_env, std::string_view w16_display, std::string_view setting) {
    std::string_view wanted = !w16_display.empty() ? w16_display : setting;
    // A name other than "headless" leads to X11, but an empty DISPLAY forces headless even when
    // "x11" was asked for.
    if (wanted == "headless" || display_env.empty())
        return BackendKind::headless;
    return BackendKind::x11;
}

int scale_setting() { return int_setting("scale", 1, 1, 8); }

Rect headless_screen_setting() {
    return Rect { 0, 0, int_setting("width", 1024, 64, 16384), int_setting("height", 768, 64, 16384) };
}

std::unique_ptr<Backend> open_backend() {
    std::string_view display_env = env("DISPLAY");
    BackendKind kind = choose_backend(display_env, env("W16_DISPLAY"), dos::machine_setting("display", "backend", ""));
    if (kind == BackendKind::headless)
        return std::make_unique<HeadlessBackend>(headless_screen_setting(), scale_setting());
    auto x11 = open_x11_backend(std::string(display_env), scale_setting());
    if (!x11)
        throw std::runtime_error("cannot open the X display \"" + std::string(display_env) + "\"");
    return x11;
}

} // namespace display
