// The key name table: named keys, F1..F24, letters and digits, and the
// Shift, Ctrl and Alt prefixes joined with "+".
#include "key_names.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace w16drive {

namespace {

// Turns the text of a key name into a virtual key and modifier flags. parse_key lowercases the
// whole name, so the table and the comparisons need lower case only, then takes modifiers off the
// front and gives what is left to key_of. That tries this table, then a single letter or digit,
// then a function key; an unknown part anywhere makes the whole name yield nothing.
constexpr std::pair<const char*, WPARAM> k_named[] = {
    { "enter", VK_RETURN }, { "return", VK_RETURN }, { "tab", VK_TAB }, { "escape", VK_ESCAPE }, { "esc", VK_ESCAPE },
    { "space", VK_SPACE }, { "backspace", VK_BACK }, { "delete", VK_DELETE }, { "del", VK_DELETE },
    { "insert", VK_INSERT }, { "ins", VK_INSERT }, { "home", VK_HOME }, { "end", VK_END }, { "pageup", VK_PRIOR },
    { "pagedown", VK_NEXT }, { "up", VK_UP }, { "down", VK_DOWN }, { "left", VK_LEFT }, { "right", VK_RIGHT },
    { "shift", VK_SHIFT }, { "ctrl", VK_CONTROL }, { "alt", VK_MENU },
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::optional<WPARAM> key_of(const std::string& name) {
    for (const auto& [text, vk] : k_named)
        if (name == text)
            return vk;
    // The virtual keys of letters and digits equal their upper-case ASCII codes, so "f" alone
    // gives 'F'.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<WPARAM>(std::toupper(static_cast<unsigned char>(name[0])));
    // At most two digits can follow the "f", so atoi cannot overflow: "f24" gives n = 24 and VK_F1
    // + 23, while "f0" and "f25" fall through to nothing.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
        std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); })) {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 24)
            return static_cast<WPARAM>(VK_F1 + n - 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<KeyChord> parse_key(const std::string& name) {
    std::string rest = lower(name);
    KeyChord chord;
    // A "+" at the very end is no separator: "alt+" stays whole and key_of refuses it.
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        std::string modifier = rest.substr(0, plus);
        if (modifier == "shift")
            chord.shift = true;
        else if (modifier == "ctrl" || modifier == "control")
            chord.ctrl = true;
        else if (modifier == "alt")
            chord.alt = true;
        else
            return std::nullopt;
        rest = rest.substr(plus + 1);
    }
    auto vk = key_of(rest);
    if (!vk)
        return std::nullopt;
    chord.vk = *vk;
    return chord;
}

} // namespace w16drive
