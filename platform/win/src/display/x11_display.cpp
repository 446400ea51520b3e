// The X11 backend's requests: undecorated top-level windows kept at the
// layer's rectangles times the scale, titles, icons, stacking and puts.
#include "display/x11_display.h"

#include "display/ansi_utf8.h"
#include "display/pixel_copy.h"
#include "display/x11_backend.h"
#include "display/x11_errors.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace display {

namespace {

// Serves the layer's requests on one X connection: each surface is a top-level window kept in
// m_surfaces with its rectangle and the images its pixels travel in. open_x11_backend admits only
// visuals with 0xRRGGBB pixels, then hands the connection to an X11Backend, which closes it.
// Requests name a surface by id, find looks it up, and an id without a surface has no effect.
// Rectangles are in the layer's pixels; device multiplies them by m_scale for the server. put
// sends straight from memory lent by lend_pixels, or else through scaled copies. Drops come back
// in through the hooks given to the drop target.
bool is_rgb_visual(const Visual* visual, int depth) {
    return (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
           visual->blue_mask == 0x0000FF;
}

// Gives an empty list for a missing property, another type or format, and a failed call alike, so
// callers need only test for empty. At most 4096 values are read; what lies beyond is left out.
std::vector<unsigned long> window_property(Display* display, Window window, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // A property of another type still counts as Success, but without its values, which is why the
    // actual type is compared too.
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
            Success && data && actual == type && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data); // format 32 arrives as longs
        values.assign(longs, longs + count);
    }
    // Freed apart from the test above, since Xlib also allocates a buffer for a property it found
    // empty or of the wrong format.
    if (data)
        XFree(data);
    return values;
}

} // namespace

// Returns null when the display does not open or its visual does not fit. An empty name becomes a
// null pointer, with which Xlib takes the name from DISPLAY.
std::unique_ptr<Backend> open_x11_backend(const std::string& display_name, int scale) {
    // Comes before the connection is opened, so the handlers already cover the first requests made
    // on it.
    install_x11_error_handlers();
    Display* display = XOpenDisplay(display_name.empty() ? nullptr : display_name.c_str());
    if (!display)
        return nullptr;
    int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    int depth = DefaultDepth(display, screen);
    if (!is_rgb_visual(visual, depth)) {
        std::fprintf(stderr, "w16: the X display \"%s\" has no 24-bit true-colour visual\n", DisplayString(display));
        // No backend exists yet to own the connection, so it is closed here.
        XCloseDisplay(display);
        return nullptr;
    }
    // From here the backend owns the connection. A scale below 1 becomes 1, since screen() divides
    // by it.
    return std::make_unique<X11Backend>(display, visual, depth, std::max(scale, 1));
}

// Gives 0 for a backend of another kind as well as for an id without a surface.
unsigned long x11_window_of(const Backend& backend, SurfaceId id) {
    const auto* x11 = dynamic_cast<const X11Backend*>(&backend);
    return x11 ? x11->window_of(id) : 0;
}

// Null unless the backend is the X11 one and the surface holds a lent image, so it also tells
// whether puts can go without a copy.
const std::uint32_t* x11_lent_pixels(const Backend& backend, SurfaceId id) {
    const auto* x11 = dynamic_cast<const X11Backend*>(&backend);
    return x11 ? x11->lent_pixels(id) : nullptr;
}

// Members are built in the order the class declares them: the atoms and the clipboard window must
// stay declared before the clipboard that refers to them. The hooks capture this and reach
// m_surfaces, which is built later; that works because they are only stored here and run when drag
// messages arrive. m_use_shm says no more than that the server has the extension; each image is
// still asked whether it is shared.
X11Backend::X11Backend(Display* display, Visual* visual, int depth, int scale)
    : m_display(display), m_visual(visual), m_depth(depth), m_scale(scale),
      m_use_shm(XShmQueryExtension(display) == True), m_atoms(X11Atoms::intern(display)),
      m_clipboard_window(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)),
      m_clipboard(display, m_clipboard_window, m_atoms),
      m_drop_target(display, m_atoms,
                    X11DropTarget::Hooks {
                        [this](Window window, SurfaceId& id) { return find(window, &id) != nullptr; },
                        [this](SurfaceId id, int root_x, int root_y) {
                            // The drag speaks in root device pixels, the layer in pixels of its
                            // surface. A surface that has gone meanwhile refuses the drop.
                            int x = 0, y = 0;
                            return surface_point(id, root_x, root_y, x, y) && drop_accepted_at(id, x, y);
                        },
                        [this](SurfaceId id, int root_x, int root_y, const std::vector<std::string>& paths) {
                            int x = 0, y = 0;
                            return surface_point(id, root_x, root_y, x, y) && deliver_drop(id, x, y, paths);
                        } }) {
    // Held keys then repeat as presses alone, which tells repeats apart.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
}

