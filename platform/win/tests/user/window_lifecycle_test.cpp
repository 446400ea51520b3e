// Creating and destroying windows: message order, classes, the tree.
#include "window_fixture.h"

#include <algorithm>

using w16test::WindowTest;

// Gives v.size() when msg is absent, so a caller checks the result against the size before using
// it as a position. Only the first occurrence counts.
static std::size_t index_of(const std::vector<UINT>& v, UINT msg) {
    return static_cast<std::size_t>(std::find(v.begin(), v.end(), msg) - v.begin());
}

TEST_F(WindowTest, CreateSendsMessagesInWindowsOrder) {
    HWND hwnd = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(hwnd, 0);
    auto order = numbers(take(), hwnd);
    // Other messages may come between these. Each one's first position is compared with that of
    // the message before it, so the test fixes the relative order and not the full list.
    std::vector<UINT> expected { WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                                 WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS };
    std::size_t last = 0;
    for (UINT m : expected) {
        std::size_t at = index_of(order, m);
        ASSERT_LT(at, order.size()) << "missing message " << m;
        EXPECT_GE(at, last) << "message " << m << " out of order";
        last = at;
    }
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
}

TEST_F(WindowTest, DestroySendsDestroyParentFirstAndNcDestroyChildFirst) {
    HWND parent = make(WS_OVERLAPPEDWINDOW);
    HWND child = make(WS_CHILD | WS_VISIBLE, parent, 7);
    // Drops the creation messages, so that the next take holds just what DestroyWindow caused.
    take();
    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> got;
    for (auto& s : take())
        if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY)
            got.emplace_back(s.hwnd, s.msg);
    std::vector<std::pair<HWND, UINT>> expected { { parent, WM_DESTROY }, { child, WM_DESTROY },
                                                  { child, WM_NCDESTROY }, { parent, WM_NCDESTROY } };
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowTest, ChildCreationNotifiesParentWithWin16Packing) {
    HWND parent = make(WS_OVERLAPPEDWINDOW);
    take();
    HWND child = make(WS_CHILD, parent, 42);
    // Without this flag the test would pass when no notification came at all, since the checks
    // inside the loop would never run.
    bool found = false;
    for (auto& s : take())
        if (s.hwnd == parent && s.msg == WM_PARENTNOTIFY && s.wParam == WM_CREATE) {
            // wParam is the bare event, while lParam carries both the child's handle (low word)
            // and its id (high word). Win32 would put the id in the high word of wParam instead.
            EXPECT_EQ(LOWORD(static_cast<DWORD>(s.lParam)), child);
            EXPECT_EQ(HIWORD(static_cast<DWORD>(s.lParam)), 42);
            found = true;
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(GetDlgItem(parent, 42), child);
    EXPECT_EQ(GetDlgCtrlID(child), 42);
    EXPECT_EQ(GetParent(child), parent);
}

TEST_F(WindowTest, CreateFailsForUnknownClassRefusedCreateAndMissingParent) {
    EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    // 0x7777 serves as a handle that belongs to no window, so the child has no parent to be made
    // under.
    EXPECT_EQ(make(WS_CHILD, 0x7777), 0);
    answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CREATE)
            return -1;
        return std::nullopt;
    };
    EXPECT_EQ(make(WS_OVERLAPPED), 0);
    auto order = numbers(take());
    // A refused window is still taken down through WM_NCDESTROY, so a procedure can free there
    // what it set up in earlier messages.
    EXPECT_NE(std::find(order.begin(), order.end(), WM_NCDESTROY), order.end());
}

TEST_F(WindowTest, ClassRegistrationRules) {
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "rec"; // same name, other case
    // SetUp has already registered "Rec" and class names compare without regard to case, so this
    // counts as a duplicate.
    EXPECT_EQ(RegisterClass(&wc), 0);
    HWND hwnd = make(WS_OVERLAPPED);
    EXPECT_FALSE(UnregisterClass("Rec", 0)) << "windows of the class still exist";
    // The class can go only after its last window has gone; the same call that failed above then
    // succeeds, again in another case.
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("REC", 0));
    EXPECT_EQ(make(WS_OVERLAPPED), 0);
}

TEST_F(WindowTest, ClassAtomsAreAtomsOfTheClassNames) {
    ATOM other = AddAtom("Something Else");
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Atomic";
    ATOM cls = RegisterClass(&wc);
    ASSERT_NE(cls, 0);
    EXPECT_NE(cls, other) << "a class atom stands for no other name";
    EXPECT_EQ(FindAtom("ATOMIC"), cls);
    char name[16] = {};
    // The length leaves out the NUL. The name comes back in the case it was registered with,
    // although FindAtom matched it in capitals.
    EXPECT_EQ(GetAtomName(cls, name, sizeof name), 6u);
    EXPECT_STREQ(name, "Atomic");
    EXPECT_TRUE(UnregisterClass("Atomic", 0));
    // Unregistering the class gives up its atom as well, so the name is no longer found.
    EXPECT_EQ(FindAtom("Atomic"), 0);
    DeleteAtom(other);
}

