// The menu loop driven by the keyboard (Alt, F10, Alt+letter, arrows that
// wrap and move from popup to popup, Enter, Escape, letters, WM_MENUCHAR,
// Alt+Space) and the mouse (press, drag, release, a press outside), with
// the menu messages in the order the program sees them.
#include "menu_fixture.h"

#include "user/frame_layout.h"

using w16test::MenuTest;
using Lines = std::vector<std::string>;

namespace {

// Drives the menu loop of one window by putting in a complete input sequence and then letting
// run() pump it, so the loop finds its next key or mouse event already waiting. The window's
// messages are recorded meanwhile, and run() takes them as lines, so a second run() in the same
// test sees just the newer ones. A test that must act inside the loop sets `answer`, which gets
// each message first and returns nullopt to leave it to the normal handling. Each sequence has to
// end the menu itself, or the keys of the next one would go to the old loop.
class MenuLoopTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        hwnd = make_with_menu(LoadMenu(0, MAKEINTRESOURCE(100)));
        // Drops the messages from creating and showing the window, so the first run() holds just
        // what the input caused.
        take();
    }
    // Runs what was put in and answers the menu messages seen meanwhile.
    Lines run() {
        w16drive::pump();
        EXPECT_TRUE(popups().empty()) << "the loop ended with its popups closed";
        return menu_lines(take());
    }
    // Made anew for each test by SetUp. Some tests destroy it, so it may be dead at the end.
    HWND hwnd { 0 };
};

} // namespace

TEST_F(MenuLoopTest, AltSelectsTheBarDownOpensEnterChooses) {
    alt(hwnd);
    key(hwnd, VK_DOWN);
    key(hwnd, VK_DOWN);
    key(hwnd, VK_RETURN);
    // Alt alone selects File without opening it. The first Down opens the popup and selects 101,
    // the second moves to 102, and the closing message comes before the command.
    EXPECT_EQ(run(), (Lines { "init", "select popup", "popup 0", "select 101", "select 102", "close", "command 102" }));
}

TEST_F(MenuLoopTest, ArrowsWrapOverSeparatorsAndGoFromPopupToPopupAndTheSystemMenu) {
    key(hwnd, 'F', true); // Alt+F
    key(hwnd, VK_UP);     // wraps to Exit, over the separator
    key(hwnd, VK_UP);     // Recent
    key(hwnd, VK_RIGHT);  // opens Recent, selecting its first item
    key(hwnd, VK_LEFT);   // closes it again
    key(hwnd, VK_RIGHT);  // Recent once more
    key(hwnd, VK_RIGHT);  // inside Recent nothing opens: the next bar entry, Edit
    key(hwnd, VK_RIGHT);  // Go!, a command on the bar
    key(hwnd, VK_RIGHT);  // Help
    key(hwnd, VK_RIGHT);  // wraps to the system menu
    key(hwnd, VK_RIGHT);  // and on to File
    key(hwnd, VK_ESCAPE); // closes File's popup, the bar stays selected
    key(hwnd, VK_ESCAPE); // leaves the menu
    // Closing Recent with Left sends no select line, so "popup 6" follows straight after "select
    // 111". Go! has no popup, yet the next Right opens Help's at once: the loop remembers that
    // popups were open while it crosses a plain command.
    EXPECT_EQ(run(), (Lines { "init", "select popup", "popup 0", "select 101", "select 106", "select popup", "popup 6",
                              "select 111", "popup 6", "select 111", "select popup", "popup 1",
                              "select 201", "select 300", "select popup", "popup 3", "select 401", "select popup sys",
                              "popup 0 sys", "select F120", "select popup", "popup 0", "select 101", "close" }));
}

