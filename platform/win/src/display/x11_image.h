// A surface's image on the X side: device pixels in MIT-SHM shared memory
// where the server offers it, else in process memory sent with XPutImage.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace display {

class X11Image {
public:
    // `use_shm`: the server has MIT-SHM and is on this machine.
    X11Image(Display* display, Visual* visual, int depth, int width, int height, bool use_shm);
    ~X11Image();
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool shared() const { return m_shm_attached; }
    // The pixels to fill, rows stride() bytes apart; waits first until the
    // server has read a shared image sent before.
    std::uint32_t* pixels();
    std::size_t stride() const;
    // The pixels without waiting, and what keeps a shared image's memory
    // mapped in this process (the segment outlives the image while anyone
    // holds it; empty for a plain image).
    std::uint32_t* data() const { return reinterpret_cast<std::uint32_t*>(m_image->data); }
    std::shared_ptr<void> mapping() const { return m_mapping; }
    // Waits until the server has read every shared put sent.
    void wait_for_server();
    // Sends the device rectangle to `window`.
    void send(Drawable window, GC gc, int x, int y, int width, int height);
    // The server's completion event of a shared put, when it is this image's.
    bool completes(const XEvent& event) const;
    void completed() {
        if (m_in_flight > 0)
            --m_in_flight;
    }

private:
    Display* m_display;
    int m_width;
    int m_height;
    XImage* m_image { nullptr };
    XShmSegmentInfo m_segment {};
    bool m_shm_attached { false };
    std::shared_ptr<void> m_mapping;
    int m_in_flight { 0 }; // shared puts the server has not finished reading
    int m_completion_type { 0 };
    std::vector<std::uint32_t> m_local;
};

} // namespace display
