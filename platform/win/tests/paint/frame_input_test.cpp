// The frame under the mouse: hit-test codes of its parts, moving by the
// caption, sizing by the frame within WM_GETMINMAXINFO's limits, the
// caption boxes and the system commands.
#include "paint_fixture.h"

#include "user/frame_layout.h"

using w16test::PaintTest;

namespace {


// Offsets the point by the outer corner of the window, frame included, so tests can name frame
// parts by fixed positions. The rectangle is read on each call, so the result follows a window
// that has moved: {120, 10} in a window at 10,10 gives 130,20.
POINT screen_of(HWND hwnd, POINT in_window) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT { r.left + in_window.x, r.top + in_window.y };
}

LRESULT hit(HWND hwnd, POINT in_window) {
    POINT s = screen_of(hwnd, in_window);
    // The message carries a screen point with x in the low word and y in the high word, so both
    // coordinates are cut to 16 bits before packing.
    return SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(s.x), static_cast<WORD>(s.y)));
}

// Queues press, move and release before dispatching any of them. The start is turned into screen
// coordinates once, so the later points do not shift when the window itself moves during the drag.
// With dx and dy of 0 this is a plain click.
void drag(HWND hwnd, POINT from_in_window, int dx, int dy) {
    POINT s = screen_of(hwnd, from_in_window);
    w16drive::inject_mouse(hwnd, WM_LBUTTONDOWN, s);
    w16drive::inject_mouse(hwnd, WM_MOUSEMOVE, POINT { s.x + dx, s.y + dy });
    w16drive::inject_mouse(hwnd, WM_LBUTTONUP, POINT { s.x + dx, s.y + dy });
    w16drive::pump();
}

} // namespace

TEST_F(PaintTest, EachPartOfTheFrameAnswersItsHitTestCode) {
    // The window is 240 by 200, so its own points run from 0,0 to 239,199. That puts {238, 198}
    // one pixel inside the bottom-right corner and {300, 100} beyond the right edge.
    HWND hwnd = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 10, 10, 240, 200);
    struct Case {
        POINT at;
        LRESULT code;
    };
    // The pair {20, 1} and {30, 1} pins down how far the corner reaches along the top edge: the
    // first still sizes diagonally, the second only upwards. {226, 186} is where the two scroll
    // bars meet.
    const Case cases[] = {
        { { 1, 1 }, HTTOPLEFT }, { { 238, 198 }, HTBOTTOMRIGHT }, { { 120, 1 }, HTTOP }, { { 120, 198 }, HTBOTTOM },
        { { 1, 100 }, HTLEFT }, { { 238, 100 }, HTRIGHT }, { { 20, 1 }, HTTOPLEFT }, { { 30, 1 }, HTTOP }, { { 8, 10 }, HTSYSMENU },
        { { 120, 10 }, HTCAPTION }, { { 205, 10 }, HTMINBUTTON }, { { 228, 10 }, HTMAXBUTTON },
        { { 226, 100 }, HTVSCROLL }, { { 100, 186 }, HTHSCROLL }, { { 226, 186 }, HTGROWBOX }, { { 100, 100 }, HTCLIENT },
        { { 300, 100 }, HTNOWHERE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hit(hwnd, c.at), c.code) << c.at.x << "," << c.at.y;
}

TEST_F(PaintTest, TheCaptionMovesAndTheFrameSizesWithinTheProgramsLimits) {
    HWND hwnd = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 10, 10, 240, 200);
    w16drive::pump();
    // From 10,10 the move by 30,40 must end at 40,50 with the width still 240.
    drag(hwnd, POINT { 120, 10 }, 30, 40);
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 240);
    // Set after the move, so the limits apply to the sizing drags below. The minimum is written
    // through the far pointer in lParam; other messages return nothing, which leaves them to their
    // usual handling.
    answer = [](HWND, UINT msg, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (msg != WM_GETMINMAXINFO)
            return std::nullopt;
        FarPtrTo<MINMAXINFO>(l)->ptMinTrackSize = POINT { 150, 120 };
        return 0;
    };
    // Growing by 40 and 30 turns 240 by 200 into 280 by 230; the top-left corner stays at 40,50.
    drag(hwnd, POINT { 238, 198 }, 40, 30); // bottom-right corner outwards
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.right - r.left, 280);
    EXPECT_EQ(r.bottom - r.top, 230);
    // Unlimited, the width would be 280 - 200 = 80, below the minimum of 150. The moving left edge
    // has to give way, stopping at 320 - 150 = 170, while the right edge stays at 320.
    drag(hwnd, POINT { 1, 100 }, 200, 0); // left edge far inwards: stopped at the minimum
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.right, 40 + 280) << "the right edge stays";
}

TEST_F(PaintTest, CaptionBoxesAndSystemCommandsMinimiseMaximiseRestoreAndClose) {
    HWND hwnd = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 10, 10, 240, 200);
    w16drive::pump();
    drag(hwnd, POINT { 228, 10 }, 0, 0);
    EXPECT_TRUE(IsZoomed(hwnd)) << "the maximise box";
    drag(hwnd, POINT { 120, 10 }, 50, 50);
    RECT r;
    GetWindowRect(hwnd, &r);
    // A maximised window has its frame beyond the screen's left edge, so a left still below zero
    // shows that the drag by 50 was not applied.
    EXPECT_LT(r.left, 0) << "a maximised window does not move";
    // Back at its normal size the window has the layout again for which the box position 205,10
    // holds.
    SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(hwnd));
    POINT min_box { 205, 10 };
    POINT s = screen_of(hwnd, min_box);
    w16drive::inject_mouse(hwnd, WM_LBUTTONDOWN, s);
    // The press lands on the minimise box and the release does not, with no move between them, so
    // the release point alone must cancel the command.
    w16drive::inject_mouse(hwnd, WM_LBUTTONUP, POINT { s.x + 50, s.y + 50 });
    w16drive::pump();
    EXPECT_FALSE(IsIconic(hwnd)) << "released away from the box";
    drag(hwnd, POINT { 120, 10 }, 0, 0); // elsewhere, so the next press is no double click
    drag(hwnd, min_box, 0, 0);
    EXPECT_TRUE(IsIconic(hwnd));
    // The window is checked without another pump: the command has to destroy it, here from the
    // minimised state, before SendMessage returns.
    SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(hwnd));
}