TEST_F(MenuLoopTest, LettersChooseTheirItemsAndAnUnknownLetterAsksWithMenuChar) {
    struct Case {
        std::vector<WPARAM> keys;
        LRESULT menuchar;
        Lines lines;
    };
    // The high word of the answer to WM_MENUCHAR decides what happens: 0 drops the letter, so two
    // Escapes must still follow; 1 closes the menu; 2 chooses the item whose position is in the
    // low word. MAKELONG(2, 2) therefore takes position 2, counted from 0, which is item 103.
    const Case cases[] = {
        { { 'O' }, 0, { "init", "select popup", "popup 0", "select 101", "select 102", "close", "command 102" } },
        { { 'R', '2' }, 0, { "init", "select popup", "popup 0", "select 101", "select popup", "popup 6", "select 111",
                             "select 112", "close", "command 112" } },
        { { 'Z', VK_ESCAPE, VK_ESCAPE }, 0, { "init", "select popup", "popup 0", "select 101", "menuchar z", "close" } },
        { { 'Z' }, MAKELONG(0, 1), { "init", "select popup", "popup 0", "select 101", "menuchar z", "close" } },
        { { 'Z' }, MAKELONG(2, 2), { "init", "select popup", "popup 0", "select 101", "menuchar z", "select 103", "close",
                                     "command 103" } },
        // A greyed item is selected but not chosen.
        { { 'P', VK_RETURN, VK_ESCAPE, VK_ESCAPE }, 0, { "init", "select popup", "popup 0", "select 101", "select 104",
                                                          "close" } },
    };
    for (const Case& c : cases) {
        // Set again for each case, as it answers with that case's value. The cases share one
        // window, so each must leave the menu closed.
        answer = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_MENUCHAR)
                return c.menuchar;
            return std::nullopt;
        };
        key(hwnd, 'F', true);
        for (WPARAM k : c.keys)
            key(hwnd, k);
        EXPECT_EQ(run(), c.lines) << static_cast<char>(c.keys[0]);
    }
}

TEST_F(MenuLoopTest, AltLetterOfABarCommandChoosesItAndF10SelectsTheBar) {
    key(hwnd, 'G', true);
    EXPECT_EQ(run(), (Lines { "init", "select 300", "close", "command 300" }));
    // F10 comes as a SYS message although Alt is not held, so lParam lacks the context bit. key()
    // ties the two together and can't produce this.
    w16drive::inject_key(hwnd, WM_SYSKEYDOWN, VK_F10, 1);
    w16drive::inject_key(hwnd, WM_SYSKEYUP, VK_F10, static_cast<LPARAM>(0xC0000001u));
    key(hwnd, VK_LEFT);   // from File to the system menu, nothing open
    key(hwnd, VK_LEFT);   // wraps to Help
    key(hwnd, VK_RETURN); // opens it
    key(hwnd, VK_RETURN); // chooses About...
    EXPECT_EQ(run(), (Lines { "init", "select popup", "select popup sys", "select popup", "popup 3", "select 401", "close",
                              "command 401" }));
    key(hwnd, 'Q', true); // no such mnemonic: no menu at all
    // Not even "init" is seen, so the mnemonic is looked up before the program hears of a menu.
    EXPECT_EQ(run(), Lines {});
}

