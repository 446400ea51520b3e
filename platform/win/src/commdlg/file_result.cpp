// Writing the chosen path into the program's OPENFILENAME, never past the
// sizes it gave.
#include "commdlg/file_result.h"

#include "commdlg/extended_error.h"

#include <cstring>

namespace commdlg {

namespace {

// The size needed goes to lpstrFile only when the path itself did not fit.
bool too_small(OPENFILENAME& ofn, std::size_t path_needed) {
    if (path_needed && ofn.lpstrFile && ofn.nMaxFile >= sizeof(WORD)) {
        WORD size = static_cast<WORD>(path_needed);
        std::memcpy(ofn.lpstrFile, &size, sizeof size);
    }
    set_extended_error(FNERR_BUFFERTOOSMALL);
    return false;
}

} // namespace

bool write_file_result(OPENFILENAME& ofn, const std::string& path, bool extension_different, bool read_only) {
    std::size_t name_at = path.rfind('\\');
    name_at = name_at == std::string::npos ? 0 : name_at + 1;
    std::string title = path.substr(name_at);
    if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile)
        return too_small(ofn, path.size() + 1);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0 && title.size() + 1 > ofn.nMaxFileTitle)
        return too_small(ofn, 0);
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0)
        std::memcpy(ofn.lpstrFileTitle, title.c_str(), title.size() + 1);
    std::size_t dot = title.rfind('.');
    ofn.nFileOffset = static_cast<UINT>(name_at);
    ofn.nFileExtension = static_cast<UINT>(dot == std::string::npos ? path.size() : name_at + dot + 1);
    ofn.Flags &= ~(OFN_EXTENSIONDIFFERENT | OFN_READONLY);
    if (extension_different)
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    if (read_only)
        ofn.Flags |= OFN_READONLY;
    return true;
}

} // namespace commdlg
