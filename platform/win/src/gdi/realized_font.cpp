// Realizing fonts: the em size from the LOGFONT's height (cell height when
// positive, character height when negative), metrics from the face's
// Windows tables, unhinted advances rounded to whole pixels so the same
// font set always gives the same widths, and monochrome glyphs.
#include "gdi/realized_font.h"

#include "gdi/device_context.h"
#include "gdi/mapping.h"

#include FT_TRUETYPE_TABLES_H

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace gdi {

namespace {

// Larger requests draw at this size (123 points at 300 dpi): a glyph stays
// within a quarter megabyte.
constexpr int MAX_PIXEL_SIZE = 512;

// Maps each byte of a code page to its Unicode code point. If iconv does not know the page, the
// table maps each code to itself.
std::array<std::uint32_t, 256> code_page_table(const char* name) {
    std::array<std::uint32_t, 256> t {};
    iconv_t cd = iconv_open("UCS-4LE", name);
    for (unsigned c = 0; c < 256; ++c) {
        t[c] = c; // codes the page leaves undefined keep their value
        if (cd == reinterpret_cast<iconv_t>(-1))
            continue;
        char in = static_cast<char>(c);
        unsigned char out[4] = {};
        char* ip = &in;
        char* op = reinterpret_cast<char*>(out);
        std::size_t il = 1, ol = 4;
        // Success also requires that all four output bytes were filled. In CP1252 the code 0x80
        // gives the bytes AC 20 00 00, lowest first, which are put together as 0x20AC.
        if (iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && ol == 0)
            t[c] = static_cast<std::uint32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
        // Puts the converter back into its initial state, so a code that failed cannot affect the
        // next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    return t;
}

// The table is built on the first call and kept, so iconv runs once per page and not once per
// font.
const std::array<std::uint32_t, 256>& ansi_table() {
    static const auto t = code_page_table("CP1252");
    return t;
}
const std::array<std::uint32_t, 256>& oem_table() {
    static const auto t = code_page_table("CP437");
    return t;
}

// Turns font units into pixels: 1024 units at 16 pixels per em in a face of 2048 units per em are
// 8 pixels.
int scaled(long long units, int ppem, int upem) { return scale(units, ppem, upem); }

// Needs the face, the pixel size and the code points to be set already. The metrics come from the
// face's tables, but weight, italic, underline and strike-out echo what the LOGFONT asked for.
void fill_metrics(RealizedFont& f, const LOGFONT& lf) {
    FT_Face face = f.face->face;
    // Fonts of different sizes can share one FT_Face, so its size has to be set again before
    // glyphs are loaded from it.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(f.pixel_size));
    // FreeType gives 0 units per em for faces that are not scalable, and 2048 then avoids a
    // division by zero.
    int upem = face->units_per_EM ? face->units_per_EM : 2048;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    long win_ascent = os2 ? os2->usWinAscent : face->ascender;
    // usWinDescent counts downwards as a positive number, while FreeType's descender is negative
    // below the baseline, hence the sign change.
    long win_descent = os2 ? os2->usWinDescent : -face->descender;
    TEXTMETRIC& m = f.metrics;
    m.tmAscent = scaled(win_ascent, f.pixel_size, upem);
    m.tmDescent = scaled(win_descent, f.pixel_size, upem);
    // Adding the rounded parts keeps height equal to ascent plus descent. Rounding the sum
    // separately could differ by a pixel.
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max(0, m.tmHeight - f.pixel_size);
    // The line gap less the amount by which the Windows cell already exceeds the hhea ascent and
    // descent. With a gap of 300, a cell of 2400 and an hhea height of 2200, 100 units remain. A
    // negative result becomes zero below.
    long gap = hhea ? hhea->Line_Gap - ((win_ascent + win_descent) - (hhea->Ascender - hhea->Descender)) : 0;
    m.tmExternalLeading = std::max(0, scaled(gap, f.pixel_size, upem));
    m.tmWeight = lf.lfWeight > FW_DONTCARE ? lf.lfWeight : FW_NORMAL;
    m.tmItalic = lf.lfItalic ? 1 : 0;
    m.tmUnderlined = lf.lfUnderline ? 1 : 0;
    m.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    m.tmFirstChar = 32;
    m.tmLastChar = 255;
    m.tmDefaultChar = 128;
    m.tmBreakChar = 32;
    bool fixed = FT_IS_FIXED_WIDTH(face);
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_DONTCARE)
        family = fixed ? FF_MODERN : FF_SWISS;
    // The pitch bit set means a variable pitch, as Windows has it.
    m.tmPitchAndFamily = static_cast<BYTE>(family | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
    m.tmCharSet = lf.lfCharSet == OEM_CHARSET ? OEM_CHARSET : ANSI_CHARSET;
    m.tmOverhang = 0;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
    int widest = 0;
    for (unsigned c = 0; c < 256; ++c) {
        // A character the face lacks gives index 0, the missing-glyph shape, so its width is that
        // shape's advance. A glyph that fails to load gets width 0.
        FT_UInt index = FT_Get_Char_Index(face, f.code_points[c]);
        int adv = 0;
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            adv = static_cast<int>(std::lround(static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0));
        f.widths[c] = adv;
        // Control codes keep their width in the table but do not count towards the maximum.
        if (c >= 32)
            widest = std::max(widest, adv);
    }
    m.tmMaxCharWidth = widest;
    // The fallback reads the width of 'x', so this must stay after the loop that fills the widths.
    m.tmAveCharWidth = os2 && os2->xAvgCharWidth > 0 ? scaled(os2->xAvgCharWidth, f.pixel_size, upem) : f.widths['x'];
    const TT_Postscript* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    f.line_thickness = std::max(1, post ? scaled(post->underlineThickness, f.pixel_size, upem) : f.pixel_size / 14);
    // The post table places an underline below the baseline with a negative number, so the sign is
    // turned to give a distance downwards. Thickness and offsets are at least one pixel, so that
    // small sizes still show a line.
    f.underline_offset = std::max(1, post ? scaled(-post->underlinePosition, f.pixel_size, upem) : 1);
    f.strike_offset = std::max(1, os2 ? scaled(os2->yStrikeoutPosition, f.pixel_size, upem) : m.tmAscent / 3);
}

} // namespace

// Renders a glyph on first use and keeps it. Each glyph is allocated on its own, so a returned
// reference stays good while others are added. The font must have a face.
const Glyph& RealizedFont::glyph(unsigned char c) const {
    std::unique_ptr<Glyph>& slot = m_glyphs[c];
    if (slot)
        return *slot;
    // The slot is filled before loading, so a glyph that fails stays cached as an empty one and is
    // not tried again.
    slot = std::make_unique<Glyph>();
    FT_Face ft = face->face;
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixel_size));
    FT_UInt index = FT_Get_Char_Index(ft, code_points[c]);
    if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        return *slot;
    const FT_Bitmap& bm = ft->glyph->bitmap;
    slot->left = ft->glyph->bitmap_left;
    slot->top = ft->glyph->bitmap_top;
    slot->width = static_cast<int>(bm.width);
    slot->rows = static_cast<int>(bm.rows);
    // The bits are copied out, one byte per pixel, because FreeType reuses its glyph bitmap at the
    // next load.
    slot->bits.assign(static_cast<std::size_t>(slot->width) * static_cast<std::size_t>(slot->rows), 0);
    for (int y = 0; y < slot->rows; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        // The source packs eight pixels to a byte, leftmost in the highest bit: x = 10 is in byte
        // 1, shifted right by 5. Rows are stepped by pitch, since they may be padded.
        for (int x = 0; x < slot->width; ++x)
            slot->bits[static_cast<std::size_t>(y * slot->width + x)] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
    return *slot;
}

// A positive height is a cell height, a negative one a character height, and zero asks for the
// default size. The result lives in a static cache from which nothing is removed, so callers may
// hold the reference.
const RealizedFont& realize(const LOGFONT& lf, int device_height, int logpixels_y) {
    static std::map<std::tuple<std::string, bool, bool, int, bool, bool, bool, BYTE>, std::unique_ptr<RealizedFont>> cache;
    FaceChoice choice = choose_face(lf);
    bool bold = lf.lfWeight >= FW_SEMIBOLD;
    bool italic = lf.lfItalic != 0;
    const FontFace* face = open_face(choice.family, bold, italic);
    if (!face) // a system without the family still draws text
        face = open_face("DejaVu Sans", bold, italic);
    int size = device_height;
    bool cell = size > 0;
    if (size == 0) {
        // Adding 36, half of 72, rounds to the nearest pixel: at 96 dots per inch, -(1152 + 36) /
        // 72 gives -16. Doing this before the key is built lets the default share an entry with an
        // explicit -16.
        size = -(12 * logpixels_y + 36) / 72; // 12 points
        cell = false;
    }
    auto key = std::make_tuple(choice.windows_name, bold, italic, size, lf.lfUnderline != 0, lf.lfStrikeOut != 0,
                               face != nullptr, lf.lfCharSet);
    if (auto it = cache.find(key); it != cache.end())
        return *it->second;
    auto f = std::make_unique<RealizedFont>();
    f->face = face;
    f->windows_name = choice.windows_name;
    f->underline = lf.lfUnderline != 0;
    f->strike_out = lf.lfStrikeOut != 0;
    f->code_points = lf.lfCharSet == OEM_CHARSET ? oem_table() : ansi_table();
    if (face) {
        int upem = face->face->units_per_EM ? face->face->units_per_EM : 2048;
        const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face->face, FT_SFNT_OS2));
        long cell_units = os2 ? os2->usWinAscent + os2->usWinDescent : face->face->height;
        // A cell height is turned into an em size through the face's proportions: 20 pixels with
        // 2048 units per em and a cell of 2560 units give 16. A character height is the em size
        // itself. Both are held between 1 and MAX_PIXEL_SIZE.
        f->pixel_size = std::min(MAX_PIXEL_SIZE, cell ? std::max(1, scale(size, upem, cell_units)) : std::max(1, -size));
        // Runs after pixel_size and code_points are set, because it reads both. Without a face
        // this block is skipped, but the entry is cached all the same.
        fill_metrics(*f, lf);
    }
    return *cache.emplace(key, std::move(f)).first->second;
}

const RealizedFont& realized_font(const DeviceContext& dc) {
    const Font& font = *selected_font(dc);
    // A font already in device units skips the mapping. For others a flipped y axis can turn -12
    // into +50. The sign is then taken from the LOGFONT again, giving -50, so the request remains
    // a character height.
    int height = font.device_units ? font.log.lfHeight : y_to_device(dc.state, font.log.lfHeight);
    // The sign says cell or character height; the mapping's direction does not.
    int h = font.log.lfHeight < 0 ? -std::abs(height) : std::abs(height);
    return realize(font.log, h, dc.caps->logpixels_y);
}

} // namespace gdi
