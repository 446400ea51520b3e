// The LB_ messages' results on string lists: a table of answers, sorted and
// unsorted insertion, item data, LB_ERRSPACE at a lowered capacity, and
// bad indices and pointers.
#include "listbox_fixture.h"

#include "controls/listbox_model.h"

using namespace w16test;

namespace {

// Sends LB_ messages to live list boxes and compares every answer, then the strings or selection
// left behind. ListMessages adds nothing to the fixture it derives from. Answer rows are sent from
// top to bottom to one list, so a row starts from the state the rows above it left, and moving a
// row can change what it should expect. The other tests build a short list, change it and read it
// back through the fixture's helpers.
class ListMessages : public ListBoxTest {};

// A message sent and what it answers.
struct Answer {
    // Printed when the row fails, since the message number alone would not tell apart rows that
    // send the same message.
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    // Signed, so the negative LB_ERR and LB_ERRSPACE compare directly with counts and indices.
    LRESULT expected;
};

} // namespace

// Each sorted add answers the index the string landed on: "pear" 0, "Apple" 0 before it, "banana"
// 1 between them, and "apple" 1, after its equal "Apple" and before "banana".
TEST_F(ListMessages, SortedListsPlaceStringsIgnoringCaseAndInsertStringKeepsItsIndex) {
    HWND lb = list(LBS_SORT | WS_BORDER | WS_VSCROLL);
    EXPECT_EQ(add(lb, "pear"), 0);
    EXPECT_EQ(add(lb, "Apple"), 0);
    EXPECT_EQ(add(lb, "banana"), 1);
    EXPECT_EQ(add(lb, "apple"), 1) << "an equal text goes after the ones already there";
    // This puts "zebra" between "Apple" and "apple", so the list is no longer in order and the
    // test does no sorted add after it.
    EXPECT_EQ(send(lb, LB_INSERTSTRING, 1, FarPtr("zebra")), 1) << "LB_INSERTSTRING never sorts";
    // Index -1 appends. Five items are already there, so the new one is number 5.
    EXPECT_EQ(send(lb, LB_INSERTSTRING, static_cast<WPARAM>(-1), FarPtr("end")), 5);
    EXPECT_EQ(texts(lb), (std::vector<std::string> { "Apple", "zebra", "apple", "banana", "pear", "end" }));
    HWND plain = list(WS_BORDER, 101);
    for (const char* s : { "c", "a", "b" })
        add(plain, s);
    EXPECT_EQ(texts(plain), (std::vector<std::string> { "c", "a", "b" }));
}

