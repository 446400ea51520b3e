// The menu calls on menu objects: states, strings, counts and ids by
// position and by command (searching popups), changing items, a menu loaded
// from resources, the system menu, a window's menus going with it, and bad
// handles, positions and strings.
#include "menu_fixture.h"

#include <string>

using w16test::MenuTest;

namespace {

// Calls the menu functions on real menu objects and checks answers, item order and which handles
// still live. Most tests start from sample(), a two-item bar whose first item is a popup, and look
// items up through the bar or the popup to show that both reach the same ones. text_of folds a
// string's length and buffer into one value for comparison. Others use a menu from resources, a
// class menu, or a window's system menu. A menu that no window holds must be destroyed by the
// test, and destroying the bar takes its popup along.
struct Sample {
    HMENU bar { 0 };
    HMENU file { 0 };
};

// "&File" holding "&One\tF1" (10), a separator, "Two" greyed (11), "Three"
// checked (12); then "&Help" (20) at the right.
Sample sample() {
    Sample s;
    s.bar = CreateMenu();
    s.file = CreatePopupMenu();
    AppendMenu(s.file, MF_STRING, 10, "&One\tF1");
    AppendMenu(s.file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(s.file, MF_STRING | MF_GRAYED, 11, "Two");
    AppendMenu(s.file, MF_STRING | MF_CHECKED, 12, "Three");
    // With MF_POPUP the id argument carries the popup's handle. From here the bar owns the popup,
    // so destroying the bar is enough.
    AppendMenu(s.bar, MF_POPUP, s.file, "&File");
    AppendMenu(s.bar, MF_STRING | MF_HELP, 20, "&Help");
    return s;
}

// Gives "length:text", such as "3:Two". The buffer starts as "untouched", so a call that wrote
// nothing can be told from one that wrote an empty string. A size above 64 would overrun the
// buffer.
std::string text_of(HMENU menu, UINT item, UINT flags, int size = 64) {
    char buffer[64] = "untouched";
    int n = GetMenuString(menu, item, buffer, size, flags);
    return std::to_string(n) + ":" + buffer;
}

} // namespace

TEST_F(MenuTest, StatesStringsCountsAndIdsByPositionAndByCommand) {
    Sample s = sample();
    struct Case {
        HMENU menu;
        UINT item;
        UINT flags;
        UINT state;
        std::string text;
    };
    // A popup's state carries its item count above the flags: four items give 4 << 8, or 0x400,
    // joined with MF_POPUP. The separator's "0:" shows an empty string was written, while
    // "0:untouched" shows an item not found.
    const Case cases[] = {
        { s.bar, 10, MF_BYCOMMAND, MF_ENABLED, "7:&One\tF1" },           // found in the popup
        { s.bar, 11, MF_BYCOMMAND, MF_GRAYED, "3:Two" },
        { s.bar, 12, MF_BYCOMMAND, MF_CHECKED, "5:Three" },
        { s.file, 1, MF_BYPOSITION, MF_SEPARATOR, "0:" },
        { s.bar, 0, MF_BYPOSITION, MF_POPUP | (4u << 8), "5:&File" },   // a popup's count in the high byte
        { s.bar, s.file, MF_BYCOMMAND, MF_POPUP | (4u << 8), "5:&File" }, // a popup item by its handle
        { s.bar, 1, MF_BYPOSITION, MF_HELP, "5:&Help" },
        { s.bar, 2, MF_BYPOSITION, static_cast<UINT>(-1), "0:untouched" },
        { s.bar, 99, MF_BYCOMMAND, static_cast<UINT>(-1), "0:untouched" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMenuState(c.menu, c.item, c.flags), c.state) << c.item;
        EXPECT_EQ(text_of(c.menu, c.item, c.flags), c.text) << c.item;
    }
    // The size of 4 includes the closing zero, so three characters are copied.
    EXPECT_EQ(text_of(s.bar, 10, MF_BYCOMMAND, 4), "3:&On") << "cut to the buffer";
    EXPECT_EQ(GetMenuItemCount(s.bar), 2);
    EXPECT_EQ(GetMenuItemCount(s.file), 4);
    EXPECT_EQ(GetMenuItemID(s.file, 0), 10u);
    EXPECT_EQ(GetMenuItemID(s.file, 1), 0u) << "a separator";
    EXPECT_EQ(GetMenuItemID(s.bar, 0), static_cast<UINT>(-1)) << "a popup";
    EXPECT_EQ(GetSubMenu(s.bar, 0), s.file);
    // "&Help" is a plain command, so it has no popup to answer.
    EXPECT_EQ(GetSubMenu(s.bar, 1), 0);
    DestroyMenu(s.bar);
}

TEST_F(MenuTest, EnableAndCheckAnswerThePreviousState) {
    Sample s = sample();
    // The answer is the state before the call, so each call reports what the one before it set:
    // greyed from sample(), then enabled.
    EXPECT_EQ(EnableMenuItem(s.bar, 11, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(s.bar, 11, MF_BYCOMMAND | MF_DISABLED), MF_ENABLED);
    // Command 11 sits at position 2 of the popup; the change made through the bar shows there.
    EXPECT_EQ(GetMenuState(s.file, 2, MF_BYPOSITION), static_cast<UINT>(MF_DISABLED));
    EXPECT_EQ(CheckMenuItem(s.file, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(s.bar, 10, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    // A missing item answers -1, which cannot be confused with MF_ENABLED, whose value is 0.
    EXPECT_EQ(EnableMenuItem(s.bar, 77, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(s.file, 9, MF_BYPOSITION | MF_CHECKED), -1);
    DestroyMenu(s.bar);
}

TEST_F(MenuTest, InsertModifyRemoveAndDeleteItems) {
    Sample s = sample();
    EXPECT_TRUE(InsertMenu(s.file, 0, MF_BYPOSITION | MF_STRING, 30, "First"));
    EXPECT_TRUE(InsertMenu(s.bar, 12, MF_BYCOMMAND | MF_STRING, 31, "Before three")) << "by command, inside the popup";
    // Position -1 appends.
    EXPECT_TRUE(InsertMenu(s.file, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 32, "Last"));
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(s.file); ++i)
        ids.push_back(GetMenuItemID(s.file, i));
    // The popup began as 10, 0, 11, 12. 30 went to the front, 31 before 12, and 32 to the end; the
    // 0 is the separator.
    EXPECT_EQ(ids, (std::vector<UINT> { 30, 10, 0, 11, 31, 12, 32 }));
    // Replaces the id as well as the text and state, so the item must be looked up as 33 from here
    // on.
    EXPECT_TRUE(ModifyMenu(s.bar, 31, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 33, "Changed"));
    EXPECT_EQ(GetMenuState(s.bar, 33, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(text_of(s.bar, 33, MF_BYCOMMAND), "7:Changed");
    EXPECT_TRUE(RemoveMenu(s.bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(s.file)) << "RemoveMenu keeps the popup";
    // The popup was detached but still alive, so it can be hung on the bar again; the delete that
    // follows then finds it by its handle.
    EXPECT_TRUE(InsertMenu(s.bar, 0, MF_BYPOSITION | MF_POPUP, s.file, "&File"));
    EXPECT_TRUE(DeleteMenu(s.bar, s.file, MF_BYCOMMAND));
    EXPECT_FALSE(IsMenu(s.file)) << "DeleteMenu destroys it";
    EXPECT_EQ(GetMenuItemCount(s.bar), 1);
    EXPECT_TRUE(DeleteMenu(s.bar, 20, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(s.bar), 0);
    DestroyMenu(s.bar);
}

TEST_F(MenuTest, BadHandlesPositionsAndStringsAreRefused) {
    Sample s = sample();
    HWND hwnd = make(WS_OVERLAPPEDWINDOW);
    char buffer[8] = "x";
    // No handle, a number that is no handle, and a valid handle of another kind, a window's.
    for (HMENU bad : { static_cast<HMENU>(0), static_cast<HMENU>(0x1234), static_cast<HMENU>(hwnd) }) {
        EXPECT_EQ(GetMenuItemCount(bad), -1);
        EXPECT_EQ(GetMenuState(bad, 0, MF_BYPOSITION), static_cast<UINT>(-1));
        EXPECT_EQ(GetMenuItemID(bad, 0), static_cast<UINT>(-1));
        EXPECT_EQ(GetSubMenu(bad, 0), 0);
        EXPECT_FALSE(AppendMenu(bad, MF_STRING, 1, "x"));
        EXPECT_FALSE(DestroyMenu(bad));
        // For SetMenu a menu of 0 is a proper request to take the bar away, so the null case is
        // swapped for the invalid number.
        EXPECT_FALSE(SetMenu(hwnd, bad == 0 ? static_cast<HMENU>(0x1234) : bad));
    }
    // The popup's four items have positions 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(GetMenuItemID(s.file, 4), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(s.file, -1), static_cast<UINT>(-1));
    EXPECT_EQ(GetSubMenu(s.bar, 7), 0);
    EXPECT_FALSE(DeleteMenu(s.file, 4, MF_BYPOSITION));
    EXPECT_FALSE(ModifyMenu(s.file, 9, MF_BYPOSITION | MF_STRING, 1, "x"));
    EXPECT_EQ(GetMenuString(s.file, 0, nullptr, 8, MF_BYPOSITION), 0);
    EXPECT_EQ(GetMenuString(s.file, 0, buffer, 0, MF_BYPOSITION), 0);
    // Neither refused call wrote to the buffer, not even a closing zero.
    EXPECT_STREQ(buffer, "x");
    EXPECT_FALSE(AppendMenu(s.file, MF_STRING, 40, nullptr)) << "a NULL text";
    EXPECT_FALSE(AppendMenu(s.file, MF_POPUP, 0x1234, "Not a menu"));
    EXPECT_FALSE(AppendMenu(s.file, MF_OWNERDRAW, 41, "drawn"));
    // None of the refused appends left a partial item behind.
    EXPECT_EQ(GetMenuItemCount(s.file), 4);
    EXPECT_EQ(LoadMenu(0, MAKEINTRESOURCE(999)), 0);
    EXPECT_TRUE(DestroyMenu(s.bar));
    EXPECT_FALSE(DestroyMenu(s.bar)) << "only once";
    EXPECT_FALSE(IsMenu(s.file)) << "its popups go with it";
}

TEST_F(MenuTest, AMenuLoadedFromResourcesKeepsItsItemsAndGoesWithItsWindow) {
    HMENU bar = LoadMenu(0, MAKEINTRESOURCE(100));
    ASSERT_NE(bar, 0);
    HMENU file = GetSubMenu(bar, 0);
    EXPECT_EQ(GetMenuItemCount(bar), 4);
    EXPECT_EQ(GetMenuItemCount(file), 9);
    // The count takes in the & and the tab: 8 for "&Open...", 1 for the tab and 6 for "Ctrl+O"
    // make 15.
    EXPECT_EQ(text_of(bar, 102, MF_BYCOMMAND), "15:&Open...\tCtrl+O");
    EXPECT_EQ(GetMenuState(bar, 104, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(bar, 105, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(file, 6, MF_BYPOSITION), MF_POPUP | (2u << 8));
    EXPECT_EQ(GetMenuItemID(GetSubMenu(file, 6), 1), 112u);
    EXPECT_EQ(GetMenuItemID(bar, 2), 300u);
    // A popup answers its count in the high byte, where MF_HELP would be.
    EXPECT_EQ(GetMenuState(bar, 3, MF_BYPOSITION), MF_POPUP | (1u << 8));

    // The window owns the menu from here and destroys it with its popups, so the test does not
    // call DestroyMenu.
    HWND hwnd = make_with_menu(bar);
    EXPECT_EQ(GetMenu(hwnd), bar);
    EXPECT_EQ(GetMenu(make(WS_CHILD, hwnd, 5)), 0) << "a child has no menu";
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file));
}

TEST_F(MenuTest, TheClassMenuIsLoadedForAWindowThatNamesNone) {
    WNDCLASS wc {};
    // Starts from the fixture's registered class, so the new one differs only in its name and
    // menu.
    GetClassInfo(0, "Rec", &wc);
    wc.lpszClassName = "WithMenu";
    wc.lpszMenuName = MAKEINTRESOURCE(100);
    ASSERT_NE(RegisterClass(&wc), 0);
    // The menu argument is 0, which for a window that is not a child means the class's menu.
    HWND hwnd = CreateWindow("WithMenu", "x", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
    EXPECT_EQ(GetMenuItemCount(GetMenu(hwnd)), 4);
}

TEST_F(MenuTest, SetMenuMakesRoomForTheBarAndTheWindowKeepsTheMenuItLeaves) {
    HWND hwnd = make_with_menu(0);
    RECT before;
    GetClientRect(hwnd, &before);
    Sample s = sample();
    EXPECT_TRUE(SetMenu(hwnd, s.bar));
    RECT with;
    GetClientRect(hwnd, &with);
    // The bar takes its height out of the client area, so the client loses exactly one menu row.
    EXPECT_EQ(before.bottom - with.bottom, GetSystemMetrics(SM_CYMENU));
    // Setting 0 detaches the bar without destroying it, which is why the test must destroy it at
    // the end.
    EXPECT_TRUE(SetMenu(hwnd, 0));
    EXPECT_TRUE(IsMenu(s.bar)) << "the menu set aside is the program's";
    GetClientRect(hwnd, &with);
    EXPECT_EQ(with.bottom, before.bottom);
    DestroyMenu(s.bar);
}

TEST_F(MenuTest, TheSystemMenuIsTheWindowsOwnCopyUntilReverted) {
    HWND hwnd = make_with_menu(0);
    HMENU sys = GetSystemMenu(hwnd, FALSE);
    ASSERT_NE(sys, 0);
    EXPECT_EQ(GetSystemMenu(hwnd, FALSE), sys);
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(sys); ++i)
        texts.push_back(text_of(sys, static_cast<UINT>(i), MF_BYPOSITION));
    // "0:" is the separator before Close, which puts Close at position 6.
    EXPECT_EQ(texts, (std::vector<std::string> { "8:&Restore", "5:&Move", "5:&Size", "9:Mi&nimize", "9:Ma&ximize", "0:",
                                                 "13:&Close\tAlt+F4" }));
    EXPECT_EQ(GetMenuItemID(sys, 6), static_cast<UINT>(SC_CLOSE));
    AppendMenu(sys, MF_STRING, 0x0100, "&Own item");
    // Reverting answers 0 and destroys the window's copy, so the old handle is dead and a new one
    // must be fetched. The added eighth item goes with it, leaving seven.
    EXPECT_EQ(GetSystemMenu(hwnd, TRUE), 0);
    EXPECT_FALSE(IsMenu(sys));
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(hwnd, FALSE)), 7) << "the standard menu again";
    // This window has no sizing border and no minimize or maximize box. Seven entries less
    // Restore, Size, Minimize and Maximize leave three: Move, the separator and Close.
    HWND dialog = CreateWindow("Rec", "d", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100, 0, 0, 0, nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(dialog, FALSE)), 3) << "Move and Close only";
    EXPECT_EQ(GetSystemMenu(make(WS_POPUP), FALSE), 0) << "no WS_SYSMENU, no system menu";
}
