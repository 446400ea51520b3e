// Accelerator tables: loaded from a module's resources (one handle per
// table, shared by every load of it, as a loaded resource is), and keys
// translated into the table's commands: WM_COMMAND with HIWORD(lParam) 1,
// or WM_SYSCOMMAND for a command of the system menu, after WM_INITMENU and
// WM_INITMENUPOPUP of the menu holding it; no command for its greyed or
// disabled item.
#include "menus/menu_frame.h"
#include "menus/menu_store.h"

#include "win/kernel.h"
#include "win/resources.h"

#include <map>

namespace {

struct Tables {
    std::map<HACCEL, const res::AcceleratorTable*> by_handle;
    std::map<const res::AcceleratorTable*, HACCEL> by_table;
};

Tables& tables() {
    static Tables t;
    return t;
}

bool down(int vk) { return GetKeyState(vk) < 0; }

// The entry a key or character message gives, if any. Virtual-key entries
// take key downs with exactly their Shift, Ctrl and Alt; character entries
// take the character, Alt ones as WM_SYSCHAR.
const res::Accelerator* match(const res::AcceleratorTable& table, const MSG& msg) {
    bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (!key && !character)
        return nullptr;
    bool alt = msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR ? (msg.lParam & 0x20000000) != 0 || down(VK_MENU)
                                                                         : down(VK_MENU);
    for (const res::Accelerator& a : table.entries) {
        bool virt = (a.flags & res::ACCEL_VIRTKEY) != 0;
        if (virt != key || a.key != msg.wParam)
            continue;
        if (((a.flags & res::ACCEL_ALT) != 0) != alt)
            continue;
        if (virt && (((a.flags & res::ACCEL_SHIFT) != 0) != down(VK_SHIFT) ||
                     ((a.flags & res::ACCEL_CONTROL) != 0) != down(VK_CONTROL)))
            continue;
        return &a;
    }
    return nullptr;
}

// The popup item of `top` (or of a popup below it) that holds `popup`, with its place.
std::optional<std::pair<HMENU, int>> parent_of(HMENU top, HMENU popup) {
    const menus::Menu* m = menus::find_menu(top);
    if (!m)
        return std::nullopt;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        if (m->items[i].popup == popup)
            return std::pair { top, static_cast<int>(i) };
        if (m->items[i].popup && m->items[i].popup != top)
            if (auto found = parent_of(m->items[i].popup, popup))
                return found;
    }
    return std::nullopt;
}

// Tells the program a menu holding the command opens, as the user opening
// it would; then answers whether its item may be chosen.
bool item_allows(HWND hwnd, HMENU menu, UINT command, bool system) {
    SendMessage(hwnd, WM_INITMENU, menu, 0);
    auto place = menus::locate(menu, command, MF_BYCOMMAND);
    // The system menu is itself a popup; the bar is not.
    if (place && (place->menu->handle != menu || system)) {
        int index = system ? 0 : -1;
        if (auto parent = parent_of(menu, place->menu->handle))
            index = parent->second;
        SendMessage(hwnd, WM_INITMENUPOPUP, place->menu->handle, MAKELONG(static_cast<WORD>(index), system ? 1 : 0));
    }
    UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    return IsWindow(hwnd) && (state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED)));
}

} // namespace

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
    const res::AcceleratorTable* table = res::find_accelerators(instance, res::id_from(name));
    if (!table)
        return 0;
    Tables& t = tables();
    if (auto it = t.by_table.find(table); it != t.by_table.end())
        return it->second;
    // The handle is a memory block's, as a loaded resource's is; it is
    // never freed while the process runs.
    HACCEL handle = static_cast<HACCEL>(GlobalAlloc(GMEM_MOVEABLE, 1));
    if (!handle)
        return 0;
    t.by_handle[handle] = table;
    t.by_table[table] = handle;
    return handle;
}

int TranslateAccelerator(HWND hwnd, HACCEL accelerators, LPMSG msg) {
    Tables& t = tables();
    auto it = t.by_handle.find(accelerators);
    if (!msg || it == t.by_handle.end() || !IsWindow(hwnd))
        return 0;
    const res::Accelerator* entry = match(*it->second, *msg);
    if (!entry)
        return 0;
    UINT command = entry->command;
    HMENU sys = menus::system_menu_of(hwnd);
    HMENU bar = GetMenu(hwnd);
    bool system = sys && menus::locate(sys, command, MF_BYCOMMAND).has_value();
    HMENU menu = system ? sys : (bar && menus::locate(bar, command, MF_BYCOMMAND) ? bar : 0);
    // A key that stands for a menu item does nothing while that item may
    // not be chosen, nor while the window is disabled or, for menu items,
    // minimised; the key is still taken.
    if (!IsWindowEnabled(hwnd))
        return TRUE;
    if (menu && (IsIconic(hwnd) || !item_allows(hwnd, menu, command, system)))
        return TRUE;
    if (system)
        SendMessage(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(command), 0);
    else
        SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(command), MAKELONG(0, 1));
    return TRUE;
}
