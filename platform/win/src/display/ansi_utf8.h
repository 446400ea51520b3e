// Text between the layer's code page 1252 and the X server's UTF-8 and
// Latin-1, through iconv.
#pragma once

#include <string>
#include <string_view>

namespace display {

// Bytes code page 1252 leaves undefined become '?'.
std::string ansi_to_utf8(std::string_view ansi);
// Characters code page 1252 lacks become their transliteration or '?'.
std::string utf8_to_ansi(std::string_view utf8);
std::string utf8_to_latin1(std::string_view utf8);
// The code page 1252 byte of one Unicode character; 0 when it has none.
unsigned char unicode_to_ansi(char32_t c);

} // namespace display
