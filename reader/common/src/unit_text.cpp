// The 16-bit unit text helpers, with the exact padding and terminator rules
// the engine relies on.
#include "common/text_utilities.h"

char16_t* u16strcpy(char16_t* dest, const char16_t* src)
{
    char16_t* out = dest;
    while ((*out++ = *src++) != 0) {
    }
    return dest;
}

char16_t* u16strncpy(char16_t* dest, const char16_t* src, std::size_t n)
{
    std::size_t i = 0;
    for (; i < n && src[i] != 0; ++i)
        dest[i] = src[i];
    // Short sources are padded with zeros up to n; a source of n or more units leaves dest without
    // a terminator.
    for (; i < n; ++i)
        dest[i] = 0;
    return dest;
}

char16_t* u16strcat(char16_t* dest, const char16_t* src)
{
    u16strcpy(dest + u16strlen(dest), src);
    return dest;
}

char16_t* u16strncat(char16_t* dest, const char16_t* src, std::size_t n)
{
    char16_t* end = dest + u16strlen(dest);
    u16strncpy(end, src, n);
    // The padding and this last zero mean dest needs room for its old length plus n + 1 units,
    // however short src is.
    end[n] = 0;
    return dest;
}

int u16strncmp(const char16_t* a, const char16_t* b, std::size_t n)
{
    // Stopping at n == 1 leaves the last unit for the test below, so n of 0 still compares the
    // first unit.
    while (*a != 0 && *a == *b && n > 1) {
        ++a;
        ++b;
        --n;
    }
    if (*a == *b)
        return 0;
    return *a < *b ? -1 : 1;
}

std::size_t u16strlen(const char16_t* text)
{
    std::size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}
