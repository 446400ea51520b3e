// Handing the chosen file to the program: the path, its title, the offsets
// of the name and the extension, the result flags, and the size needed when
// the program's buffer cannot hold the path.
#pragma once

#include "win/commdlg.h"

#include <string>

namespace commdlg {

// Fills lpstrFile, lpstrFileTitle, nFileOffset, nFileExtension and the
// result flags. False, with FNERR_BUFFERTOOSMALL set and the size needed in
// the first WORD of lpstrFile (when it can hold one), when a buffer is too
// small (the title's buffer leaves lpstrFile as it was).
bool write_file_result(OPENFILENAME& ofn, const std::string& path, bool extension_different, bool read_only);

} // namespace commdlg
