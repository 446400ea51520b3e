// Cut, copy, paste and clear through the desktop clipboard, by message and
// by the keys Windows edits answer.
#include "edit_fixture.h"

namespace w16test {
namespace {

// Every test makes an edit in the fixture's parent window, moves text between it and the desktop
// clipboard, then reads both sides back with text_of() and clipboard(). The clipboard outlives
// each edit, so a test first cuts, sets or empties it and does not rely on what was there before.
class EditClipboard : public EditTest {};

TEST_F(EditClipboard, RoundTripByMessages) {
    HWND e = make_edit(ES_AUTOHSCROLL, "cut me out");
    set_sel(e, 4, 7);
    SendMessage(e, WM_CUT, 0, 0);
    EXPECT_EQ(clipboard(), "me ");
    EXPECT_EQ(text_of(e), "cut out");
    // The caret goes to 0 first, so the three pasted characters leave it at 3.
    set_sel(e, 0, 0);
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(e), "me cut out");
    EXPECT_EQ(sel_of(e), std::make_pair(3, 3));
    set_sel(e, 0, 2);
    SendMessage(e, WM_COPY, 0, 0);
    // WM_CLEAR removes the selection without storing it, so the clipboard still holds the "me" of
    // the copy.
    SendMessage(e, WM_CLEAR, 0, 0);
    EXPECT_EQ(clipboard(), "me");
    EXPECT_EQ(text_of(e), " cut out");
    // An empty selection copies nothing.
    set_sel(e, 1, 1);
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(clipboard(), "me");
}

struct KeyCase {
    const char* what;
    int vk;
    bool shift, ctrl;
    const char* want_text;
    const char* want_clip;
};

TEST_F(EditClipboard, TheKeysOfTheClipboard) {
    // Each starts on "abcdef" with "cd" selected and "XY" on the clipboard.
    const KeyCase cases[] = {
        { "Ctrl+Insert copies", VK_INSERT, false, true, "abcdef", "cd" },
        { "Ctrl+C copies", 'C', false, true, "abcdef", "cd" },
        { "Shift+Delete cuts", VK_DELETE, true, false, "abef", "cd" },
        { "Ctrl+X cuts", 'X', false, true, "abef", "cd" },
        { "Shift+Insert pastes", VK_INSERT, true, false, "abXYef", "XY" },
        { "Ctrl+V pastes", 'V', false, true, "abXYef", "XY" },
        { "Delete clears", VK_DELETE, false, false, "abef", "XY" },
    };
    for (const KeyCase& c : cases) {
        HWND e = make_edit(ES_AUTOHSCROLL, "abcdef");
        // key() injects at the parent window, so the edit gets the keys only while it has the
        // focus.
        SetFocus(e);
        // Set again for each case, since a copy or cut before it leaves "cd". "XY" also shows when
        // a key leaves the clipboard alone, as plain Delete does.
        set_clipboard("XY");
        set_sel(e, 2, 4);
        key(c.vk, c.shift, c.ctrl);
        EXPECT_EQ(text_of(e), c.want_text) << c.what;
        EXPECT_EQ(clipboard(), c.want_clip) << c.what;
        DestroyWindow(e);
    }
}

TEST_F(EditClipboard, PasteIntoOneLineStopsAtTheLineBreak) {
    HWND single = make_edit(ES_AUTOHSCROLL, "");
    set_clipboard("first\r\nsecond");
    SendMessage(single, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(single), "first");
    HWND multi = make_edit(ES_MULTILINE | ES_AUTOVSCROLL, "", 200, 80, 10, 50);
    // The first paste did not use up the clipboard, so the same text serves both edits.
    SendMessage(multi, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(multi), "first\r\nsecond");
    // Undo takes the paste back.
    SendMessage(multi, EM_UNDO, 0, 0);
    EXPECT_EQ(text_of(multi), "");
}

TEST_F(EditClipboard, PasteOfAnEmptyOrMissingClipboard) {
    HWND e = make_edit(ES_AUTOHSCROLL, "keep");
    ASSERT_TRUE(OpenClipboard(m_parent));
    EmptyClipboard();
    CloseClipboard();
    notes();
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(e), "keep");
    EXPECT_TRUE(notes().empty());
}

} // namespace
} // namespace w16test
