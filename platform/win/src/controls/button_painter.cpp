// Buttons drawn in the Windows 3.1 look: push buttons grey with a black
// border missing its corner pixels, a raised bevel and a thicker border when
// default; check boxes (a square with an X), radio buttons (a circle with a
// dot), group boxes (a line frame broken by the text); mnemonics underlined,
// disabled text grey, the focus a dotted rectangle around the text.
#include "controls/button_painter.h"

#include "controls/control_common.h"
#include "user/frame_painter.h"
#include "user/system_colors.h"

#include <algorithm>
#include <string>

namespace controls {
namespace {

constexpr int k_check_box_size = 13;
constexpr int k_radio_size = 12;
constexpr int k_text_gap = 4; // between a box and its text

// The radio button's circle, the line a held press adds inside it, and
// the dot of a checked one (centred in the circle).
constexpr const char* k_radio_ring[k_radio_size] = {
    "....####....", "..##....##..", ".#........#.", ".#........#.", "#..........#", "#..........#",
    "#..........#", "#..........#", ".#........#.", ".#........#.", "..##....##..", "....####....",
};
constexpr const char* k_radio_inner_ring[k_radio_size] = {
    "............", "....####....", "..##....##..", "..#......#..", ".#........#.", ".#........#.",
    ".#........#.", ".#........#.", "..#......#..", "..##....##..", "....####....", "............",
};
constexpr const char* k_radio_inside[k_radio_size] = {
    "............", "....####....", "..########..", "..########..", ".##########.", ".##########.",
    ".##########.", ".##########.", "..########..", "..########..", "....####....", "............",
};
constexpr const char* k_radio_dot[4] = { ".##.", "####", "####", ".##." };

void fill(HDC dc, const RECT& r, int color_index) {
    if (!IsRectEmpty(&r))
        FillRect(dc, &r, user::system_color_brush(color_index));
}

void outline(HDC dc, const RECT& r, int color_index) {
    fill(dc, RECT { r.left, r.top, r.right, r.top + 1 }, color_index);
    fill(dc, RECT { r.left, r.bottom - 1, r.right, r.bottom }, color_index);
    fill(dc, RECT { r.left, r.top, r.left + 1, r.bottom }, color_index);
    fill(dc, RECT { r.right - 1, r.top, r.right, r.bottom }, color_index);
}

template <std::size_t N>
void pattern(HDC dc, int x, int y, const char* const (&rows)[N], COLORREF color) {
    for (std::size_t row = 0; row < N; ++row)
        for (int col = 0; rows[row][col]; ++col)
            if (rows[row][col] == '#')
                SetPixel(dc, x + col, y + static_cast<int>(row), color);
}

RECT inset(RECT r, int by) {
    InflateRect(&r, -by, -by);
    return r;
}

// The text of a button with its mnemonic, in one line inside `area`.
struct Label {
    HDC dc;
    const std::string& text;

    void draw(RECT area, UINT align) const {
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &area, align | DT_VCENTER | DT_SINGLELINE);
    }
    // Where draw() puts the text, for the focus rectangle.
    RECT bounds(const RECT& area, UINT align) const {
        RECT m { 0, 0, 0, 0 };
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &m, DT_CALCRECT | DT_SINGLELINE);
        int w = m.right - m.left, h = m.bottom - m.top;
        int left = align == DT_CENTER ? (area.left + area.right - w) / 2 : area.left;
        int top = (area.top + area.bottom - h) / 2;
        return RECT { left, top, left + w, top + h };
    }
    // The dotted focus rectangle a pixel around the text, kept inside `limit`.
    void focus(const RECT& area, UINT align, const RECT& limit) const {
        RECT f = bounds(area, align);
        InflateRect(&f, 1, 1);
        RECT kept;
        if (!text.empty() && IntersectRect(&kept, &f, &limit))
            DrawFocusRect(dc, &kept);
    }
};

void paint_push(HWND hwnd, HDC dc, const ButtonState& s, const Label& label, bool is_default, bool enabled) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The corner pixels the rounded border leaves out show the parent's colour.
    HBRUSH around = control_brush(hwnd, dc, CTLCOLOR_BTN);
    for (POINT c : { POINT { client.left, client.top }, POINT { client.right - 1, client.top },
                     POINT { client.left, client.bottom - 1 }, POINT { client.right - 1, client.bottom - 1 } }) {
        RECT px { c.x, c.y, c.x + 1, c.y + 1 };
        FillRect(dc, &px, around);
    }
    fill(dc, RECT { client.left + 1, client.top, client.right - 1, client.top + 1 }, COLOR_WINDOWFRAME);
    fill(dc, RECT { client.left + 1, client.bottom - 1, client.right - 1, client.bottom }, COLOR_WINDOWFRAME);
    fill(dc, RECT { client.left, client.top + 1, client.left + 1, client.bottom - 1 }, COLOR_WINDOWFRAME);
    fill(dc, RECT { client.right - 1, client.top + 1, client.right, client.bottom - 1 }, COLOR_WINDOWFRAME);
    RECT face = inset(client, 1);
    if (is_default) {
        outline(dc, face, COLOR_WINDOWFRAME);
        face = inset(face, 1);
    }
    user::paint_button_face(dc, face, s.pushed, 2, 2);
    RECT text_area = inset(face, 2);
    if (s.pushed)
        OffsetRect(&text_area, 1, 1);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    label.draw(text_area, DT_CENTER);
    if (s.focus)
        label.focus(text_area, DT_CENTER, text_area);
}

