// Input as it is taken from the queue: double clicks for classes that ask
// for them, WM_MOUSEACTIVATE and WM_SETCURSOR before the press, disabled
// windows refusing it, and the characters TranslateMessage makes.
#include "paint_fixture.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

using w16test::PaintTest;

namespace {

// Adds a counting click to the painting fixture. A test injects input, throws away what was
// recorded so far, pumps, and then looks at what the dispatch alone delivered.
class InputTest : public PaintTest {
protected:
    // Clicks at a screen point `times` times, dispatches, and counts each
    // message the window had.
    std::map<UINT, int> click_and_count(HWND hwnd, POINT p, int times) {
        // All the clicks are queued before any is dispatched, so hardly any time passes between
        // presses and they can pair up as double clicks.
        for (int i = 0; i < times; ++i) {
            w16drive::inject_mouse(hwnd, WM_LBUTTONDOWN, p);
            w16drive::inject_mouse(hwnd, WM_LBUTTONUP, p);
        }
        // Discards messages recorded earlier, such as those from creating the window, so they are
        // not counted.
        take();
        w16drive::pump();
        std::map<UINT, int> counts;
        for (UINT m : numbers(take(), hwnd))
            ++counts[m];
        return counts;
    }
};

} // namespace

namespace {

// A window of a class with these class styles and cursor.
HWND make_styled(UINT cls_style, HCURSOR cursor, DWORD style, int x = 10, int y = 20) {
    // Style and cursor belong to the class, not to the window, so each call registers a class of
    // its own: Styled1, Styled2 and so on. Reusing a name would bring back the first caller's
    // settings.
    static int n = 0;
    std::string name = "Styled" + std::to_string(++n);
    WNDCLASS wc {};
    // Starting from the recording class keeps its window procedure, without which take() would
    // have nothing to report for these windows.
    GetClassInfo(0, "Rec", &wc);
    wc.style = cls_style;
    wc.hCursor = cursor;
    wc.lpszClassName = name.c_str();
    RegisterClass(&wc);
    return CreateWindow(name.c_str(), "t", style, x, y, 200, 100, 0, 0, 0, nullptr);
}

// Clicks at a screen point `times` times, dispatches, and counts each
// message the window had.
POINT client_screen(HWND hwnd, int x, int y) {
    // The borderless popups used here have their client area at the window's corner, so 20,20 in a
    // window at 10,10 becomes 30,30.
    POINT p { x, y };
    ClientToScreen(hwnd, &p);
    return p;
}

} // namespace

TEST_F(InputTest, SecondPressesBecomeDoubleClicksOnlyWhereTheClassAsksAndInTime) {
    WriteProfileString("windows", "DoubleClickSpeed", "300"); // read at the first press
    HWND plain = make_styled(0, 0, WS_POPUP | WS_VISIBLE, 10, 10);
    HWND dbl = make_styled(CS_DBLCLKS, 0, WS_POPUP | WS_VISIBLE, 300, 10);
    struct Case {
        HWND hwnd;
        int dx; // of the second press
        UINT second;
    };
    // The three cases vary one condition at a time: a class that asks for double clicks, one that
    // does not, and one that asks but gets its second press 5 pixels away, too far to pair.
    for (Case c : { Case { dbl, 0, WM_LBUTTONDBLCLK }, Case { plain, 0, WM_LBUTTONDOWN }, Case { dbl, 5, WM_LBUTTONDOWN } }) {
        POINT p = client_screen(c.hwnd, 20, 20);
        for (int dx : { 0, c.dx }) {
            w16drive::inject_mouse(c.hwnd, WM_LBUTTONDOWN, POINT { p.x + dx, p.y });
            w16drive::inject_mouse(c.hwnd, WM_LBUTTONUP, POINT { p.x + dx, p.y });
        }
        take();
        w16drive::pump();
        std::vector<UINT> presses;
        for (auto& s : take())
            if (s.hwnd == c.hwnd && (s.msg == WM_LBUTTONDOWN || s.msg == WM_LBUTTONDBLCLK))
                presses.push_back(s.msg);
        EXPECT_EQ(presses, (std::vector<UINT> { WM_LBUTTONDOWN, c.second })) << "dx " << c.dx;
        // Keeps the first press of the next round from being taken as the second press of this
        // one.
        std::this_thread::sleep_for(std::chrono::milliseconds(350)); // past the double-click time
    }
    // A third press after a double click starts over.
    auto n = click_and_count(dbl, client_screen(dbl, 20, 20), 3);
    // The three presses arrive as down, double click, down: the double click uses up the pair, so
    // the third cannot form another with the second.
    EXPECT_EQ(n[WM_LBUTTONDBLCLK], 1);
    EXPECT_EQ(n[WM_LBUTTONDOWN], 2);
}

