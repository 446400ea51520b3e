// MouseEvent: the mouse over a window: its position in the window's client
// area, the buttons held and the modifier keys.
#pragma once

#include "starview/point.h"

#include <cstdint>

constexpr std::uint16_t MOUSE_LEFT = 0x0001;
constexpr std::uint16_t MOUSE_RIGHT = 0x0002;
constexpr std::uint16_t MOUSE_MIDDLE = 0x0004;

class MouseEvent {
public:
    MouseEvent() = default;
    MouseEvent(const Point& position, std::uint16_t buttons, bool shift, bool control)
        : m_position(position), m_buttons(buttons), m_shift(shift), m_control(control) {}
    // From a mouse message: its word of MK_ flags and its packed position.
    static MouseEvent FromMessage(std::uint16_t wparam, std::int32_t lparam);

    const Point& GetPosPixel() const { return m_position; }
    std::uint16_t GetButtons() const { return m_buttons; }
    bool IsShift() const { return m_shift; }
    bool IsControl() const { return m_control; }

private:
    Point m_position;
    std::uint16_t m_buttons{ 0 };
    bool m_shift{ false };
    bool m_control{ false };
};
