// Conversions between book text and the engine's single-byte text.
#include "book_text.h"

#include <algorithm>
#include <cstring>

std::size_t book_length(const std::uint16_t* text) {
    std::size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

LBRRC to_book_text(LBRSESSION session, std::string_view ansi, BookText& out) {
    const std::string copy(ansi);
    out.assign(copy.size() + 1, 0);
    const LBRRC rc = LbrToBookText(session, out.data(), copy.c_str());
    if (rc != 0)
        out.assign(1, 0);
    return rc;
}

LBRRC from_book_text(LBRSESSION session, const std::uint16_t* text, std::string& out) {
    std::string buffer(book_length(text) + 1, '\0');
    const LBRRC rc = LbrFromBookText(session, buffer.data(), text);
    if (rc != 0) {
        out.clear();
        return rc;
    }
    out.assign(buffer.c_str());
    return 0;
}

void copy_field(char* field, std::size_t size, std::string_view text) {
    if (size == 0)
        return;
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

bool book_to_field(LBRSESSION session, const std::uint16_t* text, char* field, std::size_t size) {
    std::string ansi;
    const bool ok = from_book_text(session, text, ansi) == 0;
    copy_field(field, size, ansi);
    return ok;
}

void copy_book_text(std::uint16_t* dst, std::size_t size, const std::uint16_t* src) {
    if (size == 0)
        return;
    std::size_t n = 0;
    for (; n + 1 < size && src[n] != 0; ++n)
        dst[n] = src[n];
    dst[n] = 0;
}

bool book_starts_with(LBRSESSION session, const std::uint16_t* text, std::string_view tag) {
    BookText converted;
    if (to_book_text(session, tag, converted) != 0)
        return false;
    return LbrCompareText(session, text, converted.data(), static_cast<std::uint16_t>(tag.size())) == 0;
}
