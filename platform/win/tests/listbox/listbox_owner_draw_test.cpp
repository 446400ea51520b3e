// Owner-drawn list boxes: WM_MEASUREITEM at creation and per item,
// WM_DRAWITEM's fields for every item painted and each selection or focus
// change, sorting without strings through WM_COMPAREITEM, and
// WM_DELETEITEM on delete, reset and destruction.
#include "listbox_fixture.h"

using namespace w16test;

namespace {

// Plays the parent of owner-drawn list boxes and checks what they ask of it. SetUp installs an
// answer hook that records each measure, draw, compare and delete message in its own vector and
// replies with simple rules: height from the item data, red or blue fill, order by item data.
// Tests clear a vector just before the action they study, then check the records together with
// pixels, rectangles or item order. Drawn is the flat copy of one draw request.
struct Drawn {
    UINT type, id, item, action, state;
    HWND hwnd;
    RECT rect;
    DWORD data;
    // A device context is good only while its message is being handled, so just its presence is
    // kept.
    bool has_dc;
};

class OwnerDraw : public ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        answer = [this](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_MEASUREITEM) {
                auto* mis = FarPtrTo<MEASUREITEMSTRUCT>(lParam);
                // Copied before the height is filled in, so the record shows what the list box
                // sent and not the reply.
                measured.push_back(*mis);
                // Variable items are as high as their data says.
                mis->itemHeight = mis->itemData ? mis->itemData : 20;
                return TRUE;
            }
            if (msg == WM_DRAWITEM) {
                auto* dis = FarPtrTo<DRAWITEMSTRUCT>(lParam);
                drawn.push_back(Drawn { dis->CtlType, dis->CtlID, dis->itemID, dis->itemAction, dis->itemState, dis->hwndItem, dis->rcItem, dis->itemData, dis->hDC != 0 });
                // Selected items red, others blue, so the pixels show it.
                HBRUSH b = CreateSolidBrush((dis->itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 0, 255));
                // The id is unsigned, but an empty list sends a negative one to ask for the focus
                // alone. The cast brings the sign back, and no item is filled then.
                if (static_cast<int>(dis->itemID) >= 0)
                    FillRect(dis->hDC, &dis->rcItem, b);
                DeleteObject(b);
                return TRUE;
            }
            if (msg == WM_COMPAREITEM) {
                auto* cis = FarPtrTo<COMPAREITEMSTRUCT>(lParam);
                compared.push_back(*cis);
                // Compared and not subtracted, because the data is unsigned: 20 - 50 would wrap to
                // a huge value instead of going below zero.
                return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
            }
            if (msg == WM_DELETEITEM) {
                auto* del = FarPtrTo<DELETEITEMSTRUCT>(lParam);
                deleted.push_back(*del);
                return TRUE;
            }
            // No value means the hook does not answer, which leaves every other message to the
            // fixture.
            return std::nullopt;
        };
    }
    // Reads the data in index order, so the result shows where a sorted insert put each item.
    std::vector<DWORD> data_of(HWND lb) {
        std::vector<DWORD> out;
        for (int i = 0; i < send(lb, LB_GETCOUNT); ++i)
            out.push_back(static_cast<DWORD>(send(lb, LB_GETITEMDATA, static_cast<WPARAM>(i))));
        return out;
    }
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<Drawn> drawn;
    std::vector<COMPAREITEMSTRUCT> compared;
    std::vector<DELETEITEMSTRUCT> deleted;
};

} // namespace