void paint_check_box(HDC dc, const RECT& box, const ButtonState& s) {
    outline(dc, box, COLOR_WINDOWFRAME);
    RECT inside = inset(box, 1);
    if (s.pushed) {
        outline(dc, inside, COLOR_WINDOWFRAME);
        inside = inset(inside, 1);
    }
    fill(dc, inside, s.check == 2 ? COLOR_BTNFACE : COLOR_WINDOW);
    if (!s.check)
        return;
    // The X from corner to corner of the inside of the box.
    RECT x = inset(box, 1);
    COLORREF ink = GetSysColor(s.check == 2 ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    int n = std::min(x.right - x.left, x.bottom - x.top);
    for (int i = 0; i < n; ++i) {
        SetPixel(dc, x.left + i, x.top + i, ink);
        SetPixel(dc, x.right - 1 - i, x.top + i, ink);
    }
}

void paint_radio(HDC dc, const RECT& box, const ButtonState& s) {
    COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
    pattern(dc, box.left, box.top, k_radio_inside, GetSysColor(COLOR_WINDOW));
    pattern(dc, box.left, box.top, k_radio_ring, line);
    if (s.pushed)
        pattern(dc, box.left, box.top, k_radio_inner_ring, line);
    if (s.check)
        pattern(dc, box.left + 4, box.top + 4, k_radio_dot, GetSysColor(COLOR_WINDOWTEXT));
}

// A check box or radio button: the box on the left (on the right with
// BS_LEFTTEXT), the text beside it, all on the parent's button colours.
void paint_choice(HWND hwnd, HDC dc, const ButtonState& s, const Label& label, DWORD style, bool enabled) {
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH background = control_brush(hwnd, dc, CTLCOLOR_BTN);
    FillRect(dc, &client, background);
    bool radio = button_kind(style) == ButtonKind::radio;
    int size = radio ? k_radio_size : k_check_box_size;
    int top = (client.top + client.bottom - size) / 2;
    bool text_left = (style & BS_LEFTTEXT) != 0;
    int left = text_left ? client.right - size : client.left;
    RECT box { left, top, left + size, top + size };
    if (radio)
        paint_radio(dc, box, s);
    else
        paint_check_box(dc, box, s);
    RECT text_area = text_left ? RECT { client.left + 1, client.top, box.left - k_text_gap, client.bottom }
                               : RECT { box.right + k_text_gap, client.top, client.right - 1, client.bottom };
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    label.draw(text_area, DT_LEFT);
    if (s.focus)
        label.focus(text_area, DT_LEFT, client);
}

// A group box: a black line frame from half the text's height down, broken
// at the top left by the text on the parent's colours.
void paint_group_box(HWND hwnd, HDC dc, const Label& label, bool enabled) {
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH background = control_brush(hwnd, dc, CTLCOLOR_BTN);
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    int line_y = tm.tmHeight / 2;
    RECT above { client.left, client.top, client.right, client.top + line_y };
    FillRect(dc, &above, background);
    outline(dc, RECT { client.left, client.top + line_y, client.right, client.bottom }, COLOR_WINDOWFRAME);
    if (label.text.empty())
        return;
    int x = client.left + tm.tmAveCharWidth;
    RECT text_area { x, client.top, client.right - tm.tmAveCharWidth, client.top + tm.tmHeight };
    RECT under = label.bounds(text_area, DT_LEFT);
    InflateRect(&under, 2, 0);
    IntersectRect(&under, &under, &client);
    FillRect(dc, &under, background);
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    label.draw(text_area, DT_LEFT);
}

// The parent draws an owner-drawn button itself, told what changed.
void draw_item(HWND hwnd, HDC dc, const ButtonState& s, UINT action, bool enabled) {
    DRAWITEMSTRUCT dis {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemID = 0;
    dis.itemAction = action;
    dis.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    GetClientRect(hwnd, &dis.rcItem);
    dis.itemData = 0;
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), FarPtr(&dis));
}

} // namespace

void paint_button(HWND hwnd, HDC dc, const ButtonState& state, UINT action) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    ButtonKind kind = button_kind(style);
    if (kind == ButtonKind::owner_draw) {
        draw_item(hwnd, dc, state, action, enabled);
        return;
    }
    std::string text = control_text(hwnd);
    int saved = SaveDC(dc);
    select_control_font(hwnd, dc);
    SetBkMode(dc, TRANSPARENT);
    Label label { dc, text };
    switch (kind) {
    case ButtonKind::push: paint_push(hwnd, dc, state, label, (style & 0x0F) == BS_DEFPUSHBUTTON, enabled); break;
    case ButtonKind::group_box: paint_group_box(hwnd, dc, label, enabled); break;
    default: paint_choice(hwnd, dc, state, label, style, enabled); break;
    }
    RestoreDC(dc, saved);
}

} // namespace controls
