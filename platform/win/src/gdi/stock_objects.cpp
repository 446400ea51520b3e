// Stock pens, brushes, fonts, the default palette and the 1x1 monochrome
// bitmap of new memory DCs, made on first use.
#include "gdi/stock_objects.h"

#include "gdi/objects.h"

#include <array>
#include <cstring>
#include <memory>

namespace gdi {

namespace {

// Builds stock objects on demand and keeps their handles for the life of the process. stock_object
// looks in a table indexed by the stock number; an empty slot sends it to make_stock, which picks
// a builder for a brush, pen, font or palette. The result is marked as stock and given to the
// object table, and its handle is cached for later calls. The stock mark is what lets DeleteObject
// succeed without destroying these shared objects. The size here covers indices 0 to
// SYSTEM_FIXED_FONT.
constexpr int STOCK_COUNT = SYSTEM_FIXED_FONT + 1;

std::unique_ptr<Object> make_brush(UINT style, COLORREF color) {
    auto b = std::make_unique<Brush>();
    b->log = LOGBRUSH { style, color, 0 };
    return b;
}

std::unique_ptr<Object> make_pen(UINT style, COLORREF color) {
    auto p = std::make_unique<Pen>();
    // Width 1 sits in the x member of the POINT; y is 0.
    p->log = LOGPEN { style, POINT { 1, 0 }, color };
    return p;
}

// Fixed device sizes: the screen's system font is 16 pixels high, the
// others follow the sizes of the standard VGA fonts.
std::unique_ptr<Object> make_font(int height, int weight, BYTE pitch_family, const char* face) {
    auto f = std::make_unique<Font>();
    f->log.lfHeight = height;
    f->log.lfWeight = weight;
    f->log.lfCharSet = ANSI_CHARSET;
    f->log.lfPitchAndFamily = pitch_family;
    // Copies at most LF_FACESIZE - 1 characters. The names passed in are shorter, and strncpy pads
    // the rest with zeros, so the name is terminated.
    std::strncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
    // Marks the height as device pixels already, so it is not meant to follow a DC's mapping.
    f->device_units = true;
    return f;
}

std::unique_ptr<Object> make_default_palette() {
    // The 20 static colours of the system palette.
    static constexpr BYTE COLORS[20][3] = {
        { 0, 0, 0 }, { 128, 0, 0 }, { 0, 128, 0 }, { 128, 128, 0 }, { 0, 0, 128 },
        { 128, 0, 128 }, { 0, 128, 128 }, { 192, 192, 192 }, { 192, 220, 192 }, { 166, 202, 240 },
        { 255, 251, 240 }, { 160, 160, 164 }, { 128, 128, 128 }, { 255, 0, 0 }, { 0, 255, 0 },
        { 255, 255, 0 }, { 0, 0, 255 }, { 255, 0, 255 }, { 0, 255, 255 }, { 255, 255, 255 },
    };
    // Entries keep the order of the table, since palette indices refer to positions; the flags
    // byte is 0 for all 20.
    auto p = std::make_unique<Palette>();
    for (const auto& c : COLORS)
        p->entries.push_back(PALETTEENTRY { c[0], c[1], c[2], 0 });
    return p;
}

std::unique_ptr<Object> make_stock(int index) {
    switch (index) {
    case WHITE_BRUSH: return make_brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return make_brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return make_brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return make_brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return make_brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return make_brush(BS_NULL, 0);
    case WHITE_PEN: return make_pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return make_pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return make_pen(PS_NULL, 0);
    case OEM_FIXED_FONT: return make_font(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
    case ANSI_FIXED_FONT: return make_font(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    case ANSI_VAR_FONT: return make_font(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Helv");
    case SYSTEM_FONT: return make_font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    // Same description as SYSTEM_FONT, but a separate object with its own handle.
    case DEVICE_DEFAULT_FONT: return make_font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    case DEFAULT_PALETTE: return make_default_palette();
    case SYSTEM_FIXED_FONT: return make_font(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
    // Numbers in range without a stock object end here, and stock_object turns the null into
    // handle 0.
    default: return nullptr;
    }
}

} // namespace

HGDIOBJ stock_object(int index) {
    static std::array<HGDIOBJ, STOCK_COUNT> handles {};
    if (index < 0 || index >= STOCK_COUNT)
        return 0;
    // A reference to the slot, so the assignment below fills the cache. Zero means not made yet.
    HGDIOBJ& h = handles[static_cast<std::size_t>(index)];
    if (!h) {
        std::unique_ptr<Object> o = make_stock(index);
        if (!o)
            return 0;
        // Must be set before the move, which gives the object away and leaves o empty.
        o->stock = true;
        h = add_object(std::move(o));
    }
    return h;
}

HBITMAP stock_bitmap() {
    // The lambda runs once, on the first call. This bitmap has no stock number, so GetStockObject
    // cannot return it.
    static HBITMAP h = [] {
        auto b = std::make_unique<Bitmap>(1, 1, true, 0x000000);
        b->stock = true;
        return add_object(std::move(b));
    }();
    return h;
}

} // namespace gdi

HGDIOBJ GetStockObject(int index) { return gdi::stock_object(index); }
