// SCROLLBAR controls: the SB_CTL calls, the codes the mouse and the keys
// send to the parent in the 16-bit form, disabled arrows, the parent's
// colours, and SB_CTL on a window that is no scroll bar.
#include "control_fixture.h"

#include "controls/scrollbar.h"
#include "user/frame_layout.h"

using namespace w16test;

namespace {

// Starts each test with a horizontal bar of range 0..100 at position 50 and an empty record. Tests
// ask parts() where the arrows and thumb are, aim clicks or pixel reads there, and compare what
// scrolls() reports.
class ScrollBarControlTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        bar = control("SCROLLBAR", "", SBS_HORZ | WS_TABSTOP, 2, 10, 10, 200, 17);
        // The range has to come first: a position is clamped to the current range, so 50 set into
        // the initial 0..0 would be kept as 0.
        SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
        SetScrollPos(bar, SB_CTL, 50, TRUE);
        w16drive::pump();
        take();
    }
    // Works the rectangles out from the control's present size, style and state, so a result goes
    // stale once the position changes. They are client coordinates, as click() and client_pixel()
    // expect. The state pointer is dereferenced, so h must be a live scroll bar control.
    user::ScrollParts parts(HWND h) {
        RECT r;
        GetClientRect(h, &r);
        return user::scroll_parts_in(r, (GetWindowLong(h, GWL_STYLE) & SBS_VERT) != 0, *controls::scroll_bar_state(h));
    }
    static POINT mid(const RECT& r, int along_x = 0, int along_y = 0) {
        return POINT { (r.left + r.right) / 2 + along_x, (r.top + r.bottom) / 2 + along_y };
    }
    HWND bar {};
};

} // namespace

