// Font files found through fontconfig and opened with FreeType, and the
// Windows face names mapped to them: metric-compatible Liberation faces
// for the Windows 3.1 names, DejaVu where none fits, unknown names by pitch
// and family.
#pragma once

#include "win/gdi.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace gdi {

struct FontFace {
    FT_Face face { nullptr };
    std::string family; // the Debian family, for the PDF's font
    std::string file;
    bool bold { false };
    bool italic { false };
};

struct FaceChoice {
    std::string windows_name; // what GetTextFace answers
    std::string family;       // the fontconfig family
};

// The face a LOGFONT asks for: its name when known, else its pitch and
// family. Never fails; the name is read up to LF_FACESIZE characters.
FaceChoice choose_face(const LOGFONT& lf);
// The opened face of a family and style; nullptr when no file serves it.
const FontFace* open_face(const std::string& family, bool bold, bool italic);
// The Windows names EnumFontFamilies lists, in order.
const std::vector<std::string>& windows_face_names();

} // namespace gdi
