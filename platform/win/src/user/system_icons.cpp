// The system icons, drawn by the layer: the application icon is a white
// window with a black border and a caption in the active caption colour.
#include "user/system_icons.h"

#include "win/user.h"

namespace user {
namespace {

std::unique_ptr<gdi::Icon> application_icon() {
    constexpr int size = 32;
    auto icon = std::make_unique<gdi::Icon>(size, size);
    const RECT frame { 2, 4, 30, 28 };
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x) {
            bool border = x == frame.left || x == frame.right - 1 || y == frame.top || y == frame.bottom - 1;
            bool caption = y > frame.top && y < frame.top + 5;
            std::uint32_t colour = border ? 0x000000u : caption ? 0x000080u : 0xFFFFFFu;
            icon->colors.row(y)[x] = colour;
            icon->opaque[static_cast<std::size_t>(y * size + x)] = 1;
        }
    return icon;
}

} // namespace

std::unique_ptr<gdi::Icon> system_icon(WORD number) {
    if (number == LOWORD(reinterpret_cast<std::uintptr_t>(IDI_APPLICATION)))
        return application_icon();
    return nullptr;
}

} // namespace user
