// The window manager's per-process state: classes, the window tree and the
// helpers the user services share. Top-level Z order and handle allocation
// belong to the desktop (desktop/desktop.h); everything else lives here.
#pragma once

#include "region/region.h"
#include "win/user.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace user {

struct WindowClass {
    std::string name;
    ATOM atom { 0 };                // the name in the process's atom table
    UINT style { 0 };
    WNDPROC proc { nullptr };
    int cls_extra { 0 };
    int wnd_extra { 0 };
    HINSTANCE instance { 0 };
    HICON icon { 0 };
    HCURSOR cursor { 0 };
    HBRUSH background { 0 };
    std::string menu_name;
    std::vector<BYTE> extra;
    int window_count { 0 };
};

// A window scroll bar's range and position, and which arrows are disabled
// (ESB_ bits: 1 the left or up arrow, 2 the right or down one).
struct ScrollBarState {
    int min { 0 };
    int max { 100 };
    int pos { 0 };
    UINT disabled { 0 };
};

struct Window {
    HWND hwnd { 0 };
    WindowClass* cls { nullptr };
    WNDPROC proc { nullptr };
    DWORD style { 0 };
    DWORD ex_style { 0 };
    HWND parent { 0 };              // 0 for a top-level window
    HWND owner { 0 };
    std::vector<HWND> children;     // Z order, topmost first
    RECT rect {};                   // window rectangle, parent's client coordinates
    RECT client {};                 // client rectangle, same coordinates
    std::string text;
    HINSTANCE instance { 0 };
    HMENU menu { 0 };               // the control id for a child window
    std::vector<BYTE> extra;
    win::Region update;             // invalidated client area, client coordinates
    bool update_erase { false };
    bool frame_dirty { false };     // the non-client area waits for WM_NCPAINT
    bool frame_active { false };    // the frame is drawn in the active colours
    ScrollBarState hscroll;         // shown while the style has WS_HSCROLL
    ScrollBarState vscroll;         // and WS_VSCROLL
    RECT normal {};                 // restored position
    POINT min_pos { -1, -1 };
    POINT max_pos { -1, -1 };
    HFONT font { 0 };               // a control's WM_SETFONT font, 0 the system font
    bool destroying { false };
    bool created { false };         // WM_CREATE has returned
};

class WindowManager {
public:
    static WindowManager& get();

    Window* find(HWND hwnd);
    Window* find_live(HWND hwnd);   // not being destroyed
    // A registered class, or a system class (user/system_classes.h)
    // registered on first use; nullptr for an unknown name.
    WindowClass* find_class(std::string_view name, HINSTANCE instance);
    // Every window of the process, by handle; they are added and removed
    // only where windows are made and destroyed (window_tree.cpp).
    const std::map<HWND, std::unique_ptr<Window>>& windows() const { return m_windows; }
    Window& add_window(std::unique_ptr<Window> w);
    void remove_window(HWND hwnd);
    // The classes, registered and unregistered in window_class.cpp.
    const std::vector<std::unique_ptr<WindowClass>>& classes() const { return m_classes; }
    WindowClass& add_class(std::unique_ptr<WindowClass> c);
    void remove_class(const WindowClass* c);
    void clear();

private:
    WindowClass* register_system_class(std::string_view name);

    std::map<HWND, std::unique_ptr<Window>> m_windows;
    std::vector<std::unique_ptr<WindowClass>> m_classes;
};

// The focus, capture and this program's active window, kept by focus.cpp.
HWND focus_window();
HWND capture_window();
HWND active_window();
// A window going away: focus, capture and activation leave it and what lies
// below it.
void release_input_of(HWND hwnd);
void reset_focus();

// Whether hwnd is root or lies below it in the window tree.
bool in_tree(HWND root, HWND hwnd);
// Screen position of a window's client origin.
POINT client_origin(const Window& w);
// The non-client frame a style gives: client = window rect shrunk by it.
RECT frame_for(DWORD style, DWORD ex_style);

// Sends a message made in this process to one of its windows (the one path
// of user/window_procedure.h with the origin "own").
LRESULT call_local(Window& w, UINT msg, WPARAM wParam, LPARAM lParam);
// Forgets every window, class, queued message and timer of the process.
void reset_windows();
void reset_queue();
void reset_hooks();
// Drops queued messages and timers of a window that is going away.
void forget_window_messages(HWND hwnd);
// Tells the desktop about a top-level window's text, placement or visibility.
void publish(const Window& w);
// Activation of a top-level window of this process.
void activate(HWND hwnd, bool set_focus);
// When the active window goes away or hides: the next visible top-level
// window of this program in Z order becomes active, or none.
void activate_other(HWND leaving);
// Another program's window became active: this program's active window
// old loses it (WM_NCACTIVATE, WM_ACTIVATE, then WM_ACTIVATEAPP to all).
void deactivate_for_peer(HWND old, HWND next, HINSTANCE next_task);

} // namespace user
