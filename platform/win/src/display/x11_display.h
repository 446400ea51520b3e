// The X11 backend's class: its connection, its surfaces' X windows and
// images, and the clipboard; requests in x11_display.cpp, input in x11_input.cpp.
#pragma once

#include "display/display_backend.h"
#include "display/x11_atoms.h"
#include "display/x11_clipboard.h"
#include "display/x11_drop.h"
#include "display/x11_image.h"

#include <array>
#include <map>
#include <memory>
#include <set>

namespace display {

struct X11Surface {
    Window window { 0 };
    Rect rect {};                  // the layer's pixels, screen coordinates
    // Shared images alternate, so that the next put is copied while the
    // server still reads the one before; a plain image needs no second.
    std::array<std::unique_ptr<X11Image>, 2> images;
    std::size_t next_image { 0 };
    // The shared image whose memory the layer draws in (scale 1), put
    // without a copy.
    std::unique_ptr<X11Image> lent;
};

class X11Backend final : public Backend {
public:
    X11Backend(Display* display, Visual* visual, int depth, int scale);
    ~X11Backend() override;
    X11Backend(const X11Backend&) = delete;
    X11Backend& operator=(const X11Backend&) = delete;

    Rect screen() const override;
    int scale() const override { return m_scale; }
    void create_surface(SurfaceId id, const Rect& rect) override;
    void keep_unmanaged(SurfaceId id) override;
    void destroy_surface(SurfaceId id) override;
    void move_surface(SurfaceId id, const Rect& rect) override;
    void set_title(SurfaceId id, std::string_view title) override;
    void set_icon(SurfaceId id, const Framebuffer& icon) override;
    void show_surface(SurfaceId id, bool visible) override;
    void restack(const std::vector<SurfaceId>& top_first) override;
    void focus(SurfaceId id) override;
    std::optional<LentMemory> lend_pixels(SurfaceId id, int width, int height) override;
    void put(SurfaceId id, const Framebuffer& frame, const std::vector<Rect>& damage) override;
    Image read_back(SurfaceId id) override;
    bool begin_move_size(SurfaceId id, MoveSize how, int screen_x, int screen_y, Button button) override;
    void grab_pointer(SurfaceId id) override;
    void ungrab_pointer() override;
    void set_clipboard_text(std::string_view text) override;
    std::optional<std::string> new_outside_clipboard_text() override;
    int fd() const override { return ConnectionNumber(m_display); }
    void flush() override { XFlush(m_display); }
    void bell() override { XBell(m_display, 0); }
    bool pending() override { return XPending(m_display) > 0; }
    void dispatch() override;

    Window window_of(SurfaceId id) const;
    const std::uint32_t* lent_pixels(SurfaceId id) const;

private:
    X11Surface* find(SurfaceId id);
    X11Surface* find(Window window, SurfaceId* id);
    void set_size_hints(Window window, const Rect& device);
    Rect device(const Rect& layer) const;
    bool window_manager_offers(Atom feature);
    // A root point in device pixels as a point of the surface, in the layer's.
    bool surface_point(SurfaceId id, int root_x, int root_y, int& x, int& y);

    // Input (x11_input.cpp).
    void translate(XEvent& event);
    void key_event(const XKeyEvent& key, SurfaceId id);
    void button_event(const XButtonEvent& button, SurfaceId id);
    void configure_event(SurfaceId id, X11Surface& surface);
    Event pointer_event(EventKind kind, SurfaceId id, int x, int y, int x_root, int y_root, unsigned state) const;
    int to_layer(int device_value) const;

    Display* m_display;
    Visual* m_visual;
    int m_depth;
    int m_scale;
    bool m_use_shm;
    X11Atoms m_atoms;
    Window m_clipboard_window;
    X11Clipboard m_clipboard;
    X11DropTarget m_drop_target;
    std::map<SurfaceId, X11Surface> m_surfaces;
    std::set<unsigned> m_keys_down;
    Time m_last_time { CurrentTime };
};

} // namespace display
