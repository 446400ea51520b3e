// Window scroll bars driven by the mouse through the input queue: the code
// each part sends, holding with auto-repeat, dragging the thumb; and the
// state calls.
#include "paint_fixture.h"

#include "user/frame_layout.h"
#include "user/frame_tracking.h"
#include "win/kernel.h"

using w16test::PaintTest;
using namespace w16test;

namespace {

// Gives the tests a visible window with both bars and turns parts of a bar into screen points, so
// that clicks travel the same route as a user's. A test injects mouse input, pumps the queue until
// it is handled, then reads the recorded messages through scrolls().
class ScrollBarTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        // A class background may be a system colour index plus one in place of a brush handle,
        // hence the + 1.
        hwnd = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 10, 10, 240, 200);
        w16drive::pump();
    }
    // The screen point at the middle of a part of a bar.
    POINT at(bool vertical, RECT user::ScrollParts::*part, int along = 0) {
        // The layout is worked out anew on each call, so a point follows the thumb after
        // SetScrollPos. The part's rectangle counts from the window's top left corner, not the
        // client area's, so the window rectangle is added to reach the screen.
        user::ScrollParts p = user::scroll_parts(*user::WindowManager::get().find(hwnd), vertical);
        RECT r = p.*part;
        RECT outer;
        GetWindowRect(hwnd, &outer);
        POINT pt { (r.left + r.right) / 2 + outer.left, (r.top + r.bottom) / 2 + outer.top };
        (vertical ? pt.y : pt.x) += along;
        return pt;
    }
    // The press and the release are both injected before the pump, so the release is already
    // waiting when the bar starts to track and no auto-repeat gets in.
    void click(POINT p) {
        w16drive::inject_mouse(hwnd, WM_LBUTTONDOWN, p);
        w16drive::inject_mouse(hwnd, WM_LBUTTONUP, p);
        w16drive::pump();
    }
    // The scroll messages seen: (message, code, position).
    std::vector<std::tuple<UINT, int, int>> scrolls() {
        std::vector<std::tuple<UINT, int, int>> out;
        // In these messages wParam holds the code and the low word of lParam the position.
        for (auto& s : take())
            if (s.hwnd == hwnd && (s.msg == WM_VSCROLL || s.msg == WM_HSCROLL))
                out.emplace_back(s.msg, static_cast<int>(s.wParam), LOWORD(static_cast<DWORD>(s.lParam)));
        return out;
    }
    HWND hwnd {};
};

} // namespace

