// Key names as w16drive takes them ("Enter", "F3", "Alt+F", "Ctrl+Insert"):
// a virtual key and the modifiers held with it.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

namespace w16drive {

struct KeyChord {
    WPARAM vk { 0 };
    bool shift { false };
    bool ctrl { false };
    bool alt { false };
};

// The chord a name gives (case does not matter); nothing for an unknown
// name or modifier.
std::optional<KeyChord> parse_key(const std::string& name);

} // namespace w16drive
