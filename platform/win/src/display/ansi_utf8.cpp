// Code page 1252 to and from UTF-8 for titles, typed characters and the
// clipboard, with iconv doing the tables.
#include "display/ansi_utf8.h"

#include "kernel/iconv_converter.h"

namespace display {

namespace {

// The string conversions go through convert, which makes a converter for each call and uses its
// lenient mode with '?' as the substitute. unicode_to_ansi takes one code point instead: utf8_of
// encodes it, and the exact mode must yield a single byte, or the answer is 0.
std::string convert(const char* to, const char* from, std::string_view text) {
    kernel::IconvConverter cd(to, from);
    return cd.lenient(text, '?');
}

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
// The caller keeps c within 0x10FFFF.
std::string utf8_of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

std::string ansi_to_utf8(std::string_view ansi) { return convert("UTF-8", "CP1252", ansi); }
std::string utf8_to_ansi(std::string_view utf8) { return convert("CP1252//TRANSLIT", "UTF-8", utf8); }
std::string utf8_to_latin1(std::string_view utf8) { return convert("ISO-8859-1//TRANSLIT", "UTF-8", utf8); }

unsigned char unicode_to_ansi(char32_t c) {
    // 0 is also the answer for failure, so a caller cannot tell a NUL character from one that has
    // no byte.
    if (c == 0 || c > 0x10FFFF)
        return 0;
    // Without //TRANSLIT, no similar character is asked for in place of a missing one.
    kernel::IconvConverter cd("CP1252", "UTF-8");
    std::optional<std::string> out = cd.exact(utf8_of(c));
    return out && out->size() == 1 ? static_cast<unsigned char>((*out)[0]) : 0;
}

} // namespace display