TEST_F(MenuLoopTest, AltSpaceOpensTheSystemMenuGreyedForTheWindowsStateAndChoosesWithSysCommand) {
    // Both start as the opposite of what is expected, so the checks fail if the message never
    // comes.
    bool restore_greyed = false, maximize_greyed = true;
    answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        // A nonzero high word marks the system menu. The states are read while the message is
        // handled, which shows that the greying is done before the program is asked.
        if (msg == WM_INITMENUPOPUP && HIWORD(static_cast<DWORD>(lParam))) {
            restore_greyed = GetMenuState(static_cast<HMENU>(wParam), SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED;
            maximize_greyed = GetMenuState(static_cast<HMENU>(wParam), SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED;
        }
        return std::nullopt;
    };
    key(hwnd, VK_SPACE, true);
    key(hwnd, 'X'); // Maximize
    // Restore (F120) is greyed here and still gets selected as the first item; greying stops the
    // choice, not the selection.
    EXPECT_EQ(run(), (Lines { "init", "select popup sys", "popup 0 sys", "select F120", "select F030", "close",
                              "syscommand F030" }));
    EXPECT_TRUE(restore_greyed);
    EXPECT_FALSE(maximize_greyed);
    EXPECT_TRUE(IsZoomed(hwnd)) << "DefWindowProc carried the command out";
    key(hwnd, VK_SPACE, true);
    key(hwnd, 'C');
    run();
    EXPECT_FALSE(IsWindow(hwnd)) << "Close";
}

TEST_F(MenuLoopTest, PressDragAndReleaseChooseWithTheMouse) {
    // All positions are worked out before the first event runs, while no popup is open. Opening
    // with the mouse selects no item, so "select 102" comes when the pointer reaches Open..., not
    // before.
    mouse(hwnd, WM_LBUTTONDOWN, bar_item(hwnd, 0));
    mouse(hwnd, WM_MOUSEMOVE, bar_item(hwnd, 1));      // across the bar to Edit
    mouse(hwnd, WM_MOUSEMOVE, bar_item(hwnd, 0));      // and back
    mouse(hwnd, WM_MOUSEMOVE, popup_item(hwnd, 0, 1)); // down to Open...
    mouse(hwnd, WM_LBUTTONUP, popup_item(hwnd, 0, 1));
    EXPECT_EQ(run(), (Lines { "init", "select popup", "popup 0", "select popup", "popup 1", "select popup", "popup 0",
                              "select 102", "close", "command 102" }));
}

TEST_F(MenuLoopTest, AClickOpensAPressOutsideCancelsAndAGreyedItemIsNotChosen) {
    POINT file = bar_item(hwnd, 0);
    mouse(hwnd, WM_LBUTTONDOWN, file);
    mouse(hwnd, WM_LBUTTONUP, file); // the popup stays open
    POINT print = popup_item(hwnd, 0, 4);
    mouse(hwnd, WM_LBUTTONDOWN, print);
    mouse(hwnd, WM_LBUTTONUP, print); // greyed: nothing
    RECT client;
    GetClientRect(hwnd, &client);
    // Near the lower right corner of the client area, away from the File popup at the upper left.
    POINT outside { client.right - 5, client.bottom - 5 };
    ClientToScreen(hwnd, &outside);
    mouse(hwnd, WM_LBUTTONDOWN, outside);
    mouse(hwnd, WM_LBUTTONUP, outside);
    // The press on Print... selects 104, but its release neither chooses it nor closes the popup.
    // The press outside then ends the menu without a command.
    EXPECT_EQ(run(), (Lines { "init", "select popup", "popup 0", "select 104", "close" }));
    mouse(hwnd, WM_LBUTTONDOWN, bar_item(hwnd, 2)); // Go!
    mouse(hwnd, WM_LBUTTONUP, bar_item(hwnd, 2));
    EXPECT_EQ(run(), (Lines { "init", "select 300", "close", "command 300" }));
}

TEST_F(MenuLoopTest, TheProgramUpdatesItsMenuAtInitMenuPopupBeforeItShows) {
    answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_INITMENUPOPUP && LOWORD(static_cast<DWORD>(lParam)) == 1) {
            HMENU edit = static_cast<HMENU>(wParam);
            // Deleting at position 1 moves the later items up, so the loop runs until just the
            // first item, 201, is left. Opening Edit again would give the same menu.
            while (GetMenuItemCount(edit) > 1)
                DeleteMenu(edit, 1, MF_BYPOSITION);
            AppendMenu(edit, MF_SEPARATOR, 0, nullptr);
            AppendMenu(edit, MF_STRING, 250, "&Window one");
        }
        return std::nullopt;
    };
    key(hwnd, 'E', true);
    key(hwnd, VK_UP);
    key(hwnd, VK_RETURN);
    // Up from 201 wraps to 250, an item that did not exist when Alt+E was pressed, so the popup
    // must be read after the message.
    EXPECT_EQ(run(), (Lines { "init", "select popup", "popup 1", "select 201", "select 250", "close", "command 250" }));
}