TEST_F(WindowTest, CreateStructCarriesTheCreationValues) {
    int param = 5;
    CREATESTRUCT got {};
    answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_CREATE)
            got = *FarPtrTo<CREATESTRUCT>(lParam);
        return std::nullopt;
    };
    HWND hwnd = CreateWindow("Rec", "Caption", WS_POPUP, 1, 2, 30, 40, 0, 0, 0, &param);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(got.lpCreateParams, &param);
    EXPECT_EQ(got.x, 1);
    EXPECT_EQ(got.cy, 40);
    EXPECT_STREQ(got.lpszName, "Caption");
    char text[32];
    EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 7);
    EXPECT_STREQ(text, "Caption");
    // A buffer of 4 holds 3 characters and the NUL, and the answer counts the characters copied.
    EXPECT_EQ(GetWindowText(hwnd, text, 4), 3) << "cut to the buffer";
    EXPECT_STREQ(text, "Cap");
}

TEST_F(WindowTest, ChildrenInZOrderAndEnumeration) {
    HWND parent = make(WS_OVERLAPPEDWINDOW);
    HWND a = make(WS_CHILD, parent, 1);
    HWND b = make(WS_CHILD, parent, 2);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), b) << "the newest child is on top";
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
    // Moves a above b, which turns the order from b, a into a, b; the enumeration below must
    // follow the new order.
    BringWindowToTop(a);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    std::vector<HWND> kids;
    // The callback has to convert to a plain function pointer, so it cannot capture kids. The
    // vector's address travels in the LPARAM, packed by FarPtr and unpacked by FarPtrAddress.
    EnumChildWindows(parent, [](HWND h, LPARAM l) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(FarPtrAddress(l))->push_back(h);
        return TRUE;
    }, FarPtr(&kids));
    EXPECT_EQ(kids, (std::vector<HWND> { a, b }));
    EXPECT_TRUE(IsChild(parent, a));
    EXPECT_FALSE(IsChild(a, parent));
}

TEST_F(WindowTest, TopLevelWindowsFoundInZOrder) {
    HWND one = CreateWindow("Rec", "One", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    HWND two = CreateWindow("Rec", "Two", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // Top-level windows are the desktop's children, so the newest one comes first here too.
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), two);
    EXPECT_EQ(GetWindow(two, GW_HWNDNEXT), one);
    BringWindowToTop(one);
    EXPECT_EQ(GetTopWindow(0), one);
    EXPECT_EQ(FindWindow("rec", "two"), two) << "class and title match case-insensitively";
    EXPECT_EQ(FindWindow(nullptr, "Three"), 0);
}

TEST_F(WindowTest, SubclassingChainsToThePreviousProcedure) {
    // Static because the lambda below may not capture and still has to reach the procedure it
    // replaced.
    static WNDPROC previous = nullptr;
    HWND hwnd = make(WS_OVERLAPPED);
    previous = SubclassWindow(hwnd, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER)
            return 100 + CallWindowProc(previous, h, m, w, l);
        return CallWindowProc(previous, h, m, w, l);
    });
    // The recording procedure answers 5 at the end of the chain and the subclass adds 100, hence
    // 105 while it is installed and 5 once it is removed.
    answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return msg == WM_USER ? std::optional<LRESULT>(5) : std::nullopt;
    };
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 105);
    // The value read here names the subclass procedure and still works after that procedure has
    // been taken out, so it can be put back through SetWindowLong.
    LONG token = GetWindowLong(hwnd, GWL_WNDPROC);
    SubclassWindow(hwnd, previous);
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 5);
    EXPECT_NE(SetWindowLong(hwnd, GWL_WNDPROC, token), 0);
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 105);
    EXPECT_EQ(SetWindowLong(hwnd, GWL_WNDPROC, 12345), 0) << "not a procedure token";
}

TEST_F(WindowTest, WindowWordsAndExtraBytes) {
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    // The six bytes are filled exactly: the word at 0 takes bytes 0 and 1, the long at 2 takes
    // bytes 2 to 5.
    wc.cbWndExtra = 6;
    wc.hInstance = 0x77;
    wc.lpszClassName = "Extra";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindow("Extra", "", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, 0x77, nullptr);
    EXPECT_EQ(GetWindowWord(hwnd, GWW_HINSTANCE), 0x77);
    SetWindowWord(hwnd, 0, 0xBEEF);
    SetWindowLong(hwnd, 2, 0x12345678);
    EXPECT_EQ(GetWindowWord(hwnd, 0), 0xBEEF);
    EXPECT_EQ(GetWindowLong(hwnd, 2), 0x12345678);
    // A word at 5 would need bytes 5 and 6, and a long at 4 bytes 4 to 7. A read that lies only
    // partly inside gives 0, not the part that exists.
    EXPECT_EQ(GetWindowWord(hwnd, 5), 0) << "past the extra bytes";
    EXPECT_EQ(GetWindowLong(hwnd, 4), 0);
}
