// Session code pages and the caller's conversions.
#include "session.h"

#include <memory>

namespace librane {

// Returns null when either page is unknown, so a session that exists has both page pointers set.
// With caller page 1252 and OEM page 850, books are read in 850; with caller page 437, both pages
// are 437 and the OEM number is not used.
std::unique_ptr<Session> Session::create(unsigned caller_code_page, unsigned oem_code_page) {
    const CodePage* caller = CodePage::get(caller_code_page);
    // A caller working in the Windows code page still reads books in the
    // machine's OEM code page.
    unsigned book_number = caller_code_page == 1252 ? oem_code_page : caller_code_page;
    const CodePage* book = CodePage::get(book_number);
    if (!caller || !book)
        return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<Session> session(new Session);
    session->m_caller = caller;
    session->m_book = book;
    session->m_to_book = make_translation(*caller, *book);
    session->m_from_book = make_translation(*book, *caller);
    session->m_same_page = caller == book;
    // With one page on both sides the tables are overwritten with the identity, so each byte value
    // comes back unchanged from a round trip. from_book relies on this when it skips its table.
    if (caller == book)
        for (unsigned b = 0; b < 256; ++b)
            session->m_to_book[b] = session->m_from_book[b] = static_cast<std::uint8_t>(b);
    return session;
}

void Session::to_book(const char* in, std::uint16_t* out) const {
    for (; *in; ++in, ++out)
        *out = m_to_book[static_cast<unsigned char>(*in)];
    *out = 0;
}

// Unlike the pointer form, this converts embedded NULs too, because the view's length sets the
// end.
BookText Session::to_book(std::string_view in) const {
    BookText out;
    out.reserve(in.size());
    for (char c : in)
        out.push_back(m_to_book[static_cast<unsigned char>(c)]);
    return out;
}

LBRRC Session::from_book(const std::uint16_t* in, char* out) const {
    // Measured first, so that the copy below runs over a known length.
    std::size_t n = 0;
    // The OR of the units exceeds 0xFF exactly when one of them does: 0x41 | 0x2502 is 0x2543. One
    // test after the loop therefore keeps the index below inside the 256 entries, and a failure
    // leaves out as an empty string.
    std::uint16_t all = 0;
    for (; in[n] != 0; ++n)
        all = static_cast<std::uint16_t>(all | in[n]);
    if (all > 0xFF) {
        *out = 0;
        return LBR_E_CONVERT;
    }
    if (m_same_page)
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<char>(in[i]);
    else
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<char>(m_from_book[in[i]]);
    out[n] = 0;
    return LBR_OK;
}

// Units above 0xFF pass through, since the cast to a byte would turn them into another character.
std::uint16_t Session::map_char(std::uint16_t unit) const {
    return unit > 0xFF ? unit : m_book->upper(static_cast<std::uint8_t>(unit));
}

void Session::set_operators(BookText and_op, BookText or_op, BookText not_op) {
    m_and = std::move(and_op);
    m_or = std::move(or_op);
    m_not = std::move(not_op);
}

} // namespace librane
