// The caret: hidden until shown, blinking on the layer's timer, kept off
// the pixels while the window paints, gone with DestroyCaret; and the
// system cursors.
#include "paint_fixture.h"

#include <chrono>
#include <set>
#include <thread>

using w16test::PaintTest;
using namespace w16test;

TEST_F(PaintTest, TheCaretBlinksWhileShownAndLeavesThePixelsAsTheyWere) {
    HWND hwnd = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPED | WS_VISIBLE);
    w16drive::pump();
    // At (20, 10) a caret of 2 by 16 covers x 20 to 21 and y 10 to 25. So (21, 25) is its last
    // pixel and (22, 10) lies just outside.
    CreateCaret(hwnd, 0, 2, 16);
    SetCaretPos(20, 10);
    SetCaretBlinkTime(40);
    w16drive::pump();
    EXPECT_EQ(client_pixel(hwnd, 20, 10), k_white) << "hidden until shown";
    ShowCaret(hwnd);
    EXPECT_EQ(client_pixel(hwnd, 21, 25), k_black) << "drawn at once, inverted";
    EXPECT_EQ(client_pixel(hwnd, 22, 10), k_white) << "two pixels wide";
    std::set<std::uint32_t> shades;
    // Twelve waits of 25 ms make at least 300 ms, several times the 40 ms blink time, so both
    // states should be sampled. The caret moves only when messages are pumped.
    for (int i = 0; i < 12; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        w16drive::pump();
        shades.insert(client_pixel(hwnd, 20, 10));
    }
    EXPECT_EQ(shades, (std::set<std::uint32_t> { k_black, k_white })) << "it blinks";
    // Painting the window over it does not leave a stale inverted caret.
    InvalidateRect(hwnd, nullptr, TRUE);
    w16drive::pump();
    // If painting had drawn over an inverted caret without taking it off first, hiding it would
    // invert white pixels and leave a black mark.
    HideCaret(hwnd);
    EXPECT_EQ(client_pixel(hwnd, 20, 10), k_white);
    // Hiding counts: after two calls the first ShowCaret only lowers the count, and the second
    // makes the caret visible.
    HideCaret(hwnd);
    ShowCaret(hwnd);
    EXPECT_EQ(client_pixel(hwnd, 20, 10), k_white) << "hidden twice, shown once";
    ShowCaret(hwnd);
    EXPECT_EQ(client_pixel(hwnd, 20, 10), k_black);
    POINT p;
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 20);
    DestroyCaret();
    EXPECT_EQ(client_pixel(hwnd, 20, 10), k_white);
    // Three waits of 25 ms go past the 40 ms blink time, so a timer left running would show up
    // here.
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        w16drive::pump();
        EXPECT_EQ(client_pixel(hwnd, 20, 10), k_white) << "no blinking after DestroyCaret";
    }
}

TEST_F(PaintTest, SystemCursorsLoadByNumberAndSetCursorAnswersThePreviousOne) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    HCURSOR beam = LoadCursor(0, IDC_IBEAM);
    EXPECT_NE(arrow, 0);
    EXPECT_NE(arrow, beam);
    // A number or a name that is no system cursor gives 0 and not some default cursor.
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(5)), 0);
    EXPECT_EQ(LoadCursor(0, "NOSUCH"), 0);
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(beam), arrow);
    EXPECT_EQ(GetCursor(), beam);
}
