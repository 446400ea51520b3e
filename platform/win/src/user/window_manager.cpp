// The window manager's process state and the helpers its parts share.
#include "user/window_manager.h"

namespace user {

// Holds the process's windows and classes and answers questions about the window tree. Windows are
// owned by the map and refer to each other by handle, so relatives are found through a lookup that
// may fail. Walks up the tree use find, which still sees a window being destroyed, while find_live
// hides it.
WindowManager& WindowManager::get() {
    static WindowManager wm;
    return wm;
}

Window* WindowManager::find(HWND hwnd) {
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.get();
}

// The handle must be new, since emplace keeps an existing entry. The reference stays good because
// only the pointer moves.
Window& WindowManager::add_window(std::unique_ptr<Window> w) {
    Window& added = *w;
    m_windows.emplace(added.hwnd, std::move(w));
    return added;
}

void WindowManager::remove_window(HWND hwnd) { m_windows.erase(hwnd); }

WindowClass& WindowManager::add_class(std::unique_ptr<WindowClass> c) {
    m_classes.push_back(std::move(c));
    return *m_classes.back();
}

void WindowManager::remove_class(const WindowClass* c) {
    std::erase_if(m_classes, [c](const auto& owned) { return owned.get() == c; });
}

void WindowManager::clear() {
    m_windows.clear();
    m_classes.clear();
}

Window* WindowManager::find_live(HWND hwnd) {
    Window* w = find(hwnd);
    return w && !w->destroying ? w : nullptr;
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

// Client positions add up along the parents: 5 in a parent at 20 in a top-level window at 100
// gives 125.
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
    // WS_CAPTION is two bits, so both must be set. With an edge of 4, a caption of 20 and a border
    // of 1 the top becomes 23.
    if ((style & WS_CAPTION) == WS_CAPTION)
        f.top += GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    if (style & WS_VSCROLL)
        f.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        f.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return f;
}

} // namespace user
