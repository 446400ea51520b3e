// The text limit: typed, pasted and replaced text beyond it is kept out with
// EN_MAXTEXT; WM_SETTEXT is not held to it; and the room of an edit that
// does not scroll.
#include "edit_fixture.h"

namespace w16test {
namespace {

class EditLimit : public EditTest {};

bool has(const std::vector<WORD>& codes, WORD code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

TEST_F(EditLimit, TypingStopsAtTheLimit) {
    HWND e = make_edit(ES_AUTOHSCROLL, "");
    SendMessage(e, EM_LIMITTEXT, 3, 0);
    SetFocus(e);
    notes();
    type("abc");
    EXPECT_FALSE(has(notes(), EN_MAXTEXT));
    type("d");
    EXPECT_EQ(text_of(e), "abc");
    EXPECT_EQ(notes(), std::vector<WORD> { EN_MAXTEXT });
    // Over a selection there is room again.
    set_sel(e, 0, 1);
    type("z");
    EXPECT_EQ(text_of(e), "zbc");
}

struct LimitCase {
    const char* what;
    const char* start;
    int limit;
    const char* insert;
    bool multiline;
    const char* want;
    bool maxtext;
};

TEST_F(EditLimit, PasteAndReplaceSelAreCutToTheLimit) {
    const LimitCase cases[] = {
        { "fits", "ab", 5, "cd", false, "abcd", false },
        { "cut", "ab", 5, "cdefg", false, "abcde", true },
        { "no room", "abcde", 5, "x", false, "abcde", true },
        { "a line break is kept whole", "ab", 4, "c\r\nd", true, "abc", true },
        { "the limit below the text", "abcdef", 2, "x", false, "abcdef", true },
    };
    for (bool paste : { false, true }) {
        for (const LimitCase& c : cases) {
            DWORD style = c.multiline ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
            HWND e = make_edit(style, c.start, 200, 60);
            SendMessage(e, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
            SendMessage(e, EM_SETSEL, 0, MAKELPARAM(-1, -1));
            set_sel(e, 100, 100);
            notes();
            if (paste) {
                set_clipboard(c.insert);
                SendMessage(e, WM_PASTE, 0, 0);
            } else {
                SendMessage(e, EM_REPLACESEL, 0, FarPtr(c.insert));
            }
            EXPECT_EQ(text_of(e), c.want) << c.what << (paste ? " (paste)" : " (replace)");
            EXPECT_EQ(has(notes(), EN_MAXTEXT), c.maxtext) << c.what;
            DestroyWindow(e);
        }
    }
}

TEST_F(EditLimit, SetTextIsNotHeldToTheLimit) {
    HWND e = make_edit(ES_AUTOHSCROLL, "");
    SendMessage(e, EM_LIMITTEXT, 4, 0);
    EXPECT_TRUE(SendMessage(e, WM_SETTEXT, 0, FarPtr("longer than four")));
    EXPECT_EQ(text_of(e), "longer than four");
    // Text no edit can hold is refused whole, with EN_ERRSPACE.
    notes();
    std::string huge(70000, 'x');
    EXPECT_FALSE(SendMessage(e, WM_SETTEXT, 0, FarPtr(huge.c_str())));
    EXPECT_EQ(text_of(e), "longer than four");
    EXPECT_EQ(notes(), std::vector<WORD> { EN_ERRSPACE });
}

TEST_F(EditLimit, DefaultAndLargestLimits) {
    HWND e = make_edit(ES_AUTOHSCROLL, "");
    std::string big(30000, 'a');
    SendMessage(e, EM_REPLACESEL, 0, FarPtr((big + "bc").c_str()));
    EXPECT_EQ(GetWindowTextLength(e), 30000);
    SendMessage(e, EM_LIMITTEXT, 0, 0);
    SendMessage(e, EM_REPLACESEL, 0, FarPtr("bc"));
    EXPECT_EQ(GetWindowTextLength(e), 30002);
}

TEST_F(EditLimit, AnEditThatDoesNotScrollTakesWhatFits) {
    // No ES_AUTOHSCROLL: typing stops at the right edge.
    HWND e = make_edit(0, "", 40, 24);
    SetFocus(e);
    notes();
    type("wwwwwwwwwwwwwwwwwwww");
    int kept = GetWindowTextLength(e);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 20);
    EXPECT_TRUE(has(notes(), EN_MAXTEXT));
    // A program may still put in more.
    SendMessage(e, EM_REPLACESEL, 0, FarPtr("wwwwwwwwww"));
    EXPECT_EQ(GetWindowTextLength(e), kept + 10);
    // A multi-line edit without ES_AUTOVSCROLL stops at its last line.
    HWND m = make_edit(ES_MULTILINE, "", 100, 40, 10, 100);
    SetFocus(m);
    for (int i = 0; i < 10; ++i)
        key(VK_RETURN);
    int lines = static_cast<int>(SendMessage(m, EM_GETLINECOUNT, 0, 0));
    EXPECT_GE(lines, 1);
    EXPECT_LT(lines, 5);
}

} // namespace
} // namespace w16test
