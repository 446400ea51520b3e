// Icons: .ICO resources read with every size checked (the image nearest
// 32x32, its colours and AND mask), the system icons, and drawing them
// through their mask. Icons take their handles from the drawing layer's
// object table, so that a handle names one object on the desktop.
#include "user/icons.h"

#include "desktop/byte_codec.h"
#include "gdi/bitmaps.h"
#include "gdi/dib.h"
#include "gdi/objects.h"
#include "user/system_icons.h"
#include "win/resources.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

namespace user {
namespace {

constexpr int ICON_SIZE = 32;

struct DirectoryEntry {
    int width;
    int height;
    int bits;
    std::uint32_t size;
    std::uint32_t offset;
};

// The entry to show: 32x32 if there is one, with the most colours, else the
// size nearest to it.
std::optional<DirectoryEntry> choose_entry(std::string_view bytes) {
    desktop::Reader r(bytes);
    std::uint16_t reserved = r.u16(), type = r.u16(), count = r.u16();
    if (!r.ok() || reserved != 0 || type != 1 || count == 0)
        return std::nullopt;
    std::optional<DirectoryEntry> best;
    auto score = [](const DirectoryEntry& e) {
        return std::make_tuple(-std::abs(e.width - ICON_SIZE) - std::abs(e.height - ICON_SIZE), e.bits);
    };
    for (int i = 0; i < count; ++i) {
        DirectoryEntry e {};
        e.width = r.u8();
        e.height = r.u8();
        r.u8(); // colour count, also in the image's header
        r.u8();
        r.u16(); // planes
        e.bits = r.u16();
        e.size = r.u32();
        e.offset = r.u32();
        if (!r.ok())
            return std::nullopt;
        e.width = e.width ? e.width : 256;
        e.height = e.height ? e.height : 256;
        if (e.offset > bytes.size() || e.size > bytes.size() - e.offset)
            continue;
        if (!best || score(e) > score(*best))
            best = e;
    }
    return best;
}

// The image of an entry: a DIB header whose height counts the colour rows
// and the mask's, the colours, then the mask (1 bit a pixel, rows in whole
// 32-bit words, in the colours' row order).
std::unique_ptr<gdi::Icon> read_image(std::string_view image) {
    if (image.size() < 40)
        return nullptr;
    std::string header(image);
    std::int32_t both = 0;
    std::memcpy(&both, header.data() + 8, sizeof both);
    if (both == 0 || both % 2 != 0)
        return nullptr;
    std::int32_t half = both / 2;
    std::memcpy(header.data() + 8, &half, sizeof half);
    auto layout = gdi::read_dib_header(header.data(), header.size(), DIB_RGB_COLORS, nullptr);
    if (!layout || layout->width > 256 || layout->height > 256)
        return nullptr;
    std::size_t colour_bytes = gdi::dib_bits_size(*layout);
    std::size_t mask_stride = (static_cast<std::size_t>(layout->width) + 31) / 32 * 4;
    std::size_t mask_bytes = mask_stride * static_cast<std::size_t>(layout->height);
    if (header.size() - layout->header_bytes < colour_bytes ||
        header.size() - layout->header_bytes - colour_bytes < mask_bytes)
        return nullptr;
    auto icon = std::make_unique<gdi::Icon>(layout->width, layout->height);
    const auto* bits = reinterpret_cast<const BYTE*>(header.data() + layout->header_bytes);
    gdi::expand_dib(*layout, bits, icon->colors);
    const BYTE* mask = bits + colour_bytes;
    for (int row = 0; row < layout->height; ++row) {
        int y = layout->bottom_up ? layout->height - 1 - row : row;
        const BYTE* line = mask + static_cast<std::size_t>(row) * mask_stride;
        for (int x = 0; x < layout->width; ++x)
            icon->opaque[static_cast<std::size_t>(y * layout->width + x)] = ((line[x / 8] >> (7 - x % 8)) & 1) == 0;
    }
    return icon;
}

// Gives the icon its bitmap and a handle; 0 when the table is full.
HICON add_icon(std::unique_ptr<gdi::Icon> icon) {
    icon->picture = gdi::new_unset_bitmap(icon->width, icon->height);
    gdi::Bitmap* picture = gdi::find_bitmap(icon->picture);
    if (!picture)
        return 0;
    for (int y = 0; y < icon->height; ++y)
        std::memcpy(picture->pixels.row(y), icon->colors.row(y), static_cast<std::size_t>(icon->width) * 4);
    return static_cast<HICON>(gdi::add_object(std::move(icon)));
}

// Icons loaded once per process, by the resource's bytes (a system icon
// by its number).
std::map<const void*, HICON>& loaded() {
    static std::map<const void*, HICON> m;
    return m;
}

} // namespace

const gdi::Icon* find_icon(HICON icon) { return gdi::find<gdi::Icon>(icon, gdi::Kind::icon); }

std::optional<IconPixels> icon_argb(HICON handle) {
    const gdi::Icon* icon = find_icon(handle);
    if (!icon)
        return std::nullopt;
    IconPixels out { icon->width, icon->height, {} };
    for (int y = 0; y < icon->height; ++y)
        for (int x = 0; x < icon->width; ++x) {
            bool drawn = icon->opaque[static_cast<std::size_t>(y * icon->width + x)] != 0;
            out.pixels.push_back((drawn ? 0xFF000000u : 0u) | (icon->colors.row(y)[x] & 0xFFFFFF));
        }
    return out;
}

} // namespace user

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return 0;
    res::Id id = res::id_from(name);
    const res::Binary* resource = nullptr;
    const void* key = nullptr;
    if (instance == 0 && !id.name) {
        key = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id.number));
    } else {
        resource = res::find_binary(instance, res::BinaryType::icon, id);
        if (!resource)
            return 0;
        key = resource->bytes.data();
    }
    auto& cache = user::loaded();
    if (auto it = cache.find(key); it != cache.end() && user::find_icon(it->second))
        return it->second;
    std::unique_ptr<gdi::Icon> icon;
    if (!resource) {
        icon = user::system_icon(id.number);
    } else {
        std::string_view bytes(reinterpret_cast<const char*>(resource->bytes.data()), resource->bytes.size());
        if (auto entry = user::choose_entry(bytes))
            icon = user::read_image(bytes.substr(entry->offset, entry->size));
    }
    HICON handle = icon ? user::add_icon(std::move(icon)) : HICON { 0 };
    if (handle)
        cache[key] = handle;
    return handle;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON handle) {
    const gdi::Icon* icon = user::find_icon(handle);
    if (!icon)
        return FALSE;
    HDC source = CreateCompatibleDC(hdc);
    if (!source)
        return FALSE;
    HGDIOBJ old = SelectObject(source, icon->picture);
    // Each run of drawn pixels is copied; the others keep what is there.
    for (int row = 0; row < icon->height; ++row) {
        const std::uint8_t* drawn = icon->opaque.data() + static_cast<std::size_t>(row * icon->width);
        for (int col = 0; col < icon->width;) {
            if (!drawn[col]) {
                ++col;
                continue;
            }
            int start = col;
            while (col < icon->width && drawn[col])
                ++col;
            BitBlt(hdc, x + start, y + row, col - start, 1, source, start, row, SRCCOPY);
        }
    }
    SelectObject(source, old);
    DeleteDC(source);
    return TRUE;
}

BOOL DestroyIcon(HICON icon) { return user::find_icon(icon) ? TRUE : FALSE; }
