// What an edit control shows: the password character in place of the text,
// the selection in the highlight colours only with focus, grey text when
// disabled, the black border; and the picture of every kind for the eye.
#include "edit_fixture.h"

#include <cstdlib>
#include <fstream>
#include <set>

namespace w16test {
namespace {

// Creates edit controls, drives them with messages and injected input, and reads back the pixels
// they leave on the screen. A client area is reduced either to its ordered pixels, to compare two
// controls exactly, or to its set of colours, to ask whether a colour occurs. A call that changes
// text, focus or the enabled state only leads to a repaint, so messages are pumped before the
// result is read. The last test puts the kinds together in one window and saves a picture of it.
class EditPaint : public EditTest {
protected:
    // The client pixels of an edit, row by row.
    std::vector<std::uint32_t> pixels(HWND edit) {
        // A client rectangle starts at 0,0 and its right and bottom are exclusive, so the loops
        // cover it exactly. Two results can only be equal if the controls have the same size.
        RECT r;
        GetClientRect(edit, &r);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                out.push_back(client_pixel(edit, x, y));
        return out;
    }
    // A set holds each colour once, so count() gives 0 or 1: the tests ask whether a colour
    // occurs, not how many pixels have it.
    std::set<std::uint32_t> colors(HWND edit) {
        auto p = pixels(edit);
        return std::set<std::uint32_t>(p.begin(), p.end());
    }
};

// Pixels read from the screen are 0xRRGGBB, while a COLORREF has red in the low byte. Yellow is
// 0xFFFF00 here but would be 0x00FFFF as a COLORREF.
constexpr std::uint32_t k_highlight = 0x000080, k_grey = 0x808080;

TEST_F(EditPaint, PasswordShowsStarsAndGetTextGivesTheText) {
    // Both edits share size and scroll style and differ only in ES_PASSWORD, so equal pixels prove
    // the mask. They stand at y 10 and 50, and with a height of 24 they do not overlap.
    HWND secret = make_edit(ES_PASSWORD | ES_AUTOHSCROLL, "abc", 120, 24, 10, 10);
    HWND stars = make_edit(ES_AUTOHSCROLL, "***", 120, 24, 10, 50);
    EXPECT_EQ(text_of(secret), "abc");
    EXPECT_EQ(SendMessage(secret, EM_GETPASSWORDCHAR, 0, 0), '*');
    EXPECT_EQ(pixels(secret), pixels(stars));
    // Another character, and none: the text itself.
    SendMessage(secret, EM_SETPASSWORDCHAR, '#', 0);
    SetWindowText(stars, "###");
    // Both edits must have repainted before they are compared.
    w16drive::pump();
    EXPECT_EQ(pixels(secret), pixels(stars));
    SendMessage(secret, EM_SETPASSWORDCHAR, 0, 0);
    SetWindowText(stars, "abc");
    w16drive::pump();
    EXPECT_EQ(pixels(secret), pixels(stars));
    // Setting the character to 0 also clears the style bit, so the style always tells whether the
    // text is masked now.
    EXPECT_EQ(GetWindowLong(secret, GWL_STYLE) & ES_PASSWORD, 0);
}

TEST_F(EditPaint, SelectionShowsOnlyWithFocusUnlessNoHideSel) {
    HWND e = make_edit(ES_AUTOHSCROLL, "selected", 120, 24, 10, 10);
    HWND keep = make_edit(ES_AUTOHSCROLL | ES_NOHIDESEL, "selected", 120, 24, 10, 50);
    set_sel(e, 0, -1);
    set_sel(keep, 0, -1);
    w16drive::pump();
    // Neither edit has been given the focus yet, so ES_NOHIDESEL alone makes the difference.
    EXPECT_EQ(colors(e).count(k_highlight), 0u);
    EXPECT_EQ(colors(keep).count(k_highlight), 1u);
    // The selection itself does not change here: gaining the focus has to cause the repaint.
    SetFocus(e);
    w16drive::pump();
    EXPECT_EQ(colors(e).count(k_highlight), 1u);
    // The highlighted text is drawn in the highlight text colour.
    EXPECT_EQ(colors(e).count(0xFFFFFF), 1u);
}

TEST_F(EditPaint, DisabledTextIsGreyAndTheBorderBlack) {
    HWND e = make_edit(ES_AUTOHSCROLL, "Disabled", 120, 24);
    // The border lies outside the client area, so black found here comes from the text. That is
    // why no black may be left once the edit is disabled.
    EXPECT_EQ(colors(e).count(k_black), 1u);
    EnableWindow(e, FALSE);
    w16drive::pump();
    auto c = colors(e);
    EXPECT_EQ(c.count(k_black), 0u);
    EXPECT_EQ(c.count(k_grey), 1u);
    // WS_BORDER: one black line around the client area.
    RECT client;
    GetClientRect(e, &client);
    // One pixel up and left of the client area is the border's top left corner. Right and bottom
    // are exclusive, so that point is already the opposite corner.
    EXPECT_EQ(client_pixel(e, -1, -1), k_black);
    EXPECT_EQ(client_pixel(e, client.right, client.bottom), k_black);
    EXPECT_EQ(client_pixel(e, 0, 0), k_white);
}

TEST_F(EditPaint, ParentColoursComeFromCtlColor) {
    // The edit fills with this brush after the handler has returned, so the brush must outlive the
    // call.
    static HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    std::vector<int> kinds;
    answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg != WM_CTLCOLOR)
            return std::nullopt;
        // In the 16-bit message the high word of lParam is the kind of control and the low word
        // its window; wParam is the DC.
        kinds.push_back(HIWORD(static_cast<DWORD>(lParam)));
        // The background colour fills the cells behind the letters and the returned brush the
        // rest. Both must be yellow, or white would be found below.
        SetBkColor(static_cast<HDC>(wParam), RGB(255, 255, 0));
        SetTextColor(static_cast<HDC>(wParam), RGB(255, 0, 0));
        return yellow;
    };
    HWND e = make_edit(ES_AUTOHSCROLL, "Coloured", 120, 24);
    // The handler refers to the local vector, so it is removed before that goes out of scope. No
    // pump follows, as a repaint would then go without these colours.
    answer = nullptr;
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), CTLCOLOR_EDIT);
    auto c = colors(e);
    EXPECT_EQ(c.count(0xFFFF00), 1u);
    EXPECT_EQ(c.count(k_red), 1u);
    EXPECT_EQ(c.count(k_white), 0u);
}

