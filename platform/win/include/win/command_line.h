// A program's command line as words, the inverse of how the entry joins a
// program's arguments into one (a word holding blanks is quoted).
#pragma once

#include <string>
#include <vector>

namespace dos {

// Blank-separated words; a part in double quotes may hold blanks, and the
// quotes themselves are dropped ("" is an empty word).
std::vector<std::string> split_command_line(const char* line);

} // namespace dos
