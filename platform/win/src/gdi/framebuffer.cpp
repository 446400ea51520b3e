// The 32-bit pixel buffer behind bitmaps, with a pixman image over the same
// memory for the plain copy and fill paths.
#include "gdi/framebuffer.h"

#include <algorithm>

namespace gdi {

Framebuffer::Framebuffer(int width, int height, std::uint32_t fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill) {
    m_image = pixman_image_create_bits(PIXMAN_x8r8g8b8, m_width, m_height, m_pixels.data(), m_width * 4);
}

Framebuffer::~Framebuffer() {
    if (m_image)
        pixman_image_unref(m_image);
}

} // namespace gdi
