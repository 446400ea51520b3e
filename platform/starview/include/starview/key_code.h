// KeyCode: a key and its modifiers in one 16-bit code, made from the window
// system's virtual key and the key state.
#pragma once

#include <cstdint>

// Key values (the low 12 bits). Tab has a code of its own; every other key
// carries its virtual-key value.
constexpr std::uint16_t KEY_TAB = 0x0502;
constexpr std::uint16_t KEY_CODE = 0x0FFF;
// Modifier bits.
constexpr std::uint16_t KEY_SHIFT = 0x1000;
constexpr std::uint16_t KEY_CONTROL = 0x2000;
constexpr std::uint16_t KEY_ALT = 0x4000;
// The key was already down (auto-repeat); callers comparing codes mask it.
constexpr std::uint16_t KEY_REPEATED = 0x8000;

// The state of the modifier keys, and whether the key repeats, when the key
// went down.
struct KeyState {
    bool shift{ false };
    bool control{ false };
    bool alt{ false };
    bool repeated{ false };
};

class KeyCode {
public:
    KeyCode() = default;
    explicit KeyCode(std::uint16_t full_code) : m_code(full_code) {}
    KeyCode(std::uint16_t virtual_key, KeyState state);

    std::uint16_t GetFullCode() const { return m_code; }
    std::uint16_t GetCode() const { return m_code & KEY_CODE; }
    bool IsShift() const { return m_code & KEY_SHIFT; }
    bool IsControl() const { return m_code & KEY_CONTROL; }
    bool IsAlt() const { return m_code & KEY_ALT; }
    bool IsRepeated() const { return m_code & KEY_REPEATED; }

    friend bool operator==(const KeyCode&, const KeyCode&) = default;

private:
    std::uint16_t m_code{ 0 };
};
