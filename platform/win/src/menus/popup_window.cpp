// The popup windows of the menu loop: placed on the screen, painted from
// their menu's layout, never activated, and forgotten with their window.
#include "menus/popup_window.h"

#include "menus/menu_layout.h"
#include "menus/menu_painter.h"

#include <algorithm>
#include <map>

namespace menus {
namespace {

// Each open popup has an entry in one process-wide map from window handle to its menu and
// highlighted item. Opening adds the entry, painting and hit tests read it, a selection change
// updates it, and WM_NCDESTROY erases it. The layout is computed afresh from the menu on each
// query, so nothing here caches item rectangles.
struct PopupState {
    HMENU menu { 0 };
    int selected { -1 };
};

std::map<HWND, PopupState>& popups() {
    static std::map<HWND, PopupState> m;
    return m;
}

PopupState* state_of(HWND hwnd) {
    auto it = popups().find(hwnd);
    return it == popups().end() ? nullptr : &it->second;
}

void draw(HWND hwnd, HDC dc) {
    if (const PopupState* s = state_of(hwnd))
        paint_popup(dc, s->menu, s->selected);
}

} // namespace

LRESULT popup_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        draw(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // After this, state_of finds nothing for the handle, so the calls below that look it up draw
    // nothing or report no item.
    case WM_NCDESTROY: popups().erase(hwnd); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

HWND open_popup_window(HWND owner, HMENU menu, POINT at, int flip_x) {
    const Menu* m = find_menu(menu);
    if (!m)
        return 0;
    PopupLayout layout = popup_layout(*m);
    int border = GetSystemMetrics(SM_CXBORDER);
    int cx = layout.width + 2 * border, cy = layout.height + 2 * border;
    int screen_cx = GetSystemMetrics(SM_CXSCREEN), screen_cy = GetSystemMetrics(SM_CYSCREEN);
    // On a 640 wide screen, a 200 wide popup asked for at x 500 would end at 700, so with flip_x
    // 480 it opens at 280 instead.
    if (at.x + cx > screen_cx)
        at.x = flip_x - cx;
    // The inner max keeps clamp's upper bound from going below 0; a popup larger than the screen
    // is pinned to the left or top edge.
    at.x = std::clamp(at.x, 0, std::max(0, screen_cx - cx));
    at.y = std::clamp(at.y, 0, std::max(0, screen_cy - cy));
    HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, "#32768", "", WS_POPUP | WS_BORDER | WS_CLIPSIBLINGS, at.x, at.y, cx, cy,
                               owner, 0, 0, nullptr);
    if (!hwnd)
        return 0;
    // The entry must exist before the window is shown: UpdateWindow sends WM_PAINT at once, and
    // draw paints nothing without it.
    popups()[hwnd] = PopupState { menu, -1 };
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    return hwnd;
}

void set_popup_selection(HWND popup, int index) {
    PopupState* s = state_of(popup);
    if (!s || s->selected == index)
        return;
    // Stored before drawing, because draw reads it from the map; a later WM_PAINT then shows the
    // same highlight.
    s->selected = index;
    HDC dc = GetDC(popup);
    draw(popup, dc);
    ReleaseDC(popup, dc);
}

int popup_item_at(HWND popup, POINT screen) {
    RECT outer {};
    GetWindowRect(popup, &outer);
    if (!PtInRect(&outer, screen))
        return -2;
    const PopupState* s = state_of(popup);
    const Menu* m = s ? find_menu(s->menu) : nullptr;
    if (!m)
        return -1;
    // The outer test used screen coordinates with the border included; item rectangles are
    // relative to the client area.
    POINT p = screen;
    ScreenToClient(popup, &p);
    PopupLayout layout = popup_layout(*m);
    for (std::size_t i = 0; i < layout.items.size(); ++i)
        if (PtInRect(&layout.items[i], p) && !(m->items[i].flags & MF_SEPARATOR))
            return static_cast<int>(i);
    return -1;
}

RECT popup_item_rect(HWND popup, int index) {
    const PopupState* s = state_of(popup);
    const Menu* m = s ? find_menu(s->menu) : nullptr;
    if (!m || index < 0 || static_cast<std::size_t>(index) >= m->items.size())
        return RECT {};
    PopupLayout layout = popup_layout(*m);
    RECT r = layout.items[static_cast<std::size_t>(index)];
    POINT o { 0, 0 };
    ClientToScreen(popup, &o);
    OffsetRect(&r, o.x, o.y);
    return r;
}

} // namespace menus