TEST_F(ListMessages, AnswersOfASingleSelectionList) {
    HWND lb = list(WS_BORDER);
    // "beta" stands at 1 and again at 4, so a search that goes on to the next match can be told
    // from one that wraps round to the first.
    for (const char* s : { "alpha", "beta", "Gamma", "delta", "beta" })
        add(lb, s);
    RECT r {};
    // Serves as the target for both LB_GETSELITEMS and LB_GETTEXT, which must fail here, so its
    // contents are not looked at.
    int buffer[4] {};
    // Searches start after the item in wParam, with -1 meaning from the top: "be" after 1 finds 4,
    // and after 4 wraps to 1. Rows answering LB_ERR must leave the list alone, which "selection
    // kept" and "still five" check. "delta" is selected at 3, so deleting item 0 moves the
    // selection to 2. LB_SETCURSEL with -1 answers LB_ERR even though it clears the selection,
    // hence the row after it.
    const Answer cases[] = {
        { "count", LB_GETCOUNT, 0, 0, 5 },
        { "text length", LB_GETTEXTLEN, 2, 0, 5 },
        { "no selection yet", LB_GETCURSEL, 0, 0, LB_ERR },
        { "select 3", LB_SETCURSEL, 3, 0, 3 },
        { "selected", LB_GETCURSEL, 0, 0, 3 },
        { "item 3 selected", LB_GETSEL, 3, 0, 1 },
        { "item 2 not", LB_GETSEL, 2, 0, 0 },
        { "caret follows", LB_GETCARETINDEX, 0, 0, 3 },
        { "select past the end", LB_SETCURSEL, 5, 0, LB_ERR },
        { "selection kept", LB_GETCURSEL, 0, 0, 3 },
        { "LB_SETSEL is for multiple selection", LB_SETSEL, TRUE, 1, LB_ERR },
        { "so is LB_GETSELCOUNT", LB_GETSELCOUNT, 0, 0, LB_ERR },
        { "and LB_GETSELITEMS", LB_GETSELITEMS, 4, FarPtr(buffer), LB_ERR },
        { "prefix from the top", LB_FINDSTRING, static_cast<WPARAM>(-1), FarPtr("BE"), 1 },
        { "prefix after 1 wraps on", LB_FINDSTRING, 1, FarPtr("be"), 4 },
        { "prefix after 4 wraps round", LB_FINDSTRING, 4, FarPtr("be"), 1 },
        { "exact ignores case", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), FarPtr("gamma"), 2 },
        { "exact is not a prefix", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), FarPtr("gam"), LB_ERR },
        { "nothing found", LB_FINDSTRING, static_cast<WPARAM>(-1), FarPtr("x"), LB_ERR },
        { "select by prefix", LB_SELECTSTRING, static_cast<WPARAM>(-1), FarPtr("del"), 3 },
        { "select a missing text", LB_SELECTSTRING, static_cast<WPARAM>(-1), FarPtr("zz"), LB_ERR },
        { "top", LB_GETTOPINDEX, 0, 0, 0 },
        { "top past the end", LB_SETTOPINDEX, 9, 0, LB_ERR },
        { "item rect past the end", LB_GETITEMRECT, 5, FarPtr(&r), LB_ERR },
        { "item rect into nothing", LB_GETITEMRECT, 0, 0, LB_ERR },
        { "item height", LB_GETITEMHEIGHT, 0, 0, 16 },
        { "item height 0", LB_SETITEMHEIGHT, 0, 0, LB_ERR },
        { "item height 256", LB_SETITEMHEIGHT, 0, 256, LB_ERR },
        { "data of -1", LB_GETITEMDATA, static_cast<WPARAM>(-1), 0, LB_ERR },
        { "data past the end", LB_SETITEMDATA, 5, 7, LB_ERR },
        { "text of -1", LB_GETTEXT, static_cast<WPARAM>(-1), FarPtr(buffer), LB_ERR },
        { "text into nothing", LB_GETTEXT, 0, 0, LB_ERR },
        { "text length of -1", LB_GETTEXTLEN, static_cast<WPARAM>(-1), 0, LB_ERR },
        { "a NULL string", LB_ADDSTRING, 0, 0, LB_ERR },
        { "insert past the end", LB_INSERTSTRING, 9, FarPtr("x"), LB_ERR },
        { "find a NULL string", LB_FINDSTRING, static_cast<WPARAM>(-1), 0, LB_ERR },
        { "delete past the end", LB_DELETESTRING, 5, 0, LB_ERR },
        { "delete -1", LB_DELETESTRING, static_cast<WPARAM>(-1), 0, LB_ERR },
        { "caret past the end", LB_SETCARETINDEX, 7, 0, LB_ERR },
        { "tab stops without LBS_USETABSTOPS", LB_SETTABSTOPS, 0, 0, FALSE },
        { "still five", LB_GETCOUNT, 0, 0, 5 },
        { "delete 0 leaves four", LB_DELETESTRING, 0, 0, 4 },
        { "the selection moved with its item", LB_GETCURSEL, 0, 0, 2 },
        { "none selected", LB_SETCURSEL, static_cast<WPARAM>(-1), 0, LB_ERR },
        { "really none", LB_GETCURSEL, 0, 0, LB_ERR },
    };
    // A mismatch does not stop the loop, so one wrong row can make later ones fail; the first
    // failure reported is the one to start from.
    for (const Answer& c : cases)
        EXPECT_EQ(send(lb, c.msg, c.wParam, c.lParam), c.expected) << c.what;
    EXPECT_EQ(texts(lb), (std::vector<std::string> { "beta", "Gamma", "delta", "beta" }));
}

TEST_F(ListMessages, ItemDataTravelsWithItsItemThroughSortedInsertsAndDeletes) {
    HWND lb = list(LBS_SORT | WS_BORDER);
    // The index from add is used at once because a later insert can move the item: "m" goes in at
    // 0 and is pushed to 1 by "c". The data is the letter's code times 1000, 'c' giving 99000, too
    // large for 16 bits, so a shortened value would show.
    for (const char* s : { "m", "c", "x" })
        send(lb, LB_SETITEMDATA, static_cast<WPARAM>(add(lb, s)), static_cast<LPARAM>(s[0]) * 1000);
    // Gets no data of its own, so it must read back as 0 and not take over what belonged to the
    // former item 0.
    add(lb, "a");
    // The order is now a, c, m, x, so index 2 is "m".
    send(lb, LB_DELETESTRING, 2);
    std::vector<std::pair<std::string, LRESULT>> got;
    for (int i = 0; i < send(lb, LB_GETCOUNT); ++i)
        got.emplace_back(text_of(lb, i), send(lb, LB_GETITEMDATA, static_cast<WPARAM>(i)));
    EXPECT_EQ(got, (std::vector<std::pair<std::string, LRESULT>> { { "a", 0 }, { "c", 99000 }, { "x", 120000 } }));
}

