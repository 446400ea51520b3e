// A 32-bit pixel buffer (0x00RRGGBB per pixel) that bitmaps own and device
// contexts draw into; a monochrome bitmap holds only black and white pixels.
// A window's buffer may borrow memory the display shares with its server.
#pragma once

#include "win/types.h"

#include <pixman.h>

#include <cstdint>
#include <memory>

namespace gdi {

// Memory lent to a framebuffer: width * height pixels, rows packed, valid
// while `keeper` lives.
struct LentPixels {
    std::uint32_t* pixels { nullptr };
    std::shared_ptr<void> keeper;
};

class Framebuffer {
public:
    Framebuffer(int width, int height, std::uint32_t fill = 0x000000);
    // Pixels left unset, for a caller that writes every one of them next.
    struct Unset {};
    Framebuffer(int width, int height, Unset);
    // Over lent memory (at least max(width, 1) * max(height, 1) pixels),
    // its pixels as they are.
    Framebuffer(int width, int height, LentPixels memory);
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint32_t* row(int y) { return m_pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width); }
    const std::uint32_t* row(int y) const { return m_pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width); }
    std::uint32_t* data() { return m_pixels; }
    const std::uint32_t* data() const { return m_pixels; }
    RECT bounds() const { return RECT { 0, 0, m_width, m_height }; }
    // The same pixels as a pixman image, for copies and fills.
    pixman_image_t* image() { return m_image; }

private:
    int m_width;
    int m_height;
    std::unique_ptr<std::uint32_t[]> m_own; // empty over lent memory
    std::shared_ptr<void> m_keeper;
    std::uint32_t* m_pixels;
    pixman_image_t* m_image { nullptr };
};

} // namespace gdi
