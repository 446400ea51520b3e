// The X11 backend's input: X events read from the connection and turned
// into backend events in the layer's pixels, delivered to the handler.
#include "display/x11_display.h"

#include "display/x11_keys.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace display {

namespace {

// Reads X events from the connection and turns them into Event records for deliver(). dispatch()
// passes each one to translate(), which offers it to the clipboard and the drop target, then
// checks for keyboard remapping and image completions, and only then looks up the surface of the
// event's window. Positions and sizes go from device pixels to layer pixels through to_layer(),
// and X state masks become modifier flags here. Key, button and motion events also leave their
// server time in m_last_time, while m_keys_down remembers held keys to recognise repeats.
std::uint32_t modifiers_of(unsigned state) {
    std::uint32_t m = 0;
    if (state & ShiftMask) m |= mod_shift;
    if (state & ControlMask) m |= mod_control;
    if (state & Mod1Mask) m |= mod_alt;
    if (state & LockMask) m |= mod_caps_lock;
    if (state & Mod2Mask) m |= mod_num_lock;
    if (state & Button1Mask) m |= mod_left_button;
    if (state & Button2Mask) m |= mod_middle_button;
    if (state & Button3Mask) m |= mod_right_button;
    return m;
}

Button button_of(unsigned x_button) {
    switch (x_button) {
    case Button1: return Button::left;
    case Button2: return Button::middle;
    case Button3: return Button::right;
    default: return Button::none; // wheels and extra buttons: Windows 3.1 has none
    }
}

std::uint32_t button_flag(Button b) {
    switch (b) {
    case Button::left: return mod_left_button;
    case Button::middle: return mod_middle_button;
    case Button::right: return mod_right_button;
    default: return 0;
    }
}

} // namespace

// With a scale of 2, 5 becomes 2 and -1 becomes -((1 + 1) / 2) = -1, where plain integer division
// would give 0 and place the point inside the window.
int X11Backend::to_layer(int device_value) const {
    // Rounds towards minus infinity, so that points left of a window stay left.
    return device_value >= 0 ? device_value / m_scale : -((-device_value + m_scale - 1) / m_scale);
}

void X11Backend::dispatch() {
    // XNextEvent blocks on an empty queue, so it is called only while events are pending.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        translate(event);
    }
}

// Fills what motion and button events share; the callers add the time and, for buttons, the button
// itself.
Event X11Backend::pointer_event(EventKind kind, SurfaceId id, int x, int y, int x_root, int y_root,
                                unsigned state) const {
    Event e;
    e.kind = kind;
    e.surface = id;
    e.x = to_layer(x);
    e.y = to_layer(y);
    e.screen_x = to_layer(x_root);
    e.screen_y = to_layer(y_root);
    e.modifiers = modifiers_of(state);
    return e;
}

void X11Backend::translate(XEvent& event) {
    if (m_clipboard.handle(event) || m_drop_target.handle(event))
        return;
    // Xlib caches the keyboard mapping; without this refresh the lookups in key_event() would go
    // on using the old layout.
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        return;
    }
    // A completion taken from the queue has to be counted here: if it were dropped, m_in_flight
    // would stay too high and wait_for_server() would wait for an event that is already gone. The
    // lent image is checked too, as its puts may still be outstanding.
    for (auto& [id, surface] : m_surfaces)
        for (X11Image* image : { surface.images[0].get(), surface.images[1].get(), surface.lent.get() })
            if (image && image->completes(event)) {
                image->completed();
                return;
            }
    SurfaceId id = 0;
    // Events for windows that belong to no surface end here.
    X11Surface* surface = find(event.xany.window, &id);
    if (!surface)
        return;
    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        key_event(event.xkey, id);
        break;
    case ButtonPress:
    case ButtonRelease:
        button_event(event.xbutton, id);
        break;
    case MotionNotify: {
        // QueuedAlready does no reading from the connection, and the peek leaves the next event in
        // place. Only a directly following motion of the same window replaces this one, so a
        // button press between two motions still comes after the position that preceded it.
        m_last_time = event.xmotion.time;
        // Only the newest position of a run of motions matters.
        if (XEventsQueued(m_display, QueuedAlready) > 0) {
            XEvent next;
            XPeekEvent(m_display, &next);
            if (next.type == MotionNotify && next.xmotion.window == surface->window)
                break;
        }
        const XMotionEvent& m = event.xmotion;
        Event e = pointer_event(EventKind::motion, id, m.x, m.y, m.x_root, m.y_root, m.state);
        e.time = static_cast<std::uint32_t>(m.time);
        deliver(e);
        break;
    }
    case Expose: {
        const XExposeEvent& x = event.xexpose;
        Event e;
        e.kind = EventKind::expose;
        e.surface = id;
        // The left and top edges round down and the right and bottom edges round up, so the whole
        // exposed area is covered. At scale 2, x 3 and width 4 give left 1 and right to_layer(8) =
        // 4, a width of 3.
        int left = to_layer(x.x), top = to_layer(x.y);
        e.rect = Rect { left, top, to_layer(x.x + x.width + m_scale - 1) - left,
                        to_layer(x.y + x.height + m_scale - 1) - top };
        deliver(e);
        break;
    }
    case ConfigureNotify:
        configure_event(id, *surface);
        break;
    // The window manager only asks; the window stays open here and the handler decides what
    // follows.
    case ClientMessage:
        if (event.xclient.message_type == m_atoms.wm_protocols &&
            static_cast<Atom>(event.xclient.data.l[0]) == m_atoms.wm_delete_window) {
            Event e;
            e.kind = EventKind::close_request;
            e.surface = id;
            deliver(e);
        }
        break;
    case FocusIn:
    case FocusOut: {
        const XFocusChangeEvent& f = event.xfocus;
        // These do not mean that the window itself gained or lost the focus: they come from the
        // pointer's position, from a move to or from a child window, or from a keyboard grab
        // starting or ending.
        if (f.detail == NotifyPointer || f.detail == NotifyInferior || f.mode == NotifyGrab || f.mode == NotifyUngrab)
            break;
        // Keys let go while another window had the focus send no release here.
        if (event.type == FocusOut)
            m_keys_down.clear();
        Event e;
        e.kind = event.type == FocusIn ? EventKind::focus_in : EventKind::focus_out;
        e.surface = id;
        deliver(e);
        break;
    }
    default:
        break;
    }
}

