// Where a combo box's parts lie and how it draws them: the static field of a
// drop-down list with its selected item (highlighted while focused, or drawn
// by the owner), and the 3.1 arrow button, a down triangle over a bar.
#include "controls/combobox_state.h"

#include "controls/control_common.h"
#include "user/frame_painter.h"
#include "user/system_colors.h"

#include <algorithm>
#include <string>

namespace controls {

namespace {

// Room between a drop-down combo's edit and its button.
constexpr int k_button_gap = 3;

void fill(HDC dc, const RECT& r, int colour) { FillRect(dc, &r, user::system_color_brush(colour)); }

void outline(HDC dc, const RECT& r) { FrameRect(dc, &r, user::system_color_brush(COLOR_WINDOWFRAME)); }

// The arrow: a triangle of four rows pointing down, a row apart from a bar
// as wide as the triangle.
void paint_arrow_glyph(HDC dc, const RECT& face, bool pushed, bool enabled) {
    int shift = pushed ? 1 : 0;
    int cx = (face.left + face.right) / 2 + shift, top = (face.top + face.bottom) / 2 - 4 + shift;
    int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    for (int i = 0; i < 4; ++i)
        fill(dc, RECT { cx - 3 + i, top + i, cx + 4 - i, top + i + 1 }, colour);
    fill(dc, RECT { cx - 3, top + 5, cx + 4, top + 7 }, colour);
}

void paint_button(const ComboBox& cb, HDC dc) {
    if (IsRectEmpty(&cb.button))
        return;
    outline(dc, cb.button);
    RECT face = cb.button;
    InflateRect(&face, -1, -1);
    user::paint_button_face(dc, face, cb.button_pushed, 1, 2);
    paint_arrow_glyph(dc, face, cb.button_pushed, IsWindowEnabled(cb.hwnd) != FALSE);
}

int current(const ComboBox& cb) { return static_cast<int>(SendMessage(cb.list, LB_GETCURSEL, 0, 0)); }

// The static field of a drop-down list: the chosen item, or the owner's
// drawing of it.
void paint_static_field(ComboBox& cb, HDC dc) {
    RECT inner { cb.field.left + 1, cb.field.top + 1, cb.button.left, cb.field.bottom - 1 };
    outline(dc, cb.field);
    HBRUSH back = control_brush(cb.hwnd, dc, CTLCOLOR_LISTBOX);
    FillRect(dc, &inner, back);
    RECT text = inner;
    InflateRect(&text, -1, -1);
    int sel = current(cb);
    bool lit = cb.focused && !cb.dropped;
    bool enabled = IsWindowEnabled(cb.hwnd) != FALSE;
    if (cb.owner_draw()) {
        DRAWITEMSTRUCT dis {};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(cb.hwnd));
        dis.itemID = static_cast<UINT>(sel);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (lit ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        dis.hwndItem = cb.hwnd;
        dis.hDC = dc;
        dis.rcItem = text;
        dis.itemData = sel >= 0 ? static_cast<DWORD>(SendMessage(cb.list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0)) : 0;
        if (HWND parent = GetParent(cb.hwnd))
            SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), FarPtr(&dis));
        return;
    }
    std::string item;
    if (sel >= 0) {
        item.resize(static_cast<std::size_t>(std::max<LRESULT>(0, SendMessage(cb.list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0))) + 1);
        SendMessage(cb.list, LB_GETTEXT, static_cast<WPARAM>(sel), FarPtr(item.data()));
        item.resize(std::char_traits<char>::length(item.c_str()));
    }
    HFONT old = select_control_font(cb.hwnd, dc);
    SetBkMode(dc, TRANSPARENT);
    if (lit) {
        fill(dc, text, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    RECT at = text;
    at.left += 2;
    DrawText(dc, item.c_str(), static_cast<int>(item.size()), &at, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (lit)
        DrawFocusRect(dc, &text);
    SelectObject(dc, old);
}

} // namespace

int field_height(const ComboBox& cb) { return cb.item_height + 6; }

void lay_out(ComboBox& cb) {
    RECT c;
    GetClientRect(cb.hwnd, &c);
    int h = field_height(cb);
    int bw = GetSystemMetrics(SM_CXVSCROLL);
    cb.field = RECT { 0, 0, c.right, h };
    cb.button = RECT {};
    if (cb.kind != ComboKind::simple)
        cb.button = RECT { c.right - bw, 0, c.right, h };
    if (cb.kind == ComboKind::dropdown)
        cb.field.right = cb.button.left - k_button_gap;
    if (cb.edit)
        MoveWindow(cb.edit, cb.field.left, cb.field.top, cb.field.right - cb.field.left, h, TRUE);
    if (cb.kind == ComboKind::simple && cb.list)
        MoveWindow(cb.list, 0, h - 1, c.right, std::max<int>(0, c.bottom - h + 1), TRUE);
}

void paint(ComboBox& cb, HDC dc) {
    RECT c;
    GetClientRect(cb.hwnd, &c);
    // What the field, button and children leave shows the parent's colour.
    for (HWND child : { cb.edit, cb.kind == ComboKind::simple ? cb.list : HWND { 0 } }) {
        if (!child)
            continue;
        RECT r;
        GetWindowRect(child, &r);
        POINT corner { r.left, r.top };
        ScreenToClient(cb.hwnd, &corner);
        ExcludeClipRect(dc, corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top));
    }
    FillRect(dc, &c, control_brush(cb.hwnd, dc, CTLCOLOR_DLG));
    if (cb.kind == ComboKind::droplist)
        paint_static_field(cb, dc);
    paint_button(cb, dc);
}

void redraw_field(ComboBox& cb) { InvalidateRect(cb.hwnd, nullptr, FALSE); }

} // namespace controls
