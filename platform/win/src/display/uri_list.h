// The file URIs of a text/uri-list, as drag and drop hands them over,
// turned into host paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace display {

// The host paths the list's file URIs name, in order: lines split at CR LF
// (or LF), comment lines (#) skipped, percent escapes decoded. A URI that
// is no file URI of this host (another scheme, another host, a relative
// path, a broken escape, an escaped NUL) is left out.
std::vector<std::string> host_paths_of_uri_list(std::string_view list);

} // namespace display
