// One fix file read into its records: the "Key=Value" text of a fix parsed
// field by field, or the reason it is damaged.
#pragma once

#include "servane.h"

#include <optional>
#include <string>
#include <string_view>

namespace servane {

struct ParsedFix {
    std::string error; // empty when the file is whole
    std::string file_id;
    FIXDATA fix {};
};

// Parses a fix file's text (LF line ends). Status fields are left 2 and 0.
ParsedFix parse_fix_file(std::string_view text);

// A decimal number, or hexadecimal after "0x", within [low, high].
std::optional<long> parse_number(std::string_view text, long low, long high);

// "%s-%d": the fix's name.
std::string fix_name(const char* file_id, short number);

} // namespace servane
