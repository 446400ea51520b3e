// KeyCode: the full code of a virtual key with the modifier state.
#include "starview/key_code.h"

namespace {

constexpr std::uint16_t VIRTUAL_KEY_TAB = 0x09;

std::uint16_t key_value(std::uint16_t virtual_key) {
    if (virtual_key == VIRTUAL_KEY_TAB)
        return KEY_TAB;
    return virtual_key & 0x00FF;
}

} // namespace

KeyCode::KeyCode(std::uint16_t virtual_key, KeyState state) : m_code(key_value(virtual_key)) {
    if (state.shift)
        m_code |= KEY_SHIFT;
    if (state.control)
        m_code |= KEY_CONTROL;
    if (state.alt)
        m_code |= KEY_ALT;
    if (state.repeated)
        m_code |= KEY_REPEATED;
}