TEST_F(InputTest, APressOnAnInactiveWindowAsksToActivateAndTheCursorIsChosenFirst) {
    HWND back = make_styled(0, LoadCursor(0, IDC_IBEAM), WS_POPUP | WS_VISIBLE, 10, 10);
    HWND front = make_styled(0, 0, WS_POPUP | WS_VISIBLE, 300, 10);
    // The window created last is the active one, which leaves the other inactive for the press.
    ASSERT_EQ(GetActiveWindow(), front);
    // Clears the cursor so that the check at the end can only succeed through a cursor set during
    // this test.
    SetCursor(0);
    // The hook below captures this by reference, so assigning a new value changes the reply for
    // the next press without setting the hook again.
    std::optional<LRESULT> activation = MA_NOACTIVATEANDEAT;
    answer = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == back && msg == WM_MOUSEACTIVATE)
            return activation;
        return std::nullopt;
    };
    POINT p = client_screen(back, 5, 5);
    w16drive::inject_mouse(back, WM_LBUTTONDOWN, p);
    take();
    w16drive::pump();
    auto n = numbers(take(), back);
    EXPECT_EQ(std::count(n.begin(), n.end(), static_cast<UINT>(WM_MOUSEACTIVATE)), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), static_cast<UINT>(WM_LBUTTONDOWN)), 0) << "eaten";
    EXPECT_EQ(GetActiveWindow(), front);
    activation = std::nullopt; // DefWindowProc: activate
    w16drive::inject_mouse(back, WM_LBUTTONUP, p);
    // 20 pixels along, still inside the 200-pixel-wide window.
    w16drive::inject_mouse(back, WM_LBUTTONDOWN, POINT { p.x + 20, p.y });
    w16drive::pump();
    EXPECT_EQ(GetActiveWindow(), back);
    std::vector<UINT> order;
    for (auto& s : take())
        if (s.hwnd == back && (s.msg == WM_MOUSEACTIVATE || s.msg == WM_SETCURSOR || s.msg == WM_LBUTTONDOWN))
            order.push_back(s.msg);
    // The first WM_SETCURSOR belongs to the release, which asks nothing about activation. The
    // other three belong to the press: activation is settled first, then the cursor, and only then
    // does the button message arrive.
    EXPECT_EQ(order, (std::vector<UINT> { WM_SETCURSOR, WM_MOUSEACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN }));
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_IBEAM)) << "the class cursor";
}

TEST_F(InputTest, DisabledWindowsTakeNoInput) {
    HWND top = make_styled(0, 0, WS_POPUP | WS_VISIBLE);
    EnableWindow(top, FALSE);
    POINT p = client_screen(top, 5, 5);
    EXPECT_EQ(click_and_count(top, p, 1)[WM_LBUTTONDOWN], 0);
    // Nor keys, even as the active window's system keys.
    w16drive::inject_key(top, WM_KEYDOWN, 'A');
    take();
    w16drive::pump();
    auto n = numbers(take(), top);
    // Without a focus window, keys go to the active window as system keys, so WM_SYSKEYDOWN is the
    // message that could slip through here.
    EXPECT_EQ(std::count(n.begin(), n.end(), static_cast<UINT>(WM_SYSKEYDOWN)), 0);
    EnableWindow(top, TRUE);
    // The same point now delivers the press, which shows that the zero above came from the
    // disabled state and not from a click that missed.
    EXPECT_EQ(click_and_count(top, p, 1)[WM_LBUTTONDOWN], 1);
}

