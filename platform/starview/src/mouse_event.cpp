// MouseEvent: made from a mouse message's flags and packed position.
#include "starview/mouse_event.h"

namespace {

// The message's flag bits (MK_ values).
constexpr std::uint16_t FLAG_LEFT = 0x0001;
constexpr std::uint16_t FLAG_RIGHT = 0x0002;
constexpr std::uint16_t FLAG_SHIFT = 0x0004;
constexpr std::uint16_t FLAG_CONTROL = 0x0008;
constexpr std::uint16_t FLAG_MIDDLE = 0x0010;

} // namespace

MouseEvent MouseEvent::FromMessage(std::uint16_t wparam, std::int32_t lparam) {
    // Both coordinates are signed 16-bit: a captured mouse left or above the
    // window reports negative values.
    const auto bits = static_cast<std::uint32_t>(lparam);
    Point position(static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16));
    std::uint16_t buttons = 0;
    if (wparam & FLAG_LEFT)
        buttons |= MOUSE_LEFT;
    if (wparam & FLAG_RIGHT)
        buttons |= MOUSE_RIGHT;
    if (wparam & FLAG_MIDDLE)
        buttons |= MOUSE_MIDDLE;
    return MouseEvent(position, buttons, wparam & FLAG_SHIFT, wparam & FLAG_CONTROL);
}
