// The headless display: surfaces as pixel arrays on a virtual screen, each
// request recorded, injected events woken through an eventfd.
#include "display/headless_backend.h"

#include "display/pixel_copy.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace display {

namespace {

// Surfaces live in a map by id, with the stacking order, pointer grab and focus held beside it.
// Requests that change them also append a line to the record, even when the id is unknown. Pixels
// are stored at the layer's size, and the scale enters when read_back copies them out. inject
// queues an event and raises the eventfd, so a loop polling fd() wakes; dispatch lowers it again
// and passes the queue to the handler.
std::string rect_text(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Rows are packed at the scaled width: a 3x2 frame at scale 2 gives a 6x4 image of 24 pixels.
Image packed_copy(const Framebuffer& frame, int scale) {
    Image image { frame.width * scale, frame.height * scale, {} };
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    copy_scaled(frame, Rect { 0, 0, frame.width, frame.height }, scale, image.pixels.data(),
                static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    return image;
}

// The view borrows the surface's vector, so it is good only until those pixels are replaced.
Framebuffer view_of(const HeadlessSurface& s) {
    return Framebuffer { s.pixels.data(), static_cast<std::size_t>(s.rect.width) * sizeof(std::uint32_t),
                         s.rect.width, s.rect.height };
}

} // namespace

// The descriptor is non-blocking so that dispatch returns at once when nothing was injected.
HeadlessBackend::HeadlessBackend(Rect screen, int scale)
    : m_screen(screen), m_scale(scale), m_wake_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

HeadlessBackend::~HeadlessBackend() {
    if (m_wake_fd >= 0)
        close(m_wake_fd);
}

// The pointer stays good until that surface is erased, since adding or removing other map entries
// does not move it.
HeadlessSurface* HeadlessBackend::find(SurfaceId id) {
    auto it = m_surfaces.find(id);
    return it == m_surfaces.end() ? nullptr : &it->second;
}

const HeadlessSurface* HeadlessBackend::surface(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    return it == m_surfaces.end() ? nullptr : &it->second;
}

void HeadlessBackend::create_surface(SurfaceId id, const Rect& rect) {
    record("create " + std::to_string(id) + " " + rect_text(rect));
    HeadlessSurface& s = m_surfaces[id];
    // An id that already exists starts afresh, without its old title, icon or visibility.
    s = HeadlessSurface {};
    s.rect = rect;
    // A negative size counts as zero here; converted to size_t as it is, it would ask for a huge
    // array.
    s.pixels.assign(static_cast<std::size_t>(std::max(rect.width, 0)) * static_cast<std::size_t>(std::max(rect.height, 0)), 0);
    // Removing the id first keeps it listed once when it is created again.
    std::erase(m_stacking, id);
    m_stacking.insert(m_stacking.begin(), id);
}

void HeadlessBackend::destroy_surface(SurfaceId id) {
    record("destroy " + std::to_string(id));
    m_surfaces.erase(id);
    std::erase(m_stacking, id);
    // Neither the grab nor the focus may go on naming a surface that is gone.
    if (m_grab == id)
        m_grab.reset();
    if (m_focus == id)
        m_focus.reset();
}

void HeadlessBackend::move_surface(SurfaceId id, const Rect& rect) {
    record("move " + std::to_string(id) + " " + rect_text(rect));
    HeadlessSurface* s = find(id);
    if (!s)
        return;
    // Pixels that the new size still covers stay where they were.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(rect.width, 0)) *
                                      static_cast<std::size_t>(std::max(rect.height, 0)), 0);
    Framebuffer old = view_of(*s);
    // Going from 4x4 to 6x2 keeps the 4x2 pixels at the top left and leaves the two new columns 0.
    // The copy comes before the assignments below because the old view still points into the
    // surface's present pixels.
    Rect kept = clip_to(Rect { 0, 0, old.width, old.height }, rect.width, rect.height);
    copy_scaled(old, kept, 1, pixels.data(), static_cast<std::size_t>(rect.width) * sizeof(std::uint32_t));
    s->rect = rect;
    s->pixels = std::move(pixels);
}

void HeadlessBackend::set_title(SurfaceId id, std::string_view title) {
    record("title " + std::to_string(id) + " " + std::string(title));
    if (HeadlessSurface* s = find(id))
        s->title = title;
}

void HeadlessBackend::keep_unmanaged(SurfaceId id) {
    record("unmanaged " + std::to_string(id));
    if (HeadlessSurface* s = find(id))
        s->unmanaged = true;
}

void HeadlessBackend::set_icon(SurfaceId id, const Framebuffer& icon) {
    record("icon " + std::to_string(id) + " " + std::to_string(icon.width) + "x" + std::to_string(icon.height));
    // The caller's icon is only borrowed, so the surface keeps its own copy, unscaled.
    if (HeadlessSurface* s = find(id))
        s->icon = packed_copy(icon, 1);
}

void HeadlessBackend::show_surface(SurfaceId id, bool visible) {
    record("show " + std::to_string(id) + " " + (visible ? "1" : "0"));
    if (HeadlessSurface* s = find(id))
        s->visible = visible;
}

void HeadlessBackend::restack(const std::vector<SurfaceId>& top_first) {
    std::string line = "restack";
    std::vector<SurfaceId> order;
    for (SurfaceId id : top_first) {
        line += " " + std::to_string(id);
        // The record shows the list as given, but the order drops unknown ids and takes a repeated
        // one at its first place: with 1 2 3 stacked, asking for 3 9 3 gives 3 1 2.
        if (find(id) && std::find(order.begin(), order.end(), id) == order.end())
            order.push_back(id);
    }
    record(line);
    // Surfaces the order leaves out keep their place below the ones named.
    for (SurfaceId id : m_stacking)
        if (std::find(order.begin(), order.end(), id) == order.end())
            order.push_back(id);
    m_stacking = std::move(order);
}

void HeadlessBackend::focus(SurfaceId id) {
    record("focus " + std::to_string(id));
    // Focusing an unknown id is recorded but leaves the earlier focus in place.
    if (find(id))
        m_focus = id;
}

void HeadlessBackend::put(SurfaceId id, const Framebuffer& frame, const std::vector<Rect>& damage) {
    std::string line = "put " + std::to_string(id);
    HeadlessSurface* s = find(id);
    for (const Rect& r : damage) {
        line += " " + rect_text(r);
        // Without a surface the rectangles are still written to the record.
        if (!s)
            continue;
        // Frame and surface may differ in size, so both limits apply: 90,0 20x10 on a frame 100
        // wide and a surface 95 wide leaves 5 columns.
        Rect clipped = clip_to(clip_to(r, frame.width, frame.height), s->rect.width, s->rect.height);
        if (clipped.width > 0)
            copy_scaled(frame, clipped, 1, s->pixels.data(), static_cast<std::size_t>(s->rect.width) * sizeof(std::uint32_t));
    }
    record(line);
}

Image HeadlessBackend::read_back(SurfaceId id) {
    const HeadlessSurface* s = find(id);
    return s ? packed_copy(view_of(*s), m_scale) : Image {};
}

bool HeadlessBackend::begin_move_size(SurfaceId id, MoveSize how, int screen_x, int screen_y, Button) {
    record("movesize " + std::to_string(id) + " " + std::to_string(static_cast<int>(how)) + " " +
           std::to_string(screen_x) + "," + std::to_string(screen_y));
    return false;
}

void HeadlessBackend::grab_pointer(SurfaceId id) {
    record("grab " + std::to_string(id));
    if (find(id))
        m_grab = id;
}

void HeadlessBackend::ungrab_pointer() {
    record("ungrab");
    m_grab.reset();
}

void HeadlessBackend::set_clipboard_text(std::string_view) { record("clipboard"); }

std::optional<std::string> HeadlessBackend::new_outside_clipboard_text() { return std::nullopt; }

void HeadlessBackend::inject(const Event& event) {
    // The event is queued before the wake, so whoever wakes finds it there.
    m_queue.push_back(event);
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(m_wake_fd, &one, sizeof one);
}

void HeadlessBackend::dispatch() {
    std::uint64_t count = 0;
    // One read sets the eventfd's counter back to 0 however many events were injected, which is
    // why the whole queue is delivered below.
    [[maybe_unused]] ssize_t n = read(m_wake_fd, &count, sizeof count);
    // Events the handler injects while it runs wait for the next dispatch.
    std::deque<Event> batch;
    // The loop runs over its own deque, since an inject from the handler would invalidate
    // iterators into m_queue.
    batch.swap(m_queue);
    for (const Event& event : batch)
        deliver(event);
}

} // namespace display