TEST_F(OwnerDraw, AFixedListIsMeasuredOnceAtCreationAndPaintsEachShownItem) {
    HWND lb = list(LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_BORDER, 120, 150, 100);
    // Stops the test on a mismatch, since the lines below index the first record.
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(measured[0].CtlID, 120u);
    EXPECT_EQ(measured[0].itemID, 0u);
    EXPECT_EQ(measured[0].itemWidth, 148u) << "the client width inside the border";
    EXPECT_EQ(send(lb, LB_GETITEMHEIGHT), 20);
    RECT client;
    GetClientRect(lb, &client);
    // The height of 100 less the border's 2 is 98, which holds four whole rows: 4 * 20 = 80.
    EXPECT_EQ(client.bottom, 80) << "cut to whole items of 20";
    for (DWORD d : { 11u, 12u, 13u, 14u, 15u, 16u })
        EXPECT_GE(send(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d)), 0) << "without strings lParam is the item data";
    // Drops whatever the adds caused, so the count below is that of the painting done in pump.
    drawn.clear();
    w16drive::pump();
    ASSERT_EQ(drawn.size(), 4u) << "the four items that show";
    for (UINT i = 0; i < 4; ++i) {
        const Drawn& d = drawn[i];
        EXPECT_EQ(d.type, static_cast<UINT>(ODT_LISTBOX));
        EXPECT_EQ(d.id, 120u);
        EXPECT_EQ(d.item, i);
        EXPECT_EQ(d.action, static_cast<UINT>(ODA_DRAWENTIRE));
        EXPECT_EQ(d.state, 0u);
        EXPECT_EQ(d.hwnd, lb);
        EXPECT_TRUE(d.has_dc);
        EXPECT_EQ(d.data, 11 + i);
        EXPECT_EQ(d.rect.top, static_cast<LONG>(20 * i));
        EXPECT_EQ(d.rect.bottom, static_cast<LONG>(20 * i + 20));
        EXPECT_EQ(d.rect.right, 148);
    }
    // Row 1 covers y 20 to 39, so y 25 lies in it; blue means it was drawn unselected.
    EXPECT_EQ(client_pixel(lb, 5, 25), k_blue);

    // A click selects and focuses item 2: it is drawn selected with the focus.
    drawn.clear();
    take();
    click_item(lb, 2);
    EXPECT_EQ(notifications(lb), (std::vector<int> { LBN_SETFOCUS, LBN_SELCHANGE }));
    bool seen_selected = false;
    // One click may draw the item more than once, for selection and for focus, so a single request
    // carrying both states is enough.
    for (const Drawn& d : drawn)
        if (d.item == 2 && d.action != ODA_DRAWENTIRE && d.state == (ODS_SELECTED | ODS_FOCUS))
            seen_selected = true;
    EXPECT_TRUE(seen_selected);
    // y 45 lies in row 2, the one clicked, and y 25 in row 1, which must stay as it was.
    EXPECT_EQ(client_pixel(lb, 5, 45), k_red);
    EXPECT_EQ(client_pixel(lb, 5, 25), k_blue);

    // Moving on by key: item 2 loses the selection, item 3 gains it.
    drawn.clear();
    key(lb, VK_DOWN);
    EXPECT_EQ(client_pixel(lb, 5, 45), k_blue);
    EXPECT_EQ(client_pixel(lb, 5, 65), k_red);
    ASSERT_FALSE(drawn.empty());
    for (const Drawn& d : drawn)
        EXPECT_NE(d.action, static_cast<UINT>(ODA_DRAWENTIRE)) << "a change draws only what changed";
    // The item that gains the selection is drawn last, after the one that lost it.
    EXPECT_EQ(drawn.back().item, 3u);
    EXPECT_EQ(drawn.back().state, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
}

TEST_F(OwnerDraw, AnEmptyFocusedListDrawsOnlyTheFocusWithANegativeItem) {
    HWND lb = list(LBS_OWNERDRAWFIXED | WS_BORDER);
    SetFocus(lb);
    // Taking the focus may draw by itself; clearing here leaves only the request from the repaint.
    drawn.clear();
    InvalidateRect(lb, nullptr, TRUE);
    w16drive::pump();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_LT(static_cast<int>(drawn[0].item), 0);
    EXPECT_EQ(drawn[0].action, static_cast<UINT>(ODA_FOCUS));
    EXPECT_EQ(drawn[0].state, static_cast<UINT>(ODS_FOCUS));
}

