// A library session: the caller's code page, the book code page its books
// are read in, and the search operator texts.
#pragma once

#include "code_page.h"
#include "librane.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace librane {

using BookText = std::u16string;

class Session {
public:
    // Nothing when either code page is unknown to iconv.
    static std::unique_ptr<Session> create(unsigned caller_code_page, unsigned oem_code_page);

    const CodePage& book_code_page() const { return *m_book; }

    // Caller's text to book text and back, one unit per character. out has
    // room for the input's length and the NUL.
    void to_book(const char* in, std::uint16_t* out) const;
    BookText to_book(std::string_view in) const;
    LBRRC from_book(const std::uint16_t* in, char* out) const;
    std::uint16_t map_char(std::uint16_t unit) const;

    void set_operators(BookText and_op, BookText or_op, BookText not_op);
    const BookText& and_op() const { return m_and; }
    const BookText& or_op() const { return m_or; }
    const BookText& not_op() const { return m_not; }

private:
    Session() = default;
    const CodePage* m_caller { nullptr };
    const CodePage* m_book { nullptr };
    Translation m_to_book {};
    Translation m_from_book {};
    bool m_same_page { false };   // both translations are the identity
    BookText m_and { u"&" }, m_or { u"|" }, m_not { u"!" };
};

} // namespace librane