TEST_F(InputTest, TranslateMessageGivesTheCharacterOfTheKeyAndItsShiftState) {
    HWND hwnd = make_styled(0, 0, WS_POPUP | WS_VISIBLE);
    // Keys go to the focus window; without focus they would arrive as system keys and make no
    // WM_CHAR.
    SetFocus(hwnd);
    struct Case {
        std::vector<WPARAM> held; // pressed before, released after
        WPARAM key;
        int ch; // -1: none
    };
    // Control with a letter gives the letter's place in the alphabet, so C gives 3. Control with a
    // digit, function keys and arrows give no character at all.
    const Case cases[] = {
        { {}, 'A', 'a' }, { { VK_SHIFT }, 'A', 'A' }, { {}, '1', '1' }, { { VK_SHIFT }, '1', '!' },
        { {}, 0xBA, ';' }, { { VK_SHIFT }, 0xDE, '"' }, { { VK_CONTROL }, 'C', 3 }, { {}, VK_RETURN, '\r' },
        { {}, VK_F1, -1 }, { {}, VK_LEFT, -1 }, { { VK_CONTROL }, '1', -1 },
    };
    for (const Case& c : cases) {
        // The whole stroke, including the release of the held keys, is queued before the pump. The
        // characters come out right only if the shift state follows the messages as they are
        // taken, not the state after the last injection.
        for (WPARAM k : c.held)
            w16drive::inject_key(hwnd, WM_KEYDOWN, k);
        w16drive::inject_key(hwnd, WM_KEYDOWN, c.key);
        w16drive::inject_key(hwnd, WM_KEYUP, c.key);
        for (WPARAM k : c.held)
            w16drive::inject_key(hwnd, WM_KEYUP, k);
        take();
        w16drive::pump();
        std::vector<int> chars;
        for (auto& s : take())
            if (s.msg == WM_CHAR)
                chars.push_back(static_cast<int>(s.wParam));
        // Comparing the whole list also catches surplus characters, for instance one made by the
        // held key itself.
        EXPECT_EQ(chars, c.ch < 0 ? std::vector<int> {} : std::vector<int> { c.ch }) << "key " << c.key;
    }
    // Caps lock toggles letters only.
    w16drive::inject_key(hwnd, WM_KEYDOWN, VK_CAPITAL);
    // Releasing the key leaves the lock on. Q then comes out as a capital without shift, while 2
    // stays a digit and does not become its shifted sign.
    w16drive::inject_key(hwnd, WM_KEYUP, VK_CAPITAL);
    w16drive::inject_key(hwnd, WM_KEYDOWN, 'Q');
    w16drive::inject_key(hwnd, WM_KEYDOWN, '2');
    take();
    w16drive::pump();
    std::vector<int> chars;
    for (auto& s : take())
        if (s.msg == WM_CHAR)
            chars.push_back(static_cast<int>(s.wParam));
    EXPECT_EQ(chars, (std::vector<int> { 'Q', '2' }));
}

TEST_F(InputTest, UnderCaptureThePressGoesToTheCapturingWindowWithoutActivatingTheOther) {
    HWND other = make_styled(0, 0, WS_POPUP | WS_VISIBLE, 10, 10);
    HWND holder = make_styled(0, 0, WS_POPUP | WS_VISIBLE, 300, 10);
    ASSERT_EQ(GetActiveWindow(), holder);
    // From here mouse input goes to the holder wherever the pointer is, so the click over the
    // other window is counted on the holder.
    SetCapture(holder);
    POINT over_other = client_screen(other, 5, 5);
    auto on_holder = click_and_count(holder, over_other, 1);
    EXPECT_EQ(on_holder[WM_LBUTTONDOWN], 1);
    // Under capture the cursor is left to the capturing window, so it is not asked to choose one.
    EXPECT_EQ(on_holder[WM_SETCURSOR], 0);
    EXPECT_EQ(GetActiveWindow(), holder);
    ReleaseCapture();
    // The same screen point again, now without capture: the window under it gets the click, is
    // asked about activation and becomes active.
    auto on_other = click_and_count(other, over_other, 1);
    EXPECT_EQ(on_other[WM_MOUSEACTIVATE], 1);
    EXPECT_EQ(GetActiveWindow(), other);
}
