// The process's menu objects: their items, handles from the menu range, and
// finding an item by position or by command (searching the popups).
#pragma once

#include "win/user.h"

#include <optional>
#include <string>
#include <vector>

namespace menus {

struct Item {
    UINT flags { 0 };   // MF_ state and kind bits (MF_POPUP, MF_SEPARATOR, breaks, MF_HELP)
    UINT id { 0 };      // the command; a popup item's id is its popup's handle
    HMENU popup { 0 };
    std::string text;   // with its '&' and "\t" accelerator part
};

struct Menu {
    HMENU handle { 0 };
    std::vector<Item> items;
};

// A new empty menu, 0 when the range is used up.
HMENU add_menu();
Menu* find_menu(HMENU handle);
// Destroys the menu and the popups its items hold.
bool destroy_menu(HMENU handle);
void reset_menus();

// The item named by position (MF_BYPOSITION) or command, in the menu or,
// by command, in any popup below it: the menu holding it and its index.
struct Place {
    Menu* menu;
    std::size_t index;
    Item& item() const { return menu->items[index]; }
};
std::optional<Place> locate(HMENU menu, UINT item, UINT flags);

// The text without its '&' marks and without the accelerator part after a tab.
std::string plain_text(const std::string& text);
// The mnemonic (the character after a single '&'), lower case; 0 for none.
char mnemonic_of(const std::string& text);

} // namespace menus
