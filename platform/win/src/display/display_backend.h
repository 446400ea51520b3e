// The display backend the window layer draws through: top-level surfaces,
// their pixels on screen, and the screen's input turned into backend events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// The window layer's handle of a top-level window.
using SurfaceId = std::uint32_t;

// A rectangle in the layer's pixels (screen coordinates for surfaces).
struct Rect {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
    bool operator==(const Rect&) const = default;
};

// A borrowed 32-bit framebuffer: 0x00RRGGBB pixels (icons: 0xAARRGGBB),
// rows `stride` bytes apart.
struct Framebuffer {
    const std::uint32_t* pixels { nullptr };
    std::size_t stride { 0 };
    int width { 0 };
    int height { 0 };
};

// Memory a backend lends for a surface's pixels, rows packed, valid while
// `keeper` lives: what the layer draws there needs no copy to be put.
struct LentMemory {
    std::uint32_t* pixels { nullptr };
    std::shared_ptr<void> keeper;
};

// A copy of what the screen shows of a surface, rows packed.
struct Image {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> pixels;
};

// Modifier and button state carried by input events.
enum Modifier : std::uint32_t {
    mod_shift = 1u << 0,
    mod_control = 1u << 1,
    mod_alt = 1u << 2,
    mod_caps_lock = 1u << 3,
    mod_num_lock = 1u << 4,
    mod_left_button = 1u << 8,
    mod_middle_button = 1u << 9,
    mod_right_button = 1u << 10,
};

enum class Button : std::uint8_t { none, left, middle, right };

enum class EventKind : std::uint8_t {
    key_down,
    key_up,
    button_down,
    button_up,
    motion,
    expose,       // `rect`: surface coordinates to repaint
    configure,    // `rect`: the surface's new screen rectangle
    close_request,
    focus_in,
    focus_out,
};

struct Event {
    EventKind kind { EventKind::motion };
    SurfaceId surface { 0 };
    Rect rect {};
    // Pointer events: the point on the surface and on the screen.
    int x { 0 };
    int y { 0 };
    int screen_x { 0 };
    int screen_y { 0 };
    Button button { Button::none };
    // Key events: the Windows virtual-key code, the character the key types
    // in code page 1252 (0 for none) and whether the key was already down.
    std::uint16_t vk { 0 };
    unsigned char character { 0 };
    bool repeat { false };
    std::uint32_t modifiers { 0 };
    std::uint32_t time { 0 };
};

// Where an interactive move or size holds the window (the frame part).
enum class MoveSize : std::uint8_t {
    size_top_left, size_top, size_top_right, size_right,
    size_bottom_right, size_bottom, size_bottom_left, size_left,
    move,
};

// Where files dragged from the user's other programs may land: whether a
// drop at a surface point would be taken, and the drop itself with the
// files' host paths; each answers whether it was taken.
struct DropTarget {
    std::function<bool(SurfaceId, int x, int y)> accepts;
    std::function<bool(SurfaceId, int x, int y, const std::vector<std::string>& host_paths)> drop;
};

class Backend {
public:
    using Handler = std::function<void(const Event&)>;

    virtual ~Backend() = default;

    // The screen in the layer's pixels and the integer scale to the device.
    virtual Rect screen() const = 0;
    virtual int scale() const = 0;

    virtual void create_surface(SurfaceId id, const Rect& rect) = 0;
    // Marks a surface made a moment ago, before it shows, as a pop-up the
    // window manager is to leave alone (a menu, a combo box's list): not
    // framed, never focused or placed by it.
    virtual void keep_unmanaged(SurfaceId) {}
    virtual void destroy_surface(SurfaceId id) = 0;
    virtual void move_surface(SurfaceId id, const Rect& rect) = 0;
    // `title` is in code page 1252.
    virtual void set_title(SurfaceId id, std::string_view title) = 0;
    virtual void set_icon(SurfaceId id, const Framebuffer& icon) = 0;
    virtual void show_surface(SurfaceId id, bool visible) = 0;
    // Stacks the surfaces in this order, topmost first.
    virtual void restack(const std::vector<SurfaceId>& top_first) = 0;
    virtual void focus(SurfaceId id) = 0;
    // Memory for the pixels of surface `id` at this size, shared with the
    // screen's server; nothing when the backend has none to lend (the
    // layer's own memory is copied then). A put of a frame over this memory
    // returns once the server has read it, so the layer may draw again.
    virtual std::optional<LentMemory> lend_pixels(SurfaceId, int, int) { return std::nullopt; }
    // Puts the damaged rectangles (surface coordinates) of `frame` on screen.
    virtual void put(SurfaceId id, const Framebuffer& frame, const std::vector<Rect>& damage) = 0;
    virtual Image read_back(SurfaceId id) = 0;

    // Hands an interactive move or size to the window manager, the pointer at
    // the screen point given; false when there is none that offers it, and the
    // caller moves and sizes the surface itself.
    virtual bool begin_move_size(SurfaceId id, MoveSize how, int screen_x, int screen_y, Button button) = 0;
    virtual void grab_pointer(SurfaceId id) = 0;
    virtual void ungrab_pointer() = 0;

    // The clipboard shared with the user's other programs, in code page 1252:
    // owned with `text` (an empty one gives it up), and the text another
    // program outside the layer put there since this was last asked (nothing
    // when none is new, or a layer program holds it: its text is the
    // desktop's already).
    virtual void set_clipboard_text(std::string_view text) = 0;
    virtual std::optional<std::string> new_outside_clipboard_text() = 0;
    // The warning sound (MessageBeep); a screen without a speaker has none.
    virtual void bell() {}

    // The event loop's side: a descriptor that turns readable when events
    // wait, the flush run before blocking, and delivery to the handler.
    virtual int fd() const = 0;
    // Whether events arrive on fd() from outside the program (a server);
    // a backend whose events are only queued by the program itself is seen
    // through pending() and need not be waited on.
    virtual bool events_from_outside() const { return true; }
    virtual void flush() = 0;
    virtual bool pending() = 0;
    virtual void dispatch() = 0;
    void set_handler(Handler handler) { m_handler = std::move(handler); }
    void set_drop_target(DropTarget target) { m_drop_target = std::move(target); }

protected:
    void deliver(const Event& event) const {
        if (m_handler)
            m_handler(event);
    }
    bool drop_accepted_at(SurfaceId id, int x, int y) const {
        return m_drop_target.accepts && m_drop_target.accepts(id, x, y);
    }
    bool deliver_drop(SurfaceId id, int x, int y, const std::vector<std::string>& host_paths) const {
        return m_drop_target.drop && m_drop_target.drop(id, x, y, host_paths);
    }

private:
    Handler m_handler;
    DropTarget m_drop_target;
};

} // namespace display