TEST_F(ScrollBarControlTest, RangeAndPositionThroughTheSbCtlCalls) {
    HWND fresh = control("SCROLLBAR", "", SBS_VERT, 3, 250, 10, 17, 100);
    int lo = -1, hi = -1;
    GetScrollRange(fresh, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0) << "a control's range starts empty";
    RECT thumb = parts(fresh).thumb;
    EXPECT_TRUE(IsRectEmpty(&thumb)) << "and shows no thumb";
    struct Case {
        int min, max, set; // the range given, then the position
        int lo, hi, pos;   // what the control keeps
    };
    // Positions outside the range stop at the nearer end: 99 in 10..20 becomes 20, and -3 becomes
    // 10. A maximum below the minimum is raised to it, so 30..10 is kept as 30..30 and the
    // position can only be 30.
    const Case cases[] = {
        { 10, 20, 99, 10, 20, 20 }, { 10, 20, -3, 10, 20, 10 }, { -50, -10, -30, -50, -10, -30 }, { 30, 10, 0, 30, 30, 30 },
    };
    // The cases share one control, so each new range meets the position left by the case before.
    // Going from 10 to the range -50..-10, the old position must be pulled inside before any new
    // one is set.
    for (const Case& c : cases) {
        SetScrollRange(fresh, SB_CTL, c.min, c.max, FALSE);
        GetScrollRange(fresh, SB_CTL, &lo, &hi);
        int before = GetScrollPos(fresh, SB_CTL);
        EXPECT_TRUE(before >= lo && before <= hi) << "kept inside the range";
        EXPECT_EQ(SetScrollPos(fresh, SB_CTL, c.set, FALSE), before);
        EXPECT_EQ(std::make_tuple(lo, hi, GetScrollPos(fresh, SB_CTL)), std::make_tuple(c.lo, c.hi, c.pos))
            << "range " << c.min << ".." << c.max << " set " << c.set;
    }
    // Equal ends hide a window's own bar; a control must stay visible.
    SetScrollRange(fresh, SB_CTL, 5, 5, TRUE);
    EXPECT_TRUE(IsWindowVisible(fresh)) << "an empty range leaves the control where it is";
    ShowScrollBar(fresh, SB_CTL, FALSE);
    EXPECT_FALSE(IsWindowVisible(fresh));
    ShowScrollBar(fresh, SB_CTL, TRUE);
    EXPECT_TRUE(IsWindowVisible(fresh));
    // This answer tells a dialog to leave the arrow keys to the control instead of moving the
    // focus with them.
    EXPECT_EQ(SendMessage(fresh, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ScrollBarControlTest, EachPartClickedSendsItsCodeWithTheControlsHandle) {
    // Two bars with one id are told apart by their handles.
    HWND other = control("SCROLLBAR", "", SBS_VERT, 2, 250, 10, 17, 150);
    SetScrollRange(other, SB_CTL, 0, 10, FALSE);
    // The middle of 0..10 leaves track on both sides of the thumb, which the paging click below
    // needs.
    SetScrollPos(other, SB_CTL, 5, TRUE);
    struct Case {
        HWND* which;
        // A pointer to member lets a case name the part while the rectangle itself is worked out
        // when the case runs.
        RECT user::ScrollParts::*part;
        int offset;
        UINT msg;
        int code;
    };
    // The paging cases aim 30 pixels to one side of the thumb's centre, along the bar, which lands
    // on the track between thumb and arrow.
    const Case cases[] = {
        { &bar, &user::ScrollParts::arrow_first, 0, WM_HSCROLL, SB_LINELEFT },
        { &bar, &user::ScrollParts::arrow_last, 0, WM_HSCROLL, SB_LINERIGHT },
        { &bar, &user::ScrollParts::thumb, -30, WM_HSCROLL, SB_PAGELEFT },
        { &bar, &user::ScrollParts::thumb, 30, WM_HSCROLL, SB_PAGERIGHT },
        { &other, &user::ScrollParts::arrow_first, 0, WM_VSCROLL, SB_LINEUP },
        { &other, &user::ScrollParts::thumb, 30, WM_VSCROLL, SB_PAGEDOWN },
    };
    for (const Case& c : cases) {
        HWND h = *c.which;
        bool vertical = c.msg == WM_VSCROLL;
        RECT r = parts(h).*c.part;
        take();
        click(h, mid(r, vertical ? 0 : c.offset, vertical ? c.offset : 0));
        // The position word is 0 for these codes; just the thumb codes carry one. The release adds
        // SB_ENDSCROLL.
        std::vector<std::tuple<UINT, int, int, HWND>> expected { { c.msg, c.code, 0, h }, { c.msg, SB_ENDSCROLL, 0, h } };
        EXPECT_EQ(scrolls(), expected) << "code " << c.code;
    }
    // None of the clicks moved the thumb, because the control only reports and nothing here
    // answers with SetScrollPos.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50) << "the program moves the thumb";
    // `other` was clicked last but has no WS_TABSTOP, so the focus is still where the clicks on
    // `bar` put it.
    EXPECT_EQ(GetFocus(), bar) << "a tab-stop bar takes the focus when pressed, one without leaves it";
}

TEST_F(ScrollBarControlTest, DraggingTheThumbTracksThenSetsThePosition) {
    user::ScrollParts p = parts(bar);
    // The pixels the thumb can travel, which stand for the whole range of 100. If room were 148, a
    // move of 37 would be 37 * 100 / 148 = 25 units, taking the position from 50 to 75.
    int room = (p.track.right - p.track.left) - (p.thumb.right - p.thumb.left);
    POINT grab = mid(p.thumb);
    w16drive::inject_mouse(bar, WM_LBUTTONDOWN, screen_of(bar, grab));
    w16drive::inject_mouse(bar, WM_MOUSEMOVE, screen_of(bar, POINT { grab.x + room / 4, grab.y }));
    // Three times the room is far beyond the start of the track, so the position must stop at 0
    // and not go negative.
    w16drive::inject_mouse(bar, WM_MOUSEMOVE, screen_of(bar, POINT { grab.x - room * 3, grab.y })); // past the start
    w16drive::inject_mouse(bar, WM_LBUTTONUP, screen_of(bar, POINT { grab.x - room * 3, grab.y }));
    w16drive::pump();
    auto got = scrolls();
    // An ASSERT, since got[0] is read next and must exist.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(std::get<2>(got[0]), 75, 1) << "a quarter of the room on from the middle";
    // Whole pixels may put the first position one off 75. Once that is accepted, the value is
    // evened out so the rest can be compared exactly.
    std::get<2>(got[0]) = 75;
    std::vector<std::tuple<UINT, int, int, HWND>> expected {
        { WM_HSCROLL, SB_THUMBTRACK, 75, bar }, { WM_HSCROLL, SB_THUMBTRACK, 0, bar },
        { WM_HSCROLL, SB_THUMBPOSITION, 0, bar }, { WM_HSCROLL, SB_ENDSCROLL, 0, bar } };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ScrollBarControlTest, KeysOfAFocusedBarSendTheirCodes) {
    struct Case {
        WPARAM vk;
        int code;
    };
    // A horizontal bar takes the up and down arrows as well, with the same codes as left and
    // right.
    const Case cases[] = {
        { VK_LEFT, SB_LINEUP }, { VK_UP, SB_LINEUP },     { VK_RIGHT, SB_LINEDOWN }, { VK_DOWN, SB_LINEDOWN },
        { VK_PRIOR, SB_PAGEUP }, { VK_NEXT, SB_PAGEDOWN }, { VK_HOME, SB_TOP },       { VK_END, SB_BOTTOM },
    };
    // key() sends to the focus window, so without this the parent would get the keys.
    SetFocus(bar);
    for (const Case& c : cases) {
        take();
        key(c.vk);
        std::vector<std::tuple<UINT, int, int, HWND>> expected { { WM_HSCROLL, c.code, 0, bar }, { WM_HSCROLL, SB_ENDSCROLL, 0, bar } };
        EXPECT_EQ(scrolls(), expected) << "key " << c.vk;
    }
    take();
    key(VK_SPACE);
    EXPECT_TRUE(scrolls().empty()) << "other keys send nothing";
}

TEST_F(ScrollBarControlTest, DisabledArrowsSendNothing) {
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP));
    EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP)) << "no change";
    // Read while the thumb is still shown, so the same rectangle can later be used to look at the
    // place it vanished from.
    user::ScrollParts p = parts(bar);
    take();
    click(bar, mid(p.arrow_first));
    EXPECT_TRUE(scrolls().empty());
    click(bar, mid(p.arrow_last));
    // Two messages make one working click: the line code and SB_ENDSCROLL.
    EXPECT_EQ(scrolls().size(), 2u) << "the other arrow still works";
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH);
    POINT thumb = mid(p.thumb);
    EXPECT_EQ(client_pixel(bar, thumb.x, thumb.y), 0xC0C0C0u);
    // The centre alone proves little, as the thumb's face has the same grey as the value expected
    // there. Its left edge is black when a thumb is drawn, so this is the pixel that tells.
    EXPECT_EQ(client_pixel(bar, p.thumb.left, thumb.y), 0xC0C0C0u) << "no thumb outline: both disabled";
    click(bar, thumb);
    SetFocus(bar);
    key(VK_RIGHT);
    // One check covers both the click and the key, since nothing has emptied the record between
    // them.
    EXPECT_TRUE(scrolls().empty());
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_ENABLE_BOTH));
    EXPECT_EQ(client_pixel(bar, p.thumb.left, thumb.y), k_black) << "the thumb is back";
}

