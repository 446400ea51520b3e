// Messages given null pointers, empty buffers or odd values answer as
// Windows does and change nothing they should not; and the font messages.
#include "edit_fixture.h"

namespace w16test {
namespace {

class EditBadInput : public EditTest {};

TEST_F(EditBadInput, NullPointersAndEmptyBuffers) {
    HWND e = make_edit(ES_AUTOHSCROLL, "text");
    EXPECT_EQ(SendMessage(e, WM_GETTEXT, 10, 0), 0);
    char one[1] = { 'x' };
    EXPECT_EQ(SendMessage(e, WM_GETTEXT, 0, FarPtr(one)), 0);
    EXPECT_EQ(one[0], 'x') << "a buffer of size 0 is not written";
    EXPECT_EQ(SendMessage(e, WM_GETTEXT, 1, FarPtr(one)), 0);
    EXPECT_EQ(one[0], '\0');
    char three[3];
    EXPECT_EQ(SendMessage(e, WM_GETTEXT, 3, FarPtr(three)), 2);
    EXPECT_EQ(std::string(three), "te");
    EXPECT_EQ(SendMessage(e, EM_REPLACESEL, 0, 0), 0);
    EXPECT_EQ(text_of(e), "text");
    // A null text empties the edit.
    EXPECT_TRUE(SendMessage(e, WM_SETTEXT, 0, 0));
    EXPECT_EQ(text_of(e), "");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), 0);
}

TEST_F(EditBadInput, UndoWithNothingToUndo) {
    HWND e = make_edit(ES_AUTOHSCROLL, "text");
    notes();
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessage(e, EM_UNDO, 0, 0));
    EXPECT_EQ(text_of(e), "text");
    EXPECT_TRUE(notes().empty());
}

TEST_F(EditBadInput, FontIsKeptAndChangesTheMeasure) {
    HWND e = make_edit(ES_AUTOHSCROLL, "wide");
    EXPECT_EQ(SendMessage(e, WM_GETFONT, 0, 0), 0) << "the system font";
    HFONT big = CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SendMessage(e, WM_SETFONT, big, TRUE);
    EXPECT_EQ(static_cast<HFONT>(SendMessage(e, WM_GETFONT, 0, 0)), big);
    // A click far right of the system font's text lands inside the big one.
    POINT p { 40, 10 };
    ClientToScreen(e, &p);
    w16drive::inject_mouse(m_parent, WM_LBUTTONDOWN, p);
    w16drive::inject_mouse(m_parent, WM_LBUTTONUP, p);
    w16drive::pump();
    auto [start, end] = sel_of(e);
    EXPECT_EQ(start, end);
    EXPECT_LT(start, 4);
    DestroyWindow(e);
    DeleteObject(big);
}

TEST_F(EditBadInput, DestroyedWhileDragging) {
    HWND e = make_edit(ES_AUTOHSCROLL, "text");
    POINT p { 5, 5 };
    ClientToScreen(e, &p);
    w16drive::inject_mouse(m_parent, WM_LBUTTONDOWN, p);
    w16drive::pump();
    EXPECT_EQ(GetCapture(), e);
    DestroyWindow(e);
    EXPECT_EQ(GetCapture(), 0);
    w16drive::pump();
    EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), 0);
}

} // namespace
} // namespace w16test
