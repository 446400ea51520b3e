// The line messages of a multi-line edit over hard breaks and word wraps,
// scrolling by lines, and their answers to indices out of range.
#include "edit_fixture.h"

#include <cstring>

namespace w16test {
namespace {

class EditLines : public EditTest {
protected:
    // "first line" / "second" / "" / "a wrapped line of words" in a narrow
    // wrapping edit, so the last hard line breaks into several.
    HWND make_lines() {
        HWND e = make_edit(ES_MULTILINE | ES_AUTOVSCROLL, "", 90, 200);
        SetWindowText(e, k_text);
        return e;
    }
    std::string line(HWND e, int index, WORD size = 80) {
        char buf[82] {};
        std::memcpy(buf, &size, sizeof size);
        auto n = SendMessage(e, EM_GETLINE, static_cast<WPARAM>(index), FarPtr(buf));
        return std::string(buf, static_cast<std::size_t>(n));
    }
    static constexpr const char* k_text = "first line\r\nsecond\r\n\r\naaaa bbbb cccc dddd eeee ffff";
};

TEST_F(EditLines, HardBreaksAndWrapsMakeLines) {
    HWND e = make_lines();
    int count = static_cast<int>(SendMessage(e, EM_GETLINECOUNT, 0, 0));
    ASSERT_GT(count, 4) << "the last line wraps";
    EXPECT_EQ(line(e, 0), "first line");
    EXPECT_EQ(line(e, 1), "second");
    EXPECT_EQ(line(e, 2), "");
    // The wrapped lines hold the words in order, each break after a blank.
    std::string joined;
    for (int i = 3; i < count; ++i) {
        std::string l = line(e, i);
        EXPECT_FALSE(l.empty());
        EXPECT_NE(l.front(), ' ') << i;
        joined += l;
        EXPECT_EQ(SendMessage(e, EM_LINELENGTH, static_cast<WPARAM>(SendMessage(e, EM_LINEINDEX, static_cast<WPARAM>(i), 0)), 0),
                  static_cast<LRESULT>(l.size()));
    }
    EXPECT_EQ(joined, "aaaa bbbb cccc dddd eeee ffff");
}

// CR CR LF, the mark of a soft break, breaks the line like CR LF; its first
// CR is part of the break, not a character of the line.
TEST_F(EditLines, CrCrLfBreaksTheLineWithoutShowingTheCr) {
    HWND e = make_edit(ES_MULTILINE | ES_AUTOVSCROLL, "", 90, 200);
    SetWindowText(e, "loaded.\r\r\nnext\r\n");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(line(e, 0), "loaded.");
    EXPECT_EQ(line(e, 1), "next");
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 1, 0), 10);
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 0, 0), 7);
}

struct LineCase {
    const char* what;
    UINT msg;
    int arg;
    LRESULT want;
};

TEST_F(EditLines, LineMessagesAndTheirRanges) {
    HWND e = make_lines();
    int count = static_cast<int>(SendMessage(e, EM_GETLINECOUNT, 0, 0));
    int last_start = static_cast<int>(SendMessage(e, EM_LINEINDEX, static_cast<WPARAM>(count - 1), 0));
    set_sel(e, 14, 16);   // "co" of "second"
    const LineCase cases[] = {
        { "index of line 1", EM_LINEINDEX, 1, 12 },
        { "index of the empty line", EM_LINEINDEX, 2, 20 },
        { "index of the caret's line", EM_LINEINDEX, -1, 12 },
        { "index past the last line", EM_LINEINDEX, count, -1 },
        { "index far out", EM_LINEINDEX, 5000, -1 },
        { "line of 0", EM_LINEFROMCHAR, 0, 0 },
        { "line of the break's CR", EM_LINEFROMCHAR, 10, 0 },
        { "line of 12", EM_LINEFROMCHAR, 12, 1 },
        { "line of the selection", EM_LINEFROMCHAR, -1, 1 },
        { "line of a position past the end", EM_LINEFROMCHAR, 9000, count - 1 },
        { "length of line 0 by a position", EM_LINELENGTH, 3, 10 },
        { "length of the empty line", EM_LINELENGTH, 20, 0 },
        { "unselected rest of the selection's line", EM_LINELENGTH, -1, 4 },
        { "length past the end", EM_LINELENGTH, 9000, static_cast<LRESULT>(std::strlen(k_text)) - last_start },
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(SendMessage(e, c.msg, static_cast<WPARAM>(c.arg), 0), c.want) << c.what;
}

TEST_F(EditLines, GetLineHonoursTheBufferSize) {
    HWND e = make_lines();
    EXPECT_EQ(line(e, 0, 0), "");
    EXPECT_EQ(line(e, 0, 1), "f");
    EXPECT_EQ(line(e, 0, 5), "first");
    EXPECT_EQ(line(e, 99), "") << "no such line";
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 0, 0), 0) << "no buffer";
    // The line is copied without a NUL: the byte after it stays.
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    WORD size = 16;
    std::memcpy(buf, &size, sizeof size);
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 1, FarPtr(buf)), 6);
    EXPECT_EQ(std::string(buf, 7), "secondx");
}

TEST_F(EditLines, SingleLineAnswersForItsOneLine) {
    HWND e = make_edit(ES_AUTOHSCROLL, "one\r\nline");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 0, 0), 0);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 1, 0), -1);
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 0, 0), 9);
    EXPECT_EQ(line(e, 7), "one\r\nline") << "the line argument is not used";
    EXPECT_FALSE(SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(1, 0)));
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditLines, LineScrollAndTheScrollBar) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    HWND e = make_edit(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, text.c_str(), 150, 80);
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_TRUE(SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(10, 0)));
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 10);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), 10 * 100 / 30);
    SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(-50, 0));
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(500, 0));
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 30);
    // The bar: a line down, then the thumb to the middle; EN_VSCROLL first.
    SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(-500, 0));
    notes();
    SendMessage(e, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    SendMessage(e, WM_VSCROLL, SB_THUMBTRACK, MAKELPARAM(50, 0));
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 15);
    EXPECT_EQ(notes(), (std::vector<WORD> { EN_VSCROLL, EN_VSCROLL }));
    // Moving the caret to the end brings the last line into view.
    SetFocus(e);
    key(VK_END, false, true);
    int first = static_cast<int>(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0));
    EXPECT_GT(first, 25);
    EXPECT_LE(first, 30);
}

TEST_F(EditLines, ASidewaysScrollingEditDoesNotWrap) {
    std::string longline(200, 'w');
    HWND e = make_edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_HSCROLL, (longline + "\r\nshort").c_str(), 150, 80);
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 2);
    notes();
    SendMessage(e, WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_GT(GetScrollPos(e, SB_HORZ), 0);
    SendMessage(e, WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0);
    EXPECT_EQ(notes(), (std::vector<WORD> { EN_HSCROLL, EN_HSCROLL }));
}

} // namespace
} // namespace w16test
