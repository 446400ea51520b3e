// STATIC controls: where the text goes for each alignment, wrapping or not,
// prefixes kept or drawn, the rectangles' and frames' colours, the parent's
// static colours, and the mouse passing through.
#include "control_fixture.h"

using namespace w16test;

namespace {

// Creates real STATIC controls on the fixture's parent window and checks them mainly by the pixels
// they leave on screen. A test makes a control, pumps messages so that the first paint happens,
// and then either reads single pixels or asks ink() for the bounds of whatever differs from the
// background. Positions are in the control's own client coordinates, so controls of equal size can
// be compared wherever they stand on the parent. Tests of changes after the first paint leave out
// the pump on purpose, so that they prove the control repaints by itself.
class StaticTest : public ControlTest {
protected:
    // The first and last columns (x) and rows (y) holding ink (a pixel not
    // of the background), or -1 when there is none.
    RECT ink(HWND h, std::uint32_t background = k_white) {
        RECT c;
        GetClientRect(h, &c);
        RECT box { -1, -1, -1, -1 };
        for (int y = 0; y < c.bottom; ++y)
            for (int x = 0; x < c.right; ++x) {
                // The scan goes row by row, so the first inked row is the top and the latest one
                // the bottom, while left and right need a minimum and a maximum. Both ends are
                // inclusive: ink in columns 3 to 7 gives right - left = 4, one less than its
                // width.
                if (client_pixel(h, x, y) == background)
                    continue;
                if (box.left < 0 || x < box.left)
                    box.left = x;
                if (box.top < 0)
                    box.top = y;
                box.right = std::max<LONG>(box.right, x);
                box.bottom = y;
            }
        return box;
    }
};

} // namespace

TEST_F(StaticTest, TextGoesWhereItsAlignmentSays) {
    struct Case {
        DWORD style;
        const char* where;
    };
    const Case cases[] = { { SS_LEFT, "left" }, { SS_CENTER, "centre" }, { SS_RIGHT, "right" },
                           { SS_LEFTNOWORDWRAP, "left" }, { SS_SIMPLE, "left" } };
    for (const Case& c : cases) {
        HWND h = control("STATIC", "Word", c.style, -1, 10, 10, 160, 20);
        w16drive::pump();
        RECT r = ink(h);
        // A blank control has left == -1, which would pass the "left" check below (-1 <= 1), so
        // ink has to be proved first.
        ASSERT_GE(r.left, 0) << "style " << c.style;
        // The control is 160 wide, so its last column is 159: ink ending at column 150 leaves 9
        // free columns after it.
        int before = r.left, after = 159 - r.right;
        if (std::string(c.where) == "left")
            EXPECT_LE(before, 1) << "style " << c.style;
        else if (std::string(c.where) == "right")
            EXPECT_LE(after, 1) << "style " << c.style;
        else
            EXPECT_LE(std::abs(before - after), 2) << "style " << c.style;
        DestroyWindow(h);
    }
}

TEST_F(StaticTest, OnlyTheWrappingKindsBreakALongLine) {
    const char* text = "alpha beta gamma delta epsilon zeta eta theta";
    HWND wraps = control("STATIC", text, SS_LEFT, 1, 10, 10, 80, 60);
    HWND cut = control("STATIC", text, SS_LEFTNOWORDWRAP, 2, 100, 10, 80, 60);
    w16drive::pump();
    RECT w = ink(wraps), c = ink(cut);
    TEXTMETRIC tm {};
    HDC dc = GetDC(wraps);
    // The line height is measured in the system font, selected explicitly, and the expectations
    // below rest on the controls drawing in that font. A stock font needs no deletion.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(dc, &tm);
    ReleaseDC(wraps, dc);
    // The bounds are inclusive, so a single line spans at most tmHeight - 1 from first to last
    // row. A greater distance than tmHeight therefore needs a second line.
    EXPECT_GT(w.bottom - w.top, tm.tmHeight) << "more than one line";
    EXPECT_LT(c.bottom - c.top, tm.tmHeight) << "one line, cut at the edge";
    // Columns run from 0 to 79. Ink in one of the last two shows that the line ran on to the edge
    // instead of ending at a word break.
    EXPECT_GE(c.right, 78);
}

