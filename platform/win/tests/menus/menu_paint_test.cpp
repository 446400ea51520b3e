// What the menus look like: the white bar with its black line and texts,
// the help item at the right, the bar wrapping when narrow, the selected
// item in the highlight colours, and a popup's border, check mark, greyed
// text, separator and accelerator column. W16_WRITE_SCREENS=1 saves the
// pictures of an open popup and of the system menu to docs/screens.
#include "menu_fixture.h"

#include "gdi/png.h"
#include "menus/menu_layout.h"
#include "user/frame_layout.h"

#include <cstdlib>
#include <fstream>

using w16test::k_black;
using w16test::k_white;
using w16test::MenuTest;

namespace {

// Checks the menus by reading pixels from the framebuffers of the window and its popups. A popup
// is open just while the menu loop runs, so the tests that look inside one do it from `answer`, at
// the WM_MENUSELECT of a chosen item, and then let the waiting Escapes end the loop. Pixels are
// read in window coordinates, while bar_item gives screen points and popup_layout counts from
// inside the border, so the tests convert between the three.
constexpr std::uint32_t k_highlight = 0x000080, k_grey = 0x808080;

class MenuPaintTest : public MenuTest {
protected:
    RECT bar_of(HWND hwnd) { return user::frame_layout(*user::WindowManager::get().find_live(hwnd)).menu_bar; }

    // Whether any pixel of the window's framebuffer in r (window coordinates) has the colour.
    bool any_pixel(HWND top, RECT r, std::uint32_t color) {
        // The right and bottom edges are left out. An empty rectangle gives false, so a check that
        // a colour is absent needs a range that holds pixels.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (window_pixel(top, x, y) == color)
                    return true;
        return false;
    }

    // The screen around the window and its popups, as a user sees it.
    void save_screen(HWND hwnd, const char* name) {
        const char* write = std::getenv("W16_WRITE_SCREENS");
        if (!write || std::string(write) != "1")
            return;
        // The window comes first and the popups follow in the order they opened, so a later one is
        // drawn over those before it.
        std::vector<HWND> order { hwnd };
        for (HWND p : popups())
            order.push_back(p);
        RECT all {};
        for (HWND h : order) {
            RECT r;
            GetWindowRect(h, &r);
            // UnionRect ignores an empty rectangle, so the zeroed start doesn't pull the union to
            // the screen's origin.
            UnionRect(&all, &all, &r);
        }
        InflateRect(&all, 8, 8);
        // The canvas takes its size from the union with 8 pixels added on each side, and its fill
        // colour shows wherever no window is copied.
        gdi::Framebuffer canvas(all.right - all.left, all.bottom - all.top, 0x008080);
        for (HWND h : order) {
            RECT r;
            GetWindowRect(h, &r);
            const gdi::Framebuffer* fb = user::surface_of(h);
            // Subtracting the union's corner turns screen into canvas positions. With the window
            // at 20, 20 and its popups inside it, the union starts at 12, 12 and the window's
            // first pixel lands at 8, 8.
            for (int y = 0; y < fb->height(); ++y)
                for (int x = 0; x < fb->width(); ++x)
                    canvas.row(y + r.top - all.top)[x + r.left - all.left] = fb->row(y)[x];
        }
        std::ofstream(std::string(W16_SCREENS) + "/" + name, std::ios::binary) << gdi::encode_png(canvas, canvas.bounds());
    }
};

} // namespace

