// TextOut and ExtTextOut: the alignment's reference point, the current
// position with TA_UPDATECP, opaque cells, clipped runs and per-character
// spacing, and the glyphs drawn from the cache.
#include "gdi/text.h"

#include "gdi/mapping.h"
#include "gdi/metafile_recorder.h"
#include "gdi/page_sink.h"
#include "gdi/paint.h"

#include <cstring>
#include <numeric>

namespace gdi {

// Measures and draws runs of single-byte text. TextOut and ExtTextOut first offer the call to the
// metafile recorder; if there is none, ExtTextOut works out one device advance per character and
// draw_run places the run, paints its background and sends the glyphs to a page sink or the
// framebuffer. The width returned by draw_run then moves the current position if the alignment
// asks for it. Characters are cast to unsigned char before indexing the 256-entry tables, since
// 0xE9 in a signed char would be index -23.
std::vector<int> advances(const RealizedFont& font, std::string_view text) {
    std::vector<int> adv(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        adv[i] = font.widths[static_cast<unsigned char>(text[i])];
    return adv;
}

int run_width(const RealizedFont& font, std::string_view text) {
    int w = 0;
    for (char c : text)
        w += font.widths[static_cast<unsigned char>(c)];
    return w;
}

// Copies ink pixels straight into the framebuffer. There is no bounds check besides the clip, so
// the clip must lie within the target once dc.origin is added.
static void draw_glyphs(DeviceContext& dc, const RealizedFont& font, POINT baseline, std::string_view text,
                        const std::vector<int>& adv, const win::Region& clip, std::uint32_t color) {
    Framebuffer& fb = *dc.target;
    const std::vector<RECT> rects = clip.rects();
    int pen = baseline.x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = font.glyph(static_cast<unsigned char>(text[i]));
        // With pen 10, baseline 20 and a glyph of left 1, top 9, width 6 and 12 rows, the box is {
        // 11, 11, 17, 23 }.
        RECT box { pen + g.left, baseline.y - g.top, pen + g.left + g.width, baseline.y - g.top + g.rows };
        // The pen moves by the given advance, not by the bitmap's width, so caller spacing takes
        // effect and glyphs may overlap.
        pen += adv[i];
        for (const RECT& c : rects) {
            int x0 = std::max(box.left, c.left), x1 = std::min(box.right, c.right);
            int y0 = std::max(box.top, c.top), y1 = std::min(box.bottom, c.bottom);
            for (int y = y0; y < y1; ++y) {
                // Bitmap rows are packed without padding, so row n starts at n * width. This runs
                // only for rows inside the box, which keeps the offset in range.
                const std::uint8_t* bits = g.bits.data() + static_cast<std::size_t>((y - box.top) * g.width);
                std::uint32_t* out = fb.row(y + dc.origin.y);
                for (int x = x0; x < x1; ++x)
                    if (bits[x - box.left])
                        out[x + dc.origin.x] = color;
            }
        }
    }
}

int draw_run(DeviceContext& dc, POINT origin, std::string_view text, const std::vector<int>& adv, const RECT* clip,
             const RECT* opaque) {
    const RealizedFont& font = realized_font(dc);
    const TEXTMETRIC& m = font.metrics;
    int width = std::accumulate(adv.begin(), adv.end(), 0);
    UINT align = dc.state.text_align;
    int x = origin.x;
    // TA_CENTER includes the TA_RIGHT bit, so it must be tested first and as a whole. For x = 100
    // and width 40, centred text starts at 80 and right-aligned text at 60.
    if ((align & TA_CENTER) == TA_CENTER)
        x -= width / 2;
    else if (align & TA_RIGHT)
        x -= width;
    // With ascent 13, descent 3 and y = 50, the baseline is 63 for top alignment, 50 for
    // TA_BASELINE and 47 for TA_BOTTOM. TA_BASELINE includes the TA_BOTTOM bit, hence the order of
    // the tests.
    int baseline = origin.y + m.tmAscent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = origin.y;
    else if (align & TA_BOTTOM)
        baseline = origin.y - m.tmDescent;
    std::uint32_t bk = device_color(dc, dc.state.bk_color);
    if (opaque)
        fill_rect(dc, *opaque, bk, 0xF0);
    RECT cell { x, baseline - m.tmAscent, x + width, baseline + m.tmDescent };
    if (clip) {
        cell.left = std::max(cell.left, clip->left);
        cell.top = std::max(cell.top, clip->top);
        cell.right = std::min(cell.right, clip->right);
        cell.bottom = std::min(cell.bottom, clip->bottom);
    }
    // An opaque rectangle replaces the cell background, so only one of the two is painted, and
    // both come before the glyphs.
    if (dc.state.bk_mode == OPAQUE && !opaque)
        fill_rect(dc, cell, bk, 0xF0);
    win::Region area = dc.effective_clip();
    if (clip)
        area.intersect(*clip);
    std::uint32_t color = device_color(dc, dc.state.text_color);
    // The width is returned even when no glyph can be drawn, because ExtTextOut still has to
    // advance the position.
    if (!font.face || area.empty())
        return width;
    if (dc.sink) {
        TextRun run { &font, POINT { x, baseline }, std::string(text), adv, color };
        dc.sink->text(run, area);
    } else if (dc.target) {
        draw_glyphs(dc, font, POINT { x, baseline }, text, adv, area, color);
    }
    win::Region lines;
    // Underline and strike-out are gathered into one region, cut to the same area as the glyphs
    // and filled in the text colour. They span the whole run, including any extra spacing.
    if (font.underline)
        lines.unite(RECT { x, baseline + font.underline_offset, x + width, baseline + font.underline_offset + font.line_thickness });
    if (font.strike_out)
        lines.unite(RECT { x, baseline - font.strike_offset, x + width, baseline - font.strike_offset + font.line_thickness });
    if (!lines.empty()) {
        lines.intersect(area);
        fill_region(dc, lines, color, 0xF0);
    }
    return width;
}

} // namespace gdi

