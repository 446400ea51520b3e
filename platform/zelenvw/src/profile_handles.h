// Open profiles by handle. Handle 0 is the default profile, the file the
// setting "INIFILE" names; opened handles count up from 1 and are never
// handed out twice in a process.
#pragma once

#include "win/types.h"

#include <optional>
#include <string>

namespace zelenv {

DWORD open_profile(const char* file);
bool close_profile(DWORD handle);
// The profile file's fully qualified DOS name; nothing for an unknown handle
// (or handle 0 when "INIFILE" cannot be read).
std::optional<std::string> profile_file(DWORD handle);

} // namespace zelenv