TEST_F(ScrollBarControlTest, ThePositionMovesTheThumbWhenRedrawn) {
    RECT before = parts(bar).thumb;
    SetScrollPos(bar, SB_CTL, 0, FALSE);
    // Row 8 is the middle of the 17 pixel high bar, where the thumb's left edge crosses it.
    EXPECT_EQ(client_pixel(bar, before.left, 8), k_black) << "not redrawn: the thumb still shows where it was";
    // The position is already 0, yet the call must still redraw, because the screen shows the old
    // one.
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    EXPECT_NE(client_pixel(bar, before.left, 8), k_black);
    RECT after = parts(bar).thumb;
    EXPECT_EQ(client_pixel(bar, after.left, 8), k_black);
    EXPECT_LT(after.left, before.left);
}

TEST_F(ScrollBarControlTest, TheParentsScrollBarBrushFillsTheTrack) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    int asked = -1;
    // Returning nullopt leaves a message to its usual handling; only the colour question to the
    // parent is answered, with the brush as the result. The high word of lParam says what kind of
    // control asks.
    answer = [&](HWND h, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (h != parent || msg != WM_CTLCOLOR)
            return std::nullopt;
        asked = HIWORD(static_cast<DWORD>(lParam));
        return red;
    };
    InvalidateRect(bar, nullptr, TRUE);
    w16drive::pump();
    EXPECT_EQ(asked, CTLCOLOR_SCROLLBAR);
    user::ScrollParts p = parts(bar);
    // Five pixels past the first arrow is bare track, as the thumb stands at 50 in the middle.
    EXPECT_EQ(client_pixel(bar, p.arrow_first.right + 5, 8), k_red);
    // The hook goes before the brush: it refers to locals of this test and would hand out a
    // deleted brush at the next paint.
    answer = nullptr;
    DeleteObject(red);
}