TEST_F(EditPaint, TheCaretStandsAfterTheTypedText) {
    HWND e = make_edit(ES_AUTOHSCROLL, "", 120, 24);
    SetFocus(e);
    type("ab");
    // The edit was given no font, so a fresh DC measures with the same default font that it draws
    // with.
    HDC dc = GetDC(e);
    SIZE s {};
    GetTextExtentPoint(dc, "ab", 2, &s);
    ReleaseDC(e, dc);
    RECT client;
    GetClientRect(e, &client);
    // The caret is a line high in the middle of the edit, right after the text.
    int x = 2 + s.cx, y = client.bottom / 2;
    EXPECT_EQ(client_pixel(e, x, y), k_black);
    EXPECT_EQ(client_pixel(e, x + 3, y), k_white);
    SetFocus(0);
    w16drive::pump();
    EXPECT_EQ(client_pixel(e, x, y), k_white) << "the caret goes with the focus";
}

TEST_F(EditPaint, HorizontalScrollOfALongLine) {
    // An edit 60 pixels wide cannot show 26 letters, so typing them must scroll.
    HWND e = make_edit(ES_AUTOHSCROLL, "", 60, 24);
    SetFocus(e);
    type("abcdefghijklmnopqrstuvwxyz");
    // The view followed the caret: the first letters are out of sight, so
    // a click at the left edge lands beyond them.
    POINT p { 3, 10 };
    ClientToScreen(e, &p);
    w16drive::inject_mouse(m_parent, WM_LBUTTONDOWN, p);
    w16drive::inject_mouse(m_parent, WM_LBUTTONUP, p);
    w16drive::pump();
    // Unscrolled, a click 3 pixels from the left would land at the start of the text. A position
    // above 5 shows that several letters have moved out on the left.
    EXPECT_GT(sel_of(e).first, 5);
    // Home brings the view back, so the same point now hits position 0.
    key(VK_HOME);
    w16drive::inject_mouse(m_parent, WM_LBUTTONDOWN, p);
    w16drive::inject_mouse(m_parent, WM_LBUTTONUP, p);
    w16drive::pump();
    EXPECT_EQ(sel_of(e).first, 0);
}

// Every kind in one window, saved for the eye (W16_WRITE_SCREENS=1 writes
// docs/screens/edit.png).
TEST_F(EditPaint, ScreenOfEveryKind) {
    HWND top = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 40, 40, 360, 290);
    SetWindowText(top, "Edit Controls");
    // make_edit is passed no parent; it is m_parent that puts the following edits into this
    // window.
    m_parent = top;
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    auto edit = [&](DWORD style, const char* text, int y, int cy) {
        HWND e = make_edit(style, text, 220, cy, 110, y);
        SendMessage(e, WM_SETFONT, font, TRUE);
        return e;
    };
    HWND name = edit(ES_AUTOHSCROLL, "Selected text here", 12, 20);
    edit(ES_PASSWORD | ES_AUTOHSCROLL, "secret", 42, 20);
    edit(ES_READONLY | ES_AUTOHSCROLL, "Read-only text", 72, 20);
    HWND notes = edit(ES_MULTILINE | WS_VSCROLL,
                      "A multi-line edit wraps its text at the blanks between words when a line grows "
                      "too wide for it.\r\nHard line breaks start a new line.\r\nThe scroll bar moves "
                      "through the lines that do not fit.",
                      102, 96);
    HWND off = edit(ES_AUTOHSCROLL, "Disabled", 210, 20);
    EnableWindow(off, FALSE);
    // The focus is needed for the highlight to show. Positions 9 to 13 of "Selected text here" are
    // the word "text".
    SetFocus(name);
    set_sel(name, 9, 13);
    w16drive::pump();
    // The text has two hard breaks and so three lines of its own; more than three proves that it
    // wrapped.
    EXPECT_GT(SendMessage(notes, EM_GETLINECOUNT, 0, 0), 3);

    // The labels are drawn straight onto the window, not in answer to a paint message. They come
    // after the pump, so that no pending repaint wipes them, and the picture is taken right after.
    HDC dc = GetDC(top);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const std::pair<const char*, int> labels[] = {
        { "Name:", 15 }, { "Password:", 45 }, { "Read-only:", 75 }, { "Notes:", 105 }, { "Disabled:", 213 },
    };
    for (auto [label, y] : labels)
        TextOut(dc, 16, y, label, static_cast<int>(std::string(label).size()));
    SelectObject(dc, old);
    ReleaseDC(top, dc);

    std::string path = root() + "/edit.png";
    ASSERT_TRUE(w16drive::save_shot(top, path));
    if (std::getenv("W16_WRITE_SCREENS")) {
        ASSERT_TRUE(w16drive::save_shot(top, W16_SCREENS_DIR "/edit.png"));
    }
    // WM_SETFONT does not hand over the font, so it is deleted here, and only once the edits using
    // it are gone.
    DestroyWindow(top);
    DeleteObject(font);
}

} // namespace
} // namespace w16test