TEST_F(ListMessages, AFullListAnswersErrSpaceAndTellsItsParent) {
    // Three items now fill a list, so the refusal can be reached without thousands of adds.
    controls::set_list_capacity(3);
    HWND lb = list(WS_BORDER | LBS_SORT);
    for (const char* s : { "b", "a", "c" })
        EXPECT_GE(add(lb, s), 0);
    // Empties the record of messages, so the exact comparison below holds just the two refused
    // inserts.
    take();
    EXPECT_EQ(add(lb, "d"), LB_ERRSPACE);
    EXPECT_EQ(send(lb, LB_INSERTSTRING, 0, FarPtr("e")), LB_ERRSPACE);
    EXPECT_EQ(notifications(lb), (std::vector<int> { LBN_ERRSPACE, LBN_ERRSPACE })) << "without LBS_NOTIFY too";
    EXPECT_EQ(texts(lb), (std::vector<std::string> { "a", "b", "c" }));
    // Removes "b" and leaves a, c, so "d" sorts in at 2.
    send(lb, LB_DELETESTRING, 1);
    EXPECT_EQ(add(lb, "d"), 2) << "room again after a delete";
}

TEST_F(ListMessages, MultipleSelectionMessages) {
    HWND lb = list(LBS_EXTENDEDSEL | WS_BORDER);
    for (const char* s : { "0", "1", "2", "3", "4", "5" })
        add(lb, s);
    int items[8] {};
    // Pairs a message with the whole selection expected after it, so a row that only reads or
    // fails also proves that it changed nothing.
    struct Case {
        Answer answer;
        std::vector<int> selected;
    };
    // MAKELONG holds the first item in the low word and the last in the high word, so (2, 1) is a
    // backward range that adds 1 and 2 to the 4 already selected. (5, 40) is cut to 5, while (8,
    // 9) touches no item and fails. LB_GETCURSEL answers 2, the item of the last LB_SETSEL that
    // succeeded, although that message deselected it.
    const Case cases[] = {
        { { "select all", LB_SETSEL, TRUE, -1, LB_OKAY }, { 0, 1, 2, 3, 4, 5 } },
        { { "clear all", LB_SETSEL, FALSE, -1, LB_OKAY }, {} },
        { { "select 4", LB_SETSEL, TRUE, 4, LB_OKAY }, { 4 } },
        { { "select a range backwards", LB_SELITEMRANGE, TRUE, MAKELONG(2, 1), LB_OKAY }, { 1, 2, 4 } },
        { { "range past the end is cut", LB_SELITEMRANGE, TRUE, MAKELONG(5, 40), LB_OKAY }, { 1, 2, 4, 5 } },
        { { "range wholly past the end", LB_SELITEMRANGE, TRUE, MAKELONG(8, 9), LB_ERR }, { 1, 2, 4, 5 } },
        { { "deselect 2", LB_SETSEL, FALSE, 2, LB_OKAY }, { 1, 4, 5 } },
        { { "select past the end", LB_SETSEL, TRUE, 6, LB_ERR }, { 1, 4, 5 } },
        { { "count", LB_GETSELCOUNT, 0, 0, 3 }, { 1, 4, 5 } },
        { { "items, room for two", LB_GETSELITEMS, 2, FarPtr(items), 2 }, { 1, 4, 5 } },
        { { "items into nothing", LB_GETSELITEMS, 2, 0, LB_ERR }, { 1, 4, 5 } },
        { { "LB_SETCURSEL is for single selection", LB_SETCURSEL, 1, 0, LB_ERR }, { 1, 4, 5 } },
        { { "LB_SELECTSTRING too", LB_SELECTSTRING, static_cast<WPARAM>(-1), FarPtr("3"), LB_ERR }, { 1, 4, 5 } },
        { { "current is the caret", LB_GETCURSEL, 0, 0, 2 }, { 1, 4, 5 } },
        { { "caret moved", LB_SETCARETINDEX, 0, 0, LB_OKAY }, { 1, 4, 5 } },
        { { "caret alone", LB_GETCARETINDEX, 0, 0, 0 }, { 1, 4, 5 } },
    };
    for (const Case& c : cases) {
        const Answer& a = c.answer;
        EXPECT_EQ(send(lb, a.msg, a.wParam, a.lParam), a.expected) << a.what;
        EXPECT_EQ(selected(lb), c.selected) << a.what;
    }
    // With room for two, LB_GETSELITEMS wrote the first two of 1, 4, 5 in ascending order.
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 4);
    send(lb, LB_SETSEL, TRUE, 3);
    EXPECT_EQ(send(lb, LB_GETCARETINDEX), 3) << "the item selected becomes the caret";
    // Items 1, 3, 4 and 5 were selected; each moves down by one when item 0 goes.
    send(lb, LB_DELETESTRING, 0);
    EXPECT_EQ(selected(lb), (std::vector<int> { 0, 2, 3, 4 }));
    send(lb, LB_RESETCONTENT);
    EXPECT_EQ(send(lb, LB_GETCARETINDEX), LB_ERR) << "an empty list has no caret";
    EXPECT_EQ(send(lb, LB_GETSELCOUNT), 0);
}
