// FontDialog: the window layer's font dialog, starting from a font and
// handing back the one chosen.
#pragma once

#include "starview/font.h"

class Window;

class FontDialog {
public:
    explicit FontDialog(Window* parent) : m_parent(parent) {}
    void SetFont(const Font& font) { m_font = font; }
    const Font& GetFont() const { return m_font; }
    // 1 with the chosen font, 0 when cancelled.
    short Execute();

private:
    Window* m_parent;
    Font m_font;
};
