// Choosing a menu item by its path of texts for a driver: in the program
// that owns the window, the bar (or the system menu) is walked with the
// messages a user's keyboard would cause, and the command is posted. A
// driver in another program hands the path over as a global atom.
#include "win/testdriver_menus.h"

#include "menus/menu_driver.h"
#include "menus/menu_frame.h"
#include "menus/menu_store.h"

#include "desktop/desktop.h"
#include "user/frame_layout.h"
#include "win/kernel.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace menus {
namespace {

// Path parts and item texts both go through here, so they compare without regard to case or outer
// spaces: "  Save As " becomes "save as". Tabs are not trimmed.
std::string folded(std::string s) {
    std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    // A blank or empty string has no first non-space and gives npos, which must be caught before
    // substr, since substr throws on a start beyond the end.
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Cuts at each '/', so "File/Open" gives "file" and "open". Empty parts are kept: "", "File/" and
// "/Open" each give one, which lets choose_own refuse the path. An item whose own text has a '/'
// can't be named.
std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        std::size_t slash = path.find('/', from);
        parts.push_back(folded(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from)));
        if (slash == std::string::npos)
            return parts;
        from = slash + 1;
    }
}

// Compares the text as shown, without '&' marks and accelerator: "&Open\tCtrl+O" is found by
// "open". Of items with equal texts the first wins.
std::optional<std::size_t> find_item(HMENU menu, const std::string& part) {
    const Menu* m = find_menu(menu);
    if (!m)
        return std::nullopt;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (!(m->items[i].flags & MF_SEPARATOR) && folded(plain_text(m->items[i].text)) == part)
            return i;
    return std::nullopt;
}

// Takes one step for each path part, sending what the menu loop would send. The menu is looked up
// again by its handle at each step, because the window procedure may have changed it in the
// meantime.
w16drive::MenuChoice walk(HWND hwnd, HMENU menu, bool system, std::vector<std::string>::const_iterator part,
                          std::vector<std::string>::const_iterator end) {
    for (; part != end; ++part) {
        auto index = find_item(menu, *part);
        if (!index)
            return w16drive::MenuChoice::no_such_item;
        // A copy, since the messages sent below run the program's code, which may change or
        // destroy the menu and leave a reference dangling.
        Item item = find_menu(menu)->items[*index];
        SendMessage(hwnd, WM_MENUSELECT, item.popup ? item.popup : item.id,
                    MAKELONG(static_cast<WORD>(item.flags | MF_HILITE | (system ? MF_SYSMENU : 0)), menu));
        // Tests the flags copied before WM_MENUSELECT. Items greyed or enabled during
        // WM_INITMENUPOPUP do count, as the next level is read after that message.
        if (item.flags & (MF_GRAYED | MF_DISABLED))
            return w16drive::MenuChoice::greyed;
        bool last = part + 1 == end;
        // The last part must be a command and each earlier one a popup, so "File" alone fails when
        // File opens a popup, and so does "File/Open/X" when Open is a command.
        if (last != !item.popup)
            return w16drive::MenuChoice::no_such_item;
        if (last) {
            // Posted, not sent, so the answer goes back before the command runs, even when the
            // command opens a dialog that stays up.
            PostMessage(hwnd, system ? WM_SYSCOMMAND : WM_COMMAND, static_cast<WPARAM>(item.id), 0);
            return w16drive::MenuChoice::chosen;
        }
        SendMessage(hwnd, WM_INITMENUPOPUP, item.popup, MAKELONG(static_cast<WORD>(*index), system ? 1 : 0));
        // The handler of WM_INITMENUPOPUP may have destroyed the window or the popup about to be
        // entered.
        if (!IsWindow(hwnd) || !IsMenu(item.popup))
            return w16drive::MenuChoice::no_window;
        menu = item.popup;
    }
    return w16drive::MenuChoice::no_such_item;
}

} // namespace

w16drive::MenuChoice choose_own(HWND hwnd, const std::string& path) {
    user::Window* w = user::WindowManager::get().find_live(hwnd);
    if (!w || (w->style & WS_CHILD))
        return w16drive::MenuChoice::no_window;
    std::vector<std::string> parts = split_path(path);
    if (std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); }))
        return w16drive::MenuChoice::bad_path;
    HMENU bar = user::has_menu_bar(*w) ? w->menu : 0;
    HMENU sys = system_menu_of(hwnd);
    // "System/Close" means the system menu only if the bar has no entry of that name; a bar entry
    // "System" wins. "System" alone names no command there and is left to the bar.
    bool system = !(bar && find_item(bar, parts.front())) && sys && parts.front() == "system" && parts.size() > 1;
    HMENU first = system ? sys : bar;
    if (!first)
        return w16drive::MenuChoice::no_such_item;
    // Comes before the walk, so items the program adds, greys or enables in answer are seen as
    // they now stand.
    SendMessage(hwnd, WM_INITMENU, first, 0);
    if (!IsWindow(hwnd))
        return w16drive::MenuChoice::no_window;
    auto from = parts.cbegin();
    if (system) {
        // The "system" part matches no item, so its popup is announced here (position 0, system
        // flag 1) and the part is skipped before the walk.
        SendMessage(hwnd, WM_INITMENUPOPUP, sys, MAKELONG(0, 1));
        ++from;
    }
    w16drive::MenuChoice result = walk(hwnd, first, system, from, parts.cend());
    // 0xFFFF with no menu tells the program that the menu has closed; it goes out after a failed
    // walk too.
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    return result;
}

LRESULT choose_for_peer(HWND hwnd, ATOM path) {
    char text[256] {};
    if (!path || !GlobalGetAtomName(path, text, sizeof text))
        return 0;
    // The 1 added keeps 0 free for "no path could be read"; choose_menu takes it off again.
    return static_cast<LRESULT>(choose_own(hwnd, text)) + 1;
}

} // namespace menus

namespace w16drive {

MenuChoice choose_menu(HWND top, const std::string& path) {
    // 255 characters is the longest atom name, and with its end mark it just fills the 256 bytes
    // in choose_for_peer.
    if (path.empty() || path.size() > 255)
        return MenuChoice::bad_path;
    auto owner = desktop::window_owner(top);
    if (!owner)
        return MenuChoice::no_window;
    if (*owner == desktop::own_pid())
        return menus::choose_own(top, path);
    ATOM atom = GlobalAddAtom(path.c_str());
    if (!atom)
        return MenuChoice::bad_path;
    // The atom must live until the call returns, because the owner reads the path from it. A call
    // without a result counts as 0 and ends as no_window.
    LRESULT answer = desktop::window_call(top, desktop::CALL_CHOOSE_MENU, atom).value_or(0);
    GlobalDeleteAtom(atom);
    // bad_path serves as the upper bound, so a MenuChoice with a higher value would come out as
    // no_window.
    if (answer < 1 || answer > static_cast<LRESULT>(MenuChoice::bad_path) + 1)
        return MenuChoice::no_window;
    return static_cast<MenuChoice>(answer - 1);
}

} // namespace w16drive
