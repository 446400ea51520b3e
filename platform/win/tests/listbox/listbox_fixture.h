// List boxes and combo boxes in a recording parent window: sending their
// messages, clicking and typing at them through the input queue, and the
// notifications and owner-draw messages the parent got.
#pragma once

#include "paint_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace w16test {

class ListBoxTest : public PaintTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A control of `cls` in the parent, shown, with this id.
    HWND control(LPCSTR cls, DWORD style, int id = 100, int x = 10, int y = 10, int cx = 150, int cy = 100);
    HWND list(DWORD style, int id = 100, int cx = 150, int cy = 100) { return control("LISTBOX", style, id, 10, 10, cx, cy); }
    LRESULT send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(hwnd, msg, wParam, lParam); }
    LRESULT add(HWND hwnd, const char* text, UINT msg = LB_ADDSTRING) { return send(hwnd, msg, 0, FarPtr(text)); }
    std::string text_of(HWND hwnd, int index, UINT msg = LB_GETTEXT);
    // Every item's text, in order.
    std::vector<std::string> texts(HWND hwnd);
    std::vector<int> selected(HWND hwnd);

    // The screen point in the middle of item `index`.
    POINT item_point(HWND hwnd, int index);
    void press(HWND hwnd, UINT msg, POINT screen);
    // A click (press and release) with Shift and/or Ctrl held.
    void click(HWND hwnd, POINT screen, bool shift = false, bool ctrl = false);
    void click_item(HWND hwnd, int index, bool shift = false, bool ctrl = false) { click(hwnd, item_point(hwnd, index), shift, ctrl); }
    // A click, then the press the queue makes a double click, and release.
    void double_click(HWND hwnd, POINT screen);
    void key(HWND hwnd, WPARAM vk, bool shift = false, bool ctrl = false);
    // Holds Shift and/or Ctrl down around some input.
    void with_keys(HWND hwnd, bool shift, bool ctrl, const std::function<void()>& input);
    void type(HWND hwnd, const std::string& text);

    // The notification codes of WM_COMMAND from `from` seen so far (and
    // forgets every message seen).
    std::vector<int> notifications(HWND from);

    HWND parent {};
};

} // namespace w16test