X11Backend::~X11Backend() {
    // The images are released while the connection is still open. The surfaces' windows are not
    // destroyed one by one: the server removes them when the connection closes.
    m_surfaces.clear();
    XDestroyWindow(m_display, m_clipboard_window);
    XCloseDisplay(m_display);
}

// The division rounds down, so the layer never counts a pixel that is only partly on the screen:
// 1367 device pixels at scale 2 are 683.
Rect X11Backend::screen() const {
    int screen = DefaultScreen(m_display);
    return Rect { 0, 0, DisplayWidth(m_display, screen) / m_scale, DisplayHeight(m_display, screen) / m_scale };
}

// X refuses windows of zero width or height, so each side is at least one layer pixel. At scale 2,
// a rectangle at 10,20 of size 0 by 5 becomes 20,40 of size 2 by 10.
Rect X11Backend::device(const Rect& layer) const {
    return Rect { layer.x * m_scale, layer.y * m_scale, std::max(layer.width, 1) * m_scale,
                  std::max(layer.height, 1) * m_scale };
}

// The pointer stays good while other surfaces come and go, as map entries do not move; it ends
// when this surface is destroyed.
X11Surface* X11Backend::find(SurfaceId id) {
    auto it = m_surfaces.find(id);
    return it == m_surfaces.end() ? nullptr : &it->second;
}

// Writes the id only when a surface matches, so on null the caller's value is unchanged.
X11Surface* X11Backend::find(Window window, SurfaceId* id) {
    for (auto& [surface_id, surface] : m_surfaces)
        if (surface.window == window) {
            *id = surface_id;
            return &surface;
        }
    return nullptr;
}

// Asks the server where the window is instead of using the stored rectangle, so the answer also
// holds when a window manager has put the window elsewhere. x and y are written only on success.
bool X11Backend::surface_point(SurfaceId id, int root_x, int root_y, int& x, int& y) {
    X11Surface* s = find(id);
    if (!s)
        return false;
    Window child = 0;
    int device_x = 0, device_y = 0;
    if (!XTranslateCoordinates(m_display, DefaultRootWindow(m_display), s->window, root_x, root_y, &device_x,
                               &device_y, &child))
        return false;
    x = to_layer(device_x);
    y = to_layer(device_y);
    return true;
}

Window X11Backend::window_of(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    return it == m_surfaces.end() ? 0 : it->second.window;
}

const std::uint32_t* X11Backend::lent_pixels(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    return it != m_surfaces.end() && it->second.lent ? it->second.lent->data() : nullptr;
}

// Takes device pixels, as device() returns them. Creating and moving both call this so that the
// hints agree with the geometry requested.
void X11Backend::set_size_hints(Window window, const Rect& device_rect) {
    XSizeHints hints {};
    // The layer places its windows; the window manager is asked to keep that.
    hints.flags = USPosition | USSize | PPosition | PSize;
    hints.x = device_rect.x;
    hints.y = device_rect.y;
    hints.width = device_rect.width;
    hints.height = device_rect.height;
    XSetWMNormalHints(m_display, window, &hints);
}

