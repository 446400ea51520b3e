// Code-page tables from iconv: the system's own code pages converted when
// the library was built, any other when it is first asked for.
#include "code_page.h"

#include "code_page_iconv.h"
#include "unicode_text.h"

#include <map>
#include <memory>
#include <mutex>

namespace librane {

// Builds the tables of a code page and the translations between two pages, and keeps both for the
// life of the process. Loading fills the Unicode table first, then its reverse, then the
// upper-case table that looks characters up in the reverse; a translation goes from byte to
// Unicode to byte. Each cache has its own mutex and drops nothing, so what it hands out stays
// valid.
bool CodePage::load() {
    if (const UnicodeTable* built_in = built_in_code_page(m_number))
        m_to_unicode = *built_in;
    else if (!iconv_code_page(m_number, m_to_unicode))
        return false;
    // emplace keeps the first entry, so the lowest byte wins when two share a character.
    // Unconverted bytes get no entry.
    for (unsigned b = 0; b < 256; ++b)
        if (m_to_unicode[b] != 0xFFFD)
            m_from_unicode.emplace(m_to_unicode[b], static_cast<std::uint8_t>(b));
    for (unsigned b = 0; b < 256; ++b) {
        auto up = from_unicode(upper_char(m_to_unicode[b]));
        m_upper[b] = up ? *up : static_cast<std::uint8_t>(b);
    }
    return true;
}

std::optional<std::uint8_t> CodePage::from_unicode(char32_t c) const {
    auto it = m_from_unicode.find(c);
    if (it == m_from_unicode.end())
        return std::nullopt;
    return it->second;
}

const CodePage* CodePage::get(unsigned number) {
    static std::mutex lock;
    static std::map<unsigned, std::unique_ptr<CodePage>> pages;
    std::lock_guard guard(lock);
    auto it = pages.find(number);
    if (it != pages.end())
        return it->second.get();
    std::unique_ptr<CodePage> page(new CodePage(number));
    // A failure is stored as null too, so an unknown number is tried only once.
    if (!page->load())
        page.reset();
    return pages.emplace(number, std::move(page)).first->second.get();
}

Translation make_translation(const CodePage& from, const CodePage& to) {
    Translation table {};
    for (unsigned b = 0; b < 256; ++b) {
        auto mapped = to.from_unicode(from.to_unicode(static_cast<std::uint8_t>(b)));
        table[b] = mapped ? *mapped : static_cast<std::uint8_t>('?');
    }
    // Zero must stay zero whatever the tables say, so that it can still end a text.
    table[0] = 0;
    return table;
}

const Translation& translation_between(const CodePage& from, const CodePage& to) {
    static std::mutex lock;
    static std::map<std::pair<const CodePage*, const CodePage*>, Translation> made;
    std::lock_guard guard(lock);
    // Addresses serve as the key because get hands out one object per number. The pair is ordered,
    // so each direction has its own table.
    auto it = made.find({ &from, &to });
    if (it == made.end())
        it = made.emplace(std::make_pair(&from, &to), make_translation(from, to)).first;
    return it->second;
}

} // namespace librane
