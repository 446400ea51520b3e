// The user's list box: clicks, Shift and Ctrl clicks, drags, double clicks
// and keys for each selection kind, as tables of what is selected after
// each step, where the caret is and whether LBN_SELCHANGE came.
#include "listbox_fixture.h"

using namespace w16test;

namespace {

// Builds a focused list of known names, acts on it as a user would and compares the selection,
// caret, scroll position and notifications with what is expected. The main test replays tables of
// steps, one list for each selection kind, while the others follow a single gesture through. The
// parent's record is emptied once the list is ready, so a test sees only the notifications its own
// input caused.
class ListInput : public ListBoxTest {
protected:
    // Twelve animals; a list 100 high shows six of them, 220 all.
    HWND filled(DWORD style, int cy = 100, int count = 12) {
        HWND lb = list(style | LBS_NOTIFY | WS_BORDER | WS_VSCROLL, 100, 150, cy);
        static const char* names[] = { "Ant", "Bee", "Cat", "Dog", "Eel", "Fox", "Gnu", "Hen", "Ibis", "Jay", "Kiwi", "Lark", "Bat", "Cow" };
        // Without LBS_SORT the items keep this order, so an index in a test is an index in names.
        // The array has 14 entries, which is the limit for count.
        for (int i = 0; i < count; ++i)
            add(lb, names[i]);
        // Focus comes before take(), so that LBN_SETFOCUS is dropped with the rest and does not
        // turn up in a test's first notifications.
        SetFocus(lb);
        take();
        return lb;
    }
};

enum class Act { click, shift_click, ctrl_click, ctrl_shift_click, key, shift_key, ctrl_key, type };

// One action and the state expected right after it. Steps build on each other: each starts from
// the selection, caret and anchor the one before it left.
struct Step {
    Act act;
    int arg;                    // the item clicked or the key
    std::vector<int> selected;
    int caret;
    bool selchange;
};

struct Kind {
    const char* name;
    DWORD style;
    std::vector<Step> steps;
};

} // namespace

