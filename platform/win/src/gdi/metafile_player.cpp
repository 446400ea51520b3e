// The metafile player: the header and record chain checked first, then
// each record turned back into the call that wrote it, with the
// metafile's own object table; objects it made are deleted at the end and
// the DC gets its own objects back.
#include "gdi/metafile_player.h"

#include "gdi/bitmaps.h"
#include "gdi/device_context.h"
#include "gdi/dib.h"
#include "gdi/metafile_format.h"

#include <cstring>
#include <span>

namespace gdi {

namespace {

// Reads a little-endian word: bytes 0x34 0x12 give 0x1234. The casts to unsigned char keep bytes
// from 0x80 up from being sign-extended into the other half. The caller makes sure that i + 1 is
// inside the view.
WORD word_at(std::string_view b, std::size_t i) {
    return static_cast<WORD>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8));
}
DWORD dword_at(std::string_view b, std::size_t i) { return word_at(b, i) | (static_cast<DWORD>(word_at(b, i + 2)) << 16); }

// Plays the records of one metafile into one DC. play points m_p at the current record, and the
// small readers take their words from there, so they may be used only during a play call. The
// object table lasts from record to record.
class Player {
public:
    Player(HDC hdc, WORD objects) : m_hdc(hdc), m_table(objects, 0) {}
    ~Player();
    bool play(const MetaRecord& r);

private:
    // Words are signed 16-bit values here, so 0xFFFB reads as -5. Past the end of the record this
    // and u give 0, so a short record reads as zeros and not as foreign memory.
    int s(std::size_t i) const { return i < m_p->size() ? static_cast<std::int16_t>((*m_p)[i]) : 0; }
    WORD u(std::size_t i) const { return i < m_p->size() ? (*m_p)[i] : 0; }
    DWORD d(std::size_t i) const { return u(i) | (static_cast<DWORD>(u(i + 1)) << 16); }
    std::size_t n() const { return m_p->size(); }
    bool keep(HGDIOBJ h);
    // A number outside the table gives 0, the same as an empty slot.
    HGDIOBJ object(std::size_t i) const { return i < m_table.size() ? m_table[i] : 0; }
    std::string bytes(std::size_t from, std::size_t count) const;
    bool text_out(bool extended);
    bool dib_bitblt();

    HDC m_hdc;
    // Indexed by the metafile's own object numbers; 0 marks a free slot. Its size is the header's
    // object count and does not grow.
    std::vector<HGDIOBJ> m_table;
    // Borrowed from the record being played, not owned.
    const std::vector<WORD>* m_p { nullptr };
};

// Deletes what the metafile created and did not delete itself; deleted slots were set to 0 and are
// skipped.
Player::~Player() {
    for (HGDIOBJ h : m_table)
        if (h)
            DeleteObject(h);
}

// Takes ownership of h in every case. Records name objects by number, and a new object gets the
// lowest free one: after creating 0, 1 and 2 and deleting 1, the next goes into slot 1. Another
// choice of slot would make later records select the wrong object.
bool Player::keep(HGDIOBJ h) {
    if (!h)
        return false;
    for (HGDIOBJ& slot : m_table)
        if (!slot) {
            slot = h;
            return true;
        }
    DeleteObject(h); // more objects than the header said
    return false;
}

// Unpacks the low byte of each word first. An odd count leaves out the padding byte of the last
// word, and words past the end of the record come out as zeros.
std::string Player::bytes(std::size_t from, std::size_t count) const {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        WORD v = u(from + i / 2);
        out += static_cast<char>(i % 2 ? v >> 8 : v & 0xFF);
    }
    return out;
}

bool Player::text_out(bool extended) {
    if (!extended) {
        // Text is padded to whole words, and y and x follow it. Five characters take words 1 to 3,
        // y is word 4 and x word 5, so six words are needed.
        std::size_t count = u(0), words = (count + 1) / 2;
        if (n() < 1 + words + 2)
            return false;
        std::string t = bytes(1, count);
        return TextOut(m_hdc, s(2 + words), s(1 + words), t.data(), static_cast<int>(count));
    }
    if (n() < 4)
        return false;
    std::size_t count = u(2);
    UINT options = u(3);
    std::size_t at = 4;
    RECT r {};
    bool has_rect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    // The rectangle is in the record only when one of these options is set, and it moves the text
    // from word 4 to word 8.
    if (has_rect) {
        if (n() < 8)
            return false;
        r = RECT { s(4), s(5), s(6), s(7) };
        at = 8;
    }
    std::size_t words = (count + 1) / 2;
    if (n() < at + words)
        return false;
    std::string t = bytes(at, count);
    std::vector<int> dx;
    // Character widths are optional and are used only if there is one for each character. With a
    // rectangle and five characters, the text is words 8 to 10 and the widths are words 11 to 15.
    if (n() >= at + words + count && count > 0)
        for (std::size_t i = 0; i < count; ++i)
            dx.push_back(s(at + words + i));
    return ExtTextOut(m_hdc, s(1), s(0), options, has_rect ? &r : nullptr, t.data(), static_cast<UINT>(count),
                      dx.empty() ? nullptr : dx.data());
}

