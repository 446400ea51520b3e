// DIB formats: 1, 4, 8 and 24 bits per pixel, bottom-up or top-down rows,
// colour tables by RGB or palette index, every size checked against the
// bytes there are. Compressed DIBs are refused.
#include "gdi/dib.h"

#include "gdi/bitmaps.h"
#include "gdi/stock_objects.h"
#include "win/resources.h"

#include <array>
#include <cstring>

namespace gdi {

namespace {

// Turns DIB headers and rows into 32-bit 0x00RRGGBB pixels, and writes such pixels back out as a
// 24-bit DIB. read_dib_header does the checking and yields a layout; expand_dib then follows that
// layout without checks of its own, so the header must be read first and the bits must be long
// enough. LoadBitmap strips the file header and joins the packed DIB path, while CreateDIBitmap
// takes header, table and bits from separate pointers. The byte helpers work low byte first, so
// alignment and host byte order do not matter.
std::uint32_t u32(const BYTE* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t u16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(s, static_cast<std::uint16_t>(v >> 16));
}

} // namespace

std::optional<DibLayout> read_dib_header(const void* info, std::size_t info_bytes, UINT usage, const DeviceContext* dc,
                                         bool with_table) {
    const auto* p = static_cast<const BYTE*>(info);
    // Twelve bytes is the shortest header accepted, and enough for the size field and all the core
    // header reads below.
    if (!p || info_bytes < 12)
        return std::nullopt;
    DibLayout l;
    std::uint32_t size = u32(p);
    // Wider than the 32-bit fields, so that negating a height of -2147483648 below cannot
    // overflow.
    long long width = 0, height = 0;
    unsigned planes = 0, bits = 0;
    std::uint32_t compression = BI_RGB, used = 0;
    std::size_t entry_bytes = 4;
    if (size == 12) { // the OS/2 core header
        width = u16(p + 4);
        // Read as signed, so a core header can also describe top-down rows: 0xFFF6 is -10.
        height = static_cast<std::int16_t>(u16(p + 6));
        planes = u16(p + 8);
        bits = u16(p + 10);
        // Core colour tables hold three bytes a colour, without the fourth byte of the later
        // format.
        entry_bytes = 3;
    } else if (size >= 40 && size <= info_bytes) {
        // The branch requires at least 40 bytes to be present, which covers the furthest read, the
        // colour count at offset 32.
        width = static_cast<std::int32_t>(u32(p + 4));
        height = static_cast<std::int32_t>(u32(p + 8));
        planes = u16(p + 12);
        bits = u16(p + 14);
        compression = u32(p + 16);
        used = u32(p + 32);
    } else {
        return std::nullopt;
    }
    if (planes != 1 || compression != BI_RGB || (bits != 1 && bits != 4 && bits != 8 && bits != 24))
        return std::nullopt;
    // The sign carries the row order, so it is noted before the height is made positive.
    l.bottom_up = height > 0;
    if (height < 0)
        height = -height;
    // Tested while the values are still 64-bit, before they are narrowed to int and used for the
    // stride.
    if (!bitmap_size_ok(width, height))
        return std::nullopt;
    l.width = static_cast<int>(width);
    l.height = static_cast<int>(height);
    l.bits_pixel = static_cast<int>(bits);
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    l.stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    std::size_t max_colors = bits == 24 ? 0 : (std::size_t { 1 } << bits);
    // A count of 0 means a full table: 2, 16 or 256 colours by depth.
    std::size_t colors = used ? used : max_colors;
    if (colors > max_colors && bits != 24)
        return std::nullopt; // a table longer than the depth can index
    if (bits == 24)
        colors = used > 256 ? 0 : used; // an optional table a 24-bit DIB may carry
    if (!with_table)
        colors = 0;
    // Palette tables hold 16-bit indices. A full 8-bit table after a 40-byte header thus ends at
    // 552 bytes, against 1064 with four-byte colours.
    std::size_t entry = usage == DIB_PAL_COLORS ? 2 : entry_bytes;
    l.header_bytes = size + colors * entry;
    // Keeps the table reads below within the given bytes, and lets bitmap_from_packed_dib subtract
    // header_bytes without wrapping.
    if (l.header_bytes > info_bytes)
        return std::nullopt;
    const BYTE* table = p + size;
    for (std::size_t i = 0; i < colors && bits != 24; ++i) {
        if (usage == DIB_PAL_COLORS) {
            COLORREF c = PALETTEINDEX(u16(table + i * 2));
            // Without a DC there is no palette to ask, so every index becomes black.
            l.colors.push_back(dc ? device_color(*dc, c) : 0);
        } else {
            const BYTE* q = table + i * entry;
            l.colors.push_back((static_cast<std::uint32_t>(q[2]) << 16) | (static_cast<std::uint32_t>(q[1]) << 8) | q[0]);
        }
    }
    // Short tables are filled up with black so that any pixel value has an entry: a 4-bit DIB with
    // 10 colours gets 6 more. At 24 bits the table ends up empty.
    l.colors.resize(max_colors, 0);
    return l;
}

std::size_t dib_bits_size(const DibLayout& layout) { return layout.stride * static_cast<std::size_t>(layout.height); }

void expand_dib(const DibLayout& l, const BYTE* bits, Framebuffer& out) {
    // Eight pixels per byte of a 1-bit row, from a table of the two colours.
    std::array<std::array<std::uint32_t, 8>, 256> spread {};
    // The top bit is the leftmost pixel, so byte 0x80 becomes colour 1 followed by seven times
    // colour 0.
    if (l.bits_pixel == 1)
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned k = 0; k < 8; ++k)
                spread[b][k] = l.colors[(b >> (7 - k)) & 1];
    for (int y = 0; y < l.height; ++y) {
        // Framebuffer rows run top down, so for a bottom-up DIB of 10 rows, output row 0 comes
        // from stored row 9.
        const BYTE* row = bits + l.stride * static_cast<std::size_t>(l.bottom_up ? l.height - 1 - y : y);
        std::uint32_t* o = out.row(y);
        switch (l.bits_pixel) {
        case 1: {
            // Whole bytes are copied eight pixels at a time and the rest singly: at width 10, byte
            // 0 gives pixels 0 to 7, and pixels 8 and 9 come from the top bits of byte 1.
            int whole = l.width / 8;
            for (int i = 0; i < whole; ++i)
                std::memcpy(o + i * 8, spread[row[i]].data(), sizeof(std::uint32_t) * 8);
            for (int x = whole * 8; x < l.width; ++x)
                o[x] = spread[row[x / 8]][static_cast<std::size_t>(x % 8)];
            break;
        }
        case 4:
            // The high half of a byte is the left pixel: 0x3A gives colour 3, then colour 10.
            for (int x = 0; x < l.width; ++x)
                o[x] = l.colors[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
            break;
        case 8:
            for (int x = 0; x < l.width; ++x)
                o[x] = l.colors[row[x]];
            break;
        default:
            for (int x = 0; x < l.width; ++x) {
                const BYTE* q = row + static_cast<std::size_t>(x) * 3;
                o[x] = (static_cast<std::uint32_t>(q[2]) << 16) | (static_cast<std::uint32_t>(q[1]) << 8) | q[0];
            }
        }
    }
}

HBITMAP bitmap_from_packed_dib(std::span<const BYTE> bytes) {
    auto l = read_dib_header(bytes.data(), bytes.size(), DIB_RGB_COLORS, nullptr);
    // Bytes left over after the rows are allowed; too few are refused before a bitmap is made.
    if (!l || bytes.size() - l->header_bytes < dib_bits_size(*l))
        return 0;
    // expand_dib writes each pixel of the bitmap, so it needs no fill beforehand.
    HBITMAP h = new_unset_bitmap(l->width, l->height);
    if (h)
        expand_dib(*l, bytes.data() + l->header_bytes, find_bitmap(h)->pixels);
    return h;
}

// `area` must lie within the framebuffer with its edges in order, as rows and columns are read
// without a check.
std::string packed_dib(const Framebuffer& pixels, const RECT& area) {
    int wd = area.right - area.left, ht = area.bottom - area.top;
    std::size_t stride = (static_cast<std::size_t>(wd) * 24 + 31) / 32 * 4;
    std::string s;
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(wd));
    // A positive height declares bottom-up rows, which is why the loop below starts at the last
    // row.
    put32(s, static_cast<std::uint32_t>(ht));
    put16(s, 1);
    put16(s, 24);
    put32(s, BI_RGB);
    put32(s, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(ht)));
    // The two resolution fields and the two colour counts; zero counts mean that no table follows.
    for (int i = 0; i < 4; ++i)
        put32(s, 0);
    for (int y = area.bottom - 1; y >= area.top; --y) {
        std::size_t start = s.size();
        for (int x = area.left; x < area.right; ++x) {
            std::uint32_t px = pixels.row(y)[x];
            s += static_cast<char>(px & 0xFF);
            s += static_cast<char>((px >> 8) & 0xFF);
            s += static_cast<char>((px >> 16) & 0xFF);
        }
        // Zero bytes fill the row up to the stride: 5 pixels take 15 bytes and get 1 more.
        s.append(stride - (s.size() - start), '\0');
    }
    return s;
}

} // namespace gdi

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
    // A failed lookup is no error here: the DC serves only to resolve palette indices, which turn
    // black without it.
    gdi::DeviceContext* dc = gdi::find_dc(hdc);
    if (!header || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS))
        return 0;
    // The header alone gives the size; the colour table is read from `info`.
    auto size_only = gdi::read_dib_header(header, header->biSize < 40 ? 12 : header->biSize, usage, dc, false);
    if (!size_only || header->biSize > sizeof(BITMAPINFOHEADER))
        return 0;
    // Without CBM_INIT only the size matters, and `bits` and `info` are not looked at.
    if (!(init & CBM_INIT))
        return gdi::new_bitmap(size_only->width, size_only->height, false, 0);
    if (!bits || !info)
        return 0;
    // No byte count comes with `info`, so the limit is its header plus a full table for the depth:
    // 40 + 256 * 4 = 1064 bytes for 8-bit RGB.
    std::size_t table = size_only->bits_pixel == 24 ? 0 : (std::size_t { 1 } << size_only->bits_pixel);
    std::size_t info_bytes = info->bmiHeader.biSize + table * (usage == DIB_PAL_COLORS ? 2 : 4);
    auto layout = gdi::read_dib_header(info, info_bytes, usage, dc);
    // The two headers are separate arguments and must agree on the size before `info` is used to
    // read the rows.
    if (!layout || layout->width != size_only->width || layout->height != size_only->height)
        return 0;
    // A stated image size smaller than the rows need means header and bits disagree.
    if (info->bmiHeader.biSize >= 40 && info->bmiHeader.biSizeImage != 0
        && info->bmiHeader.biSizeImage < gdi::dib_bits_size(*layout))
        return 0;
    HBITMAP h = gdi::new_unset_bitmap(layout->width, layout->height);
    if (h)
        gdi::expand_dib(*layout, static_cast<const BYTE*>(bits), gdi::find_bitmap(h)->pixels);
    return h;
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    const res::Binary* b = res::find_binary(instance, res::BinaryType::bitmap, res::id_from(name));
    // A .BMP file: the 14-byte file header, then a packed DIB.
    if (!b || b->bytes.size() < 14 || b->bytes[0] != 'B' || b->bytes[1] != 'M')
        return 0;
    // The size test above makes offset 14 valid. The bits are taken to follow the colour table
    // directly, as the file header's own offset field is not read.
    return gdi::bitmap_from_packed_dib(b->bytes.subspan(14));
}
