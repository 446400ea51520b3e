// Expansion of a leading "[SETTING]" in a path: the setting's value joined to
// the rest with exactly one backslash. Successful look-ups are cached for as
// long as the library stays loaded.
#pragma once

#include "win/types.h"

#include <string>
#include <string_view>

namespace zelcopy {

// 0; 14 when the setting is unknown; 15 when the result does not fit in
// result_len characters with its terminator.
WORD replace_strings(std::string_view source, std::string& result, std::size_t result_len);
// The value of a setting through the same cache; false when it is unknown.
bool setting_value(const std::string& key, std::string& value);
// Forgets the cached settings, as a fresh load of the library would.
void forget_placeholder_cache();

} // namespace zelcopy
