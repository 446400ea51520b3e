// The font lists come from EnumFontFamilies on the screen's or the printer's
// DC, so the dialog offers what the drawing layer will realise.
#include "commdlg/font_model.h"

#include "win/kernel.h"
#include "win/user.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace commdlg {

namespace {

// Supplies the font dialog's lists and converts between a LOGFONT and a FontChoice. Faces are
// gathered by an enumeration callback that filters by the program's flags and appends to a vector
// reached through its data argument; styles, sizes and colours come from fixed tables. The two
// conversions need the same face list and resolution to agree with each other, and both rely on
// the order of the style table.
struct Collect {
    const CHOOSEFONT* cf;
    std::vector<FontFaceEntry>* out;
};

// Returning 1 asks for the next font, so a rejected face returns 1 too; 0 would end the listing.
int collect_face(const LOGFONT* lf, const TEXTMETRIC*, int font_type, LPARAM data) {
    auto* c = FarPtrTo<Collect>(data);
    DWORD flags = c->cf->Flags;
    // The low two bits hold the pitch; the rest is the family.
    if ((flags & CF_FIXEDPITCHONLY) && (lf->lfPitchAndFamily & 0x03) != FIXED_PITCH)
        return 1;
    if ((flags & CF_ANSIONLY) && lf->lfCharSet != ANSI_CHARSET)
        return 1;
    if ((flags & CF_TTONLY) && !(font_type & TRUETYPE_FONTTYPE))
        return 1;
    // A name that fills the whole field has no terminator, hence the bounded length.
    std::string name(lf->lfFaceName, ::strnlen(lf->lfFaceName, LF_FACESIZE));
    // The first entry of a name wins. The screen is listed before the printer, so a face on both
    // keeps the screen's details.
    for (const FontFaceEntry& e : *c->out)
        if (::strcasecmp(e.name.c_str(), name.c_str()) == 0)
            return 1;
    c->out->push_back({ name, lf->lfPitchAndFamily, lf->lfCharSet, font_type });
    return 1;
}

void enumerate(HDC hdc, const CHOOSEFONT& cf, std::vector<FontFaceEntry>& out) {
    // It can live on the stack because the callbacks all run before EnumFontFamilies returns.
    Collect c { &cf, &out };
    EnumFontFamilies(hdc, nullptr, collect_face, FarPtr(&c));
}

} // namespace

// With neither device flag the list is empty, which ChooseFont reports as CFERR_NOFONTS. The
// screen DC is released here, while the printer's DC stays the program's.
std::vector<FontFaceEntry> font_faces(const CHOOSEFONT& cf) {
    std::vector<FontFaceEntry> out;
    if (cf.Flags & CF_SCREENFONTS) {
        HDC screen = GetDC(0);
        enumerate(screen, cf, out);
        ReleaseDC(0, screen);
    }
    if ((cf.Flags & CF_PRINTERFONTS) && cf.hDC)
        enumerate(cf.hDC, cf, out);
    std::sort(out.begin(), out.end(),
              [](const FontFaceEntry& a, const FontFaceEntry& b) { return ::strcasecmp(a.name.c_str(), b.name.c_str()) < 0; });
    return out;
}

// The order is fixed: choice_from_logfont computes the index as 2 for bold plus 1 for italic, and
// the style box uses it as the row number.
const std::vector<FontStyle>& font_styles() {
    static const std::vector<FontStyle> styles = {
        { "Regular", FW_NORMAL, false },
        { "Italic", FW_NORMAL, true },
        { "Bold", FW_BOLD, false },
        { "Bold Italic", FW_BOLD, true },
    };
    return styles;
}

// Ascending, so the front is the smallest allowed size. Limits of 10 to 12 give 10, 11 and 12;
// limits between two listed sizes give an empty list.
std::vector<int> font_sizes(const CHOOSEFONT& cf) {
    static constexpr int SIZES[] = { 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 };
    std::vector<int> out;
    for (int s : SIZES)
        if (!(cf.Flags & CF_LIMITSIZE) || (s >= cf.nSizeMin && s <= cf.nSizeMax))
            out.push_back(s);
    return out;
}

