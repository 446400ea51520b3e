// CMenu: menu objects over the window layer's menus, and the map from
// menu handles to them.
#include "mfc/menu.h"

#include "handle_map.h"
#include "mfc/module_state.h"

#include "win/resources.h"

// Pairs menu handles with CMenu objects. Creating or loading a menu passes the new handle to
// Attach, which records this object as its owner; DestroyMenu and the destructor undo that.
// FromHandle and GetSubMenu return the recorded owner or a temporary that lasts until
// DeleteTempMap, so their results should not be stored. The item calls act directly on the held
// handle.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

using MenuMap = mfc::detail::HandleMap<CMenu, HMENU, &CMenu::m_hMenu>;
MenuMap& menu_map() {
    static MenuMap map;
    return map;
}

} // namespace

CMenu::~CMenu() {
    // Only the object the map records as owner destroys the menu. Where the handle is recorded for
    // another object, or for none, Detach below just clears the member.
    if (m_hMenu && menu_map().permanent(m_hMenu) == this)
        DestroyMenu();
    Detach();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    return menu_map().from_handle<CMenu>(hMenu);
}
void CMenu::DeleteTempMap() {
    menu_map().delete_temporaries();
}
BOOL CMenu::Attach(HMENU hMenu) {
    return menu_map().attach(this, hMenu);
}
HMENU CMenu::Detach() {
    return menu_map().detach(this);
}

BOOL CMenu::CreateMenu() {
    // A failed creation gives a null handle, which Attach turns into FALSE; so does an object that
    // already has a menu.
    return Attach(::CreateMenu());
}
BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}
BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
    return Attach(::LoadMenu(AfxGetResourceHandle(), lpszResourceName));
}
BOOL CMenu::LoadMenu(UINT nIDResource) {
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu)
        return FALSE;
    // The map forgets the handle before the menu goes, so a later menu with the same handle value
    // cannot be matched to this object.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem) {
    // With MF_POPUP, nIDNewItem carries a submenu handle, and the submenu is then destroyed along
    // with this menu. A CMenu that owned it should Detach.
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem) {
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem) {
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    // A submenu taken out this way stays alive and can be used again, whereas DeleteMenu destroys
    // it.
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    // The answer is the item's previous state; the -1 for a missing item becomes 0xFFFFFFFF in the
    // cast.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return ::GetMenuState(m_hMenu, nID, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuItemCount() const {
    return ::GetMenuItemCount(m_hMenu);
}
UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}
CMenu* CMenu::GetSubMenu(int nPos) const {
    // An item without a submenu gives a null handle, for which FromHandle returns null.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}
