// Combo boxes: dropping the list and closing it by a click on an item, by
// Enter, Escape or a click away, with their notifications in order; the
// edit of drop-down and simple combos; owner-drawn fields; the CB_
// messages' answers and bad input.
#include "listbox_fixture.h"

#include "controls/combobox_state.h"
#include "controls/listbox_model.h"

using namespace w16test;

namespace {

// Builds combos with known contents and reaches the windows inside them. Tests drive them with
// mouse, keys or messages, then compare the notifications since the last look with an exact list,
// so the order of events is checked along with the result.
class Combo : public ListBoxTest {
protected:
    // The names are added in alphabetical order, so their indexes are the same with and without
    // CBS_SORT: Arial 0, Helv 2, Script 5, System 7. cy covers the field and the dropped list
    // together. take() comes last so that a test starts with no notifications from the setup.
    HWND combo(DWORD style, int id = 200, int cy = 120) {
        HWND cb = control("COMBOBOX", style | WS_TABSTOP, id, 20, 20, 140, cy);
        for (const char* s : { "Arial", "Courier", "Helv", "Modern", "Roman", "Script", "Symbol", "System", "Terminal", "Tms Rmn" })
            add(cb, s, CB_ADDSTRING);
        take();
        return cb;
    }
    // The list is a window of its own, found through the control's internal state. The result is
    // used unchecked, so cb must be a live combo.
    HWND list_of(HWND cb) { return controls::combobox_of(cb)->list; }
    std::string text(HWND hwnd) {
        char buffer[128] = {};
        GetWindowText(hwnd, buffer, sizeof buffer);
        return buffer;
    }
    // A point on the drop-down button in screen coordinates, 8 pixels in from the right edge and
    // halfway down. It relies on the window being only as high as the field.
    POINT button_point(HWND cb) {
        RECT r;
        GetWindowRect(cb, &r);
        return POINT { r.right - 8, (r.top + r.bottom) / 2 };
    }
    bool list_shows(HWND cb) { return IsWindowVisible(list_of(cb)) != FALSE; }
};

} // namespace

TEST_F(Combo, AClickOnAnItemChoosesItAndClosesTheList) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    SetActiveWindow(parent);
    RECT r;
    GetWindowRect(cb, &r);
    // An item index of -1 asks for the height of the field instead of a list item.
    EXPECT_EQ(r.bottom - r.top, static_cast<int>(send(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1))) + 6) << "as high as its field";
    // The top left of the button's face: shadow while pushed, highlight raised.
    RECT client;
    GetClientRect(cb, &client);
    // The button is as wide as a vertical scroll bar, so subtracting that width gives its left
    // edge; one pixel right and down lies inside its frame.
    POINT face { client.right - GetSystemMetrics(SM_CXVSCROLL) + 1, 1 };
    EXPECT_EQ(client_pixel(cb, face.x, face.y), k_white);
    press(cb, WM_LBUTTONDOWN, button_point(cb));
    EXPECT_EQ(client_pixel(cb, face.x, face.y), 0x808080u) << "held, the button is down";
    // Press and release are sent apart so that the held look can be sampled between them.
    press(cb, WM_LBUTTONUP, button_point(cb));
    EXPECT_EQ(client_pixel(cb, face.x, face.y), k_white) << "let go, it comes up with the list open";
    EXPECT_EQ(notifications(cb), (std::vector<int> { CBN_SETFOCUS, CBN_DROPDOWN }));
    EXPECT_EQ(send(cb, CB_GETDROPPEDSTATE), TRUE);
    EXPECT_TRUE(list_shows(cb));
    RECT list, dropped {};
    GetWindowRect(list_of(cb), &list);
    // The rectangle the message reports is compared with that of the real list window, so the two
    // cannot drift apart.
    send(cb, CB_GETDROPPEDCONTROLRECT, 0, FarPtr(&dropped));
    EXPECT_EQ(list.top, r.bottom) << "the list drops from under the field";
    EXPECT_EQ(list.left, r.left);
    EXPECT_TRUE(EqualRect(&list, &dropped));
    EXPECT_EQ(GetCapture(), list_of(cb)) << "the open list has the mouse";
    EXPECT_EQ(GetActiveWindow(), parent) << "and leaves the window active";

    click_item(list_of(cb), 2);
    // The order matters to a parent: the selection has changed before the choice is confirmed, and
    // the list closes last.
    EXPECT_EQ(notifications(cb), (std::vector<int> { CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP }));
    EXPECT_EQ(send(cb, CB_GETCURSEL), 2);
    EXPECT_EQ(text(cb), "Helv");
    EXPECT_FALSE(list_shows(cb));
    EXPECT_EQ(send(cb, CB_GETDROPPEDSTATE), FALSE);
    // The open list held the capture; if closing did not release it, mouse input would keep going
    // to a hidden window.
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(GetFocus(), cb);
}

