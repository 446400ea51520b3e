// TabItem: one link of a ring of controls along which Tab and Shift+Tab move
// the focus, skipping controls that are hidden or disabled.
#pragma once

#include "interpwin/layout_window.h"

#include <cstdint>

class TabItem {
public:
    explicit TabItem(LayoutWindow* control) : whoami(control) {}

    // This item's next is t, and t's previous is this item.
    void SetTabTo(TabItem* t);
    // The next (previous) visible and enabled control of the ring, or null.
    LayoutWindow* GetNextTabControl() const;
    LayoutWindow* GetPrevTabControl() const;
    // Handles a key of the control: Tab and Shift+Tab move the focus along
    // the ring (or do nothing) and are consumed; any other key answers false.
    bool TabKey(std::uint16_t full_key_code) const;

private:
    LayoutWindow* whoami;
    TabItem* next{ nullptr };
    TabItem* prev{ nullptr };
};
