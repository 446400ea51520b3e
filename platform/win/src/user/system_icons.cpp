// The system icons, drawn by the layer: the application icon is a white
// window with a black border and a caption in the active caption colour.
#include "user/system_icons.h"

namespace user {
namespace {

constexpr int SIZE = 32;

Icon application_icon() {
    Icon icon { SIZE, SIZE, std::vector<std::uint32_t>(SIZE * SIZE, 0u), std::vector<bool>(SIZE * SIZE, true) };
    const RECT frame { 2, 4, 30, 28 };
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x) {
            bool border = x == frame.left || x == frame.right - 1 || y == frame.top || y == frame.bottom - 1;
            bool caption = y > frame.top && y < frame.top + 5;
            std::size_t i = static_cast<std::size_t>(y * SIZE + x);
            icon.colors[i] = border ? 0x000000u : caption ? 0x000080u : 0xFFFFFFu;
            icon.masked[i] = false;
        }
    return icon;
}

} // namespace

std::optional<Icon> system_icon(WORD number) {
    if (number == 32512) // IDI_APPLICATION
        return application_icon();
    return std::nullopt;
}

} // namespace user
