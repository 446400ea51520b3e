// The property table of a book (the bookshelf's view of its front matter):
// slots 1..9 as ANSI texts in the caller's code page.
#include "document.h"

#include <vector>

namespace librane {

static std::vector<std::string_view> front_values(const BookFile& file, std::string_view tag) {
    std::vector<std::string_view> values;
    auto front = file.topic(0);
    if (!front)
        return values;
    for (std::uint32_t r = 1; r <= front->count; ++r) {
        auto rec = file.record(*front, r);
        if (rec && rec->units.substr(0, tag.size()) == tag)
            values.push_back(rec->units.substr(tag.size()));
    }
    return values;
}

static std::string_view first_value(const BookFile& file, std::string_view tag) {
    auto values = front_values(file, tag);
    return values.empty() ? std::string_view {} : values.front();
}

const char* const* Document::properties() {
    if (m_file->kind() != FileKind::Book)
        return nullptr;
    if (!m_have_properties) {
        std::string_view restriction = first_value(*m_file, "CRESMAT1=");
        if (restriction.empty())
            restriction = first_value(*m_file, "CSECURITY=");
        std::string_view version = first_value(*m_file, "CBLDVERS=");
        if (version.empty())
            version = first_value(*m_file, "CVERSION=");
        std::string authors;
        for (std::string_view a : front_values(*m_file, "CAUTHOR=")) {
            if (!authors.empty())
                authors.push_back(' ');
            authors.append(a);
        }
        const std::string_view stored[LBR_PROPERTY_SLOTS] = {
            {}, version, first_value(*m_file, "CSTITLE="), first_value(*m_file, "CTITLE="), restriction,
            first_value(*m_file, "CCOPYRIGHT="), first_value(*m_file, "CDATE="), authors,
            first_value(*m_file, "CDOCNUM="), first_value(*m_file, "CBOOKID="),
        };
        for (std::size_t i = 1; i < LBR_PROPERTY_SLOTS; ++i) {
            BookText units = book_text(stored[i].substr(0, 255));
            std::string& text = m_property_texts[i];
            text.assign(units.size(), '\0');
            units.push_back(0);
            if (m_session.from_book(reinterpret_cast<const std::uint16_t*>(units.data()), text.data()) != LBR_OK)
                text.clear();
            m_properties[i] = text.c_str();
        }
        m_have_properties = true;
    }
    return m_properties.data();
}

} // namespace librane
