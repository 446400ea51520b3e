// The menus' pixels: item backgrounds and texts in the menu and highlight
// colours through DrawText (which underlines the '&' mnemonic), the check
// mark and the nested popup's arrow drawn pixel by pixel.
#include "menus/menu_painter.h"

#include "menus/menu_layout.h"
#include "win/gdi.h"

#include <algorithm>

namespace menus {
namespace {

// Callers may pass empty rectangles, such as an item clipped away entirely. The brush lives only
// for this one fill.
void fill(HDC dc, const RECT& r, COLORREF color) {
    if (IsRectEmpty(&r))
        return;
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Grey wins over the selection, so a greyed item under the highlight keeps its grey text.
// MF_DISABLED alone doesn't change the colour.
COLORREF text_color(const Item& item, bool selected) {
    if (item.flags & MF_GRAYED)
        return GetSysColor(COLOR_GRAYTEXT);
    return GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
}

// A tick seven pixels wide, two thick, its low point left of the middle.
void check_mark(HDC dc, int left, int mid_y, COLORREF color) {
    static constexpr int k_rows[] = { 3, 4, 5, 4, 3, 2, 1 }; // rows down from the top of each column
    for (int i = 0; i < 7; ++i) {
        // For mid_y 20 the first column fills rows 19 and 20, the third, the low point, 21 and 22,
        // and the last 17 and 18.
        int y = mid_y - 3 + k_rows[i];
        fill(dc, RECT { left + i, y - 1, left + i + 1, y + 1 }, color);
    }
}

// A small solid triangle pointing right, its tip at (x, y).
void arrow(HDC dc, int x, int y, COLORREF color) {
    // Columns grow leftwards from the tip: 1, 3, 5 and 7 pixels high, so the arrow covers x - 3 to
    // x and y - 3 to y + 3.
    for (int i = 0; i < 4; ++i)
        fill(dc, RECT { x - i, y - i, x - i + 1, y + i + 1 }, color);
}

// The text colour stays set in the DC, so each label sets its own. DT_VCENTER works only together
// with DT_SINGLELINE.
void draw_label(HDC dc, const std::string& text, RECT r, UINT format, COLORREF color) {
    SetTextColor(dc, color);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
}

} // namespace

// Background and closing line come first, so a bar whose menu is gone still shows as an empty bar.
// A `selected` of -1 matches no item.
void paint_bar(HDC dc, HMENU handle, const RECT& bar, int selected) {
    fill(dc, bar, GetSysColor(COLOR_MENU));
    fill(dc, RECT { bar.left, bar.bottom - 1, bar.right, bar.bottom }, GetSysColor(COLOR_WINDOWFRAME));
    const Menu* menu = find_menu(handle);
    if (!menu)
        return;
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int old_mode = SetBkMode(dc, TRANSPARENT);
    // The last pixel row belongs to the closing line. Loop::bar_rects takes off the same row,
    // which keeps clicks and pixels in agreement.
    RECT room { bar.left, bar.top, bar.right, bar.bottom - 1 };
    std::vector<RECT> rects = bar_item_rects(*menu, room);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Item& item = menu->items[i];
        if (item.flags & MF_SEPARATOR)
            continue;
        bool on = static_cast<int>(i) == selected;
        RECT r = rects[i];
        // Only the highlight is clipped, so it can't cover the closing line when rows overflow;
        // the text is centred in the full rectangle.
        IntersectRect(&r, &r, &room);
        if (on)
            fill(dc, r, GetSysColor(COLOR_HIGHLIGHT));
        draw_label(dc, split_label(item.text).first, rects[i], DT_CENTER, text_color(item, on));
    }
    // The DC belongs to the caller, so its background mode and font are put back.
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
}

// Uses popup_layout's coordinates unchanged, so the DC's origin must be the corner of the popup's
// client area.
void paint_popup(HDC dc, HMENU handle, int selected) {
    const Menu* menu = find_menu(handle);
    if (!menu)
        return;
    PopupLayout layout = popup_layout(*menu);
    fill(dc, RECT { 0, 0, layout.width, layout.height }, GetSysColor(COLOR_MENU));
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int old_mode = SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const Item& item = menu->items[i];
        RECT r = layout.items[i];
        // The line takes the last pixel of the column before: a column starting at 92 gets it at
        // 91, over the full height. That column's items are already painted, so a highlight there
        // doesn't cover the line.
        if (item.flags & MF_MENUBARBREAK)
            fill(dc, RECT { r.left - 1, 0, r.left, layout.height }, GetSysColor(COLOR_MENUTEXT));
        if (item.flags & MF_SEPARATOR) {
            // A separator 9 high from top 0 has its line at row 4.
            int y = (r.top + r.bottom) / 2;
            fill(dc, RECT { r.left, y, r.right, y + 1 }, GetSysColor(COLOR_MENUTEXT));
            continue;
        }
        bool on = static_cast<int>(i) == selected;
        if (on)
            fill(dc, r, GetSysColor(COLOR_HIGHLIGHT));
        COLORREF color = text_color(item, on);
        int mid = (r.top + r.bottom) / 2;
        // The tick covers left + 4 to left + 10, inside the 16 pixels kept free before the text.
        if (item.flags & MF_CHECKED)
            check_mark(dc, r.left + 4, mid, color);
        auto [label, key] = split_label(item.text);
        draw_label(dc, label, RECT { r.left + k_popup_text_left, r.top, layout.text_right[i], r.bottom }, DT_LEFT, color);
        // Shares the label's rectangle but is set against its right end, so accelerators line up
        // in a column. DT_NOPREFIX shows an '&' in them as it is.
        if (!key.empty())
            draw_label(dc, key, RECT { r.left + k_popup_text_left, r.top, layout.text_right[i], r.bottom }, DT_RIGHT | DT_NOPREFIX,
                       color);
        // The arrow takes the pixels from r.right - 9 to r.right - 6, inside the right margin,
        // where no text comes.
        if (item.popup)
            arrow(dc, r.right - 6, mid, color);
    }
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
}

} // namespace menus
