// The window manager's process state and the helpers its parts share.
#include "user/window_manager.h"

#include "user/message_origin.h"

namespace user {

WindowManager& WindowManager::get() {
    static WindowManager wm;
    return wm;
}

Window* WindowManager::find(HWND hwnd) {
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

Window* WindowManager::find_live(HWND hwnd) {
    Window* w = find(hwnd);
    return w && !w->destroying ? w : nullptr;
}

static unsigned char fold(unsigned char c) {
    // Code page 1252: ASCII letters and the Latin-1 letters (not the
    // multiplication and division signs) fold to upper case; a few letters
    // of the 0x80 block have their upper case there too.
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
    }
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool in_tree(HWND root, HWND hwnd) {
    WindowManager& wm = WindowManager::get();
    while (hwnd) {
        if (hwnd == root)
            return true;
        Window* w = wm.find(hwnd);
        hwnd = w ? w->parent : 0;
    }
    return false;
}

POINT client_origin(const Window& w) {
    POINT p { w.client.left, w.client.top };
    HWND parent = w.parent;
    while (parent) {
        Window* pw = WindowManager::get().find(parent);
        if (!pw)
            break;
        p.x += pw->client.left;
        p.y += pw->client.top;
        parent = pw->parent;
    }
    return p;
}

RECT frame_for(DWORD style, DWORD ex_style) {
    RECT f {};
    int edge = 0;
    if (style & WS_THICKFRAME)
        edge = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_CAPTION) == WS_DLGFRAME || (ex_style & WS_EX_DLGMODALFRAME))
        edge = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        edge = GetSystemMetrics(SM_CXBORDER);
    f.left = f.top = f.right = f.bottom = edge;
    if ((style & WS_CAPTION) == WS_CAPTION)
        f.top += GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    if (style & WS_VSCROLL)
        f.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        f.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return f;
}

LRESULT call_local(Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    OriginScope local(false);
    WindowManager& wm = WindowManager::get();
    ++wm.send_depth;
    LRESULT r = w.proc ? w.proc(w.hwnd, msg, wParam, lParam) : DefWindowProc(w.hwnd, msg, wParam, lParam);
    --wm.send_depth;
    return r;
}

} // namespace user
