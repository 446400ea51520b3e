// The keysym table: X keys to Windows virtual-key codes and the characters
// they type in code page 1252; and the text conversions behind them.
#include "display/ansi_utf8.h"
#include "display/x11_keys.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace {

// The table shows which of the two keysyms decides. On the main keys Shift leaves the code alone:
// XK_1 with either digit or exclamation mark is key '1', and a letter gives its capital. On the
// keypad the typed keysym decides, since NumLock changes it while the base stays XK_KP_Home.
TEST(X11Keys, VirtualKeyCodes) {
    struct Case {
        unsigned long base;
        unsigned long typed;
        std::uint16_t vk;
    };
    const Case cases[] = {
        { XK_a, XK_a, 'A' },           { XK_a, XK_A, 'A' },          { XK_1, XK_exclam, '1' },
        { XK_Return, XK_Return, 0x0D }, { XK_Tab, XK_ISO_Left_Tab, 0x09 }, { XK_Escape, XK_Escape, 0x1B },
        { XK_F1, XK_F1, 0x70 },        { XK_F12, XK_F12, 0x7B },     { XK_Insert, XK_Insert, 0x2D },
        { XK_Delete, XK_Delete, 0x2E }, { XK_Prior, XK_Prior, 0x21 }, { XK_Left, XK_Left, 0x25 },
        { XK_Alt_L, XK_Alt_L, 0x12 },  { XK_Control_R, XK_Control_R, 0x11 }, { XK_Shift_L, XK_Shift_L, 0x10 },
        { XK_KP_Home, XK_KP_7, 0x67 }, // the keypad with NumLock: VK_NUMPAD7
        { XK_KP_Home, XK_KP_Home, 0x24 }, // without: VK_HOME
        { XK_KP_Enter, XK_KP_Enter, 0x0D }, { XK_KP_Add, XK_KP_Add, 0x6B },
        { XK_semicolon, XK_colon, 0xBA }, { XK_minus, XK_underscore, 0xBD }, { XK_apostrophe, XK_quotedbl, 0xDE },
        { XK_Caps_Lock, XK_Caps_Lock, 0x14 }, { XK_Num_Lock, XK_Num_Lock, 0x90 },
        { XK_Super_L, XK_Super_L, 0 }, // Windows 3.1 has no such key
    };
    for (const Case& c : cases)
        EXPECT_EQ(display::vk_of_keysym(c.base, c.typed), c.vk) << std::hex << c.base << "/" << c.typed;
}

// Zero means the key types nothing. Control folds letters and brackets to their low five bits: 'c'
// is 0x63, so 0x63 & 0x1F = 0x03, and '[' is 0x5B, giving 0x1B. Digits are left out of that rule:
// Control with '1' stays '1', not 0x11. Keysyms from 0x1000000 up carry a Unicode code point, so
// 0x1000153 is U+0153.
TEST(X11Keys, TypedCharacters) {
    struct Case {
        unsigned long typed;
        bool control;
        unsigned char character;
    };
    const Case cases[] = {
        { XK_a, false, 'a' },        { XK_A, false, 'A' },          { XK_exclam, false, '!' },
        { XK_eacute, false, 0xE9 },  { XK_EuroSign, false, 0x80 },  { 0x1000153, false, 0x9C }, // U+0153 oe
        { 0x1000416, false, 0 },     // Cyrillic: none in code page 1252
        { XK_Return, false, 0x0D },  { XK_BackSpace, false, 0x08 }, { XK_Escape, false, 0x1B },
        { XK_Tab, false, 0x09 },     { XK_KP_5, false, '5' },       { XK_KP_Decimal, false, '.' },
        { XK_c, true, 0x03 },        { XK_bracketleft, true, 0x1B }, { XK_1, true, '1' },
        { XK_F1, false, 0 },         { XK_Delete, false, 0 },       { XK_Shift_L, false, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(display::character_of_keysym(c.typed, c.control), c.character) << std::hex << c.typed;
}

TEST(AnsiUtf8, BothWays) {
    EXPECT_EQ(display::ansi_to_utf8("Caf\xE9 \x80 \x93x\x94"), "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
    EXPECT_EQ(display::ansi_to_utf8("a\x81z"), "a?z"); // a byte code page 1252 leaves undefined
    EXPECT_EQ(display::utf8_to_ansi("na\xC3\xAFve \xE2\x82\xAC"), "na\xEFve \x80");
    // The three bytes are one character and give one question mark, not three.
    EXPECT_EQ(display::utf8_to_ansi("\xE4\xB8\xAD!"), "?!"); // no place and no transliteration
    // A lead byte with nothing after it also becomes one question mark, and the text before it is
    // kept.
    EXPECT_EQ(display::utf8_to_ansi("cut \xC3"), "cut ?");
    // Latin-1 has no euro sign, so it is spelled out in letters here, where code page 1252 above
    // has the byte 0x80.
    EXPECT_EQ(display::utf8_to_latin1("\xE2\x82\xAC\xC3\xA9"), "EUR\xE9");
}

} // namespace
