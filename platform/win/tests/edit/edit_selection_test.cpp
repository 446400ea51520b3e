// EM_SETSEL and EM_GETSEL in their 16-bit form, and EM_REPLACESEL at a caret,
// over a selection and undone.
#include "edit_fixture.h"

namespace w16test {
namespace {

class EditSelection : public EditTest {};

struct SelCase {
    int start, end;         // as sent, 16 bits each (-1 is 0xFFFF)
    int want_start, want_end;
};

TEST_F(EditSelection, SetSelIsClampedAndOrdered) {
    // "hello world" is 11 characters; the selection before each case is 2..5.
    const SelCase cases[] = {
        { 0, 0, 0, 0 },
        { 3, 7, 3, 7 },
        { 7, 3, 3, 7 },          // either way round
        { 0, -1, 0, 11 },        // all
        { 4, 500, 4, 11 },       // past the end: the end
        { 500, 600, 11, 11 },
        { -1, 0, 5, 5 },         // start -1: no selection, the caret stays
        { 11, 11, 11, 11 },
    };
    HWND e = make_edit(ES_AUTOHSCROLL, "hello world");
    for (const SelCase& c : cases) {
        set_sel(e, 2, 5);
        SendMessage(e, EM_SETSEL, 0, MAKELPARAM(c.start, c.end));
        EXPECT_EQ(sel_of(e), std::make_pair(c.want_start, c.want_end)) << c.start << ".." << c.end;
    }
}

TEST_F(EditSelection, CaretIsAtTheEndGiven) {
    HWND e = make_edit(ES_AUTOHSCROLL, "hello world");
    SetFocus(e);
    // Selected backwards: Shift+Right shrinks the selection from its start.
    set_sel(e, 7, 3);
    key(VK_RIGHT, true);
    EXPECT_EQ(sel_of(e), std::make_pair(4, 7));
}

TEST_F(EditSelection, SelectionNeverSplitsALineBreak) {
    HWND e = make_edit(ES_MULTILINE | ES_AUTOVSCROLL, "ab\r\ncd", 200, 60);
    set_sel(e, 3, 3);
    EXPECT_EQ(sel_of(e), std::make_pair(2, 2));
}

struct ReplaceCase {
    const char* text;
    int start, end;
    const char* insert;
    const char* want;
    int want_caret;
};

TEST_F(EditSelection, ReplaceSelAndUndo) {
    const ReplaceCase cases[] = {
        { "hello world", 5, 5, ",", "hello, world", 6 },           // at the caret
        { "hello world", 0, 5, "goodbye", "goodbye world", 7 },    // over a selection
        { "hello world", 6, 11, "", "hello ", 6 },                 // empty text deletes
        { "hello", 5, 5, " there", "hello there", 11 },            // at the end
        { "", 0, 0, "x", "x", 1 },
    };
    for (const ReplaceCase& c : cases) {
        HWND e = make_edit(ES_AUTOHSCROLL, c.text);
        set_sel(e, c.start, c.end);
        SendMessage(e, EM_REPLACESEL, 0, FarPtr(c.insert));
        EXPECT_EQ(text_of(e), c.want);
        EXPECT_EQ(sel_of(e), std::make_pair(c.want_caret, c.want_caret)) << c.want;
        EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
        ASSERT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
        EXPECT_TRUE(SendMessage(e, EM_UNDO, 0, 0));
        EXPECT_EQ(text_of(e), c.text) << "undone";
        // Undoing the undo puts the change back.
        EXPECT_TRUE(SendMessage(e, WM_UNDO, 0, 0));
        EXPECT_EQ(text_of(e), c.want) << "redone";
        DestroyWindow(e);
    }
}

TEST_F(EditSelection, UndoSelectsWhatItPutBack) {
    HWND e = make_edit(ES_AUTOHSCROLL, "one two");
    set_sel(e, 4, 7);
    SendMessage(e, EM_REPLACESEL, 0, FarPtr("2"));
    SendMessage(e, EM_UNDO, 0, 0);
    EXPECT_EQ(text_of(e), "one two");
    EXPECT_EQ(sel_of(e), std::make_pair(4, 7));
}

TEST_F(EditSelection, SetTextClearsUndoAndModify) {
    HWND e = make_edit(ES_AUTOHSCROLL, "abc");
    SendMessage(e, EM_REPLACESEL, 0, FarPtr("x"));
    SetWindowText(e, "fresh");
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessage(e, EM_UNDO, 0, 0));
    EXPECT_EQ(text_of(e), "fresh");
    SendMessage(e, EM_SETMODIFY, TRUE, 0);
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    SendMessage(e, EM_REPLACESEL, 0, FarPtr("y"));
    SendMessage(e, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
}

} // namespace
} // namespace w16test
