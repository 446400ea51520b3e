// KeyEvent: one key going down, as a window's key-input handler gets it: the
// key code and the character it types (0 for none).
#pragma once

#include "starview/key_code.h"

class KeyEvent {
public:
    KeyEvent() = default;
    KeyEvent(char character, const KeyCode& code) : m_character(character), m_code(code) {}

    char GetCharCode() const { return m_character; }
    const KeyCode& GetKeyCode() const { return m_code; }

private:
    char m_character{ 0 };
    KeyCode m_code;
};
