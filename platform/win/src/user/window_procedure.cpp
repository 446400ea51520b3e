// Calls into window procedures with the origin of the message, and the
// message-filter hooks that modal loops (message boxes, menus) call.
#include "user/window_procedure.h"

#include "user/window_manager.h"

#include <algorithm>
#include <vector>

namespace user {
namespace {

Origin g_origin = Origin::own;

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

struct Hooks {
    std::vector<Hook> filters;   // newest first
    HHOOK next_handle { 1 };
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace

LRESULT call_procedure(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Origin origin) {
    Origin previous = g_origin;
    g_origin = origin;
    LRESULT r = proc ? proc(hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
    g_origin = previous;
    return r;
}

LRESULT call_window(Window& w, UINT msg, WPARAM wParam, LPARAM lParam, Origin origin) {
    return call_procedure(w.proc, w.hwnd, msg, wParam, lParam, origin);
}

LRESULT call_local(Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    return call_window(w, msg, wParam, lParam, Origin::own);
}

Origin current_origin() { return g_origin; }

void reset_hooks() { hooks() = Hooks {}; }

} // namespace user

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A procedure handing the message on: it keeps the message's origin.
    return proc ? user::call_procedure(proc, hwnd, msg, wParam, lParam, user::current_origin()) : 0;
}

BOOL InSendMessage() { return user::current_origin() == user::Origin::peer_send ? TRUE : FALSE; }

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE, HTASK) {
    if (kind != WH_MSGFILTER || !proc)
        return 0;
    user::Hooks& h = user::hooks();
    HHOOK handle = h.next_handle++;
    h.filters.insert(h.filters.begin(), user::Hook { handle, proc });
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& filters = user::hooks().filters;
    return std::erase_if(filters, [hook](const user::Hook& h) { return h.handle == hook; }) ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto& filters = user::hooks().filters;
    auto it = std::find_if(filters.begin(), filters.end(), [hook](const user::Hook& h) { return h.handle == hook; });
    if (it == filters.end() || ++it == filters.end())
        return 0;
    return it->proc(code, wParam, lParam);
}

BOOL CallMsgFilter(LPMSG msg, int code) {
    auto& filters = user::hooks().filters;
    if (!msg || filters.empty())
        return FALSE;
    // The newest hook is called; it hands the message on with CallNextHookEx.
    return filters.front().proc(code, 0, FarPtr(msg)) ? TRUE : FALSE;
}
