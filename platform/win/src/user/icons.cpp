// Icons: an icon resource's file (a directory of images, each a DIB of twice
// its height followed by its AND mask) read into pixels and a mask, kept per
// process under handles of the icon range, and drawn pixel by pixel.
#include "gdi/dib.h"
#include "kernel/handle_range.h"
#include "kernel/object_handles.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "win/user.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Icon {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> colors; // 0x00RRGGBB, top row first
    std::vector<bool> masked;          // the AND mask: the screen shows through
};

struct IconTable {
    kernel::HandleRange handles { kernel::ICON_FIRST, kernel::ICON_LAST };
    std::map<HICON, Icon> icons;
    std::map<std::pair<HINSTANCE, std::string>, HICON> loaded; // by module and name
};

IconTable& table() {
    static IconTable t;
    return t;
}

std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The image of the directory nearest the system's icon size in 16 colours:
// the icon size first, then 4 bits a pixel, then the most colours.
std::optional<std::size_t> choose_image(std::span<const unsigned char> file) {
    if (file.size() < 6 || le16(file.data()) != 0 || le16(file.data() + 2) != 1)
        return std::nullopt;
    std::size_t count = le16(file.data() + 4);
    if (count == 0 || file.size() < 6 + 16 * count)
        return std::nullopt;
    int size = GetSystemMetrics(SM_CXICON);
    std::optional<std::size_t> best;
    int best_score = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* e = file.data() + 6 + 16 * i;
        int width = e[0] ? e[0] : 256, bits = le16(e + 6);
        int score = (width == size ? 1000 : 0) + (bits == 4 ? 100 : 0) + std::min(bits, 32);
        if (score > best_score) {
            best_score = score;
            best = i;
        }
    }
    return best;
}

std::optional<Icon> read_icon(std::span<const unsigned char> file) {
    std::optional<std::size_t> chosen = choose_image(file);
    if (!chosen)
        return std::nullopt;
    const unsigned char* entry = file.data() + 6 + 16 * *chosen;
    std::size_t length = le32(entry + 8), offset = le32(entry + 12);
    if (offset > file.size() || length > file.size() - offset || length < sizeof(BITMAPINFOHEADER))
        return std::nullopt;
    // The header counts the colour image and the mask: half of it is the icon.
    std::vector<unsigned char> image(file.data() + offset, file.data() + offset + length);
    LONG doubled = static_cast<LONG>(le32(image.data() + 8));
    if (doubled <= 0)
        return std::nullopt; // icons are stored bottom up
    LONG height = doubled / 2;
    std::memcpy(image.data() + 8, &height, sizeof height);
    std::optional<gdi::DibLayout> layout = gdi::read_dib_header(image.data(), image.size(), DIB_RGB_COLORS, nullptr);
    if (!layout || layout->width <= 0 || layout->height <= 0 || layout->width > 256 || layout->height > 256)
        return std::nullopt;
    std::size_t colour_bytes = gdi::dib_bits_size(*layout);
    std::size_t mask_stride = (static_cast<std::size_t>(layout->width) + 31) / 32 * 4;
    std::size_t mask_bytes = mask_stride * static_cast<std::size_t>(layout->height);
    if (layout->header_bytes > image.size() || colour_bytes + mask_bytes > image.size() - layout->header_bytes)
        return std::nullopt;
    gdi::Framebuffer pixels(layout->width, layout->height);
    gdi::expand_dib(*layout, image.data() + layout->header_bytes, pixels);
    const unsigned char* mask = image.data() + layout->header_bytes + colour_bytes;
    Icon icon;
    icon.width = layout->width;
    icon.height = layout->height;
    for (int y = 0; y < icon.height; ++y) {
        // The mask's rows run from the bottom up.
        const unsigned char* row = mask + mask_stride * static_cast<std::size_t>(icon.height - 1 - y);
        for (int x = 0; x < icon.width; ++x) {
            icon.colors.push_back(pixels.row(y)[x] & 0xFFFFFF);
            icon.masked.push_back((row[x / 8] >> (7 - x % 8)) & 1);
        }
    }
    return icon;
}

COLORREF colorref(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

} // namespace

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return 0;
    res::Id id = res::id_from(name);
    std::string key = id.name ? std::string(id.name) : "#" + std::to_string(id.number);
    IconTable& t = table();
    if (auto it = t.loaded.find({ instance, key }); it != t.loaded.end())
        return it->second;
    const res::Binary* binary = res::find_binary(instance, res::BinaryType::icon, id);
    if (!binary)
        return 0;
    std::optional<Icon> icon = read_icon(binary->bytes);
    HICON handle = icon ? t.handles.allocate() : HICON { 0 };
    if (!handle)
        return 0;
    t.icons[handle] = std::move(*icon);
    t.loaded[{ instance, key }] = handle;
    return handle;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON handle) {
    auto it = table().icons.find(handle);
    if (it == table().icons.end())
        return FALSE;
    const Icon& icon = it->second;
    for (int row = 0; row < icon.height; ++row)
        for (int col = 0; col < icon.width; ++col) {
            std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(icon.width) + static_cast<std::size_t>(col);
            std::uint32_t color = icon.colors[i];
            // Masked: black leaves the screen, any other colour inverts it.
            if (!icon.masked[i])
                SetPixel(hdc, x + col, y + row, colorref(color));
            else if (color)
                SetPixel(hdc, x + col, y + row, GetPixel(hdc, x + col, y + row) ^ colorref(color));
        }
    return TRUE;
}
