// The kinds of drawing object behind GDI handles (pens, brushes, fonts,
// bitmaps, palettes, regions, metafiles, device contexts) and their table.
#pragma once

#include "gdi/framebuffer.h"
#include "region/region.h"
#include "win/gdi.h"

#include <memory>
#include <string>
#include <vector>

namespace gdi {

struct DeviceContext;
struct FontFace;

enum class Kind { pen, brush, font, bitmap, palette, region, metafile, dc };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock { false };
    // Device contexts this object is selected into; it is not deleted while any.
    int selected { 0 };
};

struct Pen : Object {
    Pen() : Object(Kind::pen) {}
    LOGPEN log {};
};

struct Brush : Object {
    Brush() : Object(Kind::brush) {}
    LOGBRUSH log {};
};

struct Font : Object {
    Font() : Object(Kind::font) {}
    LOGFONT log {};
    // The stock fonts map to fixed device sizes whatever the mapping mode.
    bool device_units { false };
};

struct Bitmap : Object {
    Bitmap(int w, int h, bool mono, std::uint32_t fill)
        : Object(Kind::bitmap), pixels(w, h, fill), monochrome(mono), width(w), height(h) {}
    Bitmap(int w, int h, Framebuffer::Unset unset)
        : Object(Kind::bitmap), pixels(w, h, unset), monochrome(false), width(w), height(h) {}
    Framebuffer pixels;
    bool monochrome;
    int width;
    int height;
};

struct Palette : Object {
    Palette() : Object(Kind::palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct RegionObject : Object {
    RegionObject() : Object(Kind::region) {}
    win::Region region;
};

struct Metafile : Object {
    Metafile() : Object(Kind::metafile) {}
    std::string bytes; // the header and records as the file holds them
};

// The table of live objects, handles taken from the GDI range.
HGDIOBJ add_object(std::unique_ptr<Object> object);
Object* find_object(HGDIOBJ handle);
// Removes and frees it; false for an unknown handle.
bool remove_object(HGDIOBJ handle);

template <typename T>
T* find(HGDIOBJ handle, Kind kind) {
    Object* o = find_object(handle);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}

// Largest bitmap side and pixel count accepted; larger requests fail as a
// driver without the memory would.
constexpr int MAX_BITMAP_SIDE = 32767;
constexpr long long MAX_BITMAP_PIXELS = 64LL * 1024 * 1024;
bool bitmap_size_ok(long long width, long long height);

} // namespace gdi
