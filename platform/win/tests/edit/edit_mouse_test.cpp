// The mouse in an edit: a click places the caret and takes the focus, a
// drag selects under capture and scrolls past the edge, a double click
// selects a word.
#include "edit_fixture.h"

namespace w16test {
namespace {

class EditMouse : public EditTest {
protected:
    // A press, moves and a release at client points of the edit, through
    // the input queue.
    void mouse(UINT msg, int x, int y) {
        POINT p { x, y };
        ClientToScreen(m_edit, &p);
        w16drive::inject_mouse(m_parent, msg, p);
        w16drive::pump();
    }
    // The client x of the gap before a position of a single-line edit.
    int x_of(int pos) {
        HDC dc = GetDC(m_edit);
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        std::string t = text_of(m_edit);
        SIZE s {};
        GetTextExtentPoint(dc, t.c_str(), pos, &s);
        SelectObject(dc, old);
        ReleaseDC(m_edit, dc);
        return 2 + s.cx;
    }
};

TEST_F(EditMouse, ClickPlacesTheCaretAndTakesTheFocus) {
    HWND e = make_edit(ES_AUTOHSCROLL, "click here please");
    mouse(WM_LBUTTONDOWN, x_of(6) + 1, 10);
    mouse(WM_LBUTTONUP, x_of(6) + 1, 10);
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(sel_of(e), std::make_pair(6, 6));
    EXPECT_EQ(GetCapture(), 0);
    // Past the text's end: the end.
    mouse(WM_LBUTTONDOWN, 190, 10);
    mouse(WM_LBUTTONUP, 190, 10);
    EXPECT_EQ(sel_of(e), std::make_pair(17, 17));
}

TEST_F(EditMouse, DragSelectsUnderCapture) {
    HWND e = make_edit(ES_AUTOHSCROLL, "drag over this text");
    mouse(WM_LBUTTONDOWN, x_of(5), 10);
    EXPECT_EQ(GetCapture(), e);
    mouse(WM_MOUSEMOVE, x_of(9), 10);
    EXPECT_EQ(sel_of(e), std::make_pair(5, 9));
    // Backwards past the anchor.
    mouse(WM_MOUSEMOVE, x_of(2), 10);
    EXPECT_EQ(sel_of(e), std::make_pair(2, 5));
    mouse(WM_LBUTTONUP, x_of(2), 10);
    EXPECT_EQ(GetCapture(), 0);
    // Moving without the button changes nothing.
    mouse(WM_MOUSEMOVE, x_of(12), 10);
    EXPECT_EQ(sel_of(e), std::make_pair(2, 5));
}

TEST_F(EditMouse, DragPastTheEdgeScrolls) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "row " + std::to_string(i) + "\r\n";
    HWND e = make_edit(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, text.c_str(), 150, 80);
    mouse(WM_LBUTTONDOWN, 0, 5);
    for (int i = 0; i < 5; ++i)
        mouse(WM_MOUSEMOVE, 10, 200);
    EXPECT_GT(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    auto [start, end] = sel_of(e);
    EXPECT_EQ(start, 0);
    EXPECT_GT(end, 20);
    mouse(WM_LBUTTONUP, 10, 200);
}

TEST_F(EditMouse, DoubleClickSelectsAWord) {
    HWND e = make_edit(ES_AUTOHSCROLL, "one two three");
    mouse(WM_LBUTTONDOWN, x_of(5), 10);
    mouse(WM_LBUTTONUP, x_of(5), 10);
    mouse(WM_LBUTTONDOWN, x_of(5), 10);   // within the double-click time: a double click
    mouse(WM_LBUTTONUP, x_of(5), 10);
    EXPECT_EQ(sel_of(e), std::make_pair(4, 7));
}

} // namespace
} // namespace w16test
