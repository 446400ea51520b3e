// Metafile objects: recording DCs and what they close into, disk
// metafiles, handing a metafile over as a global block and back, and the
// blit record with its DIB.
#include "gdi/blits.h"
#include "gdi/device_context.h"
#include "gdi/dib.h"
#include "gdi/mapping.h"
#include "gdi/metafile_player.h"
#include "gdi/metafile_recorder.h"
#include "win/dos.h"
#include "win/kernel.h"

#include <cstring>

namespace gdi {

// Metafiles live in the object table as plain bytes, header and records together, and the calls
// here move those bytes between a recording DC, a disk file, a global block and that table. Bytes
// from a file or block must pass read_metafile before they get a handle, and playing parses them
// again. A recorded blit stores the source's pixels in its record, as the source DC need not exist
// at playback; the destination DC must have a recorder.
bool record_bitblt(DeviceContext& dc, int x, int y, int width, int height, DeviceContext* src, int src_x, int src_y,
                   DWORD rop) {
    if (!src) {
        // Without a source there is no DIB, and an extra zero word stands before the height: nine
        // parameters, against eight ahead of the bits in the other form.
        dc.recorder->add(META_DIBBITBLT, { lo(rop), hi(rop), 0, 0, 0, w(height), w(width), w(y), w(x) });
        return true;
    }
    if (!src->target)
        return false;
    RECT area = rect_to_device(src->state, RECT { src_x, src_y, src_x + width, src_y + height });
    // The origin turns the DC's device units into positions in the target's own pixels, which the
    // bounds and packed_dib work in.
    area.left += src->origin.x;
    area.right += src->origin.x;
    area.top += src->origin.y;
    area.bottom += src->origin.y;
    RECT b = src->target->bounds();
    area = RECT { std::max(area.left, b.left), std::max(area.top, b.top), std::min(area.right, b.right), std::min(area.bottom, b.bottom) };
    // Nothing of the source lies inside its bitmap, so no record is written, yet the call counts
    // as handled.
    if (area.right <= area.left || area.bottom <= area.top)
        return true;
    // The source position is 0, 0 because the DIB holds just the cut-out area.
    std::vector<WORD> p { lo(rop), hi(rop), 0, 0, w(height), w(width), w(y), w(x) };
    std::string dib = packed_dib(*src->target, area);
    append_bytes(p, dib.data(), dib.size());
    dc.recorder->add(META_DIBBITBLT, p);
    return true;
}

static HMETAFILE new_metafile(std::string bytes) {
    auto m = std::make_unique<Metafile>();
    m->bytes = std::move(bytes);
    return add_object(std::move(m));
}

static Metafile* metafile_of(HMETAFILE h) { return find<Metafile>(h, Kind::metafile); }

} // namespace gdi

HDC CreateMetaFile(LPCSTR file) {
    std::string dos;
    // A null name leaves `dos` empty, which makes a memory metafile. A name that does not resolve
    // fails here, before any DC exists.
    if (file) {
        dos::Resolved r = dos::resolve(file);
        if (r.error != dos::ERR_OK)
            return 0;
        dos = r.dos;
    }
    return gdi::create_metafile_dc(std::make_unique<gdi::MetafileRecorder>(dos));
}

HMETAFILE CloseMetaFile(HDC hdc) {
    gdi::DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !dc->recorder)
        return 0;
    // Bytes and file name are copied out first, since the recorder is reached through the DC that
    // is deleted next. A failed write therefore returns 0 with the DC already gone.
    std::string bytes = dc->recorder->finish();
    std::string file = dc->recorder->file();
    DeleteDC(hdc);
    if (!file.empty() && dos::write_binary_file(file, bytes) != dos::ERR_OK)
        return 0;
    return gdi::new_metafile(std::move(bytes));
}

BOOL PlayMetaFile(HDC hdc, HMETAFILE metafile) {
    gdi::Metafile* m = gdi::metafile_of(metafile);
    if (!m || !gdi::find_dc(hdc))
        return FALSE;
    auto contents = gdi::read_metafile(m->bytes);
    return contents && gdi::play_metafile(hdc, *contents) ? TRUE : FALSE;
}

BOOL DeleteMetaFile(HMETAFILE metafile) {
    // The kind is tested first, so that a pen or brush handle passed here is not removed.
    return gdi::metafile_of(metafile) && gdi::remove_object(metafile) ? TRUE : FALSE;
}

HMETAFILE GetMetaFile(LPCSTR file) {
    std::string bytes;
    if (!file || dos::read_binary_file(file, bytes) != dos::ERR_OK || !gdi::read_metafile(bytes))
        return 0;
    return gdi::new_metafile(std::move(bytes));
}

// The metafile is removed only after its bytes are copied, so a failed allocation leaves its
// handle valid.
HGLOBAL GetMetaFileBits(HMETAFILE metafile) {
    gdi::Metafile* m = gdi::metafile_of(metafile);
    if (!m)
        return 0;
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(m->bytes.size()));
    void* p = g ? GlobalLock(g) : nullptr;
    if (!p)
        return 0;
    std::memcpy(p, m->bytes.data(), m->bytes.size());
    GlobalUnlock(g);
    // The block now stands for the metafile, whose handle is no longer valid.
    gdi::remove_object(metafile);
    return g;
}

HMETAFILE SetMetaFileBits(HGLOBAL bits) {
    const void* p = bits ? GlobalLock(bits) : nullptr;
    if (!p)
        return 0;
    std::string bytes(static_cast<const char*>(p), GlobalSize(bits));
    GlobalUnlock(bits);
    auto contents = gdi::read_metafile(bytes);
    // A refused block is not freed and stays with the caller.
    if (!contents)
        return 0;
    // Trailing bytes of the block past the metafile's own size are dropped.
    DWORD words = static_cast<DWORD>(static_cast<unsigned char>(bytes[6]) | (static_cast<unsigned char>(bytes[7]) << 8)
                                     | (static_cast<unsigned char>(bytes[8]) << 16)
                                     | (static_cast<DWORD>(static_cast<unsigned char>(bytes[9])) << 24));
    // The header's size field counts words: 32 there keeps 64 bytes.
    bytes.resize(static_cast<std::size_t>(words) * 2);
    // The metafile takes the block over, as Windows hands it the memory.
    GlobalFree(bits);
    return gdi::new_metafile(std::move(bytes));
}