TEST_F(StaticTest, PrefixesAreUnderlinesUnlessNoPrefix) {
    // The first two controls hold the same text and differ in SS_NOPREFIX alone. The third spells
    // out literally what the first should look like, "A&BC", and so serves as the measure for its
    // width and for the lowest row without an underline.
    HWND drawn = control("STATIC", "A&&B&C", SS_LEFT, 1, 10, 10, 160, 20);
    HWND kept = control("STATIC", "A&&B&C", SS_LEFT | SS_NOPREFIX, 2, 10, 40, 160, 20);
    HWND plain = control("STATIC", "A&BC", SS_LEFT | SS_NOPREFIX, 3, 10, 70, 160, 20);
    w16drive::pump();
    RECT d = ink(drawn), k = ink(kept), p = ink(plain);
    EXPECT_LE(std::abs((d.right - d.left) - (p.right - p.left)), 1) << "'&&' is one '&' and '&C' an underlined C";
    EXPECT_GT(k.right - k.left, d.right - d.left) << "with SS_NOPREFIX every '&' shows";
    EXPECT_GT(d.bottom, p.bottom) << "the underline lies below the text";
}

TEST_F(StaticTest, RectanglesAndFramesTakeTheSystemColours) {
    struct Case {
        DWORD style;
        std::uint32_t edge, middle;
    };
    // Expected pixels are written 0xRRGGBB, the other way round from a COLORREF, so the red made
    // by RGB(255, 0, 0) is 0xFF0000 here. The filled kinds have one colour throughout; the frames
    // have their own colour at the edge and the parent's in the middle.
    const Case cases[] = {
        { SS_BLACKRECT, 0x000000, 0x000000 }, { SS_GRAYRECT, 0xC0C0C0, 0xC0C0C0 }, { SS_WHITERECT, 0xFFFFFF, 0xFFFFFF },
        { SS_BLACKFRAME, 0x000000, 0xFF0000 }, { SS_GRAYFRAME, 0xC0C0C0, 0xFF0000 }, { SS_WHITEFRAME, 0xFFFFFF, 0xFF0000 },
    };
    // A red parent shows through the middle of a frame.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    parent = make_brushed(red, WS_CHILD | WS_VISIBLE, parent, 0, 0, 300, 200);
    for (const Case& c : cases) {
        HWND h = control("STATIC", "", c.style, -1, 10, 10, 40, 30);
        w16drive::pump();
        // In a 40 by 30 control these are the two opposite corners and the centre, so a frame
        // missing its right or bottom side is noticed too.
        EXPECT_EQ(client_pixel(h, 0, 0), c.edge) << "style " << c.style;
        EXPECT_EQ(client_pixel(h, 39, 29), c.edge) << "style " << c.style;
        EXPECT_EQ(client_pixel(h, 20, 15), c.middle) << "style " << c.style;
        DestroyWindow(h);
    }
    // The window goes before the brush it paints with.
    DestroyWindow(parent);
    DeleteObject(red);
}

TEST_F(StaticTest, TheParentChoosesTheTextColours) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    int asked = -1;
    // Anything but the colour question to this parent is declined with nullopt. The lambda refers
    // to the local variable asked and returns the local brush, so it must be taken out of the
    // fixture before either of them goes.
    answer = [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (h != parent || msg != WM_CTLCOLOR)
            return std::nullopt;
        // The 16-bit WM_CTLCOLOR carries the kind of control in the high word of lParam and the
        // device context in wParam.
        asked = HIWORD(static_cast<DWORD>(lParam));
        SetTextColor(static_cast<HDC>(wParam), RGB(0, 0, 255));
        return red;
    };
    HWND h = control("STATIC", "WWW", SS_LEFT, -1, 10, 10, 100, 20);
    w16drive::pump();
    EXPECT_EQ(asked, CTLCOLOR_STATIC);
    // Column 95 of 100 lies to the right of the three letters, so it shows the returned brush and
    // no text.
    EXPECT_EQ(client_pixel(h, 95, 10), k_red);
    // Red is now the background, so ink() has to be told, or the whole control would count as ink.
    RECT r = ink(h, k_red);
    bool blue = false;
    for (int x = r.left; x <= r.right; ++x)
        for (int y = r.top; y <= r.bottom; ++y)
            blue = blue || client_pixel(h, x, y) == k_blue;
    EXPECT_TRUE(blue);
    answer = nullptr;
    DestroyWindow(h);
    DeleteObject(red);
}