TEST_F(OwnerDraw, VariableItemsAreMeasuredOneByOne) {
    HWND lb = list(LBS_OWNERDRAWVARIABLE | WS_BORDER);
    // Forgets anything asked at creation, so the records match the three adds one to one.
    measured.clear();
    // The data doubles as the height the hook answers, so these are rows of 10, 30 and 15.
    for (DWORD h : { 10u, 30u, 15u })
        send(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(h));
    ASSERT_EQ(measured.size(), 3u);
    EXPECT_EQ(measured[1].itemID, 1u);
    EXPECT_EQ(measured[1].itemData, 30u);
    std::vector<std::pair<LONG, LONG>> rows;
    for (int i = 0; i < 3; ++i) {
        RECT r {};
        send(lb, LB_GETITEMRECT, static_cast<WPARAM>(i), FarPtr(&r));
        rows.emplace_back(r.top, r.bottom);
        EXPECT_EQ(send(lb, LB_GETITEMHEIGHT, static_cast<WPARAM>(i)), static_cast<LRESULT>(r.bottom - r.top));
    }
    // Each row starts where the one above ends: 0 + 10 = 10, 10 + 30 = 40, 40 + 15 = 55.
    EXPECT_EQ(rows, (std::vector<std::pair<LONG, LONG>> { { 0, 10 }, { 10, 40 }, { 40, 55 } }));
    // Row 1 shrinks from 30 to 5, so row 2 must move up to 10 + 5 = 15.
    EXPECT_EQ(send(lb, LB_SETITEMHEIGHT, 1, 5), LB_OKAY);
    RECT r {};
    send(lb, LB_GETITEMRECT, 2, FarPtr(&r));
    EXPECT_EQ(r.top, 15);
    EXPECT_EQ(send(lb, LB_GETITEMHEIGHT, 7), LB_ERR);
}

TEST_F(OwnerDraw, SortedWithoutStringsAsksTheParentToCompare) {
    HWND lb = list(LBS_OWNERDRAWFIXED | LBS_SORT | WS_BORDER, 130);
    for (DWORD d : { 50u, 20u, 80u, 20u, 60u })
        send(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
    EXPECT_EQ(data_of(lb), (std::vector<DWORD> { 20, 20, 50, 60, 80 }));
    ASSERT_FALSE(compared.empty());
    // A reference into the vector, so it must be read before any message that could record another
    // comparison, such as the find below. It describes the insertion of 60 into 20, 20, 50, 80,
    // where 80 stood at index 3.
    const COMPAREITEMSTRUCT& c = compared.back();
    EXPECT_EQ(c.CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(c.CtlID, 130u);
    EXPECT_EQ(c.hwndItem, lb);
    EXPECT_EQ(static_cast<int>(c.itemID1), -1) << "the new item is not in the list yet";
    EXPECT_EQ(c.itemData1, 60u);
    EXPECT_EQ(c.itemData2, 80u) << "compared with the item where it stood then";
    EXPECT_EQ(c.itemID2, 3u);
    EXPECT_EQ(send(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), 60), 3) << "finding compares item data";
    char buffer[8] {};
    // Item 2 holds 50. Its four data bytes are copied with the lowest first, so the first byte is
    // 50.
    EXPECT_EQ(send(lb, LB_GETTEXT, 2, FarPtr(buffer)), 4) << "the text of an item without one is its data";
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), 50);
}

TEST_F(OwnerDraw, DeletingTellsTheParentOfEveryItemThatGoes) {
    HWND lb = list(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_BORDER, 140);
    // Each item carries its own letter as data, so a delete record tells which item went.
    for (const char* s : { "a", "b", "c", "d" })
        send(lb, LB_SETITEMDATA, static_cast<WPARAM>(add(lb, s)), static_cast<LPARAM>(s[0]));
    EXPECT_EQ(text_of(lb, 1), "b") << "owner-drawn with strings keeps them";
    send(lb, LB_DELETESTRING, 1);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(deleted[0].CtlID, 140u);
    EXPECT_EQ(deleted[0].itemID, 1u);
    EXPECT_EQ(deleted[0].hwndItem, lb);
    EXPECT_EQ(deleted[0].itemData, static_cast<DWORD>('b'));
    deleted.clear();
    send(lb, LB_RESETCONTENT);
    std::vector<DWORD> gone;
    for (auto& d : deleted)
        gone.push_back(d.itemData);
    // LB_RESETCONTENT reports the three items left in index order; 'b' was reported earlier and
    // must not come again.
    EXPECT_EQ(gone, (std::vector<DWORD> { 'a', 'c', 'd' }));
    send(lb, LB_ADDSTRING, 0, FarPtr("e"));
    // Drops the records of the reset, so the one counted below comes from DestroyWindow.
    deleted.clear();
    DestroyWindow(lb);
    ASSERT_EQ(deleted.size(), 1u) << "a list that goes takes its items with it";
    HWND plain = list(WS_BORDER, 141);
    add(plain, "x");
    deleted.clear();
    send(plain, LB_RESETCONTENT);
    EXPECT_TRUE(deleted.empty()) << "a list that draws itself tells nobody";
}
