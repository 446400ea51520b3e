// Face choice and face files: a table of the Windows names, fontconfig's
// match for the family and style, FreeType faces kept for the process.
#include "gdi/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <strings.h>
#include <tuple>
#include <vector>

namespace gdi {

namespace {

// These constants are fontconfig family names. They are requests and not promises: fontconfig
// answers with its nearest font when a family is not installed.
constexpr const char* SANS = "Liberation Sans";
constexpr const char* SERIF = "Liberation Serif";
constexpr const char* MONO = "Liberation Mono";
constexpr const char* SYMBOLS = "DejaVu Sans";

struct KnownFace {
    const char* name;
    const char* family;
};

// The faces the programs and dialogs name, with the metric-compatible
// family that stands for each.
constexpr KnownFace KNOWN_FACES[] = {
    { "Arial", SANS },
    { "Courier", MONO },
    { "Courier New", MONO },
    { "Fixedsys", MONO },
    { "Helv", SANS },
    { "Helvetica", SANS },
    { "MS Sans Serif", SANS },
    { "MS Serif", SERIF },
    { "Symbol", SYMBOLS },
    { "System", SANS },
    { "System Monospaced", MONO },
    { "Terminal", MONO },
    { "Times", SERIF },
    { "Times New Roman", SERIF },
    { "Tms Rmn", SERIF },
};

// A name that fills all LF_FACESIZE characters has no terminator, so the length is counted here
// and never taken from strlen.
std::string bounded_name(const LOGFONT& lf) {
    std::size_t n = 0;
    while (n < LF_FACESIZE && lf.lfFaceName[n])
        ++n;
    return std::string(lf.lfFaceName, n);
}

// Started on first use and kept for the process, since the faces open_face caches depend on it. A
// failed start leaves nullptr, which open_face tests for.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

// The process's fontconfig set-up, given back at exit so fontconfig's own
// caches go with it.
struct FontConfig {
    FcConfig* config { FcInitLoadConfigAndFonts() };
    ~FontConfig() {
        if (config)
            FcConfigDestroy(config);
        FcFini();
    }
};

// Returns the path of the nearest scalable font file and sets index to the face within it, as one
// file can hold several. An empty string means that nothing matched.
std::string match_file(const std::string& family, bool bold, bool italic, int& index) {
    static FontConfig fonts;
    FcConfig* config = fonts.config;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch: the first applies the configuration's
    // aliases and rules, the second fills in what the pattern still lacks.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pat, &result);
    std::string file;
    if (found) {
        // The string belongs to the found pattern, so it is copied into file before that pattern
        // is destroyed.
        FcChar8* f = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &f) == FcResultMatch)
            file = reinterpret_cast<const char*>(f);
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pat);
    return file;
}

} // namespace

// A known name wins whatever the pitch and family bits say, and comes back in the table's
// spelling: "ARIAL" gives "Arial". An empty or unknown name falls through to the bits.
FaceChoice choose_face(const LOGFONT& lf) {
    std::string name = bounded_name(lf);
    for (const KnownFace& k : KNOWN_FACES)
        if (::strcasecmp(k.name, name.c_str()) == 0)
            return FaceChoice { k.name, k.family };
    // The low two bits hold the pitch and the high four the family, so 0x31 is fixed pitch with
    // FF_MODERN.
    BYTE pitch = lf.lfPitchAndFamily & 0x03;
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if (pitch == FIXED_PITCH || family == FF_MODERN)
        return FaceChoice { "Courier New", MONO };
    if (family == FF_ROMAN)
        return FaceChoice { "Times New Roman", SERIF };
    return FaceChoice { "Arial", SANS };
}

// Faces are cached by the family and style asked for, and no entry is ever removed, so a returned
// pointer stays good until the process's statics are destroyed.
const FontFace* open_face(const std::string& family, bool bold, bool italic) {
    static std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<FontFace>> faces;
    auto key = std::make_tuple(family, bold, italic);
    if (auto it = faces.find(key); it != faces.end())
        return it->second.get();
    int index = 0;
    std::string file = match_file(family, bold, italic, index);
    auto face = std::make_unique<FontFace>();
    // A failure is stored as nullptr too, so the same request does not search and open again.
    if (file.empty() || !library() || FT_New_Face(library(), file.c_str(), index, &face->face) != 0)
        return faces.emplace(key, nullptr).first->second.get();
    // Name and style come from the opened file, not from the request. When only a regular file
    // serves a bold request, bold is false here.
    face->family = face->face->family_name ? face->face->family_name : family;
    face->file = file;
    face->bold = (face->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    face->italic = (face->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    return faces.emplace(key, std::move(face)).first->second.get();
}

const std::vector<std::string>& windows_face_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const KnownFace& k : KNOWN_FACES)
            v.emplace_back(k.name);
        return v;
    }();
    return names;
}

} // namespace gdi
