// Window classes: registration, lookup and the class words.
#include "user/window_manager.h"

#include "kernel/ansi_chars.h"
#include "user/system_classes.h"
#include "win/kernel.h"
#include "win/resources.h"

#include <algorithm>
#include <cstring>

namespace user {

// Tries, in this order: the caller's own class, a global class, the same name from another module,
// and last the system table. A system class is thus registered only when no class of that name
// exists yet.
WindowClass* WindowManager::find_class(std::string_view name, HINSTANCE instance) {
    WindowClass* global = nullptr;
    for (auto& c : m_classes) {
        if (!kernel::ansi_same_text(c->name, name))
            continue;
        if (c->instance == instance)
            return c.get();
        // Only remembered, since an exact match by instance may still follow in the list.
        if (c->style & CS_GLOBALCLASS)
            global = c.get();
    }
    if (global)
        return global;
    // A class registered by another module of this process serves too: one
    // process holds one program, and its libraries register for it.
    for (auto& c : m_classes)
        if (kernel::ansi_same_text(c->name, name))
            return c.get();
    return register_system_class(name);
}

// A system class is registered, global and owned by no module, the first
// time the process names it; a forgotten process registers it again.
WindowClass* WindowManager::register_system_class(std::string_view name) {
    for (const SystemClass& s : system_classes()) {
        if (!kernel::ansi_same_text(s.name, name))
            continue;
        // The instance stays 0 from the initialisation, which marks the class as owned by no
        // module.
        WNDCLASS wc {};
        wc.style = s.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = s.proc;
        wc.cbWndExtra = s.wnd_extra;
        wc.hCursor = s.cursor ? LoadCursor(0, s.cursor) : 0;
        // This is a colour index plus 1 and not a brush handle; class_brush turns such values into
        // real brushes.
        wc.hbrBackground = static_cast<HBRUSH>(s.background);
        wc.lpszClassName = s.name;
        if (!RegisterClass(&wc))
            return nullptr;
        // Relies on new classes being added at the end of the list.
        return m_classes.back().get();
    }
    return nullptr;
}

} // namespace user

using user::WindowManager;

// Returns 0 on failure. A name may be registered once per instance; the same name under another
// instance is a separate class.
ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc)
        return 0;
    auto& wm = WindowManager::get();
    for (auto& c : wm.classes())
        if (kernel::ansi_same_text(c->name, wc->lpszClassName) && c->instance == wc->hInstance)
            return 0;
    // The class atom is the name's atom in the process's own table, so it
    // never stands for another name there.
    ATOM atom = AddAtom(wc->lpszClassName);
    // The atom is taken only after the duplicate check, so a refused registration leaves no extra
    // reference in the atom table. UnregisterClass gives this one back.
    if (!atom)
        return 0;
    auto c = std::make_unique<user::WindowClass>();
    c->name = wc->lpszClassName;
    c->atom = atom;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    // Negative extra sizes count as 0, which keeps the conversion to an unsigned size below from
    // becoming huge.
    c->cls_extra = std::max(0, wc->cbClsExtra);
    c->wnd_extra = std::max(0, wc->cbWndExtra);
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    // A menu named by number (MAKEINTRESOURCE) is kept as "#n", which
    // names the same resource.
    if (wc->lpszMenuName) {
        res::Id menu = res::id_from(wc->lpszMenuName);
        c->menu_name = menu.name ? std::string(menu.name) : "#" + std::to_string(menu.number);
    }
    c->extra.assign(static_cast<std::size_t>(c->cls_extra), 0);
    wm.add_class(std::move(c));
    return atom;
}

// Matches name and exact instance, without the wider search of find_class, so a module can't
// remove another's class through its own instance. A class with windows left stays, because they
// still point to it.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    if (!className)
        return FALSE;
    auto& wm = WindowManager::get();
    auto it = std::find_if(wm.classes().begin(), wm.classes().end(), [&](auto& c) {
        return kernel::ansi_same_text(c->name, className) && c->instance == instance;
    });
    if (it == wm.classes().end() || (*it)->window_count > 0)
        return FALSE;
    // The atom is read from the class, so it must be released before the class is removed.
    DeleteAtom((*it)->atom);
    wm.remove_class(it->get());
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, LPWNDCLASS wc) {
    if (!className || !wc)
        return FALSE;
    // The lookup may register a system class as a side effect.
    user::WindowClass* c = WindowManager::get().find_class(className, instance);
    if (!c)
        return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->cls_extra;
    wc->cbWndExtra = c->wnd_extra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    // Both strings point into the class itself and hold only as long as it is registered. A menu
    // given by number comes back as its "#n" text.
    wc->lpszMenuName = c->menu_name.empty() ? nullptr : c->menu_name.c_str();
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    user::Window* w = WindowManager::get().find(hwnd);
    if (!w || !buffer || size <= 0)
        return 0;
    // Leaves room for the terminator: "BUTTON" into a buffer of 4 becomes "BUT", and 3 is
    // returned.
    int n = std::min(static_cast<int>(w->cls->name.size()), size - 1);
    std::memcpy(buffer, w->cls->name.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

// Gives the one place of the handle words for both reading and writing; null tells the callers
// that the index is not one of them.
static WORD* class_word(user::WindowClass& c, int index) {
    switch (index) {
    case GCW_HBRBACKGROUND: return &c.background;
    case GCW_HCURSOR: return &c.cursor;
    case GCW_HICON: return &c.icon;
    default: return nullptr;
    }
}

WORD GetClassWord(HWND hwnd, int index) {
    user::Window* w = WindowManager::get().find(hwnd);
    if (!w)
        return 0;
    user::WindowClass& c = *w->cls;
    if (index >= 0) {
        // An index from 0 up is a byte offset, and both bytes must fit: with 4 extra bytes, 2 is
        // the last valid offset.
        if (static_cast<std::size_t>(index) + 2 > c.extra.size())
            return 0;
        return static_cast<WORD>(c.extra[static_cast<std::size_t>(index)] |
                                 (c.extra[static_cast<std::size_t>(index) + 1] << 8));
    }
    switch (index) {
    case GCW_STYLE: return static_cast<WORD>(c.style);
    case GCW_CBWNDEXTRA: return static_cast<WORD>(c.wnd_extra);
    case GCW_CBCLSEXTRA: return static_cast<WORD>(c.cls_extra);
    default: break;
    }
    WORD* p = class_word(c, index);
    return p ? *p : 0;
}

// The change lands in the shared class, so it concerns every window of it. The extra-size indices
// return their value but are not changed.
WORD SetClassWord(HWND hwnd, int index, WORD value) {
    user::Window* w = WindowManager::get().find(hwnd);
    if (!w)
        return 0;
    user::WindowClass& c = *w->cls;
    WORD old = GetClassWord(hwnd, index);
    if (index >= 0) {
        if (static_cast<std::size_t>(index) + 2 > c.extra.size())
            return 0;
        c.extra[static_cast<std::size_t>(index)] = LOBYTE(value);
        c.extra[static_cast<std::size_t>(index) + 1] = HIBYTE(value);
    } else if (index == GCW_STYLE) {
        // Replaces the whole style; a value without CS_GLOBALCLASS also takes the class out of the
        // global step of find_class.
        c.style = value;
    } else if (WORD* p = class_word(c, index)) {
        *p = value;
    }
    return old;
}
