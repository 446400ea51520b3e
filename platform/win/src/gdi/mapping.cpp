// The mapping modes: window and viewport origins and extents, the fixed
// scales of the metric and English modes, and isotropic extents.
#include "gdi/mapping.h"

#include "gdi/metafile_recorder.h"

#include <cstdlib>

namespace gdi {

// The product is formed in 64 bits, so two int factors cannot overflow it. Division cuts toward
// zero, and the remainder then decides whether to go one further: 5 * 1 / 2 goes from 2 to 3, and
// -5 * 1 / 2 from -2 to -3.
int scale(long long a, long long b, long long c) {
    if (c == 0)
        return 0;
    long long n = a * b;
    long long q = n / c;
    long long r = n % c;
    // The sign is taken from n and c because q may be 0 and carry none: -1 * 1 / 2 has q = 0 and
    // must become -1.
    if (2 * std::llabs(r) >= std::llabs(c))
        q += ((n < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

// The window origin comes off before scaling and the viewport origin goes on after it, so the
// first is in logical units and the second in device units.
POINT to_device(const DcState& s, POINT p) {
    return POINT { scale(p.x - s.window_org.x, s.viewport_ext.cx, s.window_ext.cx) + s.viewport_org.x,
                   scale(p.y - s.window_org.y, s.viewport_ext.cy, s.window_ext.cy) + s.viewport_org.y };
}

// The same steps with the extents and origins exchanged. Rounding means a round trip need not
// return the start: with window extent 254 and viewport extent 96, logical 1 becomes device 0 and
// comes back as 0.
POINT to_logical(const DcState& s, POINT p) {
    return POINT { scale(p.x - s.viewport_org.x, s.window_ext.cx, s.viewport_ext.cx) + s.window_org.x,
                   scale(p.y - s.viewport_org.y, s.window_ext.cy, s.viewport_ext.cy) + s.window_org.y };
}

int x_to_device(const DcState& s, int length) { return scale(length, s.viewport_ext.cx, s.window_ext.cx); }
int y_to_device(const DcState& s, int length) { return scale(length, s.viewport_ext.cy, s.window_ext.cy); }
int x_to_logical(const DcState& s, int length) { return scale(length, s.window_ext.cx, s.viewport_ext.cx); }
int y_to_logical(const DcState& s, int length) { return scale(length, s.window_ext.cy, s.viewport_ext.cy); }

// Corners are converted as points, so rectangles that share a logical edge share the device edge
// too. With a y scale of -96 / 254, top 0 and bottom 254 become 0 and -96 and are swapped.
RECT rect_to_device(const DcState& s, const RECT& r) {
    POINT a = to_device(s, POINT { r.left, r.top });
    POINT b = to_device(s, POINT { r.right, r.bottom });
    RECT out { a.x, a.y, b.x, b.y };
    if (out.left > out.right)
        std::swap(out.left, out.right);
    if (out.top > out.bottom)
        std::swap(out.top, out.bottom);
    return out;
}

} // namespace gdi

using gdi::DcState;
using gdi::DeviceContext;

// Each value keeps only its low 16 bits, so -96 is packed as 0xFFA0 and a caller has to
// sign-extend it.
static DWORD pack(int x, int y) { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))); }

// Units per inch of the fixed modes.
static int units_per_inch(int mode) {
    switch (mode) {
    // An inch is 25.4 mm, hence 254 units of 0.1 mm; a twip is a twentieth of a point, hence 1440.
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    // Zero marks a mode without a fixed scale, and set_fixed_extents branches on it.
    default: return 0;
    }
}

// Only the viewport extent is changed, and it overwrites the value that was asked for. A window
// extent set later therefore works from the reduced viewport, so the order of the two calls
// matters.
static void fix_isotropic(DcState& s) {
    if (s.map_mode != MM_ISOTROPIC || !s.window_ext.cx || !s.window_ext.cy)
        return;
    // Both axes get the smaller of the two scales, signs kept.
    long long vx = std::llabs(s.viewport_ext.cx), vy = std::llabs(s.viewport_ext.cy);
    long long wx = std::llabs(s.window_ext.cx), wy = std::llabs(s.window_ext.cy);
    // Compares vx / wx with vy / wy by cross-multiplying, which avoids fractions. Window 100 by
    // 100 with viewport 200 by 100 takes the else branch, and the viewport becomes 100 by 100.
    if (vx * wy < vy * wx) {
        int ny = gdi::scale(vx, wy, wx);
        s.viewport_ext.cy = s.viewport_ext.cy < 0 ? -ny : ny;
    } else {
        int nx = gdi::scale(vy, wx, wy);
        s.viewport_ext.cx = s.viewport_ext.cx < 0 ? -nx : nx;
    }
}

