// Writing metafile records: each record is its size in words, its function
// number and its parameter words, little-endian, as Windows writes them.
#include "gdi/metafile_recorder.h"

#include "gdi/device_context.h"

#include <algorithm>

namespace gdi {

// Record calls append to one growing byte string, and finish later puts the header in front of it,
// because the file size, slot count and largest record are known only then. An object named by a
// record first goes through slot_for, which writes its creation record on first use and returns
// its slot number. Live recorders sit in one shared list, so a deletion can free the object's slot
// in each of them.
static void put_word(std::string& out, WORD v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

static void put_dword(std::string& out, DWORD v) {
    put_word(out, lo(v));
    put_word(out, hi(v));
}

// The first byte of a pair goes to the low half: bytes 41 42 43 (hex) become words 0x4241 and
// 0x0043. The inner test keeps an odd count from reading past the end.
void append_bytes(std::vector<WORD>& params, const void* bytes, std::size_t count) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; i += 2) {
        WORD v = b[i];
        if (i + 1 < count)
            v = static_cast<WORD>(v | (b[i + 1] << 8));
        params.push_back(v);
    }
}

static std::vector<MetafileRecorder*>& live_recorders() {
    static std::vector<MetafileRecorder*> live;
    return live;
}

// The list holds plain pointers, so the destructor must take this one out again.
MetafileRecorder::MetafileRecorder(std::string dos_file) : m_file(std::move(dos_file)) {
    live_recorders().push_back(this);
}

MetafileRecorder::~MetafileRecorder() { std::erase(live_recorders(), this); }

void forget_in_recorders(HGDIOBJ object) {
    for (MetafileRecorder* r : live_recorders())
        r->forget(object);
}

void MetafileRecorder::add(WORD function, const std::vector<WORD>& params) {
    // The size counts itself: two words for the size, one for the function, then the parameters. A
    // pen record with five parameters has size 8.
    DWORD size = static_cast<DWORD>(3 + params.size());
    put_dword(m_records, size);
    put_word(m_records, function);
    for (WORD v : params)
        put_word(m_records, v);
    m_max_record = std::max(m_max_record, size);
}

// Leaves `function` untouched for kinds without a creation record; slot_for starts it at 0 and
// reads that as a refusal.
static std::vector<WORD> creation_params(const Object& o, WORD& function) {
    std::vector<WORD> p;
    switch (o.kind) {
    case Kind::pen: {
        const LOGPEN& l = static_cast<const Pen&>(o).log;
        function = META_CREATEPENINDIRECT;
        // Low word before high word, so that the colour lies in the file as one little-endian
        // double word.
        p = { w(static_cast<int>(l.lopnStyle)), w(l.lopnWidth.x), w(l.lopnWidth.y), lo(l.lopnColor), hi(l.lopnColor) };
        break;
    }
    case Kind::brush: {
        const LOGBRUSH& l = static_cast<const Brush&>(o).log;
        function = META_CREATEBRUSHINDIRECT;
        p = { w(static_cast<int>(l.lbStyle)), lo(l.lbColor), hi(l.lbColor), w(l.lbHatch) };
        break;
    }
    case Kind::font: {
        const LOGFONT& l = static_cast<const Font&>(o).log;
        function = META_CREATEFONTINDIRECT;
        p = { w(l.lfHeight), w(l.lfWidth), w(l.lfEscapement), w(l.lfOrientation), w(l.lfWeight) };
        const BYTE bytes[8] = { l.lfItalic, l.lfUnderline, l.lfStrikeOut, l.lfCharSet,
                                l.lfOutPrecision, l.lfClipPrecision, l.lfQuality, l.lfPitchAndFamily };
        append_bytes(p, bytes, sizeof bytes);
        append_bytes(p, l.lfFaceName, LF_FACESIZE);
        break;
    }
    case Kind::palette: {
        const auto& e = static_cast<const Palette&>(o).entries;
        function = META_CREATEPALETTE;
        p = { META_VERSION, w(static_cast<int>(e.size())) };
        // Two words an entry: red 0x10 and green 0x20 make 0x2010, then blue and flags likewise.
        for (const PALETTEENTRY& pe : e) {
            p.push_back(static_cast<WORD>(pe.peRed | (pe.peGreen << 8)));
            p.push_back(static_cast<WORD>(pe.peBlue | (pe.peFlags << 8)));
        }
        break;
    }
    default:
        break;
    }
    return p;
}

int MetafileRecorder::slot_for(HGDIOBJ object) {
    auto it = std::find(m_slots.begin(), m_slots.end(), object);
    if (it != m_slots.end())
        return static_cast<int>(it - m_slots.begin());
    const Object* o = find_object(object);
    if (!o)
        return -1;
    WORD function = 0;
    std::vector<WORD> params = creation_params(*o, function);
    if (!function)
        return -1;
    // Written before the slot is returned, so the creation stands ahead of the record that names
    // it.
    add(function, params);
    // Playback gives a created object the lowest free slot, so recording must number the same way:
    // with slots A, 0, C the next object gets 1.
    auto free_slot = std::find(m_slots.begin(), m_slots.end(), HGDIOBJ { 0 });
    if (free_slot == m_slots.end())
        free_slot = m_slots.insert(m_slots.end(), 0);
    *free_slot = object;
    // Freed slots stay in the vector, so its size is the highest number ever in use at once.
    m_objects = std::max<WORD>(m_objects, static_cast<WORD>(m_slots.size()));
    return static_cast<int>(free_slot - m_slots.begin());
}

void MetafileRecorder::forget(HGDIOBJ object) {
    auto it = std::find(m_slots.begin(), m_slots.end(), object);
    if (it == m_slots.end())
        return;
    // The slot is zeroed, not erased, since erasing would shift the numbers that earlier records
    // already use.
    add(META_DELETEOBJECT, { static_cast<WORD>(it - m_slots.begin()) });
    *it = 0;
}

std::string MetafileRecorder::finish() {
    // Goes in before the header is built, so that the sizes below count the end record too. A
    // second call would append another one.
    add(META_EOF, {});
    std::string out;
    put_word(out, m_file.empty() ? 1 : 2);
    put_word(out, META_HEADER_WORDS);
    put_word(out, META_VERSION);
    put_dword(out, static_cast<DWORD>(META_HEADER_WORDS + m_records.size() / 2));
    put_word(out, m_objects);
    put_dword(out, m_max_record);
    put_word(out, 0);
    return out + m_records;
}

bool record(DeviceContext& dc, WORD function, const std::vector<WORD>& params) {
    if (!dc.recorder)
        return false;
    dc.recorder->add(function, params);
    return true;
}

bool record(DeviceContext& dc, WORD function, std::initializer_list<WORD> params) {
    return record(dc, function, std::vector<WORD>(params));
}

} // namespace gdi
