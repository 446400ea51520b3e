// The button sets of message boxes and the layout of a box from its
// measured text.
#include "msgbox/message_box_layout.h"

#include "win/user_msgbox.h"

#include <algorithm>

namespace msgbox {

// The position in the list carries meaning: default_button picks a button by its index, and
// lay_out_box returns the rectangle of button i at index i. Reordering a set therefore changes
// both.
std::vector<BoxButton> box_buttons(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return { { IDOK, "OK" }, { IDCANCEL, "Cancel" } };
    case MB_ABORTRETRYIGNORE: return { { IDABORT, "Abort" }, { IDRETRY, "Retry" }, { IDIGNORE, "Ignore" } };
    case MB_YESNOCANCEL: return { { IDYES, "Yes" }, { IDNO, "No" }, { IDCANCEL, "Cancel" } };
    case MB_YESNO: return { { IDYES, "Yes" }, { IDNO, "No" } };
    case MB_RETRYCANCEL: return { { IDRETRY, "Retry" }, { IDCANCEL, "Cancel" } };
    default: return { { IDOK, "OK" } };
    }
}

int default_button(UINT style) {
    std::vector<BoxButton> buttons = box_buttons(style);
    // The shift turns the MB_DEFBUTTONn bits into an index from zero: MB_DEFBUTTON3 is 0x200 and
    // gives 2. With MB_YESNO that is past the end of two buttons, so the answer falls back to
    // index 0, IDYES.
    std::size_t n = (style & MB_DEFMASK) >> 8;
    return buttons[n < buttons.size() ? n : 0].id;
}

int escape_answer(UINT style) {
    std::vector<BoxButton> buttons = box_buttons(style);
    for (const BoxButton& b : buttons)
        if (b.id == IDCANCEL)
            return IDCANCEL;
    // Yes/No and Abort/Retry/Ignore have several buttons and no Cancel, so they answer 0.
    return buttons.size() == 1 ? IDOK : 0;
}

BoxLayout lay_out_box(UINT style, const std::string& text, int caption_width, const BoxMetrics& m,
                      const MeasureText& measure, const std::function<int(const char*)>& button_text_width) {
    const int margin_x = m.char_width * 2;
    const int margin_y = m.char_height;
    const bool has_icon = (style & MB_ICONMASK) != 0;

    // The wrap width is at least eight characters, so a very narrow screen still leaves room for
    // words.
    SIZE t = measure(text, std::max(m.screen_width / 2, m.char_width * 8));
    const std::vector<BoxButton> set = box_buttons(style);
    // All buttons share one width: nine characters, or the widest label plus two. With 8-pixel
    // characters that is 72, and a label of 60 pixels makes it 76.
    int button_width = m.char_width * 9;
    for (const BoxButton& b : set)
        button_width = std::max(button_width, button_text_width(b.text) + m.char_width * 2);
    const int button_height = m.char_height * 3 / 2 + 2;
    const int button_gap = m.char_width * 2;
    const int buttons_width = static_cast<int>(set.size()) * button_width + (static_cast<int>(set.size()) - 1) * button_gap;

    BoxLayout out;
    // The gap between icon and text is part of icon_width, so without an icon both vanish and the
    // text starts at the left edge of the content.
    const int icon_width = has_icon ? m.icon_size + margin_x : 0;
    const int top_height = std::max(static_cast<int>(t.cy), has_icon ? m.icon_size : 0);
    int content_width = std::max(icon_width + static_cast<int>(t.cx), buttons_width);
    int client_width = std::max(content_width + 2 * margin_x, caption_width + m.char_width * 6);
    // The screen limits the box, but never below its content, so a long caption gives way first.
    // With a 640-pixel screen and 8-pixel characters, a caption of 700 asks for 748 and gets 632.
    client_width = std::min(client_width, std::max(m.screen_width - m.char_width, content_width));
    int client_height = margin_y + top_height + margin_y + button_height + margin_y * 3 / 4;

    // The icon and the text start at the margin when the buttons are not
    // wider; otherwise they are centred over the buttons like the rest.
    int left = (client_width - (icon_width + static_cast<int>(t.cx))) / 2;
    if (has_icon) {
        int icon_top = margin_y + (top_height - m.icon_size) / 2;
        out.icon = { left, icon_top, left + m.icon_size, icon_top + m.icon_size };
    }
    // The shorter of icon and text is centred against the taller: text 16 high beside a 32-pixel
    // icon starts 8 pixels below the margin.
    int text_top = margin_y + (top_height - static_cast<int>(t.cy)) / 2;
    out.text = { left + icon_width, text_top, left + icon_width + static_cast<int>(t.cx), text_top + static_cast<int>(t.cy) };

    int x = (client_width - buttons_width) / 2;
    const int buttons_top = margin_y + top_height + margin_y;
    for (std::size_t i = 0; i < set.size(); ++i, x += button_width + button_gap)
        out.buttons.push_back({ x, buttons_top, x + button_width, buttons_top + button_height });

    out.client = { client_width, client_height };
    return out;
}

RECT place_box(SIZE window, const RECT& owner, const RECT& screen) {
    const bool has_owner = owner.right > owner.left && owner.bottom > owner.top;
    const RECT& around = has_owner ? owner : screen;
    const int width = window.cx, height = window.cy;
    int x = around.left + (around.right - around.left - width) / 2;
    int y = around.top + (around.bottom - around.top - height) / 2;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow; a window wider than the screen sits at its left edge. On a screen from 0 to 640,
    // a 200-pixel window centred on an owner at 600 to 700 would start at 550 and is moved to 440.
    x = std::clamp(x, static_cast<int>(screen.left), static_cast<int>(screen.left) + std::max(0, static_cast<int>(screen.right - screen.left) - width));
    y = std::clamp(y, static_cast<int>(screen.top), static_cast<int>(screen.top) + std::max(0, static_cast<int>(screen.bottom - screen.top) - height));
    return { x, y, x + width, y + height };
}

} // namespace msgbox