TEST_F(Combo, EscapeAndAClickAwayCloseWithoutAChange) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    // Gives cancelling a choice to return to: each case must end at Courier, index 1.
    send(cb, CB_SETCURSEL, 1);
    SetFocus(cb);
    take();
    struct Case {
        const char* what;
        std::function<void()> close;
        bool moved;
    };
    const Case cases[] = {
        { "Escape", [&] { key(cb, VK_ESCAPE); }, false },
        { "Escape after moving", [&] { key(cb, VK_DOWN); key(cb, VK_ESCAPE); }, true },
        { "a click away", [&] {
              RECT p;
              GetWindowRect(parent, &p);
              click(cb, POINT { p.right - 30, p.bottom - 30 });
          }, false },
    };
    for (const Case& c : cases) {
        // VK_F1 + 3 is VK_F4, which opens the list. Each case closes it again, so the next one
        // starts from the same state.
        key(cb, VK_F1 + 3);
        EXPECT_TRUE(list_shows(cb)) << c.what;
        EXPECT_EQ(notifications(cb), (std::vector<int> { CBN_DROPDOWN })) << c.what;
        c.close();
        std::vector<int> expected { CBN_SELENDCANCEL, CBN_CLOSEUP };
        // Down moves the choice from 1 to 2 and Escape puts it back, and each of the two steps
        // sends CBN_SELCHANGE. Without a move there is nothing to put back and none is sent.
        if (c.moved)
            expected = { CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP };
        EXPECT_EQ(notifications(cb), expected) << c.what;
        EXPECT_FALSE(list_shows(cb)) << c.what;
        EXPECT_EQ(send(cb, CB_GETCURSEL), 1) << c.what;
        EXPECT_EQ(text(cb), "Courier") << c.what;
    }
}

