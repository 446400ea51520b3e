// Owner-drawn controls: the parent hands WM_MEASUREITEM, WM_DRAWITEM,
// WM_COMPAREITEM and WM_DELETEITEM back to the control's own object, and a
// parent that maps WM_DRAWITEM sees it first.
#include "app_fixture.h"
#include "test_ids.h"

#include "win/testdriver.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks that owner-draw messages sent to a dialog reach the C++ objects attached to its controls.
// Those objects and the dialog's own handler append a line to this shared log, and the tests look
// for the lines there. The dialog must be created first, since creation attaches the objects.
// Painting is deferred, so the message queue must be pumped before a test looks for draw entries.
std::vector<std::string> g_calls;

class CDrawnList : public CListBox {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override {
        g_calls.push_back("list measure " + std::to_string(lpMIS->itemID));
        // The height depends on the item, so a height asked for the wrong item would show: item 0
        // gets 20, item 1 gets 24.
        lpMIS->itemHeight = 20 + 4 * lpMIS->itemID;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
        // itemID is unsigned, and an empty list box is drawn with -1 to show its focus; the cast
        // turns that value negative, so it is not logged as an item.
        if (static_cast<int>(lpDIS->itemID) >= 0)
            g_calls.push_back("list draw " + std::to_string(lpDIS->itemID));
    }
};

// Items are numbers kept as item data; the order is theirs, descending.
class CSortedList : public CListBox {
public:
    // A negative result places the first item ahead of the second. Returning -1 for the larger
    // number therefore sorts downward: 9 against 5 gives -1, so 9 comes first.
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override {
        const auto a = static_cast<int>(lpCIS->itemData1);
        const auto b = static_cast<int>(lpCIS->itemData2);
        return a > b ? -1 : a < b ? 1 : 0;
    }
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override {
        g_calls.push_back("sorted delete " + std::to_string(lpDIS->itemData));
    }
};

class CDrawnButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
        g_calls.push_back(lpDIS->CtlType == ODT_BUTTON ? "button draw" : "button draw of another kind");
        // The wrapper only borrows the device context that came with the message, and the brush is
        // a stock object, so neither is deleted here.
        CDC* pDC = CDC::FromHandle(lpDIS->hDC);
        pDC->FillRect(&lpDIS->rcItem, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));
    }
};

class CDrawnDialog : public CDialog {
public:
    CDrawnList m_list;
    CSortedList m_sorted;
    CDrawnButton m_button;
    // The message map entry is there in both tests; this flag decides only whether the parent logs
    // the button's draw.
    bool m_mapsDrawItem{false};

protected:
    // DDX_Control subclasses each control window, tying it to its member. Without that, the
    // overrides above would not be called.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_DRAWN_LIST, m_list);
        DDX_Control(pDX, IDC_SORTED_LIST, m_sorted);
        DDX_Control(pDX, IDC_DRAWN_BUTTON, m_button);
    }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
        if (m_mapsDrawItem && nIDCtl == IDC_DRAWN_BUTTON)
            g_calls.push_back("parent draw");
        // The base handler passes the message on to the control's object; without this call
        // "button draw" would not follow "parent draw".
        CDialog::OnDrawItem(nIDCtl, lpDIS);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDrawnDialog, CDialog)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class OwnerDrawTest : public mfctest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(OwnerDrawTest, ItemsAreMeasuredDrawnOrderedAndDeletedByTheControlsObjects) {
    CDrawnDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_OWNER_DRAWN));
    // Drops whatever creating the dialog logged, so the entries below come from the steps of this
    // test.
    g_calls.clear();
    dialog.m_list.AddString("first");
    dialog.m_list.AddString("second");
    EXPECT_EQ(dialog.m_list.GetItemHeight(1), 24) << "the height MeasureItem gave";
    // A list without strings: each "text" is the item's number.
    for (std::uintptr_t value : {5, 9, 1})
        dialog.m_sorted.AddString(reinterpret_cast<LPCSTR>(value));
    std::vector<DWORD> order;
    for (int i = 0; i < dialog.m_sorted.GetCount(); ++i)
        order.push_back(dialog.m_sorted.GetItemData(i));
    EXPECT_EQ(order, (std::vector<DWORD>{9, 5, 1})) << "the order CompareItem gave";
    // The sorted order is 9, 5, 1, so index 1 holds 5, although 5 was added first.
    dialog.m_sorted.DeleteString(1);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "sorted delete 5"), g_calls.end());
    // Adding items only marks the list for repainting; the draw entries appear once the paint
    // messages are handled.
    w16drive::pump();
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "list measure 1"), g_calls.end());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "list draw 1"), g_calls.end());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "button draw"), g_calls.end());
    // The window is destroyed while the control objects, members of the dialog, still exist.
    dialog.DestroyWindow();
}

TEST_F(OwnerDrawTest, AParentThatMapsDrawItemSeesItFirstAndItsDefaultHandsItOn) {
    CDrawnDialog dialog;
    dialog.m_mapsDrawItem = true;
    ASSERT_TRUE(dialog.Create(IDD_OWNER_DRAWN));
    g_calls.clear();
    dialog.m_button.Invalidate();
    w16drive::pump();
    // Stops the test before the two indexed reads below if fewer entries were logged.
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], "parent draw");
    EXPECT_EQ(g_calls[1], "button draw");
    dialog.DestroyWindow();
}

} // namespace
