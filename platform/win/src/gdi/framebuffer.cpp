// The 32-bit pixel buffer behind bitmaps, with a pixman image over the same
// memory for the plain copy and fill paths.
#include "gdi/framebuffer.h"

#include <algorithm>
#include <vector>

namespace gdi {

namespace {

// The memory of the last large buffers freed, kept for the next buffer of
// the same size: a page bitmap made and deleted again and again then costs
// no fresh pages each time.
constexpr std::size_t KEEP_FROM_PIXELS = 1 << 20;
constexpr std::size_t KEEP_COUNT = 2;

struct Kept {
    std::size_t pixels;
    std::unique_ptr<std::uint32_t[]> memory;
};

std::vector<Kept>& kept() {
    static std::vector<Kept> k;
    return k;
}

std::unique_ptr<std::uint32_t[]> take(std::size_t pixels) {
    auto& k = kept();
    for (auto it = k.begin(); it != k.end(); ++it)
        if (it->pixels == pixels) {
            auto memory = std::move(it->memory);
            k.erase(it);
            return memory;
        }
    return std::unique_ptr<std::uint32_t[]>(new std::uint32_t[pixels]);
}

void give_back(std::size_t pixels, std::unique_ptr<std::uint32_t[]> memory) {
    if (pixels < KEEP_FROM_PIXELS)
        return;
    auto& k = kept();
    if (k.size() == KEEP_COUNT)
        k.erase(k.begin());
    k.push_back(Kept { pixels, std::move(memory) });
}

} // namespace

Framebuffer::Framebuffer(int width, int height, Unset)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_own(take(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))), m_pixels(m_own.get()) {
    m_image = pixman_image_create_bits(PIXMAN_x8r8g8b8, m_width, m_height, m_pixels, m_width * 4);
}

Framebuffer::Framebuffer(int width, int height, std::uint32_t fill) : Framebuffer(width, height, Unset {}) {
    std::fill_n(m_pixels, static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill);
}

Framebuffer::Framebuffer(int width, int height, LentPixels memory)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_keeper(std::move(memory.keeper)),
      m_pixels(memory.pixels) {
    m_image = pixman_image_create_bits(PIXMAN_x8r8g8b8, m_width, m_height, m_pixels, m_width * 4);
}

Framebuffer::~Framebuffer() {
    if (m_image)
        pixman_image_unref(m_image);
    if (m_own)
        give_back(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), std::move(m_own));
}

} // namespace gdi