TEST_F(StaticTest, SetTextRepaintsAndDisabledTextIsGrey) {
    HWND h = control("STATIC", "", SS_LEFT, -1, 10, 10, 100, 20);
    w16drive::pump();
    EXPECT_EQ(ink(h).left, -1);
    SetWindowText(h, "WWW");
    // No messages are pumped between the call and the reading, so the text must be painted inside
    // SetWindowText. The same holds for EnableWindow below.
    EXPECT_GE(ink(h).left, 0) << "drawn at once";
    EnableWindow(h, FALSE);
    RECT r = ink(h);
    int grey = 0, black = 0;
    for (int x = r.left; x <= r.right; ++x)
        for (int y = r.top; y <= r.bottom; ++y) {
            // Each comparison adds 0 or 1, so the sums count the pixels of each colour within the
            // text's bounds.
            grey += client_pixel(h, x, y) == 0x808080u;
            black += client_pixel(h, x, y) == k_black;
        }
    EXPECT_GT(grey, 10);
    EXPECT_EQ(black, 0);
    EXPECT_FALSE(SendMessage(h, WM_SETTEXT, 0, 0)) << "a NULL text is refused";
}

TEST_F(StaticTest, StaticsAreSkippedByTheDialogAndTheMouse) {
    HWND button = control("BUTTON", "b", BS_PUSHBUTTON, 1, 10, 10, 100, 24);
    HWND label = control("STATIC", "over", SS_LEFT, -1, 10, 10, 100, 24);
    // Both controls cover the same rectangle. The label is raised above the button without moving,
    // resizing or activating it, so the click below lands on the label first.
    SetWindowPos(label, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    // HTTRANSPARENT makes the system look for the next window of the same thread under the point,
    // which here is the button.
    EXPECT_EQ(SendMessage(label, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    commands();
    click(button, POINT { 50, 12 });
    EXPECT_EQ(commands(), (std::vector<std::tuple<int, HWND, int>> { { 1, button, BN_CLICKED } }));
}

TEST_F(StaticTest, IconStaticsShowTheIconTheirTextNames) {
    // The text "#1" names an icon by number and "square" by name. Both controls start at 5 by 5,
    // smaller than an icon, so taking the icon's size is visible.
    HWND by_number = control("STATIC", "#1", SS_ICON, -1, 10, 10, 5, 5);
    HWND by_name = control("STATIC", "square", SS_ICON, -1, 60, 10, 5, 5);
    w16drive::pump();
    RECT r;
    GetClientRect(by_number, &r);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON)) << "the static takes the icon's size";
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
    HICON icon = static_cast<HICON>(SendMessage(by_number, STM_GETICON, 0, 0));
    ASSERT_NE(icon, 0);
    EXPECT_EQ(static_cast<HICON>(SendMessage(by_name, STM_GETICON, 0, 0)), LoadIcon(0, "square"));
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(1)), icon) << "one handle per icon, however named";
    struct Case {
        int x, y;
        std::uint32_t color;
        const char* what;
    };
    // A drawn pixel is (background AND mask) XOR colour. Where the mask keeps a white background,
    // a black colour leaves 0xFFFFFF and a white one turns it to 0x000000.
    const Case cases[] = {
        { 2, 2, k_red, "a coloured pixel" },
        { 6, 14, k_blue, "the bottom-up rows put the blue square where it was drawn" },
        { 20, 2, k_white, "masked black: the static's background shows" },
        { 28, 28, k_black, "masked white: the background inverted" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(client_pixel(by_name, c.x, c.y), c.color) << c.what;
}

TEST_F(StaticTest, IconsThatCannotBeHadDrawNothing) {
    for (int damaged = 2; damaged <= 5; ++damaged)
        EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(damaged)), 0) << "damaged icon " << damaged;
    EXPECT_EQ(LoadIcon(0, "nothing"), 0);
    EXPECT_EQ(LoadIcon(0, nullptr), 0);
    HDC dc = GetDC(parent);
    // The number is not a handle that LoadIcon gave, and DrawIcon has to report that by returning
    // FALSE.
    EXPECT_FALSE(DrawIcon(dc, 0, 0, 0x1234));
    ReleaseDC(parent, dc);
    HWND missing = control("STATIC", "nothing", SS_ICON, -1, 10, 10, 20, 20);
    w16drive::pump();
    RECT r;
    GetClientRect(missing, &r);
    EXPECT_EQ(r.right, 20) << "no icon, no new size";
    EXPECT_EQ(SendMessage(missing, STM_GETICON, 0, 0), 0);
    HICON square = LoadIcon(0, "square");
    // STM_SETICON returns the icon held before, which is 0 because the name in the control's text
    // found none.
    EXPECT_EQ(SendMessage(missing, STM_SETICON, square, 0), 0);
    EXPECT_EQ(client_pixel(missing, 2, 2), k_red) << "set, it is drawn at once";
    HWND text = control("STATIC", "text", SS_LEFT, -1, 10, 50, 50, 20);
    EXPECT_EQ(SendMessage(text, STM_SETICON, square, 0), 0) << "a text static keeps no icon";
    EXPECT_EQ(SendMessage(text, STM_GETICON, 0, 0), 0);
}