bool Player::dib_bitblt() {
    DWORD rop = d(0);
    // Nine words cannot be the form with a bitmap, as that would leave a single word for the whole
    // DIB after the eight fixed ones.
    if (n() == 9) // no source: the raster operation, a spare word and the place
        return PatBlt(m_hdc, s(8), s(7), s(6), s(5), rop);
    if (n() < 8)
        return false;
    // The packed DIB is everything after the eight fixed words; an odd byte length would show up
    // as one padding byte at the end.
    std::string dib = bytes(8, (n() - 8) * 2);
    HBITMAP bmp = bitmap_from_packed_dib(std::span(reinterpret_cast<const BYTE*>(dib.data()), dib.size()));
    if (!bmp)
        return false;
    HDC mem = CreateCompatibleDC(m_hdc);
    HGDIOBJ old = SelectObject(mem, bmp);
    BOOL ok = BitBlt(m_hdc, s(7), s(6), s(5), s(4), mem, s(3), s(2), rop);
    // The bitmap is taken out of the memory DC before either is deleted, since a selected bitmap
    // should not be deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
    return ok;
}

// Most parameters lie in the reverse order of the call's arguments, so x is found after y. Setters
// report true whatever they return, because their result is the old value, and 0 can be a proper
// one, such as black.
bool Player::play(const MetaRecord& r) {
    m_p = &r.params;
    switch (r.function) {
    case META_SETBKCOLOR: SetBkColor(m_hdc, d(0)); return true;
    case META_SETTEXTCOLOR: SetTextColor(m_hdc, d(0)); return true;
    case META_SETBKMODE: SetBkMode(m_hdc, s(0)); return true;
    case META_SETMAPMODE: SetMapMode(m_hdc, s(0)); return true;
    case META_SETROP2: SetROP2(m_hdc, s(0)); return true;
    case META_SETTEXTALIGN: SetTextAlign(m_hdc, u(0)); return true;
    case META_SETWINDOWORG: SetWindowOrg(m_hdc, s(1), s(0)); return true;
    case META_SETWINDOWEXT: SetWindowExt(m_hdc, s(1), s(0)); return true;
    case META_SETVIEWPORTORG: SetViewportOrg(m_hdc, s(1), s(0)); return true;
    case META_SETVIEWPORTEXT: SetViewportExt(m_hdc, s(1), s(0)); return true;
    case META_MOVETO: MoveTo(m_hdc, s(1), s(0)); return true;
    case META_LINETO: return LineTo(m_hdc, s(1), s(0));
    case META_RECTANGLE: return Rectangle(m_hdc, s(3), s(2), s(1), s(0));
    case META_SETPIXEL: SetPixel(m_hdc, s(3), s(2), d(0)); return true;
    case META_PATBLT: return PatBlt(m_hdc, s(5), s(4), s(3), s(2), d(0));
    case META_INTERSECTCLIPRECT: IntersectClipRect(m_hdc, s(3), s(2), s(1), s(0)); return true;
    case META_EXCLUDECLIPRECT: ExcludeClipRect(m_hdc, s(3), s(2), s(1), s(0)); return true;
    case META_SAVEDC: SaveDC(m_hdc); return true;
    case META_RESTOREDC: RestoreDC(m_hdc, s(0)); return true;
    case META_TEXTOUT: return text_out(false);
    case META_EXTTEXTOUT: return text_out(true);
    case META_POLYLINE: {
        std::size_t count = u(0);
        if (n() < 1 + 2 * count)
            return false;
        std::vector<POINT> pts;
        for (std::size_t i = 0; i < count; ++i)
            pts.push_back(POINT { s(1 + 2 * i), s(2 + 2 * i) });
        return Polyline(m_hdc, pts.data(), static_cast<int>(count));
    }
    case META_DIBBITBLT: return dib_bitblt();
    // An empty or unknown slot makes the record fail without a select call.
    case META_SELECTOBJECT: return object(u(0)) && SelectObject(m_hdc, object(u(0)));
    case META_SELECTPALETTE: return object(u(0)) && SelectPalette(m_hdc, object(u(0)), FALSE);
    case META_REALIZEPALETTE: RealizePalette(m_hdc); return true;
    case META_DELETEOBJECT: {
        if (u(0) >= m_table.size() || !m_table[u(0)])
            return false;
        DeleteObject(m_table[u(0)]);
        // Clearing the slot makes its number free for keep and stops the destructor from deleting
        // the object again.
        m_table[u(0)] = 0;
        return true;
    }
    case META_CREATEPENINDIRECT: {
        LOGPEN l { u(0), POINT { s(1), s(2) }, d(3) };
        return keep(CreatePenIndirect(&l));
    }
    case META_CREATEBRUSHINDIRECT: {
        LOGBRUSH l { u(0), d(1), s(3) };
        return keep(CreateBrushIndirect(&l));
    }
    case META_CREATEFONTINDIRECT: {
        // Five words of numbers and four words holding eight one-byte fields must be there. The
        // face name may be shorter than LF_FACESIZE, as bytes fills the rest with zeros.
        if (n() < 9)
            return false;
        LOGFONT l {};
        l.lfHeight = s(0);
        l.lfWidth = s(1);
        l.lfEscapement = s(2);
        l.lfOrientation = s(3);
        l.lfWeight = s(4);
        std::string b = bytes(5, 8 + LF_FACESIZE);
        l.lfItalic = static_cast<BYTE>(b[0]);
        l.lfUnderline = static_cast<BYTE>(b[1]);
        l.lfStrikeOut = static_cast<BYTE>(b[2]);
        l.lfCharSet = static_cast<BYTE>(b[3]);
        l.lfOutPrecision = static_cast<BYTE>(b[4]);
        l.lfClipPrecision = static_cast<BYTE>(b[5]);
        l.lfQuality = static_cast<BYTE>(b[6]);
        l.lfPitchAndFamily = static_cast<BYTE>(b[7]);
        std::memcpy(l.lfFaceName, b.data() + 8, LF_FACESIZE);
        return keep(CreateFontIndirect(&l));
    }
    case META_CREATEPALETTE: {
        std::size_t count = u(1);
        // Each entry takes two words: red and green, then blue and flags. Sixteen colours need 2 +
        // 32 = 34 words.
        if (n() < 2 + 2 * count || count == 0)
            return false;
        // LOGPALETTE ends in an array sized by the count, so the block is made by hand: 4 bytes of
        // head and 4 for each entry.
        std::vector<BYTE> block(4 + count * 4);
        LOGPALETTE* lp = reinterpret_cast<LOGPALETTE*>(block.data());
        lp->palVersion = u(0);
        lp->palNumEntries = static_cast<WORD>(count);
        for (std::size_t i = 0; i < count; ++i)
            lp->palPalEntry[i] = PALETTEENTRY { static_cast<BYTE>(u(2 + 2 * i) & 0xFF), static_cast<BYTE>(u(2 + 2 * i) >> 8),
                                                static_cast<BYTE>(u(3 + 2 * i) & 0xFF), static_cast<BYTE>(u(3 + 2 * i) >> 8) };
        return keep(CreatePalette(lp));
    }
    default:
        return true; // a record this device has no use for is passed over, as Windows does
    }
}

} // namespace

