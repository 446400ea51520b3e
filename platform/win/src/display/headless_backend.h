// The display without a screen: every surface's pixels kept in memory on a
// virtual screen, a record of each request, and events injected by a driver.
#pragma once

#include "display/display_backend.h"

#include <deque>
#include <map>

namespace display {

struct HeadlessSurface {
    Rect rect {};
    bool visible { false };
    std::string title;                 // code page 1252
    bool unmanaged { false };          // a pop-up no window manager handles
    Image icon;
    std::vector<std::uint32_t> pixels; // rect.width * rect.height, rows packed
};

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(Rect screen, int scale);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Rect screen() const override { return m_screen; }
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
    void put(SurfaceId id, const Framebuffer& frame, const std::vector<Rect>& damage) override;
    Image read_back(SurfaceId id) override;
    bool begin_move_size(SurfaceId id, MoveSize how, int screen_x, int screen_y, Button button) override;
    void grab_pointer(SurfaceId id) override;
    void ungrab_pointer() override;
    void set_clipboard_text(std::string_view text) override;
    std::optional<std::string> new_outside_clipboard_text() override;
    int fd() const override { return m_wake_fd; }
    bool events_from_outside() const override { return false; }
    void flush() override {}
    bool pending() override { return !m_queue.empty(); }
    void dispatch() override;

    // The driver's side: queue an event as the screen would deliver it.
    void inject(const Event& event);
    // What the backend was asked to do, one line per request ("show 5 1").
    const std::vector<std::string>& requests() const { return m_requests; }
    const HeadlessSurface* surface(SurfaceId id) const;
    const std::vector<SurfaceId>& stacking() const { return m_stacking; }
    std::optional<SurfaceId> grabbed() const { return m_grab; }
    std::optional<SurfaceId> focused() const { return m_focus; }

private:
    HeadlessSurface* find(SurfaceId id);
    void record(std::string line) { m_requests.push_back(std::move(line)); }

    Rect m_screen;
    int m_scale;
    int m_wake_fd { -1 };
    std::map<SurfaceId, HeadlessSurface> m_surfaces;
    std::vector<SurfaceId> m_stacking;
    std::optional<SurfaceId> m_grab;
    std::optional<SurfaceId> m_focus;
    std::deque<Event> m_queue;
    std::vector<std::string> m_requests;
};

} // namespace display
