// Device bitmaps: monochrome or colour, made empty, from packed device rows
// or compatible with a DC.
#include "gdi/bitmaps.h"

#include "gdi/device_context.h"

namespace gdi {

// Makes bitmap objects and hands out their handles, with 0 for a refused size or format. Both
// makers check the size before anything is allocated. CreateBitmap first makes a black bitmap,
// then unpacks the caller's rows into one 32-bit value per pixel.
HBITMAP new_bitmap(int width, int height, bool monochrome, std::uint32_t fill) {
    if (!bitmap_size_ok(width, height))
        return 0;
    return add_object(std::make_unique<Bitmap>(width, height, monochrome, fill));
}

HBITMAP new_unset_bitmap(int width, int height) {
    if (!bitmap_size_ok(width, height))
        return 0;
    return add_object(std::make_unique<Bitmap>(width, height, Framebuffer::Unset {}));
}

Bitmap* find_bitmap(HBITMAP h) { return find<Bitmap>(h, Kind::bitmap); }

} // namespace gdi

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 24 && bits_per_pixel != 32))
        return 0;
    bool mono = bits_per_pixel == 1;
    HBITMAP h = gdi::new_bitmap(width, height, mono, 0x000000);
    // Without bits the bitmap stays black.
    if (!h || !bits)
        return h;
    gdi::Bitmap& b = *gdi::find_bitmap(h);
    // Device rows are padded to whole 16-bit words, top row first.
    const auto* in = static_cast<const BYTE*>(bits);
    // Rounds the bits of a row up to whole words: 10 monochrome pixels take 2 bytes, 3 pixels of
    // 24 bits take 10.
    std::size_t stride = (static_cast<std::size_t>(width) * bits_per_pixel + 15) / 16 * 2;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = in + stride * static_cast<std::size_t>(y);
        std::uint32_t* out = b.pixels.row(y);
        for (int x = 0; x < width; ++x) {
            if (mono) {
                // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
                out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFu : 0u;
            } else {
                std::size_t n = bits_per_pixel / 8;
                const BYTE* p = row + static_cast<std::size_t>(x) * n;
                // Bytes come as blue, green, red; the fourth byte of a 32-bit pixel is ignored.
                out[x] = (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
            }
        }
    }
    return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bitmap) {
    if (!bitmap)
        return 0;
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    gdi::DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return 0;
    // An empty size gives a monochrome bitmap of one pixel instead of the failure new_bitmap would
    // return.
    if (width == 0 || height == 0)
        return gdi::new_bitmap(1, 1, true, 0);
    // A memory DC holding a monochrome bitmap makes monochrome bitmaps.
    bool mono = dc->dc_kind == gdi::DcKind::memory && dc->monochrome;
    return gdi::new_bitmap(width, height, mono, 0x000000);
}