// Accepts the data only if the header is valid and the records lead, one by one, to an end record.
// Nothing is played here, so damaged data is refused before the DC is touched.
std::optional<MetaContents> read_metafile(std::string_view b) {
    constexpr std::size_t HEADER_BYTES = META_HEADER_WORDS * 2;
    if (b.size() < HEADER_BYTES)
        return std::nullopt;
    WORD type = word_at(b, 0), header = word_at(b, 2), version = word_at(b, 4);
    DWORD size = dword_at(b, 6);
    if ((type != 1 && type != 2) || header != META_HEADER_WORDS || (version != 0x0100 && version != 0x0300))
        return std::nullopt;
    // The size is in words and is doubled in 64 bits; in 32 bits 0x80000000 would wrap to 0 and
    // pass.
    if (static_cast<unsigned long long>(size) * 2 > b.size() || size < META_HEADER_WORDS)
        return std::nullopt;
    // Bytes beyond the stated size are allowed and ignored.
    std::string_view body = b.substr(0, static_cast<std::size_t>(size) * 2);
    MetaContents c;
    c.objects = word_at(b, 10);
    std::size_t at = HEADER_BYTES;
    while (true) {
        if (at + 6 > body.size())
            return std::nullopt; // no end record
        DWORD words = dword_at(body, at);
        WORD function = word_at(body, at + 4);
        // A record's length counts its own three header words. A length of 0 would never move on,
        // and dividing the remaining bytes avoids an overflow in doubling words.
        if (words < 3 || words > (body.size() - at) / 2)
            return std::nullopt;
        // The end record is not stored, and whatever follows it is left unread.
        if (function == META_EOF)
            return c;
        MetaRecord r;
        r.function = function;
        for (std::size_t i = 0; i < words - 3; ++i)
            r.params.push_back(word_at(body, at + 6 + 2 * i));
        c.records.push_back(std::move(r));
        at += static_cast<std::size_t>(words) * 2;
    }
}

bool play_metafile(HDC hdc, const MetaContents& contents) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc)
        return false;
    // Only these four selections are put back. Mapping, colours, position and clipping stay as the
    // metafile leaves them.
    const HGDIOBJ pen = dc->state.pen, brush = dc->state.brush, font = dc->state.font;
    const HPALETTE palette = dc->state.palette;
    bool ok = true;
    {
        // The inner block ends the player's life after the old objects are selected again. One
        // failed record makes the result false, but the rest are still played.
        Player player(hdc, contents.objects);
        for (const MetaRecord& r : contents.records)
            if (!player.play(r))
                ok = false;
        // The DC's own objects go back in before the metafile's are deleted.
        if (find_dc(hdc)) {
            SelectObject(hdc, pen);
            SelectObject(hdc, brush);
            SelectObject(hdc, font);
            SelectPalette(hdc, palette, FALSE);
        }
    }
    return ok;
}

} // namespace gdi
