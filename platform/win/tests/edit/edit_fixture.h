// An edit control in a shown top-level window, with its notifications to
// the parent recorded, and the keys and clipboard the tests drive it by.
#pragma once

#include "paint_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace w16test {

class EditTest : public PaintTest {
protected:
    void SetUp() override;
    // An edit child (id 100) of the shown parent, with WS_CHILD, WS_VISIBLE
    // and WS_BORDER added to style.
    HWND make_edit(DWORD style, const char* text = "", int cx = 200, int cy = 24, int x = 10, int y = 10);
    // The EN_ codes the edit sent its parent since the last call.
    std::vector<WORD> notes();
    std::string text_of(HWND edit);
    std::pair<int, int> sel_of(HWND edit);
    void set_sel(HWND edit, int start, int end);
    // Presses and releases a key with Shift and/or Ctrl held, as the user
    // would, through the input queue (characters come by TranslateMessage).
    void key(int vk, bool shift = false, bool ctrl = false);
    // Types the characters of text.
    void type(const std::string& text);
    // The clipboard's CF_TEXT, or "<none>"; and putting text there.
    std::string clipboard();
    void set_clipboard(const std::string& text);

    HWND m_parent { 0 };
    HWND m_edit { 0 };
};

} // namespace w16test
