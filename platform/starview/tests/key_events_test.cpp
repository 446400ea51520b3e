// Key codes made from a virtual key and the key state, and mouse events made
// from a mouse message.
#include "starview/key_code.h"
#include "starview/key_event.h"
#include "starview/mouse_event.h"

#include "machine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Checks, with tables of cases, how a virtual key and its state are packed into one 16-bit code,
// and how the two parameters of a mouse message become a position, buttons and modifier keys. The
// cases are plain values and no window is made; each expectation carries the case's name or input,
// so a failure shows which row it came from.
class KeyEvents : public w16test::MachineTest {};

TEST_F(KeyEvents, CodesFromVirtualKeyAndState) {
    struct Case {
        const char* what;
        std::uint16_t virtual_key;
        KeyState state;
        // The state adds 0x1000 for shift, 0x2000 for control, 0x4000 for alt and 0x8000 for
        // repeated. Tab itself becomes 0x0502, so Shift+Tab held down is 0x0502 + 0x1000 + 0x8000
        // = 0x9502. The letter, F3 and Insert keep their virtual key as it is.
        std::uint16_t full;
        // With the repeat bit masked off, a held key compares equal to its first press.
        std::uint16_t without_top_bit;
    };
    const Case cases[] = {
        { "Tab", 0x09, {}, 0x0502, 0x0502 },
        { "Shift+Tab", 0x09, { .shift = true }, 0x1502, 0x1502 },
        { "Ctrl+Tab", 0x09, { .control = true }, 0x2502, 0x2502 },
        { "Ctrl+Shift+Tab", 0x09, { .shift = true, .control = true }, 0x3502, 0x3502 },
        { "Alt+Tab", 0x09, { .alt = true }, 0x4502, 0x4502 },
        { "Tab held down", 0x09, { .repeated = true }, 0x8502, 0x0502 },
        { "Shift+Tab held down", 0x09, { .shift = true, .repeated = true }, 0x9502, 0x1502 },
        { "letter A", 0x41, {}, 0x0041, 0x0041 },
        { "F3", 0x72, {}, 0x0072, 0x0072 },
        { "Ctrl+Insert", 0x2D, { .control = true }, 0x202D, 0x202D },
    };
    for (const Case& c : cases) {
        KeyCode code(c.virtual_key, c.state);
        EXPECT_EQ(code.GetFullCode(), c.full) << c.what;
        EXPECT_EQ(code.GetFullCode() & 0x7FFF, c.without_top_bit) << c.what;
        EXPECT_EQ(code.IsShift(), c.state.shift) << c.what;
        EXPECT_EQ(code.IsControl(), c.state.control) << c.what;
        EXPECT_EQ(code.IsAlt(), c.state.alt) << c.what;
        EXPECT_EQ(code.IsRepeated(), c.state.repeated) << c.what;
    }
    // GetCode leaves the modifiers out, so Shift+Tab still answers KEY_TAB.
    EXPECT_EQ(KeyCode(0x09, { .shift = true }).GetCode(), KEY_TAB);
}

TEST_F(KeyEvents, KeyEventCarriesCharacterAndCode) {
    KeyEvent event('\t', KeyCode(0x09, {}));
    EXPECT_EQ(event.GetCharCode(), '\t');
    EXPECT_EQ(event.GetKeyCode().GetFullCode(), 0x0502);
    EXPECT_EQ(KeyEvent().GetKeyCode().GetFullCode(), 0);
}

TEST_F(KeyEvents, MouseEventFromMessage) {
    struct Case {
        // Bit 0x0001 is the left button, 0x0002 the right, 0x0010 the middle, 0x0004 shift and
        // 0x0008 control. So 0x0012 is right and middle, and 0x000C both modifier keys.
        std::uint16_t flags;
        // The low word is x and the high word y, each signed: 0x00140010 gives 16, 20, and
        // 0xFFFEFFFD gives -3, -2. Read as unsigned, the latter would land far to the right.
        std::int32_t position;
        long x, y;
        std::uint16_t buttons;
        bool shift, control;
    };
    const Case cases[] = {
        { 0x0000, 0x00140010, 16, 20, 0, false, false },
        { 0x0001, 0x00000000, 0, 0, MOUSE_LEFT, false, false },
        { 0x0012, 0x00010002, 2, 1, MOUSE_RIGHT | MOUSE_MIDDLE, false, false },
        { 0x000C, 0x00050006, 6, 5, 0, true, true },
        // A captured mouse left of and above the window.
        { 0x0001, static_cast<std::int32_t>(0xFFFEFFFDu), -3, -2, MOUSE_LEFT, false, false },
    };
    for (const Case& c : cases) {
        MouseEvent e = MouseEvent::FromMessage(c.flags, c.position);
        EXPECT_EQ(e.GetPosPixel(), Point(c.x, c.y)) << std::hex << c.position;
        EXPECT_EQ(e.GetButtons(), c.buttons) << std::hex << c.flags;
        EXPECT_EQ(e.IsShift(), c.shift) << std::hex << c.flags;
        EXPECT_EQ(e.IsControl(), c.control) << std::hex << c.flags;
    }
}

} // namespace
