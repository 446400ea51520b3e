// What the font dialog offers: the drawing layer's faces (as the screen or
// the printer lists them, narrowed by the program's flags), their styles and
// sizes, the effect colours, and the LOGFONT of a choice and back.
#pragma once

#include "win/commdlg.h"

#include <optional>
#include <string>
#include <vector>

namespace commdlg {

struct FontFaceEntry {
    std::string name;
    BYTE pitch_and_family { 0 };
    BYTE charset { ANSI_CHARSET };
    int font_type { 0 };
};

// The faces for the flags (CF_SCREENFONTS / CF_PRINTERFONTS with the
// printer's hDC, CF_FIXEDPITCHONLY, CF_ANSIONLY, CF_TTONLY), by name.
std::vector<FontFaceEntry> font_faces(const CHOOSEFONT& cf);

struct FontStyle {
    const char* name; // "Bold Italic"
    int weight;
    bool italic;
};
const std::vector<FontStyle>& font_styles();
// The point sizes offered, within nSizeMin..nSizeMax under CF_LIMITSIZE.
std::vector<int> font_sizes(const CHOOSEFONT& cf);

struct EffectColor {
    const char* name; // "Maroon"
    COLORREF color;
};
const std::vector<EffectColor>& effect_colors();

struct FontChoice {
    std::string face;
    int style { 0 };      // index into font_styles()
    int points { 0 };     // whole points
    bool strikeout { false };
    bool underline { false };
    COLORREF color { 0 };
};

// The choice a LOGFONT describes, against the faces offered (the first
// face when its own is not among them).
FontChoice choice_from_logfont(const LOGFONT& lf, const std::vector<FontFaceEntry>& faces, int logpixels_y);
// The LOGFONT of a choice, its height for the device's LOGPIXELSY.
LOGFONT logfont_from_choice(const FontChoice& choice, const std::vector<FontFaceEntry>& faces, int logpixels_y);
// The device whose LOGPIXELSY the sizes are for: the printer's with
// CF_PRINTERFONTS alone, the screen's otherwise.
int font_logpixels_y(const CHOOSEFONT& cf);

} // namespace commdlg