// An id already in use loses its old window first. The new window stays unmapped until
// show_surface.
void X11Backend::create_surface(SurfaceId id, const Rect& rect) {
    destroy_surface(id);
    Rect d = device(rect);
    XSetWindowAttributes attributes {};
    // Without a background the server does not fill newly exposed areas, which would flash before
    // the next put.
    attributes.background_pixmap = None; // the layer paints every pixel
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            ExposureMask | StructureNotifyMask | FocusChangeMask;
    // Visual and depth are the screen's defaults, the same as the root's, so the inherited
    // colormap fits. Another visual would need its own colormap and border pixel, or the server
    // would answer BadMatch.
    Window window = XCreateWindow(m_display, DefaultRootWindow(m_display), d.x, d.y, static_cast<unsigned>(d.width),
                                  static_cast<unsigned>(d.height), 0, m_depth, InputOutput, m_visual,
                                  CWBackPixmap | CWEventMask, &attributes);
    set_size_hints(window, d);
    // With this protocol set, closing the window arrives as a client message; without it a window
    // manager may cut the whole connection, and every surface with it.
    XSetWMProtocols(m_display, window, &m_atoms.wm_delete_window, 1);
    // The layer draws the Windows frame itself: no window-manager decorations.
    std::array<long, 5> motif { 2 /* decorations given */, 0, 0 /* none */, 0, 0 };
    // Format 32 data is passed to Xlib as longs, even where a long has 64 bits; an array of 32-bit
    // integers would be misread there.
    XChangeProperty(m_display, window, m_atoms.motif_wm_hints, m_atoms.motif_wm_hints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif.data()), static_cast<int>(motif.size()));
    XWMHints wm_hints {};
    // Tells the window manager that this window relies on it to be given the keyboard focus.
    wm_hints.flags = InputHint;
    wm_hints.input = True;
    XSetWMHints(m_display, window, &wm_hints);
    XClassHint class_hint { const_cast<char*>("w16"), const_cast<char*>("W16") };
    XSetClassHint(m_display, window, &class_hint);
    m_drop_target.announce(window);
    // The surface starts without images; the first put makes them at the size then needed.
    m_surfaces[id] = X11Surface { window, rect, {}, 0 };
}

// Window managers look at this flag when a window is mapped, so it has to be set before
// show_surface to keep them away from the window.
void X11Backend::keep_unmanaged(SurfaceId id) {
    X11Surface* s = find(id);
    if (!s)
        return;
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    XChangeWindowAttributes(m_display, s->window, CWOverrideRedirect, &attributes);
}

// An unknown id is ignored, which lets create_surface call this without checking.
void X11Backend::destroy_surface(SurfaceId id) {
    auto it = m_surfaces.find(id);
    if (it == m_surfaces.end())
        return;
    for (auto& image : it->second.images)
        image.reset();
    it->second.lent.reset();
    XDestroyWindow(m_display, it->second.window);
    m_surfaces.erase(it);
}

void X11Backend::move_surface(SurfaceId id, const Rect& rect) {
    X11Surface* s = find(id);
    if (!s)
        return;
    Rect d = device(rect);
    // put and read_back take their size from this rectangle, so it changes at once, without
    // waiting for the server. The next copying put sees the new size and replaces its images.
    s->rect = rect;
    set_size_hints(s->window, d);
    XMoveResizeWindow(m_display, s->window, d.x, d.y, static_cast<unsigned>(d.width), static_cast<unsigned>(d.height));
}

