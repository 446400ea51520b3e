// The kernel's string functions over code page 1252 text.
#include "kernel/ansi_chars.h"
#include "win/kernel.h"

#include <cstring>

namespace {

// Where char is signed, byte 0xE9 would widen to -23; this keeps it at 233 for the character table
// functions.
unsigned char byte(char c) { return static_cast<unsigned char>(c); }

// Compares level by level: base characters over the whole text first, then
// accents, then (unless ignored) case, lower before upper.
int compare(LPCSTR a, LPCSTR b, bool with_case) {
    if (!a)
        a = "";
    if (!b)
        b = "";
    // A later level is reached only when the whole texts tied on the earlier ones, so a case
    // difference in the first letter yields to a different base character in the last.
    for (int level = 0; level < (with_case ? 3 : 2); ++level) {
        for (std::size_t i = 0;; ++i) {
            kernel::SortWeight wa = kernel::sort_weight(byte(a[i]));
            kernel::SortWeight wb = kernel::sort_weight(byte(b[i]));
            int va = level == 0 ? wa.primary : level == 1 ? wa.accent : wa.upper;
            int vb = level == 0 ? wb.primary : level == 1 ? wb.accent : wb.upper;
            if (va != vb)
                return va < vb ? -1 : 1;
            // The ending NUL has its weight compared before this stop, which is how a text that is
            // a prefix of the other is told apart. Testing both sides keeps the index within the
            // shorter text.
            if (!a[i] || !b[i])
                break;
        }
    }
    return 0;
}

} // namespace

int lstrcmp(LPCSTR a, LPCSTR b) { return compare(a, b, true); }
int lstrcmpi(LPCSTR a, LPCSTR b) { return compare(a, b, false); }

int lstrlen(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

LPSTR lstrcpy(LPSTR dst, LPCSTR src) {
    if (!dst || !src)
        return nullptr;
    // There is no size here: `dst` needs room for the text and its NUL, and the two must not
    // overlap.
    return std::strcpy(dst, src);
}

LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size) {
    if (!dst || !src)
        return nullptr;
    // A negative size has to leave here, since the cast below would turn it into a huge count.
    if (size <= 0)
        return dst;
    std::size_t n = 0;
    // One byte is kept back for the NUL: size 4 with "hello" copies "hel" and ends it at index 3.
    for (; n + 1 < static_cast<std::size_t>(size) && src[n]; ++n)
        dst[n] = src[n];
    dst[n] = '\0';
    return dst;
}

LPSTR lstrcat(LPSTR dst, LPCSTR src) {
    if (!dst || !src)
        return nullptr;
    return std::strcat(dst, src);
}

UINT AnsiUpperBuff(LPSTR s, UINT len) {
    // `len` alone sets the end; a NUL inside the range does not stop the loop.
    for (UINT i = 0; s && i < len; ++i)
        s[i] = static_cast<char>(kernel::ansi_upper(byte(s[i])));
    return s ? len : 0;
}

UINT AnsiLowerBuff(LPSTR s, UINT len) {
    for (UINT i = 0; s && i < len; ++i)
        s[i] = static_cast<char>(kernel::ansi_lower(byte(s[i])));
    return s ? len : 0;
}

LPSTR AnsiUpper(LPSTR s) {
    // A null `s` has length 0 here, so nothing is touched and null is returned.
    AnsiUpperBuff(s, static_cast<UINT>(lstrlen(s)));
    return s;
}

LPSTR AnsiLower(LPSTR s) {
    AnsiLowerBuff(s, static_cast<UINT>(lstrlen(s)));
    return s;
}

// Code page 1252 has one byte per character.
LPSTR AnsiNext(LPCSTR s) { return const_cast<LPSTR>(s && *s ? s + 1 : s); }
// Never steps back past `start`.
LPSTR AnsiPrev(LPCSTR start, LPCSTR s) { return const_cast<LPSTR>(s > start ? s - 1 : start); }

BOOL IsCharAlpha(char c) { return kernel::ansi_is_alpha(byte(c)); }
BOOL IsCharAlphaNumeric(char c) { return kernel::ansi_is_alpha(byte(c)) || kernel::ansi_is_digit(byte(c)); }
BOOL IsCharUpper(char c) { return kernel::ansi_is_upper(byte(c)); }
BOOL IsCharLower(char c) { return kernel::ansi_is_lower(byte(c)); }
