// What the resize adjuster and the tab ring need of a window or control:
// its place and size in its parent's client area, and its focus state.
#pragma once

#include "starview/point.h"
#include "starview/size.h"

class LayoutWindow {
public:
    virtual ~LayoutWindow() = default;

    virtual Point GetPosPixel() const = 0;
    virtual Size GetSizePixel() const = 0;
    // Moves and sizes the window in one step.
    virtual void SetPosSizePixel(const Point& pos, const Size& size) = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual void GrabFocus() = 0;
};