TEST_F(ListInput, EachSelectionKindFollowsTheMouseAndKeys) {
    // In the extended table a Shift click runs from the anchor, not the caret: after 2 and then 5,
    // a Shift click on 1 gives 1 and 2. With Ctrl and Shift the range takes the anchor's state.
    // Ctrl clicking 2 turns it off, so going on to 4 selects nothing and sends no change; Ctrl
    // clicking 8 turns it on, so going on to 10 adds 9 and 10.
    const Kind kinds[] = {
        { "single", 0, {
              { Act::click, 2, { 2 }, 2, true },
              { Act::click, 2, { 2 }, 2, false },
              { Act::shift_click, 4, { 4 }, 4, true },
              { Act::key, VK_DOWN, { 5 }, 5, true },
              { Act::key, VK_UP, { 4 }, 4, true },
              { Act::key, VK_HOME, { 0 }, 0, true },
              { Act::key, VK_UP, { 0 }, 0, false },
              { Act::key, VK_END, { 11 }, 11, true },
              { Act::key, VK_PRIOR, { 0 }, 0, true },
              { Act::key, VK_NEXT, { 11 }, 11, true },
              { Act::type, 'C', { 2 }, 2, true },
              { Act::type, 'h', { 7 }, 7, true },
              { Act::type, 'z', { 7 }, 7, false },
          } },
        { "multiple", LBS_MULTIPLESEL, {
              { Act::click, 1, { 1 }, 1, true },
              { Act::click, 3, { 1, 3 }, 3, true },
              { Act::click, 1, { 3 }, 1, true },
              { Act::key, VK_DOWN, { 3 }, 2, false },
              { Act::key, VK_SPACE, { 2, 3 }, 2, true },
              { Act::key, VK_SPACE, { 3 }, 2, true },
              { Act::type, 'e', { 3 }, 4, false },
          } },
        { "extended", LBS_EXTENDEDSEL, {
              { Act::click, 2, { 2 }, 2, true },
              { Act::shift_click, 5, { 2, 3, 4, 5 }, 5, true },
              { Act::shift_click, 1, { 1, 2 }, 1, true },
              { Act::ctrl_click, 6, { 1, 2, 6 }, 6, true },
              { Act::ctrl_click, 2, { 1, 6 }, 2, true },
              { Act::ctrl_shift_click, 4, { 1, 6 }, 4, false },
              { Act::ctrl_click, 8, { 1, 6, 8 }, 8, true },
              { Act::ctrl_shift_click, 10, { 1, 6, 8, 9, 10 }, 10, true },
              { Act::click, 3, { 3 }, 3, true },
              { Act::shift_key, VK_DOWN, { 3, 4 }, 4, true },
              { Act::shift_key, VK_DOWN, { 3, 4, 5 }, 5, true },
              { Act::ctrl_key, VK_DOWN, { 3, 4, 5 }, 6, false },
              { Act::key, VK_DOWN, { 7 }, 7, true },
              { Act::shift_key, VK_UP, { 6, 7 }, 6, true },
              { Act::key, VK_HOME, { 0 }, 0, true },
              { Act::type, 'd', { 3 }, 3, true },
          } },
    };
    for (const Kind& kind : kinds) {
        // At this height all twelve items are on one page, which is why Page Up from 11 lands on 0
        // and Page Down goes back to 11.
        HWND lb = filled(kind.style, 220);
        int n = 0;
        for (const Step& s : kind.steps) {
            switch (s.act) {
            case Act::click: click_item(lb, s.arg); break;
            case Act::shift_click: click_item(lb, s.arg, true); break;
            case Act::ctrl_click: click_item(lb, s.arg, false, true); break;
            case Act::ctrl_shift_click: click_item(lb, s.arg, true, true); break;
            case Act::key: key(lb, static_cast<WPARAM>(s.arg)); break;
            case Act::shift_key: key(lb, static_cast<WPARAM>(s.arg), true); break;
            case Act::ctrl_key: key(lb, static_cast<WPARAM>(s.arg), false, true); break;
            case Act::type: type(lb, std::string(1, static_cast<char>(s.arg))); break;
            }
            std::string where = std::string(kind.name) + " step " + std::to_string(++n);
            EXPECT_EQ(selected(lb), s.selected) << where;
            EXPECT_EQ(send(lb, LB_GETCARETINDEX), s.caret) << where;
            // Reading the codes also empties the record, so the next step starts with none. Only
            // the last code is compared.
            std::vector<int> codes = notifications(lb);
            EXPECT_EQ(!codes.empty() && codes.back() == LBN_SELCHANGE, s.selchange) << where;
        }
        DestroyWindow(lb);
    }
}

TEST_F(ListInput, DraggingExtendsTheSelectionAndScrollsAtTheEdge) {
    HWND lb = filled(LBS_EXTENDEDSEL);
    // The press sets the anchor at 1, and each move selects from there to the item under the
    // mouse. Pumping after each message lets the list handle every stage of the drag separately.
    press(lb, WM_LBUTTONDOWN, item_point(lb, 1));
    press(lb, WM_MOUSEMOVE, item_point(lb, 3));
    EXPECT_EQ(selected(lb), (std::vector<int> { 1, 2, 3 }));
    press(lb, WM_MOUSEMOVE, item_point(lb, 2));
    EXPECT_EQ(selected(lb), (std::vector<int> { 1, 2 })) << "dragging back gives items up again";
    RECT window;
    GetWindowRect(lb, &window);
    // This move alone scrolls by one line. The two timer messages are sent by hand instead of
    // waited for, and each adds a line: 1, 2, 3.
    press(lb, WM_MOUSEMOVE, POINT { window.left + 20, window.bottom + 10 });
    EXPECT_EQ(send(lb, LB_GETTOPINDEX), 1) << "below the list it scrolls on";
    send(lb, WM_TIMER, 1);
    send(lb, WM_TIMER, 1);
    EXPECT_EQ(send(lb, LB_GETTOPINDEX), 3) << "and on while the mouse is held there";
    press(lb, WM_LBUTTONUP, POINT { window.left + 20, window.bottom + 10 });
    EXPECT_EQ(GetCapture(), 0);
    // KillTimer returns FALSE when there is no such timer, so this shows that the release has
    // already removed it.
    EXPECT_FALSE(KillTimer(lb, 1)) << "the drag's timer ends with it";
    EXPECT_EQ(selected(lb).front(), 1);
    EXPECT_EQ(selected(lb).back(), send(lb, LB_GETCARETINDEX));
}

