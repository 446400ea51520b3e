// Menus loaded from the module's menu resources; the window a menu belongs
// to routes chosen commands here, to the menu holding the item.
#include "starview/menu.h"

#include "starview/res_mgr.h"

#include <algorithm>
#include <vector>

namespace {

// Wraps menus loaded from resources and routes a chosen command to the menu that holds it. A menu
// whose resource was found enters the shared list by address and leaves it in the destructor, so
// the object must stay in place while it lives. Select searches that list, and Selected records
// the id before calling the handler.
std::vector<Menu*>& menus() {
    static std::vector<Menu*> list;
    return list;
}

// GetMenuState's answer for an unknown item has every bit set, so it must be ruled out before a
// flag such as MF_CHECKED is tested.
constexpr UINT NO_SUCH_ITEM = 0xFFFFFFFF;

} // namespace

Menu::Menu(const ResId& id, bool popup) {
    const ResId typed = id.As(ResourceType::menu);
    ResMgr& manager = ResMgr::Of(typed);
    if (!manager.FindMenu(typed))
        return;
    m_loaded = LoadMenu(manager.GetInstance(), MAKEINTRESOURCE(typed.GetId()));
    // For a popup the commands go to the first submenu, while m_loaded keeps the top-level handle,
    // whose destruction takes the submenus with it.
    m_menu = popup ? GetSubMenu(m_loaded, 0) : m_loaded;
    menus().push_back(this);
}

Menu::~Menu() {
    std::erase(menus(), this);
    // A menu bar still on a window goes with the window.
    if (m_loaded && IsMenu(m_loaded))
        DestroyMenu(m_loaded);
}

void Menu::EnableItem(std::uint16_t id, bool enable) {
    EnableMenuItem(m_menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

bool Menu::IsItemEnabled(std::uint16_t id) const {
    UINT state = GetMenuState(m_menu, id, MF_BYCOMMAND);
    return state != NO_SUCH_ITEM && !(state & (MF_GRAYED | MF_DISABLED));
}

void Menu::CheckItem(std::uint16_t id, bool check) {
    CheckMenuItem(m_menu, id, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

bool Menu::IsItemChecked(std::uint16_t id) const {
    UINT state = GetMenuState(m_menu, id, MF_BYCOMMAND);
    return state != NO_SUCH_ITEM && (state & MF_CHECKED);
}

std::uint16_t Menu::GetItemCount() const {
    int n = GetMenuItemCount(m_menu);
    return static_cast<std::uint16_t>(n > 0 ? n : 0);
}

bool Menu::HasItem(std::uint16_t id) const { return m_menu && GetMenuState(m_menu, id, MF_BYCOMMAND) != NO_SUCH_ITEM; }

bool Menu::Select(std::uint16_t id) {
    // The search covers the registered menus, not just this one; if two hold the same id, the one
    // registered first gets the command.
    auto found = std::find_if(menus().begin(), menus().end(), [id](const Menu* m) { return m->HasItem(id); });
    if (found == menus().end())
        return false;
    (*found)->Selected(id);
    return true;
}

void Menu::Selected(std::uint16_t id) {
    m_current = id;
    m_select.Call(this);
}
