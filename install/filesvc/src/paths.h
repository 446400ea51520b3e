// Path texts as the file service handles them: the 255-character limit, the
// characters a stage-log field cannot hold, the file-name part, and the
// normalised form used to tell whether two paths name the same file.
#pragma once

#include <string>
#include <string_view>

namespace zelcopy {

// Paths are kept in 256-character buffers by every caller of the service.
constexpr std::size_t PATH_BUFFER = 256;

// True when the text fits a 256-character buffer with its terminator.
bool fits_path_buffer(std::string_view path);
// True when the path holds "|", CR or LF, which would forge stage-log fields.
bool forges_log_fields(std::string_view path);
std::string upper_cased(std::string_view text);
// The part after the last "\", "/" or ":".
std::string_view file_name_part(std::string_view path);
// The part before the last "\" (empty when there is none).
std::string_view directory_part(std::string_view path);
// Upper-cased, "/" read as "\", repeated separators merged, "." and ".."
// resolved (never above the drive or the path's first component).
std::string normalised(std::string_view path);
bool same_file(std::string_view a, std::string_view b);
// True when path lies strictly inside directory (both normalised).
bool lies_inside(std::string_view path, std::string_view directory);

} // namespace zelcopy
