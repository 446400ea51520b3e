// TabControl<T>: a control of the class library that is also a link of a
// tab ring, so Tab and Shift+Tab on it move the focus along the ring.
#pragma once

#include "interpwin/layout_window.h"
#include "interpwin/tab_item.h"

#include "starview/key_event.h"
#include "starview/res_id.h"
#include "starview/window.h"

template <class T>
class TabControl : public T, public LayoutWindow, public TabItem {
public:
    TabControl(Window* parent, const ResId& id) : T(parent, id), TabItem(this) {}

    // The control as the layout helpers see it: the class library's own.
    Point GetPosPixel() const override { return T::GetPosPixel(); }
    Size GetSizePixel() const override { return T::GetSizePixel(); }
    void SetPosSizePixel(const Point& pos, const Size& size) override { T::SetPosSizePixel(pos, size); }
    bool IsVisible() const override { return T::IsVisible(); }
    bool IsEnabled() const override { return T::IsEnabled(); }
    void GrabFocus() override { T::GrabFocus(); }

    // Tab and Shift+Tab go along the ring (and are kept even when no control
    // can take the focus); every other key is the control's own.
    void KeyInput(const KeyEvent& event) override {
        if (!TabKey(event.GetKeyCode().GetFullCode()))
            T::KeyInput(event);
    }
};
