// A list box's drawing: its items in the window colours or the colours the
// parent gives, the selection in the highlight colours, tab stops, the
// caret's focus rectangle, and owner-drawn items through WM_DRAWITEM.
#include "controls/control_common.h"
#include "controls/listbox_state.h"

#include <algorithm>

namespace controls {

namespace {

// The colours of one drawing: the background brush and the normal text.
struct Colours {
    HBRUSH back;
    COLORREF text;
};

// The defaults go in before control_brush, which asks for the parent's colours on the same DC; the
// other way round they would overwrite the parent's choice.
Colours prepare(ListBox& lb, HDC dc) {
    select_control_font(lb.hwnd, dc);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HBRUSH back = control_brush(lb.owner.item_window, dc, CTLCOLOR_LISTBOX);
    // The text colour is read back here because draw_item overwrites the DC's colour for every
    // item; this copy is how a normal item after a selected one gets its own colour again.
    return Colours { back, GetTextColor(dc) };
}

// The pixel where the tab after x (from the text's start) stops.
int next_tab(const ListBox& lb, int x, int space) {
    // A single stop is a repeating distance: with a stop of 40, an x of 0 to 39 goes to 40 and an
    // x of 40 goes to 80. The lower bound of 1 keeps a zero stop from dividing by zero.
    if (lb.tab_stops.size() == 1) {
        int every = std::max(1, lb.tab_stops.front());
        return (x / every + 1) * every;
    }
    // The first larger stop wins, so the stops must be in ascending order: with 40 and 90, an x of
    // 40 gives 90. Past the last stop a tab is one space wide, so 95 with a 4-pixel space gives
    // 99.
    for (int stop : lb.tab_stops)
        if (stop > x)
            return stop;
    return x + space;
}

// Text with tab stops is cut at its tabs and drawn piece by piece. The running offset counts from
// the text's start, not from the DC's origin, so the stops hold wherever the item lies.
void draw_text(const ListBox& lb, HDC dc, int x, int y, const std::string& text) {
    if (!(lb.style & LBS_USETABSTOPS)) {
        TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
        return;
    }
    int space = LOWORD(GetTextExtent(dc, " ", 1));
    int at = 0;
    std::size_t start = 0;
    // The start may equal the size after a trailing tab: "ab\t" draws "ab", then an empty piece
    // from 3, finds no further tab and ends.
    while (start <= text.size()) {
        std::size_t tab = text.find('\t', start);
        std::size_t end = tab == std::string::npos ? text.size() : tab;
        int len = static_cast<int>(end - start);
        TextOut(dc, x + at, y, text.c_str() + start, len);
        if (tab == std::string::npos)
            break;
        at += LOWORD(GetTextExtent(dc, text.c_str() + start, len));
        at = next_tab(lb, at, space);
        start = tab + 1;
    }
}

UINT item_state(const ListBox& lb, int index) {
    UINT state = 0;
    if (lb.model.is_selected(index))
        state |= ODS_SELECTED;
    if (lb.focused && lb.model.caret() == index)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(lb.hwnd))
        state |= ODS_DISABLED;
    return state;
}

// An index of -1 stands for an empty list: the item data is 0 and focus is the only state that can
// be set. The structure lives on this stack frame, so the owner may use it only until SendMessage
// returns.
void send_draw_item(ListBox& lb, HDC dc, int index, UINT action, const RECT& r) {
    DRAWITEMSTRUCT dis {};
    dis.CtlType = lb.owner.ctl_type;
    dis.CtlID = lb.owner.ctl_id;
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    dis.itemState = index >= 0 ? item_state(lb, index) : (lb.focused ? ODS_FOCUS : 0);
    dis.hwndItem = lb.owner.item_window;
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = lb.model.valid(index) ? lb.model.item(index).data : 0;
    if (lb.owner.window)
        SendMessage(lb.owner.window, WM_DRAWITEM, static_cast<WPARAM>(lb.owner.ctl_id), FarPtr(&dis));
}

// An owner-drawn item is left wholly to its owner, background and focus included. Otherwise the
// fill must come first: DrawFocusRect inverts pixels, so drawing it again over an old one would
// remove it.
void draw_item(ListBox& lb, HDC dc, int index, UINT action, const Colours& c) {
    RECT r = item_rect(lb, index);
    if (lb.owner_draw()) {
        send_draw_item(lb, dc, index, action, r);
        return;
    }
    bool selected = lb.model.is_selected(index);
    if (selected) {
        HBRUSH hi = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        FillRect(dc, &r, hi);
        DeleteObject(hi);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        FillRect(dc, &r, c.back);
        SetTextColor(dc, IsWindowEnabled(lb.hwnd) ? c.text : GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    draw_text(lb, dc, r.left + 2, r.top, lb.model.item(index).text);
    if (lb.focused && lb.model.caret() == index)
        DrawFocusRect(dc, &r);
}

// The items that show, first to last.
std::pair<int, int> shown_items(const ListBox& lb) {
    RECT client;
    GetClientRect(lb.hwnd, &client);
    // Starting one before the top makes the range empty when no item shows, and paint's loop then
    // does nothing.
    int last = lb.top - 1;
    for (int i = lb.top; i < lb.model.count(); ++i) {
        RECT r = item_rect(lb, i);
        // This relies on later items lying further down or further right, so the first one wholly
        // past an edge ends the search. An item partly in view still counts.
        if (r.top >= client.bottom || r.left >= client.right)
            break;
        last = i;
    }
    return { lb.top, last };
}

bool can_draw(const ListBox& lb) { return lb.redraw && IsWindowVisible(lb.hwnd); }

} // namespace

void paint(ListBox& lb, HDC dc, const RECT& area) {
    Colours c = prepare(lb, dc);
    FillRect(dc, &area, c.back);
    auto [first, last] = shown_items(lb);
    for (int i = first; i <= last; ++i) {
        RECT r = item_rect(lb, i), hit;
        if (IntersectRect(&hit, &r, &area))
            draw_item(lb, dc, i, ODA_DRAWENTIRE, c);
    }
    if (lb.model.count() == 0 && lb.focused) {
        // An empty list still shows where the caret is.
        RECT r;
        GetClientRect(lb.hwnd, &r);
        r.bottom = lb.item_height;
        if (lb.owner_draw())
            send_draw_item(lb, dc, -1, ODA_FOCUS, r);
        else
            DrawFocusRect(dc, &r);
    }
}

// This draws outside WM_PAINT on a DC of its own, so a change shows at once. An item scrolled out
// of view costs no drawing.
void draw_item_now(ListBox& lb, int index, UINT action) {
    if (!can_draw(lb))
        return;
    if (!lb.model.valid(index)) {
        // With no items there is no rectangle to draw, but the empty list's focus mark may have
        // changed, so the whole list is repainted. A bad index in a list with items is ignored.
        if (lb.model.count() == 0)
            invalidate(lb);
        return;
    }
    RECT client, r = item_rect(lb, index), hit;
    GetClientRect(lb.hwnd, &client);
    if (!IntersectRect(&hit, &r, &client))
        return;
    HDC dc = GetDC(lb.hwnd);
    if (!dc)
        return;
    Colours c = prepare(lb, dc);
    draw_item(lb, dc, index, action, c);
    ReleaseDC(lb.hwnd, dc);
}

// A call made while redraw is off is dropped, not remembered; a new call is needed once it is on
// again.
void invalidate(ListBox& lb) {
    if (lb.redraw)
        InvalidateRect(lb.hwnd, nullptr, TRUE);
}

} // namespace controls
