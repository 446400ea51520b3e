// Accelerator tables: the virtual-key form with its exact Shift, Ctrl and
// Alt, the character form, WM_COMMAND with HIWORD(lParam) 1 after the menu
// holding the command was initialised, WM_SYSCOMMAND for a system-menu
// command, nothing for a greyed item, and bad tables and messages.
#include "menu_fixture.h"

using w16test::MenuTest;
using Lines = std::vector<std::string>;

namespace {

class AcceleratorTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        hwnd = make_with_menu(LoadMenu(0, MAKEINTRESOURCE(100)));
        table = LoadAccelerators(0, MAKEINTRESOURCE(100));
        // The test keeps system commands from closing the window.
        answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            return msg == WM_SYSCOMMAND ? std::optional<LRESULT>(0) : std::nullopt;
        };
        take();
    }
    // Holds (or lets go of) a modifier key through the input queue, as the
    // keyboard would, so GetKeyState sees it.
    void hold(WPARAM vk, bool down) {
        w16drive::inject_key(hwnd, down ? WM_KEYDOWN : WM_KEYUP, vk, down ? 1 : static_cast<LPARAM>(0xC0000001u));
        w16drive::pump();
    }
    HWND hwnd { 0 };
    HACCEL table { 0 };
};

} // namespace

TEST_F(AcceleratorTest, KeysAndCharactersGiveTheirCommandsWithExactlyTheirModifiers) {
    ASSERT_NE(table, 0);
    EXPECT_EQ(LoadAccelerators(0, MAKEINTRESOURCE(100)), table) << "one handle per table";
    struct Case {
        std::vector<WPARAM> held;
        UINT msg;
        WPARAM key;
        LPARAM data;
        Lines lines; // empty: the key is not the table's
    };
    const Case cases[] = {
        { {}, WM_KEYDOWN, VK_F1 + 1, 1, { "init", "popup 0", "accel 103" } },                // F2: Save, in File
        { { VK_SHIFT }, WM_KEYDOWN, VK_F1 + 1, 1, {} },                                      // Shift+F2: not the table's
        { {}, WM_CHAR, 0x0F, 1, { "init", "popup 0", "accel 102" } },                        // "^O"
        { { VK_CONTROL, VK_SHIFT }, WM_KEYDOWN, 'X', 1, { "init", "popup 1", "accel 202" } },
        { { VK_CONTROL }, WM_KEYDOWN, 'X', 1, {} },
        { { VK_CONTROL }, WM_KEYDOWN, VK_INSERT, 1, { "init", "popup 1", "accel 203" } },
        { {}, WM_SYSCHAR, 'a', 0x20000001, { "init", "popup 3", "accel 401" } },            // "a", ALT
        { {}, WM_CHAR, 'a', 1, {} },
        { {}, WM_CHAR, 31, 1, { "init", "accel 300" } },                                     // Go! on the bar itself
        { {}, WM_KEYDOWN, VK_F1 + 4, 1, { "init", "popup 0" } },                             // F5: Print... is greyed
        { { VK_CONTROL }, WM_KEYDOWN, VK_F1 + 3, 1, { "init", "popup 0 sys", "syscommand F060" } },
        { { VK_SHIFT }, WM_KEYDOWN, VK_F1 + 5, 1, { "accel 900" } },                         // in no menu
        { {}, WM_KEYUP, VK_F1 + 1, 1, {} },
    };
    for (const Case& c : cases) {
        for (WPARAM vk : c.held)
            hold(vk, true);
        take();
        MSG msg { hwnd, c.msg, c.key, c.data, 0, {}, false };
        int taken = TranslateAccelerator(hwnd, table, &msg);
        w16drive::pump();
        EXPECT_EQ(menu_lines(take()), c.lines) << c.msg << " " << c.key;
        EXPECT_EQ(taken != 0, !c.lines.empty()) << c.msg << " " << c.key;
        for (WPARAM vk : c.held)
            hold(vk, false);
    }
}

TEST_F(AcceleratorTest, ADisabledWindowOrBadInputTranslatesNothing) {
    MSG f2 { hwnd, WM_KEYDOWN, VK_F1 + 1, 1, 0, {}, false };
    EXPECT_EQ(TranslateAccelerator(hwnd, 0, &f2), 0);
    EXPECT_EQ(TranslateAccelerator(hwnd, 0x1234, &f2), 0);
    EXPECT_EQ(TranslateAccelerator(hwnd, table, nullptr), 0);
    EXPECT_EQ(TranslateAccelerator(0, table, &f2), 0);
    EXPECT_EQ(LoadAccelerators(0, MAKEINTRESOURCE(999)), 0);
    EnableWindow(hwnd, FALSE);
    take();
    EXPECT_NE(TranslateAccelerator(hwnd, table, &f2), 0) << "the key is still the table's";
    EXPECT_EQ(menu_lines(take()), Lines {});
}
