// The menu calls on menu objects: making and destroying menus, adding,
// changing and removing items by position or by command, their states,
// texts, counts and ids.
#include "menus/menu_store.h"

#include <algorithm>
#include <cstring>

using menus::Item;
using menus::Menu;

namespace {

constexpr UINT k_kept_flags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK |
                              MF_SEPARATOR | MF_HELP | MF_HILITE;

// An item as AppendMenu, InsertMenu and ModifyMenu describe it; nothing for
// what no menu here draws (bitmaps, owner-drawn items), a missing text or a
// popup that is not a menu.
std::optional<Item> make_item(UINT flags, UINT id, LPCSTR text) {
    if (flags & (MF_BITMAP | MF_OWNERDRAW))
        return std::nullopt;
    Item item;
    item.flags = flags & k_kept_flags;
    if (flags & MF_SEPARATOR) {
        item.flags &= ~MF_POPUP;
        return item;
    }
    if (!text)
        return std::nullopt;
    item.text = text;
    item.id = id & 0xFFFF;
    if (flags & MF_POPUP) {
        if (!menus::find_menu(static_cast<HMENU>(item.id)))
            return std::nullopt;
        item.popup = static_cast<HMENU>(item.id);
    }
    return item;
}

// Takes an item out of its menu; its popup is destroyed unless `keep_popup`.
BOOL take_out(HMENU menu, UINT position, UINT flags, bool keep_popup) {
    auto place = menus::locate(menu, position, flags);
    if (!place)
        return FALSE;
    HMENU popup = place->item().popup;
    place->menu->items.erase(place->menu->items.begin() + static_cast<std::ptrdiff_t>(place->index));
    if (popup && !keep_popup)
        menus::destroy_menu(popup);
    return TRUE;
}

// Replaces some state bits of an item and answers the old ones, -1 without it.
BOOL change_state(HMENU menu, UINT item, UINT flags, UINT bits) {
    auto place = menus::locate(menu, item, flags);
    if (!place)
        return -1;
    Item& it = place->item();
    UINT old = it.flags & bits;
    it.flags = (it.flags & ~bits) | (flags & bits);
    return static_cast<BOOL>(old);
}

} // namespace

HMENU CreateMenu() { return menus::add_menu(); }

HMENU CreatePopupMenu() { return menus::add_menu(); }

BOOL DestroyMenu(HMENU menu) { return menus::destroy_menu(menu) ? TRUE : FALSE; }

BOOL IsMenu(HMENU menu) { return menus::find_menu(menu) ? TRUE : FALSE; }

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text) {
    Menu* m = menus::find_menu(menu);
    auto item = make_item(flags, id, text);
    if (!m || !item)
        return FALSE;
    m->items.push_back(std::move(*item));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
    Menu* m = menus::find_menu(menu);
    auto item = make_item(flags, id, text);
    if (!m || !item)
        return FALSE;
    // By position, a place past the end (as -1) appends; by command, the
    // item goes before the one with that command, in whichever popup holds it.
    if (flags & MF_BYPOSITION) {
        std::size_t at = std::min<std::size_t>(position, m->items.size());
        m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(*item));
        return TRUE;
    }
    auto place = menus::locate(menu, position, flags);
    if (!place)
        return FALSE;
    place->menu->items.insert(place->menu->items.begin() + static_cast<std::ptrdiff_t>(place->index), std::move(*item));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
    auto place = menus::locate(menu, position, flags);
    auto item = make_item(flags, id, text);
    if (!place || !item)
        return FALSE;
    HMENU old_popup = place->item().popup;
    place->item() = std::move(*item);
    if (old_popup && old_popup != place->item().popup)
        menus::destroy_menu(old_popup);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return take_out(menu, position, flags, true); }

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return take_out(menu, position, flags, false); }

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    return change_state(menu, item, enable, MF_GRAYED | MF_DISABLED);
}

BOOL CheckMenuItem(HMENU menu, UINT item, UINT check) { return change_state(menu, item, check, MF_CHECKED); }

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    auto place = menus::locate(menu, item, flags);
    if (!place)
        return static_cast<UINT>(-1);
    const Item& it = place->item();
    if (const Menu* popup = it.popup ? menus::find_menu(it.popup) : nullptr)
        return (static_cast<UINT>(std::min<std::size_t>(popup->items.size(), 0xFF)) << 8) | (it.flags & 0xFF);
    return it.flags;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int max, UINT flags) {
    auto place = menus::locate(menu, item, flags);
    if (!place || !buffer || max <= 0)
        return 0;
    const std::string& text = place->item().text;
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(max) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int GetMenuItemCount(HMENU menu) {
    const Menu* m = menus::find_menu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const Menu* m = menus::find_menu(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size())
        return static_cast<UINT>(-1);
    const Item& it = m->items[static_cast<std::size_t>(position)];
    return it.popup ? static_cast<UINT>(-1) : it.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const Menu* m = menus::find_menu(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size())
        return 0;
    return m->items[static_cast<std::size_t>(position)].popup;
}