using gdi::DeviceContext;

static bool record_text(DeviceContext& dc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, const int* dx,
                        bool extended) {
    // False means nothing is being recorded and the caller should go on to draw.
    if (!dc.recorder)
        return false;
    std::vector<WORD> p;
    if (!extended) {
        // This record puts the count and characters ahead of y and x; the extended one below
        // starts with y and x.
        p.push_back(gdi::w(static_cast<int>(count)));
        gdi::append_bytes(p, text, count);
        p.push_back(gdi::w(y));
        p.push_back(gdi::w(x));
        dc.recorder->add(gdi::META_TEXTOUT, p);
        return true;
    }
    p = { gdi::w(y), gdi::w(x), gdi::w(static_cast<int>(count)), gdi::w(static_cast<int>(options)) };
    // The rectangle is stored only when an option uses it, so the options word tells a reader
    // whether four more words follow.
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED)))
        for (int v : { rect->left, rect->top, rect->right, rect->bottom })
            p.push_back(gdi::w(v));
    gdi::append_bytes(p, text, count);
    if (dx)
        for (UINT i = 0; i < count; ++i)
            p.push_back(gdi::w(dx[i]));
    dc.recorder->add(gdi::META_EXTTEXTOUT, p);
    return true;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, const int* dx) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || (count > 0 && !text) || count > 0x7FFF)
        return FALSE;
    if (record_text(*dc, x, y, options, rect, text, count, dx, true))
        return TRUE;
    std::string_view s(text ? text : "", count);
    const gdi::RealizedFont& font = gdi::realized_font(*dc);
    bool update = (dc->state.text_align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the x and y arguments are ignored and the run starts at the current
    // position, in logical units.
    POINT at = update ? dc->state.position : POINT { x, y };
    std::vector<int> adv;
    if (dx) {
        // Spacing in logical units, summed before scaling so rounding never builds up.
        long long sum = 0;
        int last = 0;
        adv.resize(count);
        for (UINT i = 0; i < count; ++i) {
            sum += dx[i];
            // Each advance is the difference between two converted running sums, so the advances
            // add up to the converted total. At 1.5 pixels per unit, four spacings of 1 total 6
            // pixels; rounding each alone would give 4 or 8.
            int next = gdi::x_to_device(dc->state, static_cast<int>(sum));
            adv[i] = next - last;
            last = next;
        }
    } else {
        adv = gdi::advances(font, s);
    }
    RECT r {};
    if (rect)
        r = gdi::rect_to_device(dc->state, *rect);
    // Both pointers refer to r, which must outlive the draw_run call; null means the option is off
    // or no rectangle came with it.
    const RECT* clip = rect && (options & ETO_CLIPPED) ? &r : nullptr;
    const RECT* opaque = rect && (options & ETO_OPAQUE) ? &r : nullptr;
    int width = gdi::draw_run(*dc, gdi::to_device(dc->state, at), s, adv, clip, opaque);
    // Centred text leaves the position alone. Right-aligned text moves it left by the width, other
    // text moves it right.
    if (update && (dc->state.text_align & TA_CENTER) != TA_CENTER) {
        int dir = (dc->state.text_align & TA_RIGHT) ? -1 : 1;
        dc->state.position.x += dir * gdi::x_to_logical(dc->state, width);
    }
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    DeviceContext* dc = gdi::find_dc(hdc);
    // Negative counts are refused here, before the cast to UINT would turn them into huge ones.
    if (!dc || count < 0 || (count > 0 && !text))
        return FALSE;
    // Recording here keeps the shorter record form; a recorded call does not reach ExtTextOut.
    if (record_text(*dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr, false))
        return TRUE;
    return ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}
