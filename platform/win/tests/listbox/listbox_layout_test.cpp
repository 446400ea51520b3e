// What a list box shows: the selection in the highlight colours, the
// parent's WM_CTLCOLOR brush, tab stops, columns, the horizontal extent
// and its bar, heights cut to whole items, and drawing held off.
#include "listbox_fixture.h"

#include <algorithm>

using namespace w16test;

namespace {

// Puts lists of known size and content in the parent window and checks what they draw by reading
// single pixels, and how they are laid out by asking for item rectangles, scroll ranges and style
// bits. Most checks count on rows 16 pixels high, so row n covers y from 16n up to 16n + 15.
// Painting happens in the message pump, so a test pumps after a change before it reads pixels.
// Brushes and fonts lent to a list are deleted only after the list is destroyed.
class ListLayout : public ListBoxTest {
protected:
    // The first column in [from, to) of a client row that is not `back`.
    int first_ink(HWND lb, int y, int from, int to, std::uint32_t back = k_white) {
        for (int x = from; x < to; ++x)
            if (client_pixel(lb, x, y) != back)
                return x;
        return -1;
    }
    // Whether a client row holds any pixel but `back`.
    bool row_has_ink(HWND lb, int top, int bottom, std::uint32_t back = k_white) {
        RECT client;
        GetClientRect(lb, &client);
        // The bottom row is left out, so 16 to 32 is exactly the second item. The search covers
        // the full client width and ends at the first differing pixel.
        for (int y = top; y < bottom; ++y)
            if (first_ink(lb, y, 0, client.right, back) >= 0)
                return true;
        return false;
    }
};

constexpr std::uint32_t k_highlight = 0x000080;

} // namespace

TEST_F(ListLayout, TheSelectedItemShowsInTheHighlightColours) {
    HWND lb = list(WS_BORDER);
    for (const char* s : { "one", "two", "three" })
        add(lb, s);
    send(lb, LB_SETCURSEL, 1);
    w16drive::pump();
    // This pixel and the next lie near opposite corners of the second row, clear of the text, so
    // the highlight has to fill the row and not just the area behind the letters.
    EXPECT_EQ(client_pixel(lb, 1, 16 + 1), k_highlight);
    EXPECT_EQ(client_pixel(lb, 140, 16 + 15), k_highlight) << "across the whole row";
    EXPECT_TRUE(row_has_ink(lb, 16, 32, k_highlight)) << "the text in the highlight text colour";
    EXPECT_EQ(client_pixel(lb, 1, 1), k_white);
    EXPECT_TRUE(row_has_ink(lb, 0, 16));
    EXPECT_FALSE(row_has_ink(lb, 48, 64)) << "nothing below the last item";
    // The frame: a black line round the white client area.
    RECT w;
    GetWindowRect(lb, &w);
    POINT corner { 0, 0 };
    ClientToScreen(lb, &corner);
    // Client coordinates of -1 reach one pixel outside the client area, which is where the border
    // is drawn.
    EXPECT_EQ(client_pixel(lb, -1, -1), k_black);
    EXPECT_EQ(client_pixel(lb, 5, -1), k_black);
}

TEST_F(ListLayout, TheParentsBrushFillsTheList) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    int asked = 0;
    // The answer is in place before the list exists, so even its first painting gets the red
    // brush.
    answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_CTLCOLOR && HIWORD(static_cast<DWORD>(lParam)) == CTLCOLOR_LISTBOX) {
            ++asked;
            return static_cast<LRESULT>(red);
        }
        return std::nullopt;
    };
    HWND lb = list(WS_BORDER);
    add(lb, "item");
    w16drive::pump();
    EXPECT_GT(asked, 0);
    // With one item, y 40 is below the last row, while y 8 is inside the item's row, to the right
    // of its text.
    EXPECT_EQ(client_pixel(lb, 100, 40), k_red);
    EXPECT_EQ(client_pixel(lb, 100, 8), k_red) << "behind unselected items too";
    answer = nullptr;
    DestroyWindow(lb);
    DeleteObject(red);
}

