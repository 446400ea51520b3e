// A single-byte code page's characters as iconv converts them, byte by
// byte: what the library's code-page tables are made of.
#pragma once

#include <iconv.h>

#include <array>
#include <memory>
#include <string>

namespace librane {

// U+FFFD stands for a byte iconv does not convert.
using UnicodeTable = std::array<char32_t, 256>;

// False when iconv does not know the code page ("CP" + number).
inline bool iconv_code_page(unsigned number, UnicodeTable& table) {
    // UCS-4LE is the same as UTF-32LE for these characters, and built into
    // the C library: naming it loads only the code page's own converter.
    iconv_t raw = iconv_open("UCS-4LE", ("CP" + std::to_string(number)).c_str());
    if (raw == reinterpret_cast<iconv_t>(-1))
        return false;
    auto close = [](void* cd) { iconv_close(static_cast<iconv_t>(cd)); };
    std::unique_ptr<void, decltype(close)> cd(raw, close);
    for (unsigned b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char* in_ptr = &in;
        std::size_t in_left = 1;
        unsigned char out[8] = {};
        char* out_ptr = reinterpret_cast<char*>(out);
        std::size_t out_left = sizeof out;
        iconv(raw, nullptr, nullptr, nullptr, nullptr);
        char32_t c = 0xFFFD;
        if (iconv(raw, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<std::size_t>(-1) &&
            out_left == sizeof out - 4)
            c = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
        table[b] = c;
    }
    return true;
}

// The code pages the system itself uses (437, 850, 1252), converted by
// iconv when the library was built; null for any other.
const UnicodeTable* built_in_code_page(unsigned number);

} // namespace librane
