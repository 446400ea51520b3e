// The tab ring's walk: from one item along next or prev to the first
// control that can take the focus, never past the item it started from.
#include "interpwin/tab_item.h"

#include "starview/key_code.h"

void TabItem::SetTabTo(TabItem* t) {
    next = t;
    t->prev = this;
}

LayoutWindow* TabItem::GetNextTabControl() const {
    for (const TabItem* p = next; p && p != this; p = p->next)
        if (p->whoami->IsVisible() && p->whoami->IsEnabled())
            return p->whoami;
    return nullptr;
}

LayoutWindow* TabItem::GetPrevTabControl() const {
    for (const TabItem* p = prev; p && p != this; p = p->prev)
        if (p->whoami->IsVisible() && p->whoami->IsEnabled())
            return p->whoami;
    return nullptr;
}

bool TabItem::TabKey(std::uint16_t full_key_code) const {
    const std::uint16_t code = full_key_code & 0x7FFF;
    LayoutWindow* target = nullptr;
    if (code == KEY_TAB)
        target = GetNextTabControl();
    else if (code == (KEY_TAB | KEY_SHIFT))
        target = GetPrevTabControl();
    else
        return false;
    if (target)
        target->GrabFocus();
    return true;
}