TEST_F(Combo, KeysOpenMoveAndChoose) {
    HWND cb = combo(CBS_DROPDOWNLIST);
    SetFocus(cb);
    // Nothing is chosen yet, so the first Down lands on item 0 rather than item 1.
    key(cb, VK_DOWN);
    EXPECT_EQ(send(cb, CB_GETCURSEL), 0) << "closed, the arrows choose at once";
    key(cb, VK_DOWN);
    EXPECT_EQ(send(cb, CB_GETCURSEL), 1);
    type(cb, "s");
    EXPECT_EQ(text(cb), "Script") << "a typed letter goes to the next item starting with it";
    take();
    // With Alt held the key arrives as a WM_SYSKEY message, so it is injected as such; pump() then
    // lets the combo handle it.
    w16drive::inject_key(cb, WM_SYSKEYDOWN, VK_DOWN);
    w16drive::inject_key(cb, WM_SYSKEYUP, VK_DOWN);
    w16drive::pump();
    EXPECT_TRUE(list_shows(cb)) << "Alt+Down opens";
    // Down goes from Script to Symbol and sends the CBN_SELCHANGE; Enter only confirms and closes,
    // adding no second one.
    key(cb, VK_DOWN);
    key(cb, VK_RETURN);
    EXPECT_EQ(notifications(cb), (std::vector<int> { CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP }));
    EXPECT_EQ(text(cb), "Symbol");
    EXPECT_EQ(send(cb, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(Combo, TheEditOfADropDownComboTellsOfTypingAndLeavesTheChoice) {
    HWND cb = combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    HWND edit = controls::combobox_of(cb)->edit;
    ASSERT_NE(edit, 0);
    EXPECT_EQ(GetDlgCtrlID(edit), 1001);
    send(cb, CB_SETCURSEL, 2);
    EXPECT_EQ(text(cb), "Helv");
    // The low word is the start of the selection and the high word its end; "Helv" has four
    // characters.
    EXPECT_EQ(send(cb, CB_GETEDITSEL), MAKELONG(0, 4)) << "the chosen text selected";
    EXPECT_TRUE(notifications(cb).empty()) << "the combo's own text is no edit change";
    SetFocus(cb);
    EXPECT_EQ(GetFocus(), edit) << "the combo's focus is its edit's";
    // Focus passing from the combo to its own edit is no loss of focus for the parent, so a single
    // CBN_SETFOCUS arrives.
    EXPECT_EQ(notifications(cb), (std::vector<int> { CBN_SETFOCUS }));
    type(edit, "Sy");
    EXPECT_EQ(text(cb), "Sy");
    // Each typed character sends the update and change pair, so two letters make four
    // notifications.
    EXPECT_EQ(notifications(cb), (std::vector<int> { CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE }));
    EXPECT_EQ(send(cb, CB_GETCURSEL), CB_ERR) << "typed text chooses no item while the list is closed";
    key(edit, VK_F1 + 3);
    type(edit, "s");
    // "Sys" rules out Symbol at 6 and matches System at 7. Enter then closes the list but leaves
    // the typed "Sys" in the edit instead of completing it.
    EXPECT_EQ(send(cb, CB_GETCURSEL), 7) << "open, the item the text starts is shown";
    key(edit, VK_RETURN);
    EXPECT_FALSE(list_shows(cb));
    EXPECT_EQ(text(cb), "Sys");
    // The limit holds for typing only: "Terminal" stops at "Term", while the five letters of
    // "Roman" set by SetWindowText go in whole.
    EXPECT_EQ(send(cb, CB_LIMITTEXT, 4), TRUE);
    SetWindowText(cb, "");
    type(edit, "Terminal");
    EXPECT_EQ(text(cb), "Term");
    SetWindowText(cb, "Roman");
    EXPECT_EQ(text(edit), "Roman") << "WM_SETTEXT is the edit's";
    send(cb, CB_SETEDITSEL, 0, MAKELPARAM(1, 3));
    EXPECT_EQ(send(cb, CB_GETEDITSEL), MAKELONG(1, 3));
    take();
    SetFocus(parent);
    EXPECT_EQ(notifications(cb), (std::vector<int> { CBN_KILLFOCUS }));
}

TEST_F(Combo, ASimpleComboShowsItsListUnderTheEdit) {
    HWND cb = combo(CBS_SIMPLE | CBS_SORT, 201, 140);
    HWND list = list_of(cb);
    // In a simple combo the list is a child window and visible from the start, so no open or close
    // notifications are expected in this test.
    EXPECT_EQ(GetParent(list), cb);
    EXPECT_TRUE(IsWindowVisible(list));
    RECT r;
    GetWindowRect(cb, &r);
    EXPECT_EQ(r.bottom - r.top, 140) << "a simple combo keeps its height";
    click_item(list, 3);
    EXPECT_EQ(text(cb), "Modern");
    EXPECT_EQ(notifications(cb), (std::vector<int> { CBN_SETFOCUS, CBN_SELCHANGE }));
    EXPECT_EQ(GetFocus(), controls::combobox_of(cb)->edit) << "the focus stays in the edit";
    // The first click of the pair moves the choice from 3 to 4 and sends CBN_SELCHANGE; the second
    // makes it CBN_DBLCLK.
    double_click(list, item_point(list, 4));
    EXPECT_EQ(notifications(cb), (std::vector<int> { CBN_SELCHANGE, CBN_DBLCLK }));
    // The message answers TRUE for a simple combo too, so only the dropped state shows that
    // nothing happened.
    EXPECT_EQ(send(cb, CB_SHOWDROPDOWN, TRUE), TRUE);
    EXPECT_EQ(send(cb, CB_GETDROPPEDSTATE), FALSE) << "nothing drops from a simple combo";
}

TEST_F(Combo, AnswersAndBadInput) {
    // The ten names of the fixture leave room for two more, which the table uses up before it
    // tries the one that must not fit.
    controls::set_list_capacity(12);
    HWND cb = combo(CBS_DROPDOWNLIST | CBS_SORT);
    RECT r {};
    char buffer[32] = {};
    struct Case {
        const char* what;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    };
    // The rows run in order, and each works on what the earlier ones left. Fixedsys is sorted in
    // at 2, then Zapf goes to 0 despite CBS_SORT and moves the rest up by one: Helv is at 4,
    // Modern 5, Roman 6, Symbol 8, Terminal 10. Moving or adding a row can change the expected
    // values after it.
    const Case cases[] = {
        { "count", CB_GETCOUNT, 0, 0, 10 },
        { "sorted in", CB_ADDSTRING, 0, FarPtr("Fixedsys"), 2 },
        { "inserted where asked", CB_INSERTSTRING, 0, FarPtr("Zapf"), 0 },
        { "full", CB_ADDSTRING, 0, FarPtr("More"), CB_ERRSPACE },
        { "no choice yet", CB_GETCURSEL, 0, 0, CB_ERR },
        { "choose 3", CB_SETCURSEL, 3, 0, 3 },
        { "choose past the end", CB_SETCURSEL, 12, 0, CB_ERR },
        { "text length", CB_GETLBTEXTLEN, 4, 0, 4 },
        { "text of -1", CB_GETLBTEXT, static_cast<WPARAM>(-1), FarPtr(buffer), CB_ERR },
        { "text into nothing", CB_GETLBTEXT, 0, 0, CB_ERR },
        { "text past the end", CB_GETLBTEXTLEN, 12, 0, CB_ERR },
        { "exact", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), FarPtr("symbol"), 8 },
        { "prefix", CB_FINDSTRING, static_cast<WPARAM>(-1), FarPtr("ter"), 10 },
        { "NULL string", CB_FINDSTRING, static_cast<WPARAM>(-1), 0, CB_ERR },
        { "NULL added", CB_ADDSTRING, 0, 0, CB_ERR },
        { "select by prefix", CB_SELECTSTRING, static_cast<WPARAM>(-1), FarPtr("mod"), 5 },
        { "data", CB_SETITEMDATA, 5, 77, CB_OKAY },
        { "data back", CB_GETITEMDATA, 5, 0, 77 },
        { "data past the end", CB_GETITEMDATA, 40, 0, CB_ERR },
        { "delete past the end", CB_DELETESTRING, 12, 0, CB_ERR },
        { "no edit to select in", CB_GETEDITSEL, 0, 0, CB_ERR },
        { "no edit to limit", CB_LIMITTEXT, 5, 0, CB_ERR },
        { "dropped rect into nothing", CB_GETDROPPEDCONTROLRECT, 0, 0, CB_ERR },
        { "dropped rect", CB_GETDROPPEDCONTROLRECT, 0, FarPtr(&r), TRUE },
        { "field height 0", CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0, CB_ERR },
        { "field height", CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20, CB_OKAY },
        { "field height back", CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0, 20 },
        { "an unknown text chooses nothing", WM_SETTEXT, 0, FarPtr("Wingdings"), CB_ERR },
        { "a known one chooses it", WM_SETTEXT, 0, FarPtr("roman"), TRUE },
        { "chosen", CB_GETCURSEL, 0, 0, 6 },
        { "reset", CB_RESETCONTENT, 0, 0, CB_OKAY },
        { "empty", CB_GETCOUNT, 0, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(send(cb, c.msg, c.wParam, c.lParam), c.expected) << c.what;
    // r was filled by a row that ran before the field height was changed, so it reflects the old
    // field of 22 pixels: 120 - 22 = 98. The window is measured afterwards, with the new height:
    // 20 + 6 = 26.
    EXPECT_EQ(r.bottom - r.top, 120 - 22) << "the dropped list has what the field leaves of the given height";
    RECT w;
    GetWindowRect(cb, &w);
    EXPECT_EQ(w.bottom - w.top, 26) << "a taller field makes a taller combo";
    EXPECT_EQ(text(cb), "");
    EXPECT_EQ(send(cb, WM_GETTEXTLENGTH), 0);
}

TEST_F(Combo, AnOwnerDrawnDropDownListDrawsItsFieldAndItemsThroughTheParent) {
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<DELETEITEMSTRUCT> deleted;
    // Plays the part of an owner-drawing parent. It copies each structure, since the sender's is
    // only good during the message, and returns no value for other messages so that they take
    // their usual course.
    answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_MEASUREITEM) {
            auto* mis = FarPtrTo<MEASUREITEMSTRUCT>(lParam);
            measured.push_back(*mis);
            // itemID is unsigned; the cast lets the field's -1 be told by its sign. Two different
            // heights, 18 and 14, show which answer was used where.
            mis->itemHeight = static_cast<int>(mis->itemID) < 0 ? 18 : 14;
            return TRUE;
        }
        if (msg == WM_DRAWITEM) {
            auto* dis = FarPtrTo<DRAWITEMSTRUCT>(lParam);
            drawn.push_back(*dis);
            // Red for chosen and blue for the rest lets one pixel tell which state was drawn.
            HBRUSH b = CreateSolidBrush((dis->itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 0, 255));
            FillRect(dis->hDC, &dis->rcItem, b);
            DeleteObject(b);
            return TRUE;
        }
        if (msg == WM_DELETEITEM) {
            deleted.push_back(*FarPtrTo<DELETEITEMSTRUCT>(lParam));
            return TRUE;
        }
        return std::nullopt;
    };
    // Created without combo(), which would add its text items. The handler has to be set first
    // because the heights are asked for during creation. Without CBS_HASSTRINGS the lParam of
    // CB_ADDSTRING is kept as the item's data, not read as text.
    HWND cb = control("COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 210, 20, 20, 140, 120);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(static_cast<int>(measured[0].itemID), -1) << "the field first";
    EXPECT_EQ(measured[1].itemID, 0u) << "then the list's items";
    for (const MEASUREITEMSTRUCT& m : measured) {
        EXPECT_EQ(m.CtlType, static_cast<UINT>(ODT_COMBOBOX));
        EXPECT_EQ(m.CtlID, 210u);
    }
    EXPECT_EQ(send(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 18);
    EXPECT_EQ(send(cb, CB_GETITEMHEIGHT, 0), 14);
    for (DWORD d : { 100u, 200u, 300u })
        send(cb, CB_ADDSTRING, 0, static_cast<LPARAM>(d));
    send(cb, CB_SETCURSEL, 1);
    SetFocus(cb);
    drawn.clear();
    w16drive::pump();
    ASSERT_FALSE(drawn.empty());
    // A reference into drawn: the clear() further down ends its life, so the checks on it have to
    // stay above that line.
    const DRAWITEMSTRUCT& field = drawn.back();
    EXPECT_EQ(field.CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(field.itemID, 1u);
    EXPECT_EQ(field.itemData, 200u);
    EXPECT_EQ(field.hwndItem, cb);
    EXPECT_EQ(field.itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS)) << "the focused field is drawn chosen";
    EXPECT_EQ(client_pixel(cb, 5, 10), k_red);

    drawn.clear();
    send(cb, CB_SHOWDROPDOWN, TRUE);
    w16drive::pump();
    std::vector<UINT> items;
    // Field and list items both name the combo as hwndItem, so the left edge has to tell them
    // apart.
    for (const DRAWITEMSTRUCT& d : drawn)
        if (d.hwndItem == cb && d.itemAction == ODA_DRAWENTIRE && d.rcItem.left == 0) // the field's is inside its border
            items.push_back(d.itemID);
    EXPECT_EQ(items, (std::vector<UINT> { 0, 1, 2 })) << "the open list's items, named for the combo";
    // Items are 14 pixels high, so y = 14 + 7 is the middle of the second one, index 1.
    EXPECT_EQ(client_pixel(controls::combobox_of(cb)->list, 5, 14 + 7), k_red) << "the chosen item";
    send(cb, CB_SHOWDROPDOWN, FALSE);
    send(cb, CB_DELETESTRING, 0);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(deleted[0].itemData, 100u);
    // The handler refers to vectors local to this test, and destroying the combo later could still
    // send messages, so it is taken out before they go.
    answer = nullptr;
}

// Each pass destroys the combo from inside a different notification, so the control must not touch
// its own state after any of the three once the window is gone.
TEST_F(Combo, AParentMayDestroyTheComboWhenItHearsOfAChoice) {
    for (int code : { CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP }) {
        HWND cb = combo(CBS_DROPDOWNLIST);
        // Fetched now because the combo's state can no longer be asked for it after the
        // destruction.
        HWND list = list_of(cb);
        answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            // The notification code is the high word of lParam here, narrowed to short so that a
            // negative code would keep its sign. IsWindow keeps the handler from destroying the
            // combo a second time if more messages follow.
            if (msg == WM_COMMAND && static_cast<short>(HIWORD(static_cast<DWORD>(lParam))) == code && IsWindow(cb))
                DestroyWindow(cb);
            return std::nullopt;
        };
        click(cb, button_point(cb));
        click_item(list, 3);
        EXPECT_FALSE(IsWindow(cb)) << code;
        EXPECT_FALSE(IsWindow(list)) << "its list goes with it";
        // A combo destroyed while its list was open must not leave the capture behind.
        EXPECT_EQ(GetCapture(), 0) << code;
        // The handler holds references to this pass's cb and code, so it must be gone before they
        // are.
        answer = nullptr;
    }
}
