// The keysym table of the X11 display: each X key's Windows virtual-key
// code, and the character a typed keysym gives in code page 1252.
#include "display/x11_keys.h"

#include "display/ansi_utf8.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <utility>

namespace display {

namespace {

// Keys whose code is not their letter or digit, with the Windows names.
constexpr std::array<std::pair<unsigned long, std::uint16_t>, 71> k_named_keys { {
    { XK_BackSpace, 0x08 },   // VK_BACK
    { XK_Tab, 0x09 },         // VK_TAB
    { XK_ISO_Left_Tab, 0x09 },
    { XK_Clear, 0x0C },       // VK_CLEAR
    { XK_KP_Begin, 0x0C },
    { XK_Return, 0x0D },      // VK_RETURN
    { XK_KP_Enter, 0x0D },
    { XK_Shift_L, 0x10 },     // VK_SHIFT
    { XK_Shift_R, 0x10 },
    { XK_Control_L, 0x11 },   // VK_CONTROL
    { XK_Control_R, 0x11 },
    { XK_Alt_L, 0x12 },       // VK_MENU
    { XK_Alt_R, 0x12 },
    { XK_Meta_L, 0x12 },
    { XK_Meta_R, 0x12 },
    { XK_ISO_Level3_Shift, 0x12 },
    { XK_Pause, 0x13 },       // VK_PAUSE
    { XK_Caps_Lock, 0x14 },   // VK_CAPITAL
    { XK_Escape, 0x1B },      // VK_ESCAPE
    { XK_space, 0x20 },       // VK_SPACE
    { XK_Prior, 0x21 },       // VK_PRIOR
    { XK_KP_Prior, 0x21 },
    { XK_Next, 0x22 },        // VK_NEXT
    { XK_KP_Next, 0x22 },
    { XK_End, 0x23 },         // VK_END
    { XK_KP_End, 0x23 },
    { XK_Home, 0x24 },        // VK_HOME
    { XK_KP_Home, 0x24 },
    { XK_Left, 0x25 },        // VK_LEFT
    { XK_KP_Left, 0x25 },
    { XK_Up, 0x26 },          // VK_UP
    { XK_KP_Up, 0x26 },
    { XK_Right, 0x27 },       // VK_RIGHT
    { XK_KP_Right, 0x27 },
    { XK_Down, 0x28 },        // VK_DOWN
    { XK_KP_Down, 0x28 },
    { XK_Select, 0x29 },      // VK_SELECT
    { XK_Execute, 0x2B },     // VK_EXECUTE
    { XK_Print, 0x2C },       // VK_SNAPSHOT
    { XK_Insert, 0x2D },      // VK_INSERT
    { XK_KP_Insert, 0x2D },
    { XK_Delete, 0x2E },      // VK_DELETE
    { XK_KP_Delete, 0x2E },
    { XK_Help, 0x2F },        // VK_HELP
    { XK_KP_Multiply, 0x6A }, // VK_MULTIPLY
    { XK_KP_Add, 0x6B },      // VK_ADD
    { XK_KP_Separator, 0x6C },// VK_SEPARATOR
    { XK_KP_Subtract, 0x6D }, // VK_SUBTRACT
    { XK_KP_Decimal, 0x6E },  // VK_DECIMAL
    { XK_KP_Divide, 0x6F },   // VK_DIVIDE
    { XK_Num_Lock, 0x90 },    // VK_NUMLOCK
    { XK_Scroll_Lock, 0x91 }, // VK_SCROLL
    { XK_semicolon, 0xBA },   // the OEM keys of a US keyboard
    { XK_equal, 0xBB },
    { XK_comma, 0xBC },
    { XK_minus, 0xBD },
    { XK_period, 0xBE },
    { XK_slash, 0xBF },
    { XK_grave, 0xC0 },
    { XK_bracketleft, 0xDB },
    { XK_backslash, 0xDC },
    { XK_bracketright, 0xDD },
    { XK_apostrophe, 0xDE },
    { XK_less, 0xE2 },        // the extra key of European keyboards
    { XK_KP_Space, 0x20 },
    { XK_KP_Tab, 0x09 },
    { XK_KP_Equal, 0xBB },
    { XK_KP_F1, 0x70 },
    { XK_KP_F2, 0x71 },
    { XK_KP_F3, 0x72 },
    { XK_KP_F4, 0x73 },
} };

// Relies on the numeric order of the keysyms: the range takes in the keypad's cursor keys,
// operators and digits, but XK_KP_Equal lies above XK_KP_9 and is left out.
bool is_keypad(unsigned long keysym) { return keysym >= XK_KP_Space && keysym <= XK_KP_9; }

// Tries the contiguous ranges by arithmetic first and searches the table only for the rest; 0
// means that no code was found.
std::uint16_t vk_of(unsigned long keysym) {
    // Small and capital letters share one code, that of the capital: XK_c gives 'C', 0x43.
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<std::uint16_t>('A' + (keysym - XK_a));
    // These keysyms have their ASCII values, which are also the virtual-key codes.
    if ((keysym >= XK_A && keysym <= XK_Z) || (keysym >= XK_0 && keysym <= XK_9))
        return static_cast<std::uint16_t>(keysym);
    // XK_KP_7 gives 0x60 + 7 = 0x67.
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<std::uint16_t>(0x60 + (keysym - XK_KP_0)); // VK_NUMPAD0..9
    // XK_F5 gives 0x70 + 4 = 0x74.
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return static_cast<std::uint16_t>(0x70 + (keysym - XK_F1));   // VK_F1..F24
    auto it = std::find_if(k_named_keys.begin(), k_named_keys.end(), [&](const auto& e) { return e.first == keysym; });
    return it == k_named_keys.end() ? 0 : it->second;
}

// Returns the Unicode character of a keysym, or 0 for keys that type none, such as the cursor
// keys.
char32_t unicode_of(unsigned long keysym) {
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return static_cast<char32_t>(keysym); // Latin-1 keysyms are their characters
    // Keysyms of this form carry a Unicode code point in their low 24 bits: 0x010020AC gives
    // 0x20AC.
    if ((keysym & 0xFF000000UL) == 0x01000000UL)
        return static_cast<char32_t>(keysym & 0x00FFFFFFUL);
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<char32_t>('0' + (keysym - XK_KP_0));
    switch (keysym) {
    // This older keysym has no Unicode prefix and lies outside Latin-1, so neither test above
    // catches it.
    case XK_EuroSign: return 0x20AC;
    case XK_BackSpace: return 0x08;
    case XK_Tab: case XK_ISO_Left_Tab: case XK_KP_Tab: return 0x09;
    case XK_Return: case XK_KP_Enter: return 0x0D;
    case XK_Escape: return 0x1B;
    case XK_KP_Space: return ' ';
    case XK_KP_Multiply: return '*';
    case XK_KP_Add: return '+';
    case XK_KP_Subtract: return '-';
    case XK_KP_Decimal: return '.';
    case XK_KP_Divide: return '/';
    case XK_KP_Equal: return '=';
    default: return 0;
    }
}

} // namespace

// The typed keysym decides only for the keypad. With Num Lock on, its 7 key types XK_KP_7 and
// gives 0x67; with it off, XK_KP_Home gives 0x24. Elsewhere the unshifted key counts, so Shift
// with 1 types an exclamation mark but still has the code of '1'. The base also serves when a
// keypad keysym has no code.
std::uint16_t vk_of_keysym(unsigned long base, unsigned long typed) {
    std::uint16_t vk = is_keypad(typed) ? vk_of(typed) : 0;
    return vk ? vk : vk_of(base);
}

unsigned char character_of_keysym(unsigned long typed, bool control) {
    char32_t c = unicode_of(typed);
    // Keeping the low five bits makes the control character: Ctrl with 'c' (0x63) or 'C' (0x43)
    // gives 0x03, and '[' gives 0x1B. Digits and other characters outside these two ranges pass
    // through unchanged.
    if (control && ((c >= '@' && c <= '_') || (c >= 'a' && c <= 'z')))
        return static_cast<unsigned char>(c & 0x1F);
    // Below 0x80 the code page agrees with Unicode, and 0 stays 0 for no character. Above that
    // they can differ, so a conversion is needed: the euro sign is 0x20AC in Unicode but 0x80 in
    // code page 1252.
    return c < 0x80 ? static_cast<unsigned char>(c) : unicode_to_ansi(c);
}

} // namespace display
