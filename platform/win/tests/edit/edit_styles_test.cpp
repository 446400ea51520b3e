// Styles that change what input does: read-only (also by EM_SETREADONLY),
// upper and lower case, and the password's secrecy on the clipboard.
#include "edit_fixture.h"

namespace w16test {
namespace {

// Sends typed keys, clipboard messages and direct calls to edits of different styles, then checks
// the text, the clipboard and the notifications. The clipboard is given a known text before a
// refused copy or cut where possible, so that an unchanged value proves the refusal. Focus is set
// before keys are sent, as keys go to the focused window.
class EditStyles : public EditTest {};

TEST_F(EditStyles, ReadOnlyRefusesKeysAndPasteButCopies) {
    HWND e = make_edit(ES_READONLY | ES_AUTOHSCROLL, "fixed text");
    SetFocus(e);
    set_clipboard("pasted");
    set_sel(e, 0, 5);
    // Fetching the notifications here drops those collected so far, so the check below sees only
    // what the refused input caused.
    notes();
    type("x");
    key(VK_BACK);
    key(VK_DELETE);
    key(VK_INSERT, true);          // Shift+Insert
    key('V', false, true);         // Ctrl+V
    key('X', false, true);         // Ctrl+X
    SendMessage(e, WM_PASTE, 0, 0);
    SendMessage(e, WM_CUT, 0, 0);
    SendMessage(e, WM_CLEAR, 0, 0);
    EXPECT_EQ(text_of(e), "fixed text");
    EXPECT_TRUE(notes().empty());
    EXPECT_EQ(clipboard(), "pasted") << "a refused cut copies nothing";
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(clipboard(), "fixed");
    // Moving still works.
    key(VK_END);
    EXPECT_EQ(sel_of(e), std::make_pair(10, 10));
    // The program may still set the text.
    SetWindowText(e, "new");
    EXPECT_EQ(text_of(e), "new");
}

TEST_F(EditStyles, SetReadOnlyTogglesTheStyle) {
    HWND e = make_edit(ES_AUTOHSCROLL, "");
    SetFocus(e);
    EXPECT_TRUE(SendMessage(e, EM_SETREADONLY, TRUE, 0));
    // The message changes the style bit itself, so GetWindowLong reports the current state and not
    // the one at creation.
    EXPECT_NE(GetWindowLong(e, GWL_STYLE) & ES_READONLY, 0);
    type("a");
    EXPECT_EQ(text_of(e), "");
    SendMessage(e, EM_SETREADONLY, FALSE, 0);
    EXPECT_EQ(GetWindowLong(e, GWL_STYLE) & ES_READONLY, 0);
    type("a");
    EXPECT_EQ(text_of(e), "a");
}

TEST_F(EditStyles, CaseStylesConvertEveryInput) {
    // The bytes \xe9 and \xc9 are the small and capital accented e of the Windows character set,
    // so conversion has to go beyond ASCII.
    HWND up = make_edit(ES_UPPERCASE | ES_AUTOHSCROLL, "mixed \xe9t\xe9");
    EXPECT_EQ(text_of(up), "MIXED \xc9T\xc9");
    SetFocus(up);
    key(VK_END);
    type("ab");
    set_clipboard("cd");
    SendMessage(up, WM_PASTE, 0, 0);
    SendMessage(up, EM_REPLACESEL, 0, FarPtr("ef"));
    // The literal is split because A to F are hex digits and would otherwise be read as part of
    // the \xc9 escape.
    EXPECT_EQ(text_of(up), "MIXED \xc9T\xc9" "ABCDEF");
    HWND low = make_edit(ES_LOWERCASE | ES_AUTOHSCROLL, "ABC", 200, 24, 10, 50);
    EXPECT_EQ(text_of(low), "abc");
}

TEST_F(EditStyles, PasswordNeverReachesTheClipboard) {
    HWND e = make_edit(ES_PASSWORD | ES_AUTOHSCROLL, "secret");
    set_clipboard("before");
    set_sel(e, 0, -1);
    SendMessage(e, WM_COPY, 0, 0);
    SendMessage(e, WM_CUT, 0, 0);
    SetFocus(e);
    key(VK_INSERT, false, true);   // Ctrl+Insert
    key('C', false, true);
    EXPECT_EQ(clipboard(), "before");
    EXPECT_EQ(text_of(e), "secret");
    // Pasting into it works.
    set_sel(e, 6, 6);
    // With the caret at the end, after the 6 letters, the paste appends.
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(e), "secretbefore");
}

TEST_F(EditStyles, PasswordOnlyForOneLine) {
    HWND e = make_edit(ES_PASSWORD | ES_MULTILINE, "text", 200, 60);
    EXPECT_EQ(SendMessage(e, EM_GETPASSWORDCHAR, 0, 0), '*');
    set_sel(e, 0, -1);
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(clipboard(), "<none>");
}

} // namespace
} // namespace w16test
