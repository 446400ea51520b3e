// The names a resource script may use without a header: window, dialog and
// control styles, virtual keys, dialog results.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace rc {

std::map<std::string, std::uint32_t> predefined_names();

} // namespace rc
