// Code page 1252 character classes, case mapping and sort weights.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kernel {

unsigned char ansi_upper(unsigned char c);
unsigned char ansi_lower(unsigned char c);
bool ansi_is_alpha(unsigned char c);
bool ansi_is_digit(unsigned char c);
bool ansi_is_upper(unsigned char c);
bool ansi_is_lower(unsigned char c);
// Upper case of a whole text, and equality ignoring case: the one case
// rule for names (atoms, classes, window titles, modules, DDE services).
std::string ansi_upper_text(std::string_view text);
bool ansi_same_text(std::string_view a, std::string_view b);
// The plain letter a..z or A..Z an accented letter is based on; 0 for others.
unsigned char ansi_base_letter(unsigned char c);

// The three levels of the word sort: the base character, its accent, its case.
struct SortWeight {
    std::uint16_t primary { 0 };
    std::uint8_t accent { 0 };
    std::uint8_t upper { 0 };
};
SortWeight sort_weight(unsigned char c);

} // namespace kernel
