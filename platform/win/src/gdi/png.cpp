// PNG output through libpng: 8-bit RGB rows written to memory, then to the
// file in one piece.
#include "gdi/png.h"

#include "gdi/bitmaps.h"
#include "gdi/device_context.h"

#include <png.h>

#include <fstream>
#include <vector>

namespace gdi {

static void append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), size);
}

// Passed in place of null because libpng would then use its own flush, which treats the io pointer
// as a FILE, while here it is a std::string.
static void no_flush(png_structp) {}

std::string encode_png(const Framebuffer& pixels, const RECT& area) {
    // Clipping first keeps each pixel read inside the framebuffer: an area from -5 to 20 on a
    // picture 10 wide becomes 0 to 10. An area wholly outside gives wd or ht of zero or less, and
    // so an empty string.
    RECT a { std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, pixels.width()),
             std::min(area.bottom, pixels.height()) };
    int wd = a.right - a.left, ht = a.bottom - a.top;
    if (wd <= 0 || ht <= 0)
        return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::string out;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // The row buffer and out are built before setjmp, so an error jump crosses no constructor and
    // the return below still destroys both.
    std::vector<png_byte> row(static_cast<std::size_t>(wd) * 3);
    // With no error handler installed, libpng reports an error by jumping back here. Whatever was
    // already appended to out is dropped, so the caller gets a whole picture or nothing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(wd), static_cast<png_uint_32>(ht), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = a.top; y < a.bottom; ++y) {
        const std::uint32_t* in = pixels.row(y) + a.left;
        for (int x = 0; x < wd; ++x) {
            // A pixel holds red in bits 16-23, green in 8-15 and blue in 0-7, so 0x00112233 is
            // written as the bytes 11 22 33. The top byte is left out.
            row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(in[x] >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(in[x] >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(in[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool save_png(HGDIOBJ bitmap_or_dc, const std::string& host_path) {
    std::string bytes;
    if (Bitmap* b = find_bitmap(bitmap_or_dc)) {
        bytes = encode_png(b->pixels, b->pixels.bounds());
    } else if (DeviceContext* dc = find_dc(bitmap_or_dc); dc && dc->target) {
        RECT area = dc->target->bounds();
        // The visible region is relative to the DC's origin, so its bounds are shifted into the
        // target's coordinates. A region starting at 0,0 in a DC with origin 30,40 is read from
        // 30,40.
        if (dc->visible) {
            RECT v = dc->visible->bounds();
            area = RECT { v.left + dc->origin.x, v.top + dc->origin.y, v.right + dc->origin.x, v.bottom + dc->origin.y };
        }
        bytes = encode_png(*dc->target, area);
    }
    // Leaving before the file is opened means that an unknown handle or a failed encoding does not
    // truncate an existing file.
    if (bytes.empty())
        return false;
    std::ofstream f(host_path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

} // namespace gdi
