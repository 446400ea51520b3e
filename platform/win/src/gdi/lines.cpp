// MoveTo, LineTo and Polyline: the current position, pen styles and widths,
// and the pen's mix mode.
#include "gdi/lines.h"

#include "gdi/mapping.h"
#include "gdi/metafile_recorder.h"
#include "gdi/page_sink.h"
#include "gdi/paint.h"
#include "gdi/raster_ops.h"

#include <cstdlib>
#include <vector>

namespace gdi {

// On and off runs of the styled pens, in pixels.
static const std::vector<int>& dash_pattern(UINT style) {
    // Even entries are drawn and odd entries are gaps, which pen_line relies on. An empty list
    // means an unbroken line.
    static const std::vector<int> none;
    static const std::vector<int> dash { 18, 6 };
    static const std::vector<int> dot { 3, 3 };
    static const std::vector<int> dash_dot { 9, 6, 3, 6 };
    static const std::vector<int> dash_dot_dot { 9, 3, 3, 3, 3, 3 };
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dash_dot;
    case PS_DASHDOTDOT: return dash_dot_dot;
    default: return none;
    }
}

// Draws from a up to but not including b, either as one call to the DC's sink or pixel by pixel.
// The pen width is logical and goes through the x scale; the end points are already in device
// units.
void pen_line(DeviceContext& dc, POINT a, POINT b) {
    const Pen& pen = *selected_pen(dc);
    if (pen.log.lopnStyle == PS_NULL)
        return;
    std::uint32_t color = device_color(dc, pen.log.lopnColor);
    std::uint32_t gap_color = device_color(dc, dc.state.bk_color);
    // abs is needed because a mirrored x axis gives a negative width, and max turns a width that
    // scales to 0 into one pixel.
    int width = std::max(1, std::abs(x_to_device(dc.state, pen.log.lopnWidth.x)));
    // Styles apply only to one-pixel pens; a wider pen gets the empty pattern and is drawn solid.
    const std::vector<int>& dashes = width == 1 ? dash_pattern(pen.log.lopnStyle) : dash_pattern(PS_SOLID);
    BYTE rop = rop2_index(dc.state.rop2);
    if (dc.sink) {
        if (dc.state.rop2 == R2_COPYPEN || dc.state.rop2 == R2_BLACK || dc.state.rop2 == R2_WHITE) {
            // In these three modes the result does not depend on what lies underneath, so one
            // plain colour can be handed over.
            std::uint32_t c = dc.state.rop2 == R2_BLACK ? 0 : dc.state.rop2 == R2_WHITE ? 0xFFFFFF : color;
            dc.sink->line(a, b, c, width, dc.effective_clip());
        }
        return;
    }
    // Point i of n lies i steps along the major axis, the minor axis
    // rounded to the nearest pixel; only the steps inside the clip are walked.
    long long dx = std::llabs(static_cast<long long>(b.x) - a.x), dy = std::llabs(static_cast<long long>(b.y) - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    bool x_major = dx >= dy;
    long long n = x_major ? dx : dy, minor = x_major ? dy : dx;
    // With the end point left out, a line of no length has no pixels. This also keeps n from being
    // a zero divisor below.
    if (n == 0)
        return;
    RECT box = dc.effective_clip().bounds();
    // The range is widened by the pen width, so a wide pen whose centre is just outside the clip
    // still paints the part that reaches in.
    int reach = width;
    long long lo_v = (x_major ? box.left : box.top) - reach, hi_v = (x_major ? box.right : box.bottom) + reach;
    long long start = x_major ? a.x : a.y;
    int step = x_major ? sx : sy;
    // Clip bounds become step numbers counted from a. From x 0 to 1000 with a clip of 100 to 200
    // and width 1, steps 99 to 201 are walked. A line wholly outside gives first > last and the
    // loop does not run.
    long long first = step > 0 ? lo_v - start : start - hi_v;
    long long last = step > 0 ? hi_v - start : start - lo_v;
    first = std::max(first, 0LL);
    last = std::min(last, n - 1);
    long long period = 0;
    for (int d : dashes)
        period += d;
    // The offset centres the pen's square: width 3 covers -1 to 1, and width 4 covers -1 to 2.
    int lo = -(width - 1) / 2;
    for (long long i = first; i <= last; ++i) {
        // For n = 10 and minor = 4, step 3 (1.2) gives 1 and step 4 (1.6) gives 2.
        long long m = (2 * i * minor + n) / (2 * n);
        int x = static_cast<int>(x_major ? a.x + sx * i : a.x + sx * m);
        int y = static_cast<int>(x_major ? a.y + sy * m : a.y + sy * i);
        bool on = true;
        if (period) {
            // The phase comes from i, not from the first visible step, so clipping does not shift
            // the dashes. With 9, 6, 3, 6 and i = 40, the phase is 16; taking off 9 and 6 leaves 1
            // in entry 2, which is drawn.
            long long phase = i % period;
            std::size_t k = 0;
            while (phase >= dashes[k])
                phase -= dashes[k++];
            on = k % 2 == 0;
        }
        if (!on && dc.state.bk_mode != OPAQUE)
            continue;
        std::uint32_t c = on ? color : gap_color;
        if (width == 1)
            plot(dc, x, y, c, rop);
        else
            fill_rect(dc, RECT { x + lo, y + lo, x + lo + width, y + lo + width }, c, rop);
    }
}

} // namespace gdi

using gdi::DeviceContext;

// When record returns true the position is left alone. Parameters are stored y first, the order
// the metafile player reads back.
DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return 0;
    POINT old = dc->state.position;
    if (!gdi::record(*dc, gdi::META_MOVETO, { gdi::w(y), gdi::w(x) }))
        dc->state.position = POINT { x, y };
    // Each coordinate is cut to 16 bits, x in the low word: (5, -1) returns 0xFFFF0005.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y)));
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return FALSE;
    // Must be read before MoveTo replaces it; unlike MoveTo's result it keeps the full width of
    // the coordinates.
    if (previous)
        *previous = dc->state.position;
    MoveTo(hdc, x, y);
    return TRUE;
}

DWORD GetCurrentPosition(HDC hdc) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return 0;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(dc->state.position.x), static_cast<WORD>(dc->state.position.y)));
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc)
        return FALSE;
    if (gdi::record(*dc, gdi::META_LINETO, { gdi::w(y), gdi::w(x) }))
        return TRUE;
    POINT to { x, y };
    gdi::pen_line(*dc, gdi::to_device(dc->state, dc->state.position), gdi::to_device(dc->state, to));
    // The position is kept in logical units, so the next line starts from it under whatever
    // mapping holds then.
    dc->state.position = to;
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    // The record holds the count and then the points, x before y, unlike the y-first order of
    // MoveTo and LineTo.
    std::vector<WORD> params { gdi::w(count) };
    for (int i = 0; i < count; ++i) {
        params.push_back(gdi::w(points[i].x));
        params.push_back(gdi::w(points[i].y));
    }
    if (gdi::record(*dc, gdi::META_POLYLINE, params))
        return TRUE;
    // Each segment leaves out its last point and the next one begins there, so a one-pixel pen
    // draws a joint once, which matters in modes such as XOR. Dashes start afresh at each segment,
    // and the current position is not used or moved.
    for (int i = 1; i < count; ++i)
        gdi::pen_line(*dc, gdi::to_device(dc->state, points[i - 1]), gdi::to_device(dc->state, points[i]));
    return TRUE;
}
