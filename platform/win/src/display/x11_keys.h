// X keysyms to Windows virtual-key codes and code page 1252 characters.
#pragma once

#include <cstdint>

namespace display {

// The virtual-key code of an X key: `base` is the key's unshifted keysym,
// `typed` the keysym its modifiers select (which tells the keypad's digits
// from its cursor keys). 0 for keys Windows has no code for.
std::uint16_t vk_of_keysym(unsigned long base, unsigned long typed);

// The code page 1252 character a keysym types (control characters for
// Backspace, Tab, Enter and Escape, and for Ctrl with a letter); 0 for none.
unsigned char character_of_keysym(unsigned long typed, bool control);

} // namespace display