TEST_F(MenuPaintTest, TheBarIsWhiteWithBlackTextsALineBelowAndHelpAtTheRight) {
    HWND hwnd = make_with_menu(LoadMenu(0, MAKEINTRESOURCE(100)));
    RECT bar = bar_of(hwnd);
    EXPECT_EQ(bar.bottom - bar.top, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(window_pixel(hwnd, bar.left + 1, bar.top + 1), k_white);
    EXPECT_EQ(window_pixel(hwnd, bar.right - 2, bar.bottom - 1), k_black) << "the line under the bar";
    EXPECT_EQ(window_pixel(hwnd, bar.left + 1, bar.bottom), k_white) << "the client area below";
    POINT file = bar_item(hwnd, 0), help = bar_item(hwnd, 3);
    RECT window;
    GetWindowRect(hwnd, &window);
    // A strip 24 pixels wide around the middle of File. It stops one row above the bar's end,
    // since the black line there would pass for text.
    RECT file_item { file.x - window.left - 12, bar.top, file.x - window.left + 12, bar.bottom - 1 };
    EXPECT_TRUE(any_pixel(hwnd, file_item, k_black)) << "the text";
    EXPECT_GT(help.x - window.left, bar.right - 40) << "MF_HELP at the right end";
    EXPECT_LT(bar_item(hwnd, 2).x - window.left, bar.left + 200) << "the others from the left";
}

TEST_F(MenuPaintTest, TheBarWrapsToMoreRowsWhenTheWindowIsNarrow) {
    HWND wide = make_with_menu(LoadMenu(0, MAKEINTRESOURCE(100)), 400);
    HWND narrow = make_with_menu(LoadMenu(0, MAKEINTRESOURCE(100)), 110);
    RECT a = bar_of(wide), b = bar_of(narrow);
    // The wrapped bar must be taller by at least one full row, whatever number of rows it needs.
    EXPECT_GE(b.bottom - b.top, a.bottom - a.top + menus::bar_row_height());
    RECT client;
    GetClientRect(narrow, &client);
    POINT origin { 0, 0 };
    ClientToScreen(narrow, &origin);
    RECT window;
    GetWindowRect(narrow, &window);
    // The client origin is a screen point; less the window's top it can be compared with the bar's
    // bottom.
    EXPECT_EQ(origin.y - window.top, b.bottom) << "the client area starts under the whole bar";
    EXPECT_GT(bar_item(narrow, 2).y, bar_item(narrow, 0).y) << "a later item on a row below";
}

TEST_F(MenuPaintTest, TheOpenPopupShowsTheSelectionCheckMarkGreyedItemSeparatorAndAccelerators) {
    HWND hwnd = make_with_menu(LoadMenu(0, MAKEINTRESOURCE(100)));
    RECT bar = bar_of(hwnd);
    bool looked = false;
    answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Alt+F selects 101 first, so the look waits for 102, which the Down key brings. `looked`
        // keeps it to one time.
        if (msg != WM_MENUSELECT || wParam != 102 || looked)
            return std::nullopt;
        looked = true;
        RECT window;
        GetWindowRect(hwnd, &window);
        POINT file = bar_item(hwnd, 0);
        EXPECT_EQ(window_pixel(hwnd, file.x - window.left, bar.top + 1), k_highlight) << "File selected on the bar";
        std::vector<HWND> open = popups();
        EXPECT_EQ(open.size(), 1u);
        if (open.empty())
            return std::nullopt;
        HWND popup = open[0];
        HMENU menu = GetSubMenu(GetMenu(hwnd), 0);
        menus::PopupLayout layout = menus::popup_layout(*menus::find_menu(menu));
        // Gives the part of an item's row between two columns in the popup's window coordinates.
        // The 1 added is the border, and `to` is cut off at the item's right edge: row(0, 2, 14)
        // covers columns 3 to 14.
        auto row = [&](int index, int from, int to) {
            RECT r = layout.items[static_cast<std::size_t>(index)];
            return RECT { 1 + from, 1 + r.top, 1 + std::min<int>(to, r.right), 1 + r.bottom };
        };
        int right = layout.width;
        EXPECT_EQ(window_pixel(popup, 0, 0), k_black) << "the border";
        // The left border is column 0 and the items fill 1 to width, so the right border is column
        // width + 1.
        EXPECT_EQ(window_pixel(popup, right + 1, 5), k_black);
        EXPECT_EQ(window_pixel(popup, 2, 1 + layout.items[1].top + 1), k_highlight) << "Open... selected";
        EXPECT_TRUE(any_pixel(popup, row(1, 20, right), k_white)) << "its text inverted";
        EXPECT_TRUE(any_pixel(popup, row(4, 16, right), k_grey)) << "Print... greyed";
        // Greyed text must have no black in it at all; finding grey alone would not show that. The
        // columns start at 16, right of where the check mark is looked for.
        EXPECT_FALSE(any_pixel(popup, row(4, 16, right), k_black));
        EXPECT_TRUE(any_pixel(popup, row(5, 2, 14), k_black)) << "Word Wrap's check mark";
        EXPECT_FALSE(any_pixel(popup, row(0, 2, 14), k_black)) << "none beside New";
        RECT separator = row(3, 0, right);
        // One column is enough, as a line across the popup must cross it.
        EXPECT_TRUE(any_pixel(popup, RECT { 10, separator.top, 11, separator.bottom }, k_black)) << "the separator";
        EXPECT_TRUE(any_pixel(popup, row(2, right - 30, right - 14), k_black)) << "F2 right-aligned";
        EXPECT_FALSE(any_pixel(popup, row(2, right - 14, right), k_black)) << "the arrow's margin stays free";
        EXPECT_TRUE(any_pixel(popup, row(6, right - 10, right), k_black)) << "Recent's arrow";
        save_screen(hwnd, "menus.png");
        return std::nullopt;
    };
    key(hwnd, 'F', true);
    key(hwnd, VK_DOWN);
    key(hwnd, VK_ESCAPE);
    key(hwnd, VK_ESCAPE);
    w16drive::pump();
    // The checks sit in the callback, so without this the test would pass when they never ran.
    EXPECT_TRUE(looked);
    // 20 is the left edge make_with_menu gives the window, so this is the same pixel that was in
    // the highlight colour before.
    EXPECT_EQ(window_pixel(hwnd, bar_item(hwnd, 0).x - 20, bar.top + 1), k_white) << "the bar unselected after";
}

TEST_F(MenuPaintTest, TheSystemMenuOpensUnderItsBox) {
    HWND hwnd = make_with_menu(LoadMenu(0, MAKEINTRESOURCE(100)));
    bool looked = false;
    answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Opening selects Restore first, and the Down key put in below brings SC_MOVE.
        if (msg != WM_MENUSELECT || wParam != SC_MOVE || looked)
            return std::nullopt;
        looked = true;
        std::vector<HWND> open = popups();
        EXPECT_EQ(open.size(), 1u);
        if (open.empty())
            return std::nullopt;
        RECT window, popup;
        GetWindowRect(hwnd, &window);
        GetWindowRect(open[0], &popup);
        user::FrameLayout f = user::frame_layout(*user::WindowManager::get().find_live(hwnd));
        EXPECT_EQ(popup.left, window.left + f.sys_box.left);
        EXPECT_EQ(popup.top, window.top + f.sys_box.bottom + 1);
        // The inverse of 0xC0C0C0: 0xFF - 0xC0 is 0x3F in each channel.
        EXPECT_EQ(window_pixel(hwnd, f.sys_box.left + 1, f.sys_box.top + 1), 0x3F3F3Fu) << "the box inverted";
        save_screen(hwnd, "system_menu.png");
        return std::nullopt;
    };
    key(hwnd, VK_SPACE, true);
    key(hwnd, VK_DOWN);
    // The first Escape closes the popup and the second leaves the menu, so pump() can return.
    key(hwnd, VK_ESCAPE);
    key(hwnd, VK_ESCAPE);
    w16drive::pump();
    EXPECT_TRUE(looked);
}
