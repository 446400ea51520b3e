// Window words and longs, window procedures and subclassing, window text.
#include "user/window_manager.h"

#include "desktop/desktop.h"

#include <algorithm>
#include <cstring>
#include <vector>

using user::Window;
using user::WindowManager;

// GWL_WNDPROC values name procedures by a token, since a 32-bit LONG cannot
// hold a host function pointer.
static std::vector<WNDPROC>& procedures() {
    // Entries are only ever appended, so a token handed out once names the same procedure for the
    // life of the process.
    static std::vector<WNDPROC> procs;
    return procs;
}

// A token is this base plus the position in the list: the first procedure gets 0x5E900000, the
// third 0x5E900002.
static constexpr LONG PROC_TOKEN_BASE = 0x5E900000;

// A procedure already listed keeps its token, so equal procedures compare equal as tokens. Null
// gives 0, which proc_of maps back to null.
static LONG proc_token(WNDPROC proc) {
    if (!proc)
        return 0;
    auto& procs = procedures();
    auto it = std::find(procs.begin(), procs.end(), proc);
    if (it == procs.end()) {
        procs.push_back(proc);
        // Appending may move the list's storage, so the iterator is taken anew.
        it = std::prev(procs.end());
    }
    return PROC_TOKEN_BASE + static_cast<LONG>(it - procs.begin());
}

static WNDPROC proc_of(LONG token) {
    auto& procs = procedures();
    // The lower bound is tested first, so the subtraction can't go negative before the unsigned
    // comparison.
    if (token < PROC_TOKEN_BASE || static_cast<std::size_t>(token - PROC_TOKEN_BASE) >= procs.size())
        return nullptr;
    return procs[static_cast<std::size_t>(token - PROC_TOKEN_BASE)];
}

// Rejects a negative index before the cast. With 4 extra bytes, a word fits at offset 2 but not at
// 3, and a long only at 0.
static bool extra_range(const Window& w, int index, std::size_t bytes) {
    return index >= 0 && static_cast<std::size_t>(index) + bytes <= w.extra.size();
}

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w) {
        // For a window that is not live in this process, only the instance can be answered, from
        // the desktop's list of top-level windows.
        if (index == GWW_HINSTANCE)
            if (auto t = desktop::top_level(hwnd))
                return t->instance;
        return 0;
    }
    switch (index) {
    case GWW_HINSTANCE: return w->instance;
    // A child reports its parent, a window without one its owner.
    case GWW_HWNDPARENT: return w->parent ? w->parent : w->owner;
    // One field holds both the menu handle and a child's number.
    case GWW_ID: return w->menu;
    default: break;
    }
    if (!extra_range(*w, index, 2))
        return 0;
    auto i = static_cast<std::size_t>(index);
    return static_cast<WORD>(w->extra[i] | (w->extra[i + 1] << 8));
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w)
        return 0;
    WORD old = GetWindowWord(hwnd, index);
    switch (index) {
    // Other programs read the instance from the desktop's list, so a change has to be published.
    case GWW_HINSTANCE: w->instance = value; user::publish(*w); return old;
    case GWW_ID: w->menu = value; return old;
    // Only the owner can be changed this way; a child keeps its parent, though the old value is
    // still returned.
    case GWW_HWNDPARENT: if (!w->parent) w->owner = value; return old;
    default: break;
    }
    if (!extra_range(*w, index, 2))
        return 0;
    auto i = static_cast<std::size_t>(index);
    w->extra[i] = LOBYTE(value);
    w->extra[i + 1] = HIBYTE(value);
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->ex_style);
    // The token is for handing back to SetWindowLong and can't be called; GetWindowProc gives the
    // real pointer.
    case GWL_WNDPROC: return proc_token(w->proc);
    default: break;
    }
    if (!extra_range(*w, index, 4))
        return 0;
    auto i = static_cast<std::size_t>(index);
    // Each byte is widened to DWORD first, as shifting a promoted int by 24 could run into its
    // sign bit.
    return static_cast<LONG>(static_cast<DWORD>(w->extra[i]) | (static_cast<DWORD>(w->extra[i + 1]) << 8) |
                             (static_cast<DWORD>(w->extra[i + 2]) << 16) | (static_cast<DWORD>(w->extra[i + 3]) << 24));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w)
        return 0;
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE: w->style = static_cast<DWORD>(value); return old;
    case GWL_EXSTYLE: w->ex_style = static_cast<DWORD>(value); return old;
    case GWL_WNDPROC:
        // A value that is no known token leaves the procedure alone and returns 0.
        if (WNDPROC p = proc_of(value)) {
            w->proc = p;
            return old;
        }
        return 0;
    default: break;
    }
    if (!extra_range(*w, index, 4))
        return 0;
    auto i = static_cast<std::size_t>(index);
    auto v = static_cast<DWORD>(value);
    // Stores the low byte first, as GetWindowLong reads it: 0x12345678 becomes 78 56 34 12.
    for (std::size_t b = 0; b < 4; ++b)
        w->extra[i + b] = static_cast<BYTE>((v >> (8 * b)) & 0xFF);
    return old;
}

WNDPROC GetWindowProc(HWND hwnd) {
    Window* w = WindowManager::get().find_live(hwnd);
    return w ? w->proc : nullptr;
}

// Returns the previous procedure as a real pointer, which the new one needs to pass messages on. A
// null procedure is refused and changes nothing.
WNDPROC SubclassWindow(HWND hwnd, WNDPROC proc) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w || !proc)
        return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}

// Goes through the window procedure, so a control or a subclass sees the change. A null text is
// sent as an empty one; a window not live in this process is left alone.
void SetWindowText(HWND hwnd, LPCSTR text) {
    if (WindowManager::get().find_live(hwnd))
        SendMessage(hwnd, WM_SETTEXT, 0, FarPtr(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // The size is capped at 0xFFFF, the largest count that fits in 16 bits.
    if (WindowManager::get().find_live(hwnd))
        return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                            FarPtr(buffer)));
    // Another program's top-level window: its caption as the desktop lists it.
    buffer[0] = '\0';
    auto t = desktop::top_level(hwnd);
    if (!t)
        return 0;
    // Cuts the caption to fit with its terminator: "Notes" into a buffer of 4 becomes "Not", and 3
    // is returned.
    int n = std::min(static_cast<int>(t->text.size()), size - 1);
    std::memcpy(buffer, t->text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

// The length of a caption from the desktop's list leaves out the terminator, so a buffer for
// GetWindowText needs one byte more.
int GetWindowTextLength(HWND hwnd) {
    if (WindowManager::get().find_live(hwnd))
        return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
    auto t = desktop::top_level(hwnd);
    return t ? static_cast<int>(t->text.size()) : 0;
}
