// Editing by keyboard: typing, Backspace and Delete, word and line moves,
// Shift to extend, Enter in multi-line edits and the undo of typed runs.
#include "edit_fixture.h"

namespace w16test {
namespace {

// Each test gives an edit the focus, presses keys with key() or type(), and compares the text and
// the selection with what is expected. The caret and the undo state carry over from one key to the
// next, so the steps inside a test depend on their order. Positions count from 0, and a CR LF
// takes two of them.
class EditKeys : public EditTest {};

TEST_F(EditKeys, TypingBackspaceAndDelete) {
    HWND e = make_edit(ES_AUTOHSCROLL, "");
    SetFocus(e);
    type("Hello!");
    EXPECT_EQ(text_of(e), "Hello!");
    key(VK_BACK);
    // Home puts the caret before the "H", so the Delete that follows takes it: "Hello" becomes
    // "ello".
    key(VK_HOME);
    key(VK_DELETE);
    EXPECT_EQ(text_of(e), "ello");
    // Backspace at 0 changes nothing and tells nothing.
    notes();
    key(VK_BACK);
    EXPECT_EQ(text_of(e), "ello");
    EXPECT_TRUE(notes().empty());
    // The mirror case: Delete has nothing to take when the caret is at the end.
    key(VK_END);
    key(VK_DELETE);
    EXPECT_EQ(text_of(e), "ello");
}

// A case starts from a bare caret at start. Equal want_start and want_end mean a plain move;
// otherwise Shift has extended. EM_GETSEL gives the lower position first, so "shift left" from 3
// reads 2, 3 even though the caret moved to 2.
struct MoveCase {
    const char* name;
    int start;
    int vk;
    bool shift, ctrl;
    int want_start, want_end;
};

TEST_F(EditKeys, MovesAndShiftSelection) {
    // "one two  three" : words start at 0, 4 and 9.
    const MoveCase cases[] = {
        { "ctrl right", 0, VK_RIGHT, false, true, 4, 4 },
        { "ctrl right over two blanks", 4, VK_RIGHT, false, true, 9, 9 },
        { "ctrl right at the last word", 9, VK_RIGHT, false, true, 14, 14 },
        { "ctrl left inside a word", 6, VK_LEFT, false, true, 4, 4 },
        { "ctrl left from a word's start", 9, VK_LEFT, false, true, 4, 4 },
        { "shift ctrl right", 0, VK_RIGHT, true, true, 0, 4 },
        { "shift left", 3, VK_LEFT, true, false, 2, 3 },
        { "shift home", 6, VK_HOME, true, false, 0, 6 },
        { "shift end", 6, VK_END, true, false, 6, 14 },
        { "left at 0", 0, VK_LEFT, false, false, 0, 0 },
        { "right at the end", 14, VK_RIGHT, false, false, 14, 14 },
    };
    // One edit serves all the cases, since moves leave the text alone and set_sel() resets the
    // caret. The text is 14 characters long, hence 14 as the end.
    HWND e = make_edit(ES_AUTOHSCROLL, "one two  three");
    SetFocus(e);
    for (const MoveCase& c : cases) {
        set_sel(e, c.start, c.start);
        key(c.vk, c.shift, c.ctrl);
        EXPECT_EQ(sel_of(e), std::make_pair(c.want_start, c.want_end)) << c.name;
    }
}

// With a selection, an arrow goes to the edge on its side and no further: from 2 to 4, Left gives
// 2, not 1, and Right gives 4, not 5.
TEST_F(EditKeys, ArrowCollapsesASelectionToItsEdge) {
    HWND e = make_edit(ES_AUTOHSCROLL, "abcdef");
    SetFocus(e);
    set_sel(e, 2, 4);
    key(VK_LEFT);
    EXPECT_EQ(sel_of(e), std::make_pair(2, 2));
    set_sel(e, 2, 4);
    key(VK_RIGHT);
    EXPECT_EQ(sel_of(e), std::make_pair(4, 4));
}

TEST_F(EditKeys, TypingReplacesTheSelection) {
    HWND e = make_edit(ES_AUTOHSCROLL, "abcdef");
    SetFocus(e);
    set_sel(e, 1, 5);
    type("X");
    EXPECT_EQ(text_of(e), "aXf");
    // The caret is at 2, after the "X", so Shift+Left selects just that letter. Backspace then
    // removes the selection and not also the "a" before it.
    key(VK_LEFT, true);
    key(VK_BACK);
    EXPECT_EQ(text_of(e), "af");
}

TEST_F(EditKeys, UpDownAndLineBreaksInAMultiLineEdit) {
    // The lines start at 0, 5 and 12. They are made of one letter so that equal columns lie at
    // equal x in a proportional font: from 1, Down gives 5 + 1, then 12 + 1, and End gives 12 + 5.
    HWND e = make_edit(ES_MULTILINE | ES_AUTOVSCROLL, "aaa\r\naaaaa\r\naaaaa", 200, 80);
    SetFocus(e);
    set_sel(e, 1, 1);
    key(VK_DOWN);
    EXPECT_EQ(sel_of(e).first, 6);   // under the caret: after one "a"
    key(VK_DOWN);
    EXPECT_EQ(sel_of(e).first, 13);
    key(VK_END);
    EXPECT_EQ(sel_of(e).first, 17);
    key(VK_HOME, false, true);
    EXPECT_EQ(sel_of(e).first, 0);
    // Right steps over a line break whole, Backspace removes it whole.
    set_sel(e, 3, 3);
    key(VK_RIGHT);
    EXPECT_EQ(sel_of(e).first, 5);
    key(VK_BACK);
    EXPECT_EQ(text_of(e), "aaaaaaaa\r\naaaaa");
}

TEST_F(EditKeys, EnterBreaksTheLineOutsideADialog) {
    HWND e = make_edit(ES_MULTILINE | ES_AUTOVSCROLL, "ab", 200, 80);
    SetFocus(e);
    set_sel(e, 1, 1);
    key(VK_RETURN);
    EXPECT_EQ(text_of(e), "a\r\nb");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 2);
    HWND single = make_edit(ES_AUTOHSCROLL, "ab", 200, 24, 10, 100);
    SetFocus(single);
    key(VK_RETURN);
    EXPECT_EQ(text_of(single), "ab");
}

TEST_F(EditKeys, InADialogEnterIsTheDialogsWithoutWantReturn) {
    HWND plain = make_edit(ES_MULTILINE | ES_AUTOVSCROLL, "ab", 200, 60);
    // Passed in lParam, this asks the edit about the Enter key in particular. Without
    // ES_WANTRETURN the answer then lacks DLGC_WANTALLKEYS, which a query with no message does
    // get.
    MSG enter { plain, WM_KEYDOWN, VK_RETURN, 0, 0, {}, false };
    LRESULT code = SendMessage(plain, WM_GETDLGCODE, 0, FarPtr(&enter));
    EXPECT_EQ(code, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    EXPECT_EQ(SendMessage(plain, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS);
    SetFocus(plain);
    // The same style breaks the line in EnterBreaksTheLineOutsideADialog. The difference here is
    // the WM_GETDLGCODE sent above, so that must stay ahead of the key.
    key(VK_RETURN);
    EXPECT_EQ(text_of(plain), "ab");

    HWND wants = make_edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, "ab", 200, 60, 10, 100);
    enter.hwnd = wants;
    EXPECT_EQ(SendMessage(wants, WM_GETDLGCODE, 0, FarPtr(&enter)) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    SetFocus(wants);
    // Ctrl+End moves the caret behind "ab", so the break lands at the end of the text.
    key(VK_END, false, true);
    key(VK_RETURN);
    EXPECT_EQ(text_of(wants), "ab\r\n");

    HWND single = make_edit(ES_AUTOHSCROLL, "", 200, 24, 10, 200);
    EXPECT_EQ(SendMessage(single, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditKeys, TypedRunUndoesAsOneStep) {
    HWND e = make_edit(ES_AUTOHSCROLL, "start ");
    SetFocus(e);
    key(VK_END);
    type("abc");
    // A Backspace within the typing does not end the run: "abc" becomes "ab", then "abd", and one
    // undo removes it all.
    key(VK_BACK);
    type("d");
    EXPECT_EQ(text_of(e), "start abd");
    key('Z', false, true);
    EXPECT_EQ(text_of(e), "start ");
    // The second Ctrl+Z undoes the first, so the typed run comes back.
    key('Z', false, true);
    EXPECT_EQ(text_of(e), "start abd");
}

struct UndoCase {
    const char* what;
    std::vector<int> keys;     // virtual keys pressed from the caret at 5 of "hello world"
    const char* after;
    const char* undone;
};

TEST_F(EditKeys, RunsOfDeletingUndoAsOneStep) {
    const UndoCase cases[] = {
        { "backspaces", { VK_BACK, VK_BACK, VK_BACK }, "he world", "hello world" },
        { "deletes", { VK_DELETE, VK_DELETE, VK_DELETE }, "hellorld", "hello world" },
        // A move in between ends the run: only the last delete is undone.
        { "delete, move, delete", { VK_DELETE, VK_HOME, VK_DELETE }, "elloworld", "helloworld" },
        { "backspace then typing", { VK_BACK, 'X' }, "hellX world", "hello world" },
    };
    for (const UndoCase& c : cases) {
        // A new edit for each case, so no undo state is left from the case before.
        HWND e = make_edit(ES_AUTOHSCROLL, "hello world");
        SetFocus(e);
        // The caret stands between "hello" and the blank. Three Backspaces take "llo" and leave
        // "he world"; three Deletes take " wo" and leave "hellorld".
        set_sel(e, 5, 5);
        // 'X' is pressed with Shift to give the capital; the other keys go without.
        for (int k : c.keys)
            key(k, k == 'X');
        EXPECT_EQ(text_of(e), c.after) << c.what;
        SendMessage(e, EM_UNDO, 0, 0);
        EXPECT_EQ(text_of(e), c.undone) << c.what;
        DestroyWindow(e);
    }
}

} // namespace
} // namespace w16test
