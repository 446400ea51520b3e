// Fuzzes the DIB reader: any bytes as a packed DIB (header, colour table
// and bits), read with RGB and with palette-index colour tables.
#include "gdi/dib.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const BYTE> bytes(data, size);
    if (HBITMAP b = gdi::bitmap_from_packed_dib(bytes))
        DeleteObject(b);
    static HDC screen = CreateCompatibleDC(0);
    if (auto layout = gdi::read_dib_header(data, size, DIB_PAL_COLORS, gdi::find_dc(screen))) {
        if (size - layout->header_bytes >= gdi::dib_bits_size(*layout)) {
            gdi::Framebuffer out(layout->width, layout->height);
            gdi::expand_dib(*layout, data + layout->header_bytes, out);
        }
    }
    return 0;
}
