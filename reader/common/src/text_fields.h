// Splitting short texts into fields and reading them as decimal numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> split_fields(std::string_view text, char separator);
// The leading decimal number of a field (blanks and a sign allowed), 0 when
// there is none.
int decimal_field(std::string_view field);
// How many digits the field's number has.
std::size_t digit_count(std::string_view field);
