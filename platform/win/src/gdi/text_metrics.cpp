// Fonts as the programs see them: CreateFontIndirect, the metrics, widths
// and extents in the DC's logical units, the face name, and the families.
#include "gdi/mapping.h"
#include "gdi/text.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

using gdi::DeviceContext;

namespace {

// Turns realized fonts, which are measured in device pixels, into the logical units a program
// expects. The query calls find the DC, take the font realized for its current scale, and pass
// lengths through lx or ly, which drop the sign because a mapping may flip an axis while sizes
// stay positive. CreateFontIndirect and CreateFont only store a description. EnumFontFamilies
// realizes trial fonts and passes them to a callback that can stop the walk.
int lx(const DeviceContext& dc, int v) { return std::abs(gdi::x_to_logical(dc.state, v)); }
int ly(const DeviceContext& dc, int v) { return std::abs(gdi::y_to_logical(dc.state, v)); }

TEXTMETRIC logical_metrics(const DeviceContext& dc, const TEXTMETRIC& m) {
    // Starts from a full copy, so fields that are not lengths, such as weight and pitch, pass
    // through unscaled.
    TEXTMETRIC t = m;
    t.tmHeight = ly(dc, m.tmHeight);
    t.tmAscent = ly(dc, m.tmAscent);
    t.tmDescent = ly(dc, m.tmDescent);
    t.tmInternalLeading = ly(dc, m.tmInternalLeading);
    t.tmExternalLeading = ly(dc, m.tmExternalLeading);
    t.tmAveCharWidth = lx(dc, m.tmAveCharWidth);
    t.tmMaxCharWidth = lx(dc, m.tmMaxCharWidth);
    t.tmOverhang = lx(dc, m.tmOverhang);
    return t;
}

} // namespace

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font)
        return 0;
    auto f = std::make_unique<gdi::Font>();
    f->log = *font;
    // A face name without its terminator is read to its 32 characters.
    f->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    return gdi::add_object(std::move(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strike_out, BYTE char_set, BYTE out_precision, BYTE clip_precision, BYTE quality,
                 BYTE pitch_and_family, LPCSTR face) {
    // The face name starts as zeros, so copying at most LF_FACESIZE - 1 characters keeps a
    // terminator, and a null face leaves the name empty.
    LOGFONT lf { height, width, escapement, orientation, weight, italic, underline, strike_out, char_set,
                 out_precision, clip_precision, quality, pitch_and_family, {} };
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !metrics)
        return FALSE;
    *metrics = logical_metrics(*dc, gdi::realized_font(*dc).metrics);
    return TRUE;
}

int GetTextFace(HDC hdc, int size, LPSTR face) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !face || size <= 0)
        return 0;
    const std::string& name = gdi::realized_font(*dc).windows_name;
    // Room is kept for the terminator, which the result does not count: "Courier" with size 5
    // stores "Cour" and returns 4. A size of 1 stores just the terminator and returns 0.
    std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(face, name.data(), n);
    face[n] = '\0';
    return static_cast<int>(n);
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    const gdi::RealizedFont& font = gdi::realized_font(*dc);
    // The run is summed in device pixels and scaled once, so rounding happens a single time. Null
    // text is accepted with count 0; the width is then 0, while the height is still that of the
    // font.
    int width = gdi::run_width(font, std::string_view(text ? text : "", static_cast<std::size_t>(count)));
    *size = SIZE { lx(*dc, width), ly(*dc, font.metrics.tmHeight) };
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    SIZE s {};
    if (!GetTextExtentPoint(hdc, text, count, &s))
        return 0;
    // Width goes in the low word and height in the high word: 100 by 16 gives 16 * 65536 + 100 =
    // 1048676. A result of 0 signals failure.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy)));
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths) {
    DeviceContext* dc = gdi::find_dc(hdc);
    // The range includes both ends and may not pass 255, the last entry of the width table. The
    // caller's array needs last - first + 1 elements: 65 to 67 fills three.
    if (!dc || !widths || first > last || last > 255)
        return FALSE;
    const gdi::RealizedFont& font = gdi::realized_font(*dc);
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = lx(*dc, font.widths[c]);
    return TRUE;
}

int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC proc, LPARAM data) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || !proc)
        return 0;
    // Stays 1 if no face is offered; otherwise it holds the callback's latest answer, and 0 ends
    // the enumeration.
    int result = 1;
    auto offer = [&](const std::string& name, int weight, BYTE italic) {
        LOGFONT lf {};
        lf.lfHeight = 16;
        lf.lfWeight = weight;
        lf.lfItalic = italic;
        lf.lfCharSet = name == "Terminal" ? OEM_CHARSET : ANSI_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        std::strncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
        const gdi::RealizedFont& f = gdi::realize(lf, 16, dc->caps->logpixels_y);
        // The high four bits carry the font family. The pitch has to be translated, because a set
        // TMPF_FIXED_PITCH bit in a TEXTMETRIC means variable pitch, the reverse of its name.
        lf.lfPitchAndFamily = static_cast<BYTE>((f.metrics.tmPitchAndFamily & 0xF0)
                                                | ((f.metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH));
        TEXTMETRIC tm = logical_metrics(*dc, f.metrics);
        // Both structures are locals of this call, so the callback must copy whatever it wants to
        // keep.
        result = proc(&lf, &tm, TRUETYPE_FONTTYPE, data);
        return result != 0;
    };
    for (const std::string& name : gdi::windows_face_names()) {
        if (family) {
            // Face names match without regard to case. A named family yields up to four styles and
            // ends the search; without a name, every face is offered once, in regular style.
            if (::strcasecmp(family, name.c_str()) != 0)
                continue;
            // The styles of one family.
            for (auto [weight, italic] : { std::pair { FW_NORMAL, 0 }, { FW_BOLD, 0 }, { FW_NORMAL, 1 }, { FW_BOLD, 1 } })
                if (!offer(name, weight, static_cast<BYTE>(italic)))
                    return result;
            return result;
        }
        if (!offer(name, FW_NORMAL, 0))
            return result;
    }
    return result;
}
