// Menus from menu resources: the MenuBar of a window and PopupMenus, with
// select handlers told the item chosen, and items enabled and checked.
#pragma once

#include "starview/link.h"
#include "starview/res_id.h"
#include "win/user.h"

#include <cstdint>

class Menu {
public:
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    HMENU GetHandle() const { return m_menu; }
    // Called with the menu when one of its items (or its popups') is
    // chosen, by the mouse, the keyboard or an accelerator.
    void SetSelectHdl(const Link& link) { m_select = link; }
    // The item last chosen, 0 before any.
    std::uint16_t GetCurItemId() const { return m_current; }
    void EnableItem(std::uint16_t id, bool enable = true);
    bool IsItemEnabled(std::uint16_t id) const;
    void CheckItem(std::uint16_t id, bool check = true);
    bool IsItemChecked(std::uint16_t id) const;
    std::uint16_t GetItemCount() const;
    bool HasItem(std::uint16_t id) const;

    // The chosen command to the menu that holds the item; false when no
    // menu of the library does.
    static bool Select(std::uint16_t id);
    virtual void Selected(std::uint16_t id);

protected:
    // The resource's menu, its first popup for a PopupMenu.
    Menu(const ResId& id, bool popup);

private:
    HMENU m_menu{ 0 };
    HMENU m_loaded{ 0 }; // the whole loaded menu, destroyed with the object
    Link m_select;
    std::uint16_t m_current{ 0 };
};

class MenuBar : public Menu {
public:
    explicit MenuBar(const ResId& id) : Menu(id, false) {}
};

class PopupMenu : public Menu {
public:
    explicit PopupMenu(const ResId& id) : Menu(id, true) {}
};
