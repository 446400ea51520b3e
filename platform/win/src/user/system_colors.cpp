// The system colour table: Windows 3.1's default scheme, each entry
// replaceable by its key of WIN.INI's [colors] section ("R G B").
#include "user/system_colors.h"

#include "win/profile.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

struct Entry {
    const char* key;
    COLORREF fallback;
};

constexpr std::array<Entry, 21> k_defaults { {
    { "Scrollbar", RGB(192, 192, 192) },
    { "Background", RGB(192, 192, 192) },
    { "ActiveTitle", RGB(0, 0, 128) },
    { "InactiveTitle", RGB(255, 255, 255) },
    { "Menu", RGB(255, 255, 255) },
    { "Window", RGB(255, 255, 255) },
    { "WindowFrame", RGB(0, 0, 0) },
    { "MenuText", RGB(0, 0, 0) },
    { "WindowText", RGB(0, 0, 0) },
    { "TitleText", RGB(255, 255, 255) },
    { "ActiveBorder", RGB(192, 192, 192) },
    { "InactiveBorder", RGB(255, 255, 255) },
    { "AppWorkspace", RGB(255, 255, 255) },
    { "Hilight", RGB(0, 0, 128) },
    { "HilightText", RGB(255, 255, 255) },
    { "ButtonFace", RGB(192, 192, 192) },
    { "ButtonShadow", RGB(128, 128, 128) },
    { "GrayText", RGB(128, 128, 128) },
    { "ButtonText", RGB(0, 0, 0) },
    { "InactiveTitleText", RGB(0, 0, 0) },
    { "ButtonHilight", RGB(255, 255, 255) },
} };

// Read once per process (the table is reset with the window manager).
std::optional<std::array<COLORREF, 21>>& table() {
    static std::optional<std::array<COLORREF, 21>> t;
    return t;
}

// "R G B" with each part 0..255; anything else keeps the default.
COLORREF parse(const char* text, COLORREF fallback) {
    int r = 0, g = 0, b = 0;
    char rest = 0;
    if (std::sscanf(text, "%d %d %d %c", &r, &g, &b, &rest) != 3 || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        return fallback;
    return RGB(r, g, b);
}

const std::array<COLORREF, 21>& colors() {
    auto& t = table();
    if (!t) {
        std::array<COLORREF, 21> c {};
        for (std::size_t i = 0; i < k_defaults.size(); ++i) {
            char buf[64];
            GetProfileString("colors", k_defaults[i].key, "", buf, sizeof buf);
            c[i] = parse(buf, k_defaults[i].fallback);
        }
        t = c;
    }
    return *t;
}

// One solid brush per system colour, made when first asked for and kept
// until the colours are read again.
std::array<HBRUSH, 21>& brushes() {
    static std::array<HBRUSH, 21> b {};
    return b;
}

} // namespace

namespace user {

void reset_system_colors() {
    for (HBRUSH& b : brushes())
        if (b)
            DeleteObject(std::exchange(b, HBRUSH { 0 }));
    table().reset();
}

HBRUSH system_color_brush(int index) {
    if (index < 0 || index >= static_cast<int>(k_defaults.size()))
        return 0;
    HBRUSH& b = brushes()[static_cast<std::size_t>(index)];
    if (!b)
        b = CreateSolidBrush(colors()[static_cast<std::size_t>(index)]);
    return b;
}

HBRUSH class_brush(HBRUSH background, bool& temporary) {
    temporary = false;
    auto value = static_cast<UINT>(background);
    if (value == 0 || value > COLOR_BTNHIGHLIGHT + 1)
        return background;
    temporary = true;
    return CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1));
}

} // namespace user

DWORD GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(k_defaults.size()))
        return 0;
    return colors()[static_cast<std::size_t>(index)];
}
