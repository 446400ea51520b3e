// StatusBar: a line of text along the bottom of a window, of its own height.
#pragma once

#include "starview/control.h"

class StatusBar : public Control {
public:
    explicit StatusBar(Window* parent);
    void SetText(const String& text) override;
    // The height the bar takes: the text's line and its edge.
    long GetHeight() const;
    // Places every status bar of a window along its bottom (when it is
    // resized, and when a bar is made).
    static void PlaceAll(HWND parent);
};
