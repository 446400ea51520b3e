// Case, folding and word characters for the repertoire of the single-byte
// code pages, and UTF-8 for the compiler's sources and the word keys.
#include "unicode_text.h"

namespace librane {

char32_t upper_char(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c < 0x80)
        return c;
    // 0xF7 is the division sign; subtracting 0x20 would make it the multiplication sign, 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    // The capital of 0xFF lies outside Latin-1, so the fixed distance of 0x20 does not hold for
    // it.
    if (c == 0xFF)
        return 0x178;
    // Tested before the paired range below, whose parity rule would turn 0x131 into 0x130 and
    // 0x17F into 0x17E.
    if (c == 0x131 || c == 0x17F)
        return c == 0x131 ? U'I' : U'S';
    if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149) {
        // Latin Extended-A pairs capital, small; the run 0x139..0x148 and
        // 0x179..0x17E starts the pairs on odd code points.
        bool odd_pairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // 0x101 is odd and gives 0x100; 0x13A lies in an odd run, so being even makes it small and
        // gives 0x139. 0x178 is just before the second odd run and stays as it is.
        bool small = odd_pairs ? (c % 2 == 0) : (c % 2 == 1);
        return small ? c - 1 : c;
    }
    // Final sigma shares its capital with 0x3C3; the subtraction below would give 0x3A2, which is
    // no letter.
    if (c == 0x3C2)
        return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9)
        return c - 0x20;
    return c;
}

// Upper case comes first, so the tests need to name capitals only: 0xE9 becomes 0xC9, then E.
// Letters without a case here, such as 0xC6 and 0xDF, keep their upper_char result.
char32_t fold_char(char32_t c) {
    c = upper_char(c);
    if (c < 0xC0)
        return c;
    if (c <= 0xC5)
        return U'A';
    if (c == 0xC7)
        return U'C';
    if (c >= 0xC8 && c <= 0xCB)
        return U'E';
    if (c >= 0xCC && c <= 0xCF)
        return U'I';
    if (c == 0xD0)
        return U'D';
    if (c == 0xD1)
        return U'N';
    if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8)
        return U'O';
    if (c >= 0xD9 && c <= 0xDC)
        return U'U';
    if (c == 0xDD || c == 0x178)
        return U'Y';
    if (c == 0x160)
        return U'S';
    if (c == 0x17D)
        return U'Z';
    return c;
}

bool is_word_char(char32_t c) {
    if (c < 0x80)
        return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    if (c == 0xAA || c == 0xB5 || c == 0xBA)
        return true;
    // The multiplication and division signs sit among the letters and would otherwise join words.
    if (c >= 0xC0 && c <= 0x24F)
        return c != 0xD7 && c != 0xF7;
    return c >= 0x370 && c <= 0x4FF;
}

// Each continuation byte carries six bits, highest first: 0xE9 is written as 0xC3 0xA9.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// On failure out keeps the characters decoded before the malformed sequence, so callers must go by
// the result.
bool decode_utf8(std::string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        // A sequence needs its last byte, at i + extra, inside the text. The sign of extra is
        // tested first because the sum is unsigned.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0))
            return false;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes. For 0xC3 0xA9 that is 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(c);
        i += extra + 1;
    }
    return true;
}

} // namespace librane