TEST_F(ListLayout, TabStopsLineTextUpInDialogUnits) {
    HWND lb = list(WS_BORDER | LBS_USETABSTOPS, 100, 300, 100);
    add(lb, "a\tb");
    add(lb, "wide text\tb");
    int stops[] = { 100 };
    EXPECT_EQ(send(lb, LB_SETTABSTOPS, 1, FarPtr(stops)), TRUE);
    w16drive::pump();
    int unit = LOWORD(GetDialogBaseUnits());
    // A horizontal dialog unit is a quarter of the base width. With a base of 8, the stop at 100
    // is 100 * 8 / 4 = 200 pixels, plus 2 for the text's left margin.
    int stop = 2 + 100 * unit / 4;
    // The search starts 4 pixels early, so it also shows that nothing is drawn just before the
    // stop. Finding no ink gives -1, which fails too.
    EXPECT_EQ(first_ink(lb, 8, stop - 4, 300) >= stop, true);
    // The starting columns 30 and 90 skip the text before the tab in each row, so the first ink
    // found is the b.
    int b1 = first_ink(lb, 8, 30, 300), b2 = first_ink(lb, 24, 90, 300);
    EXPECT_GE(b1, stop);
    EXPECT_EQ(b1, b2) << "the b of both rows under one stop";
    EXPECT_EQ(send(lb, LB_SETTABSTOPS, 1, 0), FALSE) << "stops from nowhere";
}

TEST_F(ListLayout, MultipleColumnsFlowDownThenAcross) {
    HWND lb = list(WS_BORDER | WS_HSCROLL | LBS_MULTICOLUMN, 100, 200, 100);
    send(lb, LB_SETCOLUMNWIDTH, 60);
    for (int i = 0; i < 20; ++i)
        add(lb, std::to_string(i).c_str());
    RECT r {};
    send(lb, LB_GETITEMRECT, 0, FarPtr(&r));
    RECT client;
    // Measured after the items are added, because the horizontal bar takes its height from the
    // client area and so decides how many rows a column has.
    GetClientRect(lb, &client);
    int rows = client.bottom / 16;
    ASSERT_GT(rows, 0);
    // Item rows + 1 is the second item of the second column. With 5 rows that is item 6, at column
    // 1 and row 1, so it starts at x 60 and y 16.
    send(lb, LB_GETITEMRECT, static_cast<WPARAM>(rows + 1), FarPtr(&r));
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, 16);
    EXPECT_EQ(r.right, 120);
    EXPECT_TRUE(GetWindowLong(lb, GWL_STYLE) & WS_HSCROLL) << "more columns than show: the bar";
    SendMessage(lb, WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(send(lb, LB_GETTOPINDEX), rows) << "a column on";
    send(lb, LB_SETCURSEL, 0);
    EXPECT_EQ(send(lb, LB_GETTOPINDEX), 0) << "back to show the selection";
    SetFocus(lb);
    key(lb, VK_RIGHT);
    EXPECT_EQ(send(lb, LB_GETCURSEL), rows) << "right goes a column across";
}

TEST_F(ListLayout, AHorizontalExtentWiderThanTheListShowsTheBar) {
    HWND lb = list(WS_BORDER | WS_HSCROLL, 100, 150, 100);
    add(lb, "item");
    // The style bit tells whether the bar is showing now, so it is off here although the list was
    // created with WS_HSCROLL.
    EXPECT_FALSE(GetWindowLong(lb, GWL_STYLE) & WS_HSCROLL) << "nothing to scroll yet";
    send(lb, LB_SETHORIZONTALEXTENT, 400);
    EXPECT_EQ(send(lb, LB_GETHORIZONTALEXTENT), 400);
    EXPECT_TRUE(GetWindowLong(lb, GWL_STYLE) & WS_HSCROLL);
    RECT client;
    GetClientRect(lb, &client);
    int lo = 0, hi = 0;
    GetScrollRange(lb, SB_HORZ, &lo, &hi);
    // The range ends where the extent's right edge meets the client's: 400 - 148 = 252 for a list
    // 150 wide with a border. A page is one client width, 148, which fits in that range, so the
    // item's left edge moves to -148.
    EXPECT_EQ(hi, 400 - client.right);
    SendMessage(lb, WM_HSCROLL, SB_PAGERIGHT, 0);
    RECT r {};
    send(lb, LB_GETITEMRECT, 0, FarPtr(&r));
    EXPECT_EQ(r.left, -client.right);
    EXPECT_EQ(r.right, 400 - client.right);
}

TEST_F(ListLayout, HeightsAreCutToWholeItemsUnlessAskedNot) {
    struct Case {
        DWORD style;
        int cy;
        int client;
    };
    // The border takes 2 pixels and the rest is cut to a multiple of 16: 100 leaves 98 and becomes
    // 96, while 50 leaves exactly 48. A height of 10 leaves 8, less than one item, and grows to
    // 16.
    const Case cases[] = {
        { WS_BORDER, 100, 96 },
        { WS_BORDER, 50, 48 },
        { WS_BORDER, 10, 16 },
        { WS_BORDER | LBS_NOINTEGRALHEIGHT, 100, 98 },
    };
    for (const Case& c : cases) {
        HWND lb = list(c.style, 100, 150, c.cy);
        RECT client;
        GetClientRect(lb, &client);
        EXPECT_EQ(client.bottom, c.client) << "height " << c.cy;
        DestroyWindow(lb);
    }
}

