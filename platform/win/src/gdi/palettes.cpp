// Logical palettes on a true-colour screen: the entries are kept and
// looked up for PALETTEINDEX colours and nearest-index questions;
// realizing maps nothing, since every colour shows as it is.
#include "gdi/device_context.h"
#include "gdi/metafile_recorder.h"
#include "gdi/stock_objects.h"

#include <algorithm>

// Each palette is a list of entries in the object table, which the calls here create, resize,
// read, write and search, cutting a requested range to what the list holds. Stock palettes can be
// read and selected, but resizing and writing refuse them. Selecting moves a use count from the
// old palette to the new one and, on a recording DC, also writes a record naming the palette's
// slot.
constexpr UINT MAX_PALETTE_ENTRIES = 256;

static gdi::Palette* palette_of(HPALETTE h) { return gdi::find<gdi::Palette>(h, gdi::Kind::palette); }

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    // The caller's structure must really hold palNumEntries entries, as that many are copied.
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0 || palette->palNumEntries > MAX_PALETTE_ENTRIES)
        return 0;
    auto p = std::make_unique<gdi::Palette>();
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return gdi::add_object(std::move(p));
}

BOOL ResizePalette(HPALETTE palette, UINT entries) {
    gdi::Palette* p = palette_of(palette);
    if (!p || p->stock || entries == 0 || entries > MAX_PALETTE_ENTRIES)
        return FALSE;
    // Growing adds black entries, shrinking drops the last ones.
    p->entries.resize(entries, PALETTEENTRY { 0, 0, 0, 0 });
    return TRUE;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    gdi::Palette* p = palette_of(palette);
    if (!p)
        return 0;
    UINT size = static_cast<UINT>(p->entries.size());
    // A null buffer asks for the palette's size.
    if (!entries)
        return size;
    // Must come before the subtraction below, which is unsigned and would wrap. With 16 entries,
    // start 10 and count 20, six are copied.
    if (start >= size)
        return 0;
    UINT n = std::min(count, size - start);
    std::copy_n(p->entries.begin() + start, n, entries);
    return n;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    gdi::Palette* p = palette_of(palette);
    UINT size = p ? static_cast<UINT>(p->entries.size()) : 0;
    if (!p || p->stock || !entries || start >= size)
        return 0;
    UINT n = std::min(count, size - start);
    std::copy_n(entries, n, p->entries.begin() + start);
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
    gdi::Palette* p = palette_of(palette);
    if (!p)
        return CLR_INVALID;
    UINT best = 0;
    // Negative means that no entry has been compared yet.
    long best_d = -1;
    for (UINT i = 0; i < p->entries.size(); ++i) {
        const PALETTEENTRY& e = p->entries[i];
        long dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color), db = e.peBlue - GetBValue(color);
        long d = dr * dr + dg * dg + db * db;
        // Strictly smaller, so the lowest index wins a tie. For red 10, black is at distance 100
        // and red 12 at 4, so the latter is chosen.
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    gdi::DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !palette_of(palette))
        return 0;
    HPALETTE old = dc->state.palette;
    if (dc->recorder) {
        // Recording comes before any count changes, so a refused palette leaves the selection as
        // it was.
        int slot = dc->recorder->slot_for(palette);
        if (slot < 0)
            return 0;
        dc->recorder->add(gdi::META_SELECTPALETTE, { static_cast<WORD>(slot) });
    }
    // The old handle may name nothing, hence the lookup. Selecting the same palette again takes
    // one off and adds one back.
    if (gdi::Object* o = gdi::find_object(old))
        --o->selected;
    ++palette_of(palette)->selected;
    dc->state.palette = palette;
    return old;
}

UINT RealizePalette(HDC hdc) {
    gdi::DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return 0;
    if (gdi::record(*dc, gdi::META_REALIZEPALETTE, {}))
        return 0;
    gdi::Palette* p = palette_of(dc->state.palette);
    return p ? static_cast<UINT>(p->entries.size()) : 0;
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
    gdi::DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return CLR_INVALID;
    std::uint32_t px = gdi::device_color(*dc, color);
    // Pixels keep red in the high byte and COLORREF in the low one: pixel 0x102030 gives 0x302010.
    return RGB(static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8), static_cast<BYTE>(px));
}