// The isotropic and anisotropic modes match neither branch and keep their extents.
static void set_fixed_extents(DcState& s, const gdi::DeviceCaps& caps, int mode) {
    if (int u = units_per_inch(mode)) {
        s.window_ext = SIZE { u, u };
        // The negative y extent makes logical y grow upward in the fixed modes, while MM_TEXT
        // below grows downward.
        s.viewport_ext = SIZE { caps.logpixels_x, -caps.logpixels_y };
    } else if (mode == MM_TEXT) {
        s.window_ext = SIZE { 1, 1 };
        s.viewport_ext = SIZE { 1, 1 };
    }
}

int SetMapMode(HDC hdc, int mode) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    int old = dc->state.map_mode;
    if (gdi::record(*dc, gdi::META_SETMAPMODE, { static_cast<WORD>(mode) }))
        return old;
    if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) {
        // Switching in starts from the scale of 0.1 mm.
        if (old != MM_ISOTROPIC && old != MM_ANISOTROPIC)
            set_fixed_extents(dc->state, *dc->caps, MM_LOMETRIC);
    } else {
        // Leaving for a fixed mode or MM_TEXT discards any extents the program had set; origins
        // are kept.
        set_fixed_extents(dc->state, *dc->caps, mode);
    }
    // The mode has to be stored first, because fix_isotropic looks at it and does nothing in the
    // others.
    dc->state.map_mode = mode;
    fix_isotropic(dc->state);
    return old;
}

int GetMapMode(HDC hdc) {
    DeviceContext* dc = gdi::find_dc(hdc);
    return dc ? dc->state.map_mode : 0;
}

// Origins and extents share one shape: a record, a stored pair, the old one back.
static DWORD set_pair(HDC hdc, WORD function, bool extent, bool viewport, int x, int y) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return 0;
    DcState& s = dc->state;
    if (extent) {
        SIZE& e = viewport ? s.viewport_ext : s.window_ext;
        DWORD old = pack(e.cx, e.cy);
        // Recording comes before the checks below, so a recorded extent is judged against the map
        // mode in force when it is played.
        if (gdi::record(*dc, function, { static_cast<WORD>(y), static_cast<WORD>(x) }))
            return old;
        // The other modes own their extents, and a zero extent would be a zero divisor in one
        // direction. Such a call changes nothing and still returns the old pair.
        if (x == 0 || y == 0 || (s.map_mode != MM_ISOTROPIC && s.map_mode != MM_ANISOTROPIC))
            return old;
        e = SIZE { x, y };
        fix_isotropic(s);
        return old;
    }
    POINT& o = viewport ? s.viewport_org : s.window_org;
    DWORD old = pack(o.x, o.y);
    if (gdi::record(*dc, function, { static_cast<WORD>(y), static_cast<WORD>(x) }))
        return old;
    o = POINT { x, y };
    return old;
}

// A returned 0 is ambiguous: it means an unknown DC, but also an origin at (0, 0).
static DWORD get_pair(HDC hdc, bool extent, bool viewport) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return 0;
    const DcState& s = dc->state;
    if (extent) {
        const SIZE& e = viewport ? s.viewport_ext : s.window_ext;
        return pack(e.cx, e.cy);
    }
    const POINT& o = viewport ? s.viewport_org : s.window_org;
    return pack(o.x, o.y);
}

DWORD SetWindowOrg(HDC hdc, int x, int y) { return set_pair(hdc, gdi::META_SETWINDOWORG, false, false, x, y); }
DWORD SetWindowExt(HDC hdc, int x, int y) { return set_pair(hdc, gdi::META_SETWINDOWEXT, true, false, x, y); }
DWORD SetViewportOrg(HDC hdc, int x, int y) { return set_pair(hdc, gdi::META_SETVIEWPORTORG, false, true, x, y); }
DWORD SetViewportExt(HDC hdc, int x, int y) { return set_pair(hdc, gdi::META_SETVIEWPORTEXT, true, true, x, y); }
DWORD GetWindowOrg(HDC hdc) { return get_pair(hdc, false, false); }
DWORD GetWindowExt(HDC hdc) { return get_pair(hdc, true, false); }
DWORD GetViewportOrg(HDC hdc) { return get_pair(hdc, false, true); }
DWORD GetViewportExt(HDC hdc) { return get_pair(hdc, true, true); }

// Points are converted in place. A count of zero or less succeeds without touching points, which
// may then be null.
BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || (count > 0 && !points))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = gdi::to_device(dc->state, points[i]);
    return TRUE;
}

// Handles its arguments as LPtoDP does; the results carry the rounding of to_logical.
BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || (count > 0 && !points))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = gdi::to_logical(dc->state, points[i]);
    return TRUE;
}
