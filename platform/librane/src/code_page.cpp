// Code-page tables from iconv: each byte converted on its own to UCS-4.
#include "code_page.h"

#include "unicode_text.h"

#include <iconv.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace librane {

namespace {
struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
}

bool CodePage::load() {
    std::string name = "CP" + std::to_string(m_number);
    // UCS-4LE is the same as UTF-32LE for these characters, and built into
    // the C library: naming it loads only the code page's own converter.
    iconv_t raw = iconv_open("UCS-4LE", name.c_str());
    if (raw == reinterpret_cast<iconv_t>(-1))
        return false;
    std::unique_ptr<void, IconvCloser> cd(raw);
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
        m_to_unicode[b] = c;
        if (c != 0xFFFD)
            m_from_unicode.emplace(c, static_cast<std::uint8_t>(b));
    }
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
    table[0] = 0;
    return table;
}

const Translation& translation_between(const CodePage& from, const CodePage& to) {
    static std::mutex lock;
    static std::map<std::pair<const CodePage*, const CodePage*>, Translation> made;
    std::lock_guard guard(lock);
    auto it = made.find({ &from, &to });
    if (it == made.end())
        it = made.emplace(std::make_pair(&from, &to), make_translation(from, to)).first;
    return it->second;
}

} // namespace librane
