// The table of menu objects, handed out round robin in the menu range so a
// stale handle rarely names a new menu, and the item lookups.
#include "menus/menu_store.h"

#include "kernel/handle_range.h"
#include "kernel/object_handles.h"

#include <cctype>
#include <map>
#include <memory>

namespace menus {
namespace {

// Owns each menu. A Menu stays at its address while others are added or removed, so a pointer from
// find_menu holds until that menu is destroyed or the table reset.
struct Table {
    kernel::HandleRange range { kernel::MENU_FIRST, kernel::MENU_LAST };
    std::map<HMENU, std::unique_ptr<Menu>> menus;
};

Table& table() {
    static Table t;
    return t;
}

// Goes depth first in item order, and the first match wins. As a popup item's id is its popup's
// handle, it can be found by that value too.
std::optional<Place> by_command(Menu& menu, UINT id, int depth) {
    // A popup holding itself (through InsertMenu) must not loop for ever.
    if (depth > 32)
        return std::nullopt;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        Item& item = menu.items[i];
        if (item.id == id && !(item.flags & MF_SEPARATOR))
            return Place { &menu, i };
        if (item.popup)
            if (Menu* sub = find_menu(item.popup))
                if (auto found = by_command(*sub, id, depth + 1))
                    return found;
    }
    return std::nullopt;
}

} // namespace

HMENU add_menu() {
    Table& t = table();
    HMENU h = t.range.allocate();
    // With the range used up no Menu is made, and the caller gets 0.
    if (h) {
        auto menu = std::make_unique<Menu>();
        menu->handle = h;
        t.menus.emplace(h, std::move(menu));
    }
    return h;
}

Menu* find_menu(HMENU handle) {
    Table& t = table();
    auto it = t.menus.find(handle);
    return it == t.menus.end() ? nullptr : it->second.get();
}

bool destroy_menu(HMENU handle) {
    Table& t = table();
    auto it = t.menus.find(handle);
    if (it == t.menus.end())
        return false;
    // The menu leaves the table before its popups are destroyed. One that holds itself, directly
    // or further down, is then no longer found, and the recursion ends. Popup handles already gone
    // are passed over the same way.
    std::unique_ptr<Menu> gone = std::move(it->second);
    t.menus.erase(it);
    t.range.release(handle);
    for (const Item& item : gone->items)
        if (item.popup)
            destroy_menu(item.popup);
    return true;
}

// Needs no walk through popups, since each of them has its own entry in the table.
void reset_menus() {
    Table& t = table();
    for (auto& [h, m] : t.menus)
        t.range.release(h);
    t.menus.clear();
}

// A position counts in this menu only; a command is cut to 16 bits and searched for in the popups
// as well. The Place points into the live menu, so it must be used before items or menus change.
std::optional<Place> locate(HMENU handle, UINT item, UINT flags) {
    Menu* menu = find_menu(handle);
    if (!menu)
        return std::nullopt;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size())
            return std::nullopt;
        return Place { menu, item };
    }
    return by_command(*menu, item & 0xFFFF, 0);
}

// "&Save && Exit\tF3" gives "Save & Exit". A lone '&' at the end is dropped.
std::string plain_text(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        if (text[i] != '&')
            out += text[i];
        else if (i + 1 < text.size() && text[i + 1] == '&')
            out += text[++i]; // "&&" shows one '&'
    }
    return out;
}

// "Save && E&xit" gives 'x': both characters of "&&" are skipped, so the second isn't taken for a
// mark. A '&' at the very end has nothing after it and gives 0.
char mnemonic_of(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size() && text[i] != '\t'; ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

} // namespace menus
