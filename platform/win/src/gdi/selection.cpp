// Making, selecting, describing and deleting pens, brushes and the other
// objects: SelectObject hands back the object it replaces, DeleteObject
// refuses a selected object and leaves stock objects alive.
#include "gdi/clipping.h"
#include "gdi/device_context.h"
#include "gdi/metafile_recorder.h"

#include <cstring>

using gdi::DeviceContext;
using gdi::Kind;

// Selection state lives in two places that must agree: the handle fields of a DC's state and the
// selected count of each object. SelectObject finds the object's kind and lets swap_selected
// exchange the handle and move the count; DeleteObject later reads that count to refuse an object
// in use. The Create calls validate a description, copy it into a new object and hand ownership to
// the table, and GetObject copies the description back out.
static HGDIOBJ swap_selected(DeviceContext& dc, HGDIOBJ& field, HGDIOBJ object) {
    HGDIOBJ old = field;
    if (dc.recorder) {
        // The recorder is asked before any state changes, so a refusal returns 0 with the old
        // object still selected.
        int slot = dc.recorder->slot_for(object);
        if (slot < 0)
            return 0;
        dc.recorder->add(gdi::META_SELECTOBJECT, { static_cast<WORD>(slot) });
    }
    // Decrement comes before increment, so reselecting the same object leaves its count as it was.
    // The old handle may not resolve, hence the test; the new one was resolved by SelectObject.
    if (gdi::Object* o = gdi::find_object(old))
        --o->selected;
    ++gdi::find_object(object)->selected;
    field = object;
    return old;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = gdi::find_dc(hdc);
    gdi::Object* o = gdi::find_object(object);
    if (!dc || !o)
        return 0;
    switch (o->kind) {
    case Kind::pen: return swap_selected(*dc, dc->state.pen, object);
    case Kind::brush: return swap_selected(*dc, dc->state.brush, object);
    case Kind::font: return swap_selected(*dc, dc->state.font, object);
    // A region becomes the clip and is not held by the DC: the result is SelectClipRgn's code, not
    // a previous handle, and no count changes here.
    case Kind::region: return static_cast<HGDIOBJ>(SelectClipRgn(hdc, object));
    case Kind::bitmap: {
        auto* bmp = static_cast<gdi::Bitmap*>(o);
        // Bitmaps go only into memory DCs, and one at a time: a bitmap counted as selected is
        // refused unless this DC already holds it. Stock bitmaps are exempt because many DCs share
        // them.
        if (dc->dc_kind != gdi::DcKind::memory || (o->selected > 0 && !o->stock && dc->state.bitmap != object))
            return 0;
        HGDIOBJ old = swap_selected(*dc, dc->state.bitmap, object);
        gdi::attach_bitmap(*dc, *bmp);
        return old;
    }
    default: return 0;
    }
}

BOOL DeleteObject(HGDIOBJ object) {
    gdi::Object* o = gdi::find_object(object);
    if (!o || o->kind == Kind::dc || o->kind == Kind::metafile)
        return FALSE;
    // Reports success without deleting, since the cached stock handle stays in use.
    if (o->stock)
        return TRUE;
    if (o->selected > 0)
        return FALSE;
    // Recorders drop the handle while the object still exists; the table entry goes last.
    gdi::forget_in_recorders(object);
    return gdi::remove_object(object) ? TRUE : FALSE;
}

template <typename T>
static int copy_out(const T& value, int size, void* out) {
    // A null buffer asks for the size needed. Otherwise at most size bytes are copied, so a short
    // buffer gets a truncated value and a zero or negative size gets nothing.
    if (!out)
        return static_cast<int>(sizeof(T));
    int n = std::min(size, static_cast<int>(sizeof(T)));
    if (n <= 0)
        return 0;
    std::memcpy(out, &value, static_cast<std::size_t>(n));
    return n;
}

int GetObject(HGDIOBJ object, int size, void* out) {
    gdi::Object* o = gdi::find_object(object);
    if (!o)
        return 0;
    switch (o->kind) {
    case Kind::pen: return copy_out(static_cast<gdi::Pen*>(o)->log, size, out);
    case Kind::brush: return copy_out(static_cast<gdi::Brush*>(o)->log, size, out);
    case Kind::font: return copy_out(static_cast<gdi::Font*>(o)->log, size, out);
    // A palette answers with its entry count as one WORD, not with the colours.
    case Kind::palette: return copy_out(static_cast<WORD>(static_cast<gdi::Palette*>(o)->entries.size()), size, out);
    case Kind::bitmap: {
        auto* b = static_cast<gdi::Bitmap*>(o);
        BITMAP bm {};
        bm.bmWidth = b->width;
        bm.bmHeight = b->height;
        bm.bmPlanes = 1;
        // A monochrome row 10 pixels wide takes (10 + 15) / 16 * 2 = 2 bytes; a 24-bit row 3
        // pixels wide takes (72 + 15) / 16 * 2 = 10.
        bm.bmBitsPixel = b->monochrome ? 1 : 24;
        // Rows of a device bitmap are whole 16-bit words.
        bm.bmWidthBytes = (b->width * bm.bmBitsPixel + 15) / 16 * 2;
        return copy_out(bm, size, out);
    }
    default: return 0;
    }
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (!pen || pen->lopnStyle > PS_INSIDEFRAME)
        return 0;
    auto p = std::make_unique<gdi::Pen>();
    p->log = *pen;
    return gdi::add_object(std::move(p));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // The width travels in the x member of the POINT; y is left at 0.
    LOGPEN l { static_cast<UINT>(style), POINT { width, 0 }, color };
    return style < 0 ? 0 : CreatePenIndirect(&l);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    // Solid and null brushes; hatches and patterns are not drawn by any caller.
    if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL))
        return 0;
    auto b = std::make_unique<gdi::Brush>();
    b->log = *brush;
    return gdi::add_object(std::move(b));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    LOGBRUSH l { BS_SOLID, color, 0 };
    return CreateBrushIndirect(&l);
}