TEST_F(MenuLoopTest, APressOnTheSystemMenuBoxOpensItAndADoubleClickCloses) {
    user::FrameLayout f = user::frame_layout(*user::WindowManager::get().find_live(hwnd));
    RECT window;
    GetWindowRect(hwnd, &window);
    // The box is in window coordinates; the window's origin makes its centre a screen point.
    POINT box { window.left + (f.sys_box.left + f.sys_box.right) / 2, window.top + (f.sys_box.top + f.sys_box.bottom) / 2 };
    mouse(hwnd, WM_LBUTTONDOWN, box);
    mouse(hwnd, WM_LBUTTONUP, box);
    key(hwnd, VK_ESCAPE);
    key(hwnd, VK_ESCAPE);
    EXPECT_EQ(run(), (Lines { "init", "select popup sys", "popup 0 sys", "close" }));
    key(hwnd, 'E', true); // so the next press is no double click of the first
    key(hwnd, VK_ESCAPE);
    key(hwnd, VK_ESCAPE);
    run();
    // Two clicks at one point with nothing between them: the second press counts as the double
    // click that closes the window.
    mouse(hwnd, WM_LBUTTONDOWN, box);
    mouse(hwnd, WM_LBUTTONUP, box);
    mouse(hwnd, WM_LBUTTONDOWN, box);
    mouse(hwnd, WM_LBUTTONUP, box);
    w16drive::pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MenuLoopTest, MoveAndSizeFromTheSystemMenuFollowTheArrowKeys) {
    RECT before, after;
    GetWindowRect(hwnd, &before);
    key(hwnd, VK_SPACE, true);
    key(hwnd, 'M');
    key(hwnd, VK_RIGHT);
    key(hwnd, VK_RIGHT);
    key(hwnd, VK_DOWN);
    key(hwnd, VK_RETURN);
    run();
    GetWindowRect(hwnd, &after);
    // Each arrow key moves by 8 pixels: two Rights give 16 and one Down gives 8, while the width
    // stays the same.
    EXPECT_EQ(after.left - before.left, 16);
    EXPECT_EQ(after.top - before.top, 8);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    key(hwnd, VK_SPACE, true);
    key(hwnd, 'S');
    key(hwnd, VK_LEFT);
    key(hwnd, VK_RETURN);
    key(hwnd, VK_SPACE, true);
    key(hwnd, 'S');
    key(hwnd, VK_RIGHT);
    key(hwnd, VK_ESCAPE); // given up: the size stays
    run();
    // From here `before` holds the newest rectangle and `after` the one from before sizing. Left
    // took 8 pixels off the right edge, 400 to 392, and the Right that Escape gave up added
    // nothing.
    GetWindowRect(hwnd, &before);
    EXPECT_EQ(before.right - before.left, after.right - after.left - 8);
    EXPECT_EQ(before.left, after.left);
}

TEST_F(MenuLoopTest, AWindowOrPopupDestroyedWhileItsMenuOpensEndsTheLoopCleanly) {
    answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // The handle in wParam is destroyed while the loop is about to show it. With no popup
        // open, Down tries again, and a single Escape is enough to leave.
        if (msg == WM_INITMENUPOPUP)
            DestroyMenu(static_cast<HMENU>(wParam));
        return std::nullopt;
    };
    key(hwnd, 'F', true);
    key(hwnd, VK_DOWN); // asks again; the popup is gone again
    key(hwnd, VK_ESCAPE);
    EXPECT_EQ(run(), (Lines { "init", "select popup", "popup 0", "popup 0", "close" }));
    answer = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITMENUPOPUP)
            DestroyWindow(h);
        return std::nullopt;
    };
    // Uses Edit, because File's popup menu was destroyed in the first half. The Down after it is
    // still waiting when its window is gone.
    key(hwnd, 'E', true);
    key(hwnd, VK_DOWN);
    w16drive::pump();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(popups().empty());
}
