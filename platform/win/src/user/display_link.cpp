// The glue between the top-level windows and the display backend: surfaces
// kept in step with the windows, damage put before blocking, the backend's
// events turned into hardware input, activation and placement.
#include "user/display_link.h"

#include "user/clipboard.h"
#include "user/event_wait.h"
#include "user/icons.h"
#include "user/input_queue.h"
#include "user/surfaces.h"
#include "user/window_manager.h"

#include "desktop/desktop.h"
#include "display/backend_choice.h"
#include "shell/drop_target.h"

#include <poll.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>

namespace user {
namespace {

// What the backend was last told of a surface, so that only changes go out.
struct Shown {
    display::Rect rect {};
    bool visible { false };
    std::string title;
};

struct Link {
    std::unique_ptr<display::Backend> backend;
    std::map<HWND, Shown> shown;
    std::vector<display::SurfaceId> stacking;
    // Set while the backend's own event is applied, so nothing echoes back.
    bool applying { false };
};

Link& link() {
    static Link l;
    return l;
}

display::SurfaceId id_of(HWND hwnd) { return static_cast<display::SurfaceId>(hwnd); }
HWND hwnd_of(display::SurfaceId id) { return static_cast<HWND>(id); }

display::Rect rect_of(const RECT& r) { return display::Rect { r.left, r.top, r.right - r.left, r.bottom - r.top }; }

Window* own_top(display::SurfaceId id) {
    Window* w = WindowManager::get().find_live(hwnd_of(id));
    return w && !w->parent ? w : nullptr;
}

// Key data as the keyboard gives it: one repeat, the Alt context bit, the
// previous state and the transition bit.
LPARAM key_data(const display::Event& e, bool up) {
    DWORD data = 1;
    if (e.modifiers & display::mod_alt)
        data |= 1u << 29;
    if (e.repeat || up)
        data |= 1u << 30;
    if (up)
        data |= 1u << 31;
    return static_cast<LPARAM>(data);
}

UINT key_message(const display::Event& e, bool up) {
    // Alt held, or Alt itself, makes a system key; F10 too, as the menu key;
    // never with Ctrl held.
    bool sys = !(e.modifiers & display::mod_control) &&
               ((e.modifiers & display::mod_alt) || e.vk == VK_MENU || e.vk == VK_F10);
    if (up)
        return sys ? WM_SYSKEYUP : WM_KEYUP;
    return sys ? WM_SYSKEYDOWN : WM_KEYDOWN;
}

UINT button_message(display::Button b, bool up) {
    switch (b) {
    case display::Button::left: return up ? WM_LBUTTONUP : WM_LBUTTONDOWN;
    case display::Button::middle: return up ? WM_MBUTTONUP : WM_MBUTTONDOWN;
    case display::Button::right: return up ? WM_RBUTTONUP : WM_RBUTTONDOWN;
    case display::Button::none: break;
    }
    return 0;
}

void apply_configure(Window& w, const display::Rect& r) {
    auto it = link().shown.find(w.hwnd);
    if (it == link().shown.end())
        return;
    it->second.rect = r;
    if (rect_of(w.rect) == r)
        return;
    link().applying = true;
    SetWindowPos(w.hwnd, 0, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
    link().applying = false;
}

void apply_focus(HWND top, bool in) {
    link().applying = true;
    if (in)
        activate(top, true);
    else if (active_window() == top)
        activate(0, true);
    link().applying = false;
}

void on_event(const display::Event& e) {
    Window* w = own_top(e.surface);
    if (!w)
        return;
    switch (e.kind) {
    case display::EventKind::key_down:
    case display::EventKind::key_up: {
        bool up = e.kind == display::EventKind::key_up;
        push_key(key_message(e, up), e.vk, key_data(e, up));
        break;
    }
    case display::EventKind::button_down:
    case display::EventKind::button_up:
    case display::EventKind::motion: {
        // The window's own rectangle places the point, so that a click lands
        // where the layer drew, whatever the server thinks of the position.
        POINT screen { w->rect.left + e.x, w->rect.top + e.y };
        UINT msg = e.kind == display::EventKind::motion
                       ? WM_MOUSEMOVE
                       : button_message(e.button, e.kind == display::EventKind::button_up);
        if (msg)
            push_mouse(msg, screen);
        break;
    }
    case display::EventKind::expose:
        w->frame_dirty = true;
        InvalidateRect(w->hwnd, nullptr, TRUE);
        break;
    case display::EventKind::configure: apply_configure(*w, e.rect); break;
    case display::EventKind::close_request: PostMessage(w->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case display::EventKind::focus_in: apply_focus(w->hwnd, true); break;
    case display::EventKind::focus_out: apply_focus(w->hwnd, false); break;
    }
}

// The backend, opened on first use; a display that cannot be opened ends
// the program with the reason, as a program without its screen cannot go on.
display::Backend& backend() {
    Link& l = link();
    if (l.backend)
        return *l.backend;
    try {
        l.backend = display::open_backend();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::exit(1);
    }
    display::Backend& b = *l.backend;
    b.set_handler(on_event);
    // Files dragged from the user's other programs land where the window
    // under the point, or a parent, accepts them.
    b.set_drop_target(display::DropTarget {
        [](display::SurfaceId id, int x, int y) {
            Window* w = own_top(id);
            return w && shell::drop_target_at(w->hwnd, POINT { w->rect.left + x, w->rect.top + y }) != 0;
        },
        [](display::SurfaceId id, int x, int y, const std::vector<std::string>& host_paths) {
            Window* w = own_top(id);
            return w && shell::drop_host_files(w->hwnd, POINT { w->rect.left + x, w->rect.top + y }, host_paths);
        } });
    // Events queued by the program itself show through the pending check
    // below; waiting on a descriptor of theirs too would make every look at
    // an empty queue poll two descriptors instead of one.
    if (b.events_from_outside())
        watch_fd(b.fd(), POLLIN, [](short) {
            if (link().backend)
                link().backend->dispatch();
        });
    set_before_block([] {
        put_damage();
        if (link().backend)
            link().backend->flush();
    });
    // The desktop's clipboard and the user's other programs' share text: a
    // change made here is offered to them, theirs is taken in when a
    // program of the desktop looks.
    set_clipboard_listener([] {
        if (link().backend)
            link().backend->set_clipboard_text(clipboard_text().value_or(""));
    });
    set_clipboard_source([]() -> std::optional<std::string> {
        return link().backend ? link().backend->new_outside_clipboard_text() : std::nullopt;
    });
    // A window's pixels live in memory the backend shares with its server
    // where it can, so a put copies nothing.
    set_surface_memory([](HWND top, int width, int height) -> std::optional<gdi::LentPixels> {
        if (!link().backend)
            return std::nullopt;
        std::optional<display::LentMemory> lent = link().backend->lend_pixels(id_of(top), width, height);
        if (!lent)
            return std::nullopt;
        return gdi::LentPixels { lent->pixels, std::move(lent->keeper) };
    });
    // Events the display library read ahead are dispatched here, so that
    // the caller finds them in the input queue without blocking.
    set_pending_input([] {
        display::Backend* p = link().backend.get();
        if (!p || !p->pending())
            return false;
        p->dispatch();
        return true;
    });
    return b;
}

// How many of the topmost surfaces of `order` must be raised so that the
// screen shows it, when it showed `before`: the fewest that leave the rest
// in the order they had. Raising no more keeps this program's lower windows
// below other programs' windows that lie over them.
std::size_t raised_count(const std::vector<display::SurfaceId>& order, const std::vector<display::SurfaceId>& before) {
    for (auto k = order.begin(); k != order.end(); ++k) {
        // The surfaces below the first k, in the order they had.
        std::vector<display::SurfaceId> rest;
        for (display::SurfaceId id : before)
            if (std::find(k, order.end(), id) != order.end())
                rest.push_back(id);
        if (std::equal(k, order.end(), rest.begin(), rest.end()))
            return static_cast<std::size_t>(k - order.begin());
    }
    return order.size();
}

// This program's surfaces in the desktop's Z order, topmost first.
void restack() {
    Link& l = link();
    std::vector<display::SurfaceId> order;
    for (const desktop::TopLevel& t : desktop::top_levels())
        if (l.shown.count(t.hwnd))
            order.push_back(id_of(t.hwnd));
    if (order == l.stacking)
        return;
    std::size_t k = raised_count(order, l.stacking);
    l.stacking = order;
    if (k)
        l.backend->restack({ order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k) });
}

// The class icon stands for the window where the screen shows one (a
// taskbar, the window manager's switcher).
void show_class_icon(display::Backend& b, const Window& w) {
    std::optional<IconPixels> icon = w.cls->icon ? icon_argb(w.cls->icon) : std::nullopt;
    if (!icon)
        return;
    display::Framebuffer frame { icon->pixels.data(), static_cast<std::size_t>(icon->width) * sizeof(std::uint32_t),
                                 icon->width, icon->height };
    b.set_icon(id_of(w.hwnd), frame);
}

} // namespace

void link_top_level(const Window& w) {
    if (w.parent || w.destroying || !w.created)
        return;
    display::Backend& b = backend();
    Link& l = link();
    display::SurfaceId id = id_of(w.hwnd);
    display::Rect rect = rect_of(w.rect);
    bool visible = (w.style & WS_VISIBLE) != 0;
    auto [it, made] = l.shown.try_emplace(w.hwnd);
    Shown& s = it->second;
    if (made) {
        b.create_surface(id, rect);
        // A pop-up without a caption (a menu, a combo box's list) is the
        // program's to place and never the window manager's to focus.
        if ((w.style & WS_POPUP) && (w.style & WS_CAPTION) != WS_CAPTION)
            b.keep_unmanaged(id);
        s.rect = rect;
        // Drawn before its surface existed: its pixels move to the memory
        // the backend lends.
        renew_surface(w.hwnd);
        surface_of(w.hwnd);
        show_class_icon(b, w);
    } else if (!(s.rect == rect)) {
        s.rect = rect;
        if (!l.applying)
            b.move_surface(id, rect);
    }
    if (made || s.title != w.text) {
        s.title = w.text;
        b.set_title(id, w.text);
    }
    if (s.visible != visible) {
        s.visible = visible;
        b.show_surface(id, visible);
    }
    restack();
}

void unlink_top_level(HWND top) {
    Link& l = link();
    if (!l.shown.erase(top))
        return;
    l.backend->destroy_surface(id_of(top));
    restack();
}

void link_activation(HWND active) {
    Link& l = link();
    if (!l.backend || !l.shown.count(active))
        return;
    // Activation raised the window on the desktop; the screen follows, also
    // when the activation came from the screen itself.
    restack();
    if (!l.applying)
        l.backend->focus(id_of(active));
}

void put_damage() {
    Link& l = link();
    if (!l.backend)
        return;
    // Every surface is looked at: a window's damage is a region kept with its
    // framebuffer, and the windows of one program are few.
    for (const auto& [top, shown] : l.shown) {
        gdi::Framebuffer* pixels = surface_of(top);
        win::Region damage = take_damage(top);
        if (!pixels || damage.empty())
            continue;
        std::vector<display::Rect> rects;
        for (const RECT& r : damage.rects())
            rects.push_back(rect_of(r));
        display::Framebuffer frame { pixels->data(), static_cast<std::size_t>(pixels->width()) * sizeof(std::uint32_t),
                                     pixels->width(), pixels->height() };
        l.backend->put(id_of(top), frame, rects);
    }
}

display::Backend* display_backend() { return link().backend.get(); }

void reset_display_link() {
    Link& l = link();
    if (!l.backend)
        return;
    if (l.backend->events_from_outside())
        unwatch_fd(l.backend->fd());
    set_before_block({});
    set_clipboard_listener({});
    set_clipboard_source({});
    set_surface_memory({});
    set_pending_input({});
    l = Link {};
}

} // namespace user
