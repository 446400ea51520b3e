// Device contexts: memory DCs over bitmaps, DCs over outside framebuffers,
// information DCs, their saved states and their capabilities.
#include "gdi/device_context.h"

#include "display/backend_choice.h"
#include "gdi/metafile_recorder.h"
#include "gdi/page_sink.h"
#include "gdi/print_job.h"
#include "gdi/printers.h"
#include "gdi/stock_objects.h"

#include <cstring>
#include <strings.h>

namespace gdi {

// Creates, saves, restores and deletes device contexts, and answers what drawing code asks of one:
// the reachable area, the selected tools and the device form of a colour. A creator starts from
// new_dc, which selects the stock objects, adds what its kind needs, and ends in publish, which
// counts the selected objects and hands out the handle. Those counts are the shared state to keep
// balanced: a current or saved state holds one count on each object it names, SaveDC adds a set,
// and RestoreDC and DeleteDC give sets back.
DeviceContext::DeviceContext() : Object(Kind::dc) {}
DeviceContext::~DeviceContext() = default;

// The screen's size is the display's setting, read anew so that it follows
// the machine in use; its millimetres are those of 96 pixels an inch.
const DeviceCaps& screen_caps() {
    // One object serves the whole process and contexts keep a pointer to it, so refreshing the
    // size here also changes what existing screen DCs report.
    static DeviceCaps caps { DT_RASDISPLAY, 0, 0, 0, 0, 24, 1, 96, 96,
                             RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV
                                 | RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB };
    display::Rect screen = display::headless_screen_setting();
    caps.horz_res = screen.width;
    caps.vert_res = screen.height;
    // An inch is 25.4 mm, so 254 / 960 is millimetres per pixel at 96 dpi in whole numbers: 640
    // pixels give 162560 / 960 = 169 mm.
    caps.horz_mm = screen.width * 254 / 960;
    caps.vert_mm = screen.height * 254 / 960;
    return caps;
}

DeviceContext* find_dc(HDC hdc) { return find<DeviceContext>(hdc, Kind::dc); }

win::Region DeviceContext::effective_clip() const {
    win::Region r;
    if (target) {
        RECT t = target->bounds();
        // Bounds are in framebuffer pixels and the result is in device units, so the origin is
        // subtracted. In an 800x600 buffer with origin (100, 50) this gives (-100, -50, 700, 550).
        r = win::Region(RECT { t.left - origin.x, t.top - origin.y, t.right - origin.x, t.bottom - origin.y });
        if (visible)
            r.intersect(*visible);
    } else if (sink) {
        r = win::Region(RECT { 0, 0, caps->horz_res, caps->vert_res });
    } else {
        // With neither a target nor a page there is no surface to cut, so the program's clip is
        // not consulted.
        return r;
    }
    if (state.clip)
        r.intersect(*state.clip);
    return r;
}

// A handle that find_object cannot resolve is passed over, so a state can be released even when
// one of its objects is gone.
static void hold(HGDIOBJ h, int delta) {
    if (Object* o = find_object(h))
        o->selected += delta;
}

// An object counts once for each state naming it: a pen in the current state and in two saved ones
// is held three times.
static void hold_state(const DcState& s, int delta) {
    for (HGDIOBJ h : { s.pen, s.brush, s.font, s.bitmap, s.palette })
        hold(h, delta);
}

// Counts nothing yet, because the creator may still change the state. The bitmap stays 0 here;
// CreateCompatibleDC sets it for memory DCs.
static std::unique_ptr<DeviceContext> new_dc(DcKind kind) {
    auto dc = std::make_unique<DeviceContext>();
    dc->dc_kind = kind;
    dc->state.pen = stock_object(BLACK_PEN);
    dc->state.brush = stock_object(WHITE_BRUSH);
    dc->state.font = stock_object(SYSTEM_FONT);
    dc->state.palette = stock_object(DEFAULT_PALETTE);
    return dc;
}

// Call once, when the state is complete: a handle put in afterwards would be released by DeleteDC
// without having been counted. The counting precedes the move, which empties `dc`.
static HDC publish(std::unique_ptr<DeviceContext> dc) {
    hold_state(dc->state, +1);
    return add_object(std::move(dc));
}

// The pixels are borrowed, so the bitmap must live as long as it is the target. Neither
// state.bitmap nor the selection counts change here; those are up to the caller.
void attach_bitmap(DeviceContext& dc, Bitmap& bmp) {
    dc.target = &bmp.pixels;
    dc.monochrome = bmp.monochrome;
    dc.origin = POINT { 0, 0 };
    dc.visible.reset();
}

// Only the framebuffer's address is kept, so it must outlive the DC, while the visible region is
// copied.
HDC create_surface_dc(Framebuffer& target, POINT origin, const win::Region& visible) {
    auto dc = new_dc(DcKind::surface);
    dc->target = &target;
    dc->origin = origin;
    dc->visible = visible;
    return publish(std::move(dc));
}

void set_surface_visible(HDC hdc, POINT origin, const win::Region& visible) {
    // Other kinds are left alone: a memory DC relies on the zero origin that attach_bitmap gave
    // it. Origin and region change together because the region is measured from the origin.
    if (DeviceContext* dc = find_dc(hdc); dc && dc->dc_kind == DcKind::surface) {
        dc->origin = origin;
        dc->visible = visible;
    }
}

// `caps` is kept by address and must outlive the DC; the job's ownership passes to it.
HDC create_printer_dc_object(const DeviceCaps& caps, std::unique_ptr<PrintJob> job, bool info) {
    auto dc = new_dc(info ? DcKind::info : DcKind::printer);
    dc->caps = &caps;
    dc->job = std::move(job);
    return publish(std::move(dc));
}

HDC create_metafile_dc(std::unique_ptr<MetafileRecorder> recorder) {
    auto dc = new_dc(DcKind::metafile);
    dc->recorder = std::move(recorder);
    return publish(std::move(dc));
}

// The lookup also checks the kind, so a stale handle or one of another kind leads to the stock
// pen. The brush and font versions work the same way.
Pen* selected_pen(const DeviceContext& dc) {
    if (Pen* p = find<Pen>(dc.state.pen, Kind::pen))
        return p;
    return find<Pen>(stock_object(BLACK_PEN), Kind::pen);
}

Brush* selected_brush(const DeviceContext& dc) {
    if (Brush* b = find<Brush>(dc.state.brush, Kind::brush))
        return b;
    return find<Brush>(stock_object(WHITE_BRUSH), Kind::brush);
}

Font* selected_font(const DeviceContext& dc) {
    if (Font* f = find<Font>(dc.state.font, Kind::font))
        return f;
    return find<Font>(stock_object(SYSTEM_FONT), Kind::font);
}

// The result is 0x00RRGGBB, the reverse of COLORREF's byte order: RGB(255, 0, 0) is 0x000000FF
// going in and 0x00FF0000 coming out.
std::uint32_t device_color(const DeviceContext& dc, COLORREF color) {
    BYTE r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    // A high byte of 1 marks a PALETTEINDEX colour, whose low 16 bits are the index. An index past
    // the palette's end becomes black.
    if ((color >> 24) == 0x01) {
        const Palette* pal = find<Palette>(dc.state.palette, Kind::palette);
        if (!pal)
            pal = find<Palette>(stock_object(DEFAULT_PALETTE), Kind::palette);
        std::size_t i = color & 0xFFFF;
        if (pal && i < pal->entries.size()) {
            r = pal->entries[i].peRed;
            g = pal->entries[i].peGreen;
            b = pal->entries[i].peBlue;
        } else {
            r = g = b = 0;
        }
    }
    // The weights add up to 100, so the threshold is scaled by 100 too and no division is needed.
    // Pure green scores 15045 against 12800 and turns white; pure red scores 7650 and turns black.
    if (dc.monochrome) {
        // The nearer of black and white by intensity.
        return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 0xFFFFFFu : 0u;
    }
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

} // namespace gdi

using gdi::DeviceContext;

HDC CreateCompatibleDC(HDC hdc) {
    const gdi::DeviceCaps* caps = &gdi::screen_caps();
    if (hdc) {
        DeviceContext* ref = gdi::find_dc(hdc);
        if (!ref || ref->dc_kind == gdi::DcKind::metafile)
            return 0;
        caps = ref->caps;
    }
    auto dc = gdi::new_dc(gdi::DcKind::memory);
    dc->caps = caps;
    // A memory DC starts on the stock bitmap so that it has a target from the outset. It is set
    // before publish so that it is counted with the other objects.
    dc->state.bitmap = gdi::stock_bitmap();
    gdi::attach_bitmap(*dc, *gdi::find<gdi::Bitmap>(dc->state.bitmap, gdi::Kind::bitmap));
    return gdi::publish(std::move(dc));
}

static bool names_display(LPCSTR name) { return name && ::strcasecmp(name, "DISPLAY") == 0; }

static HDC create_dc(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init, bool info) {
    // The device name is looked at only when the driver is null; any other driver name goes to the
    // printers. CreateDC and CreateIC both get an information DC for the display.
    if (names_display(driver) || (!driver && names_display(device))) {
        auto dc = gdi::new_dc(gdi::DcKind::info);
        return gdi::publish(std::move(dc));
    }
    return gdi::create_printer_dc(driver, device, output, static_cast<const DEVMODE*>(init), info);
}

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
    return create_dc(driver, device, output, init, false);
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
    return create_dc(driver, device, output, init, true);
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return FALSE;
    // The job is aborted first, while the DC it is handed is still whole.
    if (dc->job)
        dc->job->abort(*dc);
    // All holds are released before remove_object, since the states naming the objects go away
    // with the DC.
    gdi::hold_state(dc->state, -1);
    for (const gdi::DcState& s : dc->saved)
        gdi::hold_state(s, -1);
    return gdi::remove_object(hdc) ? TRUE : FALSE;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return 0;
    // A recorded save pushes no state, so a metafile DC answers 1 at any depth.
    if (gdi::record(*dc, gdi::META_SAVEDC, {}))
        return 1;
    dc->saved.push_back(dc->state);
    gdi::hold_state(dc->state, +1);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return FALSE;
    if (gdi::record(*dc, gdi::META_RESTOREDC, { static_cast<WORD>(saved) }))
        return TRUE;
    int count = static_cast<int>(dc->saved.size());
    // Negative levels count back from the newest: with 3 saved, -1 gives 3 and -3 gives 1. Level 0
    // and anything outside 1 to 3 is refused before the state changes.
    int level = saved < 0 ? count + saved + 1 : saved;
    if (level < 1 || level > count)
        return FALSE;
    // The restored state brings its own counts along, so only the old current state and the levels
    // above the restored one are released. With 3 saved and level 2, the loop releases index 2 and
    // one saved state remains.
    gdi::hold_state(dc->state, -1);
    dc->state = dc->saved[static_cast<std::size_t>(level - 1)];
    for (std::size_t i = static_cast<std::size_t>(level); i < dc->saved.size(); ++i)
        gdi::hold_state(dc->saved[i], -1);
    dc->saved.resize(static_cast<std::size_t>(level - 1));
    // The target pointer is not part of DcState, so it must be set again or drawing would still go
    // to the bitmap selected before the restore.
    if (dc->dc_kind == gdi::DcKind::memory)
        if (gdi::Bitmap* b = gdi::find<gdi::Bitmap>(dc->state.bitmap, gdi::Kind::bitmap))
            gdi::attach_bitmap(*dc, *b);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return 0;
    const gdi::DeviceCaps& c = *dc->caps;
    switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return dc->dc_kind == gdi::DcKind::metafile ? DT_METAFILE : c.technology;
    case HORZSIZE: return c.horz_mm;
    case VERTSIZE: return c.vert_mm;
    case HORZRES: return c.horz_res;
    case VERTRES: return c.vert_res;
    case BITSPIXEL: return dc->dc_kind == gdi::DcKind::memory && dc->monochrome ? 1 : c.bits_pixel;
    case PLANES: return c.planes;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    // -1 stands for more colours than are worth counting; an 8-bit device would answer 256.
    case NUMCOLORS: return c.bits_pixel >= 16 ? -1 : (1 << c.bits_pixel);
    case ASPECTX: return 10;
    case ASPECTY: return 10;
    // The diagonal of the 10 by 10 aspect above, 14.14 cut to a whole number.
    case ASPECTXY: return 14;
    case LOGPIXELSX: return c.logpixels_x;
    case LOGPIXELSY: return c.logpixels_y;
    case RASTERCAPS: return c.raster_caps;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    default: return 0;
    }
}
