// The BUTTON class: push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons, their state and what the mouse and keys do.
#pragma once

#include "win/user.h"

namespace controls {

LRESULT button_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// What a button shows besides its style and text.
struct ButtonState {
    int check { 0 };        // 0 clear, 1 checked, 2 grey (three-state boxes)
    bool pushed { false };  // drawn pushed in (BM_SETSTATE, a press held)
    bool focus { false };
};

// The kinds of the style's low four bits that the drawing tells apart.
enum class ButtonKind { push, check_box, radio, group_box, owner_draw };
ButtonKind button_kind(DWORD style);

} // namespace controls