TEST_F(ScrollBarTest, EachPartClickedSendsItsCodeThenEndScroll) {
    // Position 50 of the default range 0 to 100 puts the thumb mid-track, which leaves a page area
    // on both sides of it for the offsets below.
    SetScrollPos(hwnd, SB_VERT, 50, TRUE);
    SetScrollPos(hwnd, SB_HORZ, 50, TRUE);
    struct Case {
        bool vertical;
        RECT user::ScrollParts::*part;
        // It has to reach past the thumb's own half length yet stay short of the arrow, so that
        // the click falls in the page area.
        int offset; // from the part's middle
        int code;
    };
    const Case cases[] = {
        { true, &user::ScrollParts::arrow_first, 0, SB_LINEUP },
        { true, &user::ScrollParts::arrow_last, 0, SB_LINEDOWN },
        { true, &user::ScrollParts::thumb, -15, SB_PAGEUP },
        { true, &user::ScrollParts::thumb, 15, SB_PAGEDOWN },
        { false, &user::ScrollParts::arrow_first, 0, SB_LINELEFT },
        { false, &user::ScrollParts::arrow_last, 0, SB_LINERIGHT },
        { false, &user::ScrollParts::thumb, -20, SB_PAGELEFT },
        { false, &user::ScrollParts::thumb, 20, SB_PAGERIGHT },
    };
    for (const Case& c : cases) {
        take();
        click(at(c.vertical, c.part, c.offset));
        UINT msg = c.vertical ? WM_VSCROLL : WM_HSCROLL;
        // Only the thumb codes carry a position; line, page and end codes send 0.
        std::vector<std::tuple<UINT, int, int>> expected { { msg, c.code, 0 }, { msg, SB_ENDSCROLL, 0 } };
        EXPECT_EQ(scrolls(), expected) << "code " << c.code << (c.vertical ? " vertical" : " horizontal");
    }
    // Because nothing here answers the messages by moving the thumb, each case also starts from
    // the same layout.
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 50) << "the program moves the thumb, not the bar";
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsUntilReleased) {
    POINT arrow = at(true, &user::ScrollParts::arrow_last);
    int presses = 0;
    std::vector<DWORD> when;
    // The release is injected from inside the fourth line message, so the hold ends after a known
    // number of repeats and not after a set time. The hook returns no answer of its own; it only
    // counts and notes the time.
    answer = [&](HWND h, UINT msg, WPARAM code, LPARAM) -> std::optional<LRESULT> {
        if (h == hwnd && msg == WM_VSCROLL && code == SB_LINEDOWN) {
            when.push_back(GetTickCount());
            if (++presses == 4)
                w16drive::inject_mouse(hwnd, WM_LBUTTONUP, arrow);
        }
        return std::nullopt;
    };
    take();
    w16drive::inject_mouse(hwnd, WM_LBUTTONDOWN, arrow);
    w16drive::pump();
    auto s = scrolls();
    // Four line messages and the closing SB_ENDSCROLL.
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(std::get<1>(s.back()), SB_ENDSCROLL);
    ASSERT_EQ(when.size(), 4u);
    // The tick count may advance in coarse steps, so 20 ms of slack is allowed.
    EXPECT_GE(when[1] - when[0], static_cast<DWORD>(user::k_scroll_first_repeat_ms - 20)) << "a pause before repeating";
    // From the second to the fourth message there are two repeats, and together they must take
    // less time than the single first pause.
    EXPECT_LT(when[3] - when[1], static_cast<DWORD>(user::k_scroll_first_repeat_ms)) << "then faster";
    EXPECT_EQ(GetCapture(), 0) << "the pointer is let go";
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
    POINT thumb = at(true, &user::ScrollParts::thumb);
    user::ScrollParts parts = user::scroll_parts(*user::WindowManager::get().find(hwnd), true);
    // How far the thumb can travel: the track's length less the thumb's own. Dragging by this
    // distance covers the whole range, so half of it from position 0 gives 50.
    int room = (parts.track.bottom - parts.track.top) - (parts.thumb.bottom - parts.thumb.top);
    take();
    w16drive::inject_mouse(hwnd, WM_LBUTTONDOWN, thumb);
    w16drive::inject_mouse(hwnd, WM_MOUSEMOVE, POINT { thumb.x, thumb.y + room / 2 });
    w16drive::inject_mouse(hwnd, WM_MOUSEMOVE, POINT { thumb.x, thumb.y + room * 4 }); // past the end
    w16drive::inject_mouse(hwnd, WM_LBUTTONUP, POINT { thumb.x, thumb.y + room * 4 });
    w16drive::pump();
    // The second move goes four times the room and is held at the end, 100. The release repeats
    // that last position as SB_THUMBPOSITION before the end code.
    std::vector<std::tuple<UINT, int, int>> expected {
        { WM_VSCROLL, SB_THUMBTRACK, 50 }, { WM_VSCROLL, SB_THUMBTRACK, 100 }, { WM_VSCROLL, SB_THUMBPOSITION, 100 }, { WM_VSCROLL, SB_ENDSCROLL, 0 }
    };
    EXPECT_EQ(scrolls(), expected);
}

TEST_F(ScrollBarTest, RangeShowAndEnableChangeTheBarAndItsClicks) {
    RECT before, after;
    GetClientRect(hwnd, &before);
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    GetClientRect(hwnd, &after);
    // With the bar gone its width goes to the client area, so the right edge moves out by exactly
    // one bar.
    EXPECT_EQ(after.right - before.right, GetSystemMetrics(SM_CXVSCROLL)) << "an empty range hides the bar";
    EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
    SetScrollRange(hwnd, SB_VERT, 10, 20, TRUE);
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
    int lo = 0, hi = 0;
    GetScrollRange(hwnd, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 20);
    // The position was 0, below the new minimum, and setting the range moved it up to 10.
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 10) << "kept inside the range";
    // The return value is the position before the call, while the new one, 99, is cut to the
    // maximum of 20.
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 99, TRUE), 10);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 20);
    ShowScrollBar(hwnd, SB_BOTH, FALSE);
    EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
    // Both bars must be back before at() can give the arrows below a place.
    ShowScrollBar(hwnd, SB_BOTH, TRUE);
    EXPECT_TRUE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_LTUP));
    // The result tells whether the arrows' state changed, so the same call a second time gives
    // FALSE.
    EXPECT_FALSE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_LTUP)) << "no change";
    take();
    click(at(true, &user::ScrollParts::arrow_first));
    EXPECT_TRUE(scrolls().empty()) << "a disabled arrow sends nothing";
    click(at(true, &user::ScrollParts::arrow_last));
    // Only the up arrow was disabled; the down arrow still sends its line code and the end code.
    EXPECT_EQ(scrolls().size(), 2u);
}