TEST_F(ScrollBarControlTest, SbCtlOnAnotherWindowIsRefused) {
    HWND button = control("BUTTON", "b", BS_PUSHBUTTON, 1, 10, 40);
    HWND plain = make(WS_CHILD | WS_VISIBLE | WS_HSCROLL, parent, 5, 10, 80, 100, 50);
    // Covers a control of another class, a window with a standard bar of its own, a null handle
    // and a handle that should name no window. lo and hi start at -1 so that the zeros show the
    // call really wrote them.
    for (HWND h : { button, plain, HWND { 0 }, HWND { 0x7777 } }) {
        SetScrollRange(h, SB_CTL, 0, 10, TRUE);
        EXPECT_EQ(SetScrollPos(h, SB_CTL, 5, TRUE), 0);
        EXPECT_EQ(GetScrollPos(h, SB_CTL), 0);
        int lo = -1, hi = -1;
        GetScrollRange(h, SB_CTL, &lo, &hi);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 0);
        EXPECT_FALSE(EnableScrollBar(h, SB_CTL, ESB_DISABLE_BOTH));
        ShowScrollBar(h, SB_CTL, FALSE);
    }
    // The ShowScrollBar call in the loop must not have hidden the button.
    EXPECT_TRUE(IsWindowVisible(button));
    EXPECT_EQ(GetScrollPos(plain, SB_HORZ), 0) << "the window's own bar is another bar";
    int lo = -1, hi = -1;
    GetScrollRange(plain, SB_HORZ, &lo, &hi);
    // 0..100 is the range a standard bar starts with, so the refused 0..10 did not reach it.
    EXPECT_EQ(hi, 100);
    GetScrollRange(bar, SB_CTL, nullptr, nullptr); // no place to answer in: nothing written
    DestroyWindow(bar);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "a destroyed control answers nothing";
}

TEST_F(ScrollBarControlTest, SubclassedAndSuperclassedBarsKeepTheirState) {
    // Static, so that the lambda below can use it without a capture; a lambda with captures would
    // not convert to a WNDPROC.
    static WNDPROC bar_proc = nullptr;
    WNDCLASS wc {};
    ASSERT_TRUE(GetClassInfo(0, "SCROLLBAR", &wc));
    bar_proc = wc.lpfnWndProc;
    wc.lpszClassName = "MyBar";
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT { return CallWindowProc(bar_proc, h, m, w, l); };
    ASSERT_NE(RegisterClass(&wc), 0);
    // The class name is now "MyBar" and the procedure a wrapper, and the SB_CTL calls must still
    // know the window as a scroll bar.
    HWND mine = control("MyBar", "", SBS_HORZ, 9, 10, 40, 200, 17);
    SetScrollRange(mine, SB_CTL, 0, 10, FALSE);
    EXPECT_EQ(SetScrollPos(mine, SB_CTL, 7, FALSE), 0);
    EXPECT_EQ(GetScrollPos(mine, SB_CTL), 7);
    // Here the procedure is swapped on a live bar, and the position set in SetUp has to survive
    // it.
    SubclassWindow(bar, wc.lpfnWndProc);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
}

TEST_F(ScrollBarControlTest, TheFocusedBarsThumbBlinks) {
    POINT face = mid(parts(bar).thumb);
    EXPECT_EQ(client_pixel(bar, face.x, face.y), 0xC0C0C0u);
    SetFocus(bar);
    // Inverting turns each C0 byte into FF - C0 = 3F.
    EXPECT_EQ(client_pixel(bar, face.x, face.y), 0x3F3F3Fu) << "inverted while focused";
    // The tick is sent by hand, so the test does not wait on a clock. One tick turns the thumb
    // plain, the next inverts it again.
    SendMessage(bar, WM_TIMER, 1, 0);
    EXPECT_EQ(client_pixel(bar, face.x, face.y), 0xC0C0C0u) << "blinks back";
    SendMessage(bar, WM_TIMER, 1, 0);
    SetScrollPos(bar, SB_CTL, 60, TRUE);
    // The thumb moved with the position, so its centre must be looked up again.
    face = mid(parts(bar).thumb);
    EXPECT_EQ(client_pixel(bar, face.x, face.y), 0x3F3F3Fu) << "a redraw keeps the blink where it was";
    SetFocus(parent);
    EXPECT_EQ(client_pixel(bar, face.x, face.y), 0xC0C0C0u) << "the focus gone, the thumb is plain";
    SendMessage(bar, WM_TIMER, 1, 0);
    EXPECT_EQ(client_pixel(bar, face.x, face.y), 0xC0C0C0u) << "a late tick blinks nothing without the focus";
}