void X11Backend::key_event(const XKeyEvent& key, SurfaceId id) {
    m_last_time = key.time;
    // XLookupString takes a pointer to a non-const event. Its text is ignored; only the keysym
    // chosen by the modifiers is used, next to the unshifted one from index 0.
    XKeyEvent copy = key;
    char text[16];
    KeySym typed = NoSymbol;
    XLookupString(&copy, text, sizeof text, &typed, nullptr);
    KeySym base = XLookupKeysym(&copy, 0);
    Event e;
    e.kind = key.type == KeyPress ? EventKind::key_down : EventKind::key_up;
    e.surface = id;
    e.vk = vk_of_keysym(base, typed);
    e.character = key.type == KeyPress ? character_of_keysym(typed, (key.state & ControlMask) != 0) : 0;
    e.modifiers = modifiers_of(key.state);
    e.time = static_cast<std::uint32_t>(key.time);
    // insert() reports false when the keycode is already in the set, so a second press without a
    // release between them counts as a repeat. This is why the set is emptied when the focus
    // leaves.
    if (key.type == KeyPress)
        e.repeat = !m_keys_down.insert(key.keycode).second;
    else
        m_keys_down.erase(key.keycode);
    // Keys with neither a code nor a character are not delivered, but m_keys_down has already been
    // updated for them.
    if (e.vk || e.character)
        deliver(e);
}

// X gives the state from just before the event. A first left press arrives without Button1Mask and
// its flag is added; the release arrives with the mask and its flag is removed.
void X11Backend::button_event(const XButtonEvent& button, SurfaceId id) {
    m_last_time = button.time;
    Button b = button_of(button.button);
    if (b == Button::none)
        return;
    bool down = button.type == ButtonPress;
    Event e = pointer_event(down ? EventKind::button_down : EventKind::button_up, id, button.x, button.y,
                            button.x_root, button.y_root, button.state);
    e.button = b;
    // The button flags tell the state after this press or release.
    e.modifiers = down ? e.modifiers | button_flag(b) : e.modifiers & ~button_flag(b);
    e.time = static_cast<std::uint32_t>(button.time);
    deliver(e);
}

void X11Backend::configure_event(SurfaceId id, X11Surface& surface) {
    // A window manager may have put the window in a frame of its own: the
    // root position is asked, not taken from the event.
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, surface.window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    Window root = 0;
    int wx = 0, wy = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // Only the size is used from this answer; wx and wy are relative to the parent window, which
    // may be a frame.
    XGetGeometry(m_display, surface.window, &root, &wx, &wy, &width, &height, &border, &depth);
    Rect now { to_layer(x), to_layer(y), to_layer(static_cast<int>(width)), to_layer(static_cast<int>(height)) };
    // Both queries return the present state, so several queued notifications can lead to the same
    // rectangle; only a change is delivered.
    if (now == surface.rect)
        return;
    surface.rect = now;
    Event e;
    e.kind = EventKind::configure;
    e.surface = id;
    e.rect = now;
    deliver(e);
}

} // namespace display
