// A 32-bit pixel buffer (0x00RRGGBB per pixel) that bitmaps own and device
// contexts draw into; a monochrome bitmap holds only black and white pixels.
#pragma once

#include "win/types.h"

#include <pixman.h>

#include <cstdint>
#include <memory>

namespace gdi {

class Framebuffer {
public:
    Framebuffer(int width, int height, std::uint32_t fill = 0x000000);
    // Pixels left unset, for a caller that writes every one of them next.
    struct Unset {};
    Framebuffer(int width, int height, Unset);
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint32_t* row(int y) { return m_pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width); }
    const std::uint32_t* row(int y) const { return m_pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width); }
    std::uint32_t* data() { return m_pixels.get(); }
    RECT bounds() const { return RECT { 0, 0, m_width, m_height }; }
    // The same pixels as a pixman image, for copies and fills.
    pixman_image_t* image() { return m_image; }

private:
    int m_width;
    int m_height;
    std::unique_ptr<std::uint32_t[]> m_pixels;
    pixman_image_t* m_image { nullptr };
};

} // namespace gdi