// The title is stored twice: as UTF-8 for window managers that read _NET_WM_NAME, and in WM_NAME,
// whose STRING type is defined as Latin-1, for the others.
void X11Backend::set_title(SurfaceId id, std::string_view title) {
    X11Surface* s = find(id);
    if (!s)
        return;
    std::string utf8 = ansi_to_utf8(title);
    XChangeProperty(m_display, s->window, m_atoms.net_wm_name, m_atoms.utf8_string, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    std::string latin1 = utf8_to_latin1(utf8);
    XChangeProperty(m_display, s->window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
}

// An icon without pixels leaves the one set before in place.
void X11Backend::set_icon(SurfaceId id, const Framebuffer& icon) {
    X11Surface* s = find(id);
    if (!s || icon.width <= 0 || icon.height <= 0)
        return;
    // Width, height, then the ARGB pixels, each in a long as format 32 wants.
    std::vector<unsigned long> data { static_cast<unsigned long>(icon.width), static_cast<unsigned long>(icon.height) };
    // Rows lie stride bytes apart, so the address is worked out in bytes and not in pixels. Each
    // 32-bit pixel widens to a long on insertion: a 32 by 32 icon gives 2 + 1024 = 1026 values.
    for (int y = 0; y < icon.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(icon.pixels) +
                                                                 icon.stride * static_cast<std::size_t>(y));
        data.insert(data.end(), row, row + icon.width);
    }
    XChangeProperty(m_display, s->window, m_atoms.net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

// Mapping is only requested here; the window may become viewable later, once the window manager
// has agreed.
void X11Backend::show_surface(SurfaceId id, bool visible) {
    X11Surface* s = find(id);
    if (!s)
        return;
    if (visible)
        XMapWindow(m_display, s->window);
    else
        XUnmapWindow(m_display, s->window);
}

// For the order A, B, C it raises C, then B, then A. Ids without a surface are passed over.
void X11Backend::restack(const std::vector<SurfaceId>& top_first) {
    // Raising from the bottom up leaves them in the order given, and goes
    // through the window manager where there is one.
    for (auto it = top_first.rbegin(); it != top_first.rend(); ++it)
        if (X11Surface* s = find(*it))
            XRaiseWindow(m_display, s->window);
}

void X11Backend::focus(SurfaceId id) {
    X11Surface* s = find(id);
    if (!s)
        return;
    // A window not yet viewable cannot take the focus; that is no fault.
    X11ErrorTrap trap(m_display);
    // Passing the recorded time lets the server ignore this request if the focus has changed
    // since, so a late call does not take it back.
    XSetInputFocus(m_display, s->window, RevertToParent, m_last_time);
}

// Nothing is lent at other scales, since the layer's pixels then differ from the window's, nor
// without shared memory. The caller then keeps its own memory and put copies from it.
std::optional<LentMemory> X11Backend::lend_pixels(SurfaceId id, int width, int height) {
    X11Surface* s = find(id);
    if (!s || m_scale != 1 || !m_use_shm || width <= 0 || height <= 0)
        return std::nullopt;
    auto image = std::make_unique<X11Image>(m_display, m_visual, m_depth, width, height, true);
    // The layer's rows are packed 32-bit pixels: only an image laid out so
    // can be its memory.
    if (!image->shared() || image->stride() != static_cast<std::size_t>(width) * sizeof(std::uint32_t))
        return std::nullopt;
    // Filled in before the move below, after which the local pointer is null. A surface holds one
    // loan; a new one replaces it.
    LentMemory lent { image->data(), image->mapping() };
    s->lent = std::move(image);
    return lent;
}

// Damage is in the layer's pixels and is clipped to both the frame and the surface, as the two can
// differ in size after a move.
void X11Backend::put(SurfaceId id, const Framebuffer& frame, const std::vector<Rect>& damage) {
    X11Surface* s = find(id);
    if (!s)
        return;
    GC gc = DefaultGC(m_display, DefaultScreen(m_display));
    // Address and size must both match the loan; any other frame, even one in the same memory with
    // another size, takes the copying path below.
    if (s->lent && frame.pixels == s->lent->data() && frame.width == s->lent->width() &&
        frame.height == s->lent->height()) {
        for (const Rect& r : damage) {
            Rect clipped = clip_to(r, std::min(frame.width, s->rect.width), std::min(frame.height, s->rect.height));
            if (clipped.width > 0)
                s->lent->send(s->window, gc, clipped.x, clipped.y, clipped.width, clipped.height);
        }
        // The layer draws in this memory as soon as the put returns.
        s->lent->wait_for_server();
        return;
    }
    Rect d = device(s->rect);
    X11Image* image = s->images[s->next_image].get();
    if (!image || image->width() != d.width || image->height() != d.height) {
        // Both images are replaced together so that their sizes agree. The second is made only
        // when the first really became shared, and next_image returns to 0 because slot 1 may be
        // empty.
        s->images[0] = std::make_unique<X11Image>(m_display, m_visual, m_depth, d.width, d.height, m_use_shm);
        s->images[1].reset();
        if (s->images[0]->shared())
            s->images[1] = std::make_unique<X11Image>(m_display, m_visual, m_depth, d.width, d.height, true);
        s->next_image = 0;
        image = s->images[0].get();
    }
    // The server reads only the rectangles sent, so only those need the
    // framebuffer's pixels, whatever the image held before.
    int width = std::min(frame.width, s->rect.width);
    int height = std::min(frame.height, s->rect.height);
    // All copying ends before the first send. Once a rectangle is sent, the server may be reading
    // the image, and an overlapping rectangle copied after that would change pixels under it.
    std::vector<Rect> sent;
    std::uint32_t* pixels = image->pixels();
    for (const Rect& r : damage) {
        Rect clipped = clip_to(r, width, height);
        if (clipped.width <= 0)
            continue;
        copy_scaled(frame, clipped, m_scale, pixels, image->stride());
        sent.push_back(clipped);
    }
    // The same rectangles in device pixels: 3,4 of size 10 by 5 at scale 2 is sent as 6,8 of size
    // 20 by 10.
    for (const Rect& r : sent)
        image->send(s->window, gc, r.x * m_scale, r.y * m_scale, r.width * m_scale, r.height * m_scale);
    // Switches between 0 and 1 only when there is a second image; otherwise slot 0 serves each
    // put.
    if (s->images[1])
        s->next_image ^= 1;
}

// The image is in device pixels: a surface of 100 by 50 at scale 2 gives 200 by 100.
Image X11Backend::read_back(SurfaceId id) {
    X11Surface* s = find(id);
    if (!s)
        return {};
    Rect d = device(s->rect);
    // The server grants this only for a viewable window that lies within the screen.
    XImage* x_image = XGetImage(m_display, s->window, 0, 0, static_cast<unsigned>(d.width),
                                static_cast<unsigned>(d.height), AllPlanes, ZPixmap);
    if (!x_image)
        return {};
    Image image { d.width, d.height, {} };
    image.pixels.reserve(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height));
    // XGetPixel deals with the image's byte order and padding. The mask drops the top byte, which
    // carries no colour.
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            image.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(x_image, x, y)) & 0xFFFFFFu);
    XDestroyImage(x_image);
    return image;
}