TEST_F(ListInput, ADoubleClickSelectsThenNotifies) {
    HWND lb = filled(0);
    double_click(lb, item_point(lb, 3));
    // Nothing was selected before, so the first click is a change and is told before the double
    // click.
    EXPECT_EQ(notifications(lb), (std::vector<int> { LBN_SELCHANGE, LBN_DBLCLK }));
    EXPECT_EQ(send(lb, LB_GETCURSEL), 3);
    HWND empty = list(LBS_NOTIFY | WS_BORDER, 101);
    RECT r;
    GetWindowRect(empty, &r);
    // The record is emptied before the click, and this list has not been given the focus, so its
    // LBN_SETFOCUS is seen. With no items there is no selection to change, hence no LBN_SELCHANGE.
    take();
    double_click(empty, POINT { r.left + 20, r.top + 20 });
    EXPECT_EQ(notifications(empty), (std::vector<int> { LBN_SETFOCUS, LBN_DBLCLK }))
        << "an empty list still tells of the double click";
}

TEST_F(ListInput, KeysScrollTheCaretIntoViewAndTheScrollBarMovesTheList) {
    HWND lb = filled(0);
    int rows = 0;
    RECT client;
    GetClientRect(lb, &client);
    // Whole rows in view. With a 96-pixel client area and items of 16 that is 6, so the last top
    // index is 12 - 6 = 6, which is also the end of the scroll range.
    rows = client.bottom / static_cast<int>(send(lb, LB_GETITEMHEIGHT));
    key(lb, VK_END);
    EXPECT_EQ(send(lb, LB_GETTOPINDEX), 12 - rows);
    int lo = 0, hi = 0;
    GetScrollRange(lb, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 12 - rows);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 12 - rows);
    SendMessage(lb, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(send(lb, LB_GETTOPINDEX), 0);
    SendMessage(lb, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(send(lb, LB_GETTOPINDEX), 1);
    SendMessage(lb, WM_VSCROLL, SB_THUMBPOSITION, 3);
    EXPECT_EQ(send(lb, LB_GETTOPINDEX), 3);
    // An index past the last full page is accepted and cut back, not refused: 11 becomes 12 -
    // rows.
    EXPECT_EQ(send(lb, LB_SETTOPINDEX, 11), LB_OKAY);
    EXPECT_EQ(send(lb, LB_GETTOPINDEX), 12 - rows) << "the last page stays full";
    EXPECT_EQ(send(lb, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListInput, AParentMayDestroyTheListWhenItHearsOfAChange) {
    for (UINT code : { LBN_SELCHANGE, LBN_DBLCLK }) {
        HWND lb = filled(0);
        // The callback holds lb and code by reference, so it is cleared before the loop body ends.
        // IsWindow keeps a later notification from destroying the list twice.
        answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(lParam)) == code && IsWindow(lb))
                DestroyWindow(lb);
            return std::nullopt;
        };
        // All four mouse messages are queued before the pump, so when the list dies on
        // LBN_SELCHANGE the rest of the double click is still to come.
        double_click(lb, item_point(lb, 2));
        EXPECT_FALSE(IsWindow(lb)) << code;
        EXPECT_EQ(GetCapture(), 0) << code;
        answer = nullptr;
    }
}