TEST_F(ListLayout, NoRedrawHoldsDrawingAndScrollBarsUntilTurnedOn) {
    HWND lb = list(WS_BORDER | WS_VSCROLL | LBS_NOREDRAW);
    for (int i = 0; i < 20; ++i)
        add(lb, "item");
    w16drive::pump();
    EXPECT_FALSE(row_has_ink(lb, 0, 16)) << "LBS_NOREDRAW starts with drawing off";
    EXPECT_FALSE(GetWindowLong(lb, GWL_STYLE) & WS_VSCROLL);
    SendMessage(lb, WM_SETREDRAW, TRUE, 0);
    w16drive::pump();
    EXPECT_TRUE(row_has_ink(lb, 0, 16));
    EXPECT_TRUE(GetWindowLong(lb, GWL_STYLE) & WS_VSCROLL);
    SendMessage(lb, WM_SETREDRAW, FALSE, 0);
    // Two blank items go in at the top, so the first two rows must turn empty once drawing is on
    // again. Until then the old text in row 0 shows that nothing was repainted.
    send(lb, LB_INSERTSTRING, 0, FarPtr(""));
    send(lb, LB_INSERTSTRING, 0, FarPtr(""));
    w16drive::pump();
    EXPECT_TRUE(row_has_ink(lb, 0, 16)) << "what was drawn stays while drawing is off";
    SendMessage(lb, WM_SETREDRAW, TRUE, 0);
    w16drive::pump();
    EXPECT_FALSE(row_has_ink(lb, 0, 32));
}

TEST_F(ListLayout, DisableNoScrollKeepsADisabledBar) {
    HWND lb = list(WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL);
    add(lb, "one");
    EXPECT_TRUE(GetWindowLong(lb, GWL_STYLE) & WS_VSCROLL);
    // EnableScrollBar returns FALSE when the bar is already in the state asked for, so the call
    // serves as a query here and again after the items are added.
    EXPECT_FALSE(EnableScrollBar(lb, SB_VERT, ESB_DISABLE_BOTH)) << "already disabled";
    for (int i = 0; i < 20; ++i)
        add(lb, "more");
    EXPECT_TRUE(EnableScrollBar(lb, SB_VERT, ESB_ENABLE_BOTH) == FALSE) << "enabled once it can scroll";
}

TEST_F(ListLayout, ANewFontGivesNewItemHeights) {
    // A negative height asks for the size of the characters, not the cell, so an item may be
    // taller than 24 but not shorter.
    HFONT big = CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    HWND lb = list(WS_BORDER, 100, 150, 100);
    HWND drawn = list(WS_BORDER | LBS_OWNERDRAWFIXED, 101, 150, 100);
    // Read before the font is set, for comparison afterwards.
    LRESULT fixed = send(drawn, LB_GETITEMHEIGHT);
    send(lb, WM_SETFONT, big, TRUE);
    send(drawn, WM_SETFONT, big, TRUE);
    EXPECT_EQ(send(lb, WM_GETFONT), static_cast<LRESULT>(big));
    LRESULT height = send(lb, LB_GETITEMHEIGHT);
    EXPECT_GE(height, 24) << "characters of 24 pixels";
    RECT client;
    GetClientRect(lb, &client);
    EXPECT_EQ(client.bottom % height, 0) << "the height cut to the new items";
    EXPECT_EQ(send(drawn, LB_GETITEMHEIGHT), fixed) << "an owner-drawn list keeps what its owner measured";
    DestroyWindow(lb);
    DestroyWindow(drawn);
    DeleteObject(big);
}

TEST_F(ListLayout, ADisabledListGreysItsText) {
    HWND lb = list(WS_BORDER);
    add(lb, "WWWW");
    w16drive::pump();
    auto ink = [&] {
        std::vector<std::uint32_t> colours;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 60; ++x)
                if (std::uint32_t c = client_pixel(lb, x, y); c != k_white)
                    colours.push_back(c);
        return colours;
    };
    std::vector<std::uint32_t> before = ink();
    // An empty set would pass the all_of check below without proving anything.
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](std::uint32_t c) { return c == k_black; }));
    EnableWindow(lb, FALSE);
    w16drive::pump();
    std::vector<std::uint32_t> after = ink();
    // An equal count means the disabled text covers as many pixels as before and only its colour
    // has changed; a dotted pattern would leave fewer.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::uint32_t c) { return c == 0x808080; }));
}