bool X11Backend::window_manager_offers(Atom feature) {
    Window root = DefaultRootWindow(m_display);
    std::vector<unsigned long> check = window_property(m_display, root, m_atoms.net_supporting_wm_check, XA_WINDOW);
    if (check.empty())
        return false;
    // A window manager that has gone leaves its root properties behind; its
    // check window, gone with it, tells.
    std::vector<unsigned long> own;
    {
        // The window named on the root may no longer exist, and asking about it then raises an X
        // error, which here simply means no.
        X11ErrorTrap trap(m_display);
        own = window_property(m_display, check[0], m_atoms.net_supporting_wm_check, XA_WINDOW);
        if (trap.failed())
            return false;
    }
    // The id may since have passed to some other window; only one whose property names itself
    // belongs to a running window manager.
    if (own.empty() || own[0] != check[0])
        return false;
    std::vector<unsigned long> supported = window_property(m_display, root, m_atoms.net_supported, XA_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

// False means that nothing was started and the caller has to carry out the move itself. The point
// is in the layer's screen pixels.
bool X11Backend::begin_move_size(SurfaceId id, MoveSize how, int screen_x, int screen_y, Button button) {
    X11Surface* s = find(id);
    if (!s || !window_manager_offers(m_atoms.net_wm_moveresize))
        return false;
    // The window manager takes the pointer for the move; a grab held would stop it.
    XUngrabPointer(m_display, CurrentTime);
    XEvent message {};
    message.xclient.type = ClientMessage;
    message.xclient.window = s->window;
    message.xclient.message_type = m_atoms.net_wm_moveresize;
    message.xclient.format = 32;
    // The protocol wants root device pixels: 150 at scale 2 becomes 300.
    message.xclient.data.l[0] = screen_x * m_scale;
    message.xclient.data.l[1] = screen_y * m_scale;
    message.xclient.data.l[2] = static_cast<long>(how); // the same order as the protocol's directions
    message.xclient.data.l[3] = static_cast<long>(button);
    message.xclient.data.l[4] = 1;                      // a normal application
    // Sent to the root with these masks because that is where a window manager listens for such
    // requests.
    XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &message);
    // Xlib buffers requests; the flush starts the move now and not at some later call.
    XFlush(m_display);
    return true;
}

// With owner_events False, pointer events are reported to this surface wherever the pointer is, so
// a drag can be followed outside the window. The grab is not taken if another program holds one.
void X11Backend::grab_pointer(SurfaceId id) {
    if (X11Surface* s = find(id))
        XGrabPointer(m_display, s->window, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
}

void X11Backend::ungrab_pointer() { XUngrabPointer(m_display, CurrentTime); }

// The recorded server time goes along because the server orders claims to a selection by time and
// ignores one older than the present owner's.
void X11Backend::set_clipboard_text(std::string_view text) { m_clipboard.own(text, m_last_time); }

std::optional<std::string> X11Backend::new_outside_clipboard_text() { return m_clipboard.take_new(m_last_time); }

} // namespace display