const std::vector<EffectColor>& effect_colors() {
    static const std::vector<EffectColor> colors = {
        { "Black", RGB(0, 0, 0) },         { "Maroon", RGB(128, 0, 0) },    { "Green", RGB(0, 128, 0) },
        { "Olive", RGB(128, 128, 0) },     { "Navy", RGB(0, 0, 128) },      { "Purple", RGB(128, 0, 128) },
        { "Teal", RGB(0, 128, 128) },      { "Gray", RGB(128, 128, 128) },  { "Silver", RGB(192, 192, 192) },
        { "Red", RGB(255, 0, 0) },         { "Lime", RGB(0, 255, 0) },      { "Yellow", RGB(255, 255, 0) },
        { "Blue", RGB(0, 0, 255) },        { "Fuchsia", RGB(255, 0, 255) }, { "Aqua", RGB(0, 255, 255) },
        { "White", RGB(255, 255, 255) },
    };
    return colors;
}

int font_logpixels_y(const CHOOSEFONT& cf) {
    bool printer = (cf.Flags & CF_BOTH) == CF_PRINTERFONTS && cf.hDC;
    HDC hdc = printer ? cf.hDC : GetDC(0);
    int dpi = GetDeviceCaps(hdc, LOGPIXELSY);
    // Only a DC obtained here is released.
    if (!printer)
        ReleaseDC(0, hdc);
    // The conversions divide by this value, so an unusable answer becomes 96.
    return dpi > 0 ? dpi : 96;
}

FontChoice choice_from_logfont(const LOGFONT& lf, const std::vector<FontFaceEntry>& faces, int logpixels_y) {
    FontChoice c;
    std::string name(lf.lfFaceName, ::strnlen(lf.lfFaceName, LF_FACESIZE));
    for (const FontFaceEntry& f : faces)
        if (::strcasecmp(f.name.c_str(), name.c_str()) == 0)
            c.face = f.name;
    if (c.face.empty() && !faces.empty())
        c.face = faces.front().name;
    // Weights from FW_SEMIBOLD up count as bold: 700 with italic gives 2 + 1 = 3, Bold Italic.
    c.style = (lf.lfWeight >= FW_SEMIBOLD ? 2 : 0) + (lf.lfItalic ? 1 : 0);
    // The sign of the height is dropped. At 96 per inch, -16 becomes 16 * 72 / 96 = 12 points;
    // height 0 stands for the default and becomes 10.
    c.points = lf.lfHeight == 0 ? 10 : MulDiv(std::abs(lf.lfHeight), 72, logpixels_y);
    c.underline = lf.lfUnderline != 0;
    c.strikeout = lf.lfStrikeOut != 0;
    return c;
}

LOGFONT logfont_from_choice(const FontChoice& choice, const std::vector<FontFaceEntry>& faces, int logpixels_y) {
    LOGFONT lf {};
    const FontStyle& style = font_styles()[static_cast<std::size_t>(std::clamp(choice.style, 0, 3))];
    // A negative height asks for the character height without the internal leading. 10 points at
    // 96 per inch give -13, which converts back to 10.
    lf.lfHeight = -MulDiv(choice.points, logpixels_y, 72);
    lf.lfWeight = style.weight;
    lf.lfItalic = style.italic ? 1 : 0;
    lf.lfUnderline = choice.underline ? 1 : 0;
    lf.lfStrikeOut = choice.strikeout ? 1 : 0;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    for (const FontFaceEntry& f : faces)
        if (f.name == choice.face) {
            lf.lfCharSet = f.charset;
            lf.lfPitchAndFamily = f.pitch_and_family;
        }
    // The structure starts zeroed, so copying at most LF_FACESIZE - 1 bytes leaves a terminator.
    std::strncpy(lf.lfFaceName, choice.face.c_str(), LF_FACESIZE - 1);
    return lf;
}

} // namespace commdlg
