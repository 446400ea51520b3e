// What a message box holds and where: the buttons of each button set, the
// default button, the keys' answers, and the box's geometry from its
// measured text, caption and the screen.
#pragma once

#include "win/user.h"

#include <functional>
#include <string>
#include <vector>

namespace msgbox {

struct BoxButton {
    int id;
    const char* text;
};
// The buttons of the style's set, left to right; an unknown set is OK's.
std::vector<BoxButton> box_buttons(UINT style);
// The id of the default button: MB_DEFBUTTONn, the first button when the
// set has fewer.
int default_button(UINT style);
// What Escape (and the caption's Close) answers: IDCANCEL where there is a
// Cancel button, IDOK for a box with OK alone; 0 when it does nothing.
int escape_answer(UINT style);

// The box in client coordinates of the dialog.
struct BoxLayout {
    SIZE client {};
    RECT icon {};             // empty without an icon
    RECT text {};
    std::vector<RECT> buttons;
};

struct BoxMetrics {
    int char_width { 8 };     // the box font's average character
    int char_height { 16 };
    int icon_size { 32 };
    int screen_width { 640 };
};
// The text's size when wrapped at most `width` pixels wide.
using MeasureText = std::function<SIZE(const std::string& text, int width)>;

// Lays out a box of the style: the text wrapped at half the screen's width,
// the icon to its left, the buttons centred in a row under them, the box at
// least as wide as its caption.
BoxLayout lay_out_box(UINT style, const std::string& text, int caption_width, const BoxMetrics& m,
                      const MeasureText& measure, const std::function<int(const char*)>& button_text_width);

// Where a box of the window size goes: centred on the owner's window
// (empty: on the screen) and kept on the screen.
RECT place_box(SIZE window, const RECT& owner, const RECT& screen);

} // namespace msgbox
