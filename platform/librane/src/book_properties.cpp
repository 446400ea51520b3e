// The property table of a book (the bookshelf's view of its front matter):
// slots 1..9 as ANSI texts in the caller's code page.
#include "document.h"

#include <vector>

namespace librane {

// The records of the front matter, read once for all the tags.
static std::vector<std::string_view> front_records(const BookFile& file) {
    std::vector<std::string_view> records;
    auto front = file.topic(0);
    // Without a topic 0 the list stays empty, so each tag looked up in it comes back empty and
    // nothing fails.
    if (!front)
        return records;
    records.reserve(front->count);
    // Records count from 1. One that cannot be read is left out, and the rest still count.
    for (std::uint32_t r = 1; r <= front->count; ++r)
        if (auto rec = file.record(*front, r))
            records.push_back(rec->units);
    return records;
}

// Keeps record order. substr stops at the record's end, so a record shorter than the tag simply
// does not match.
static std::vector<std::string_view> front_values(const std::vector<std::string_view>& front, std::string_view tag) {
    std::vector<std::string_view> values;
    for (std::string_view units : front)
        if (units.substr(0, tag.size()) == tag)
            values.push_back(units.substr(tag.size()));
    return values;
}

// A record holding the tag and nothing else gives an empty view, the same answer as no record at
// all, so the caller's fallbacks treat both alike.
static std::string_view first_value(const std::vector<std::string_view>& front, std::string_view tag) {
    for (std::string_view units : front)
        if (units.substr(0, tag.size()) == tag)
            return units.substr(tag.size());
    return {};
}

// Null for an index. For a book the texts are made on the first call, and later calls return the
// same pointers.
const char* const* Document::properties() {
    if (m_file->kind() != FileKind::Book)
        return nullptr;
    if (!m_have_properties) {
        const std::vector<std::string_view> front = front_records(*m_file);
        std::string_view restriction = first_value(front, "CRESMAT1=");
        if (restriction.empty())
            restriction = first_value(front, "CSECURITY=");
        std::string_view version = first_value(front, "CBLDVERS=");
        if (version.empty())
            version = first_value(front, "CVERSION=");
        std::string authors;
        for (std::string_view a : front_values(front, "CAUTHOR=")) {
            if (!authors.empty())
                authors.push_back(' ');
            authors.append(a);
        }
        // The position here is the slot number, with slot 0 left empty. These are views, one of
        // them into authors, so that string must not change until the loop is done.
        const std::string_view stored[LBR_PROPERTY_SLOTS] = {
            {}, version, first_value(front, "CSTITLE="), first_value(front, "CTITLE="), restriction,
            first_value(front, "CCOPYRIGHT="), first_value(front, "CDATE="), authors,
            first_value(front, "CDOCNUM="), first_value(front, "CBOOKID="),
        };
        for (std::size_t i = 1; i < LBR_PROPERTY_SLOTS; ++i) {
            // The cut to 255 counts stored bytes. text takes its size before the closing zero is
            // added, so it has one byte per unit.
            BookText units = book_text(stored[i].substr(0, 255));
            std::string& text = m_property_texts[i];
            text.assign(units.size(), '\0');
            units.push_back(0);
            // A text that does not convert leaves its own slot as an empty string; the other slots
            // are still filled.
            if (m_session.from_book(reinterpret_cast<const std::uint16_t*>(units.data()), text.data()) != LBR_OK)
                text.clear();
            m_properties[i] = text.c_str();
        }
        m_have_properties = true;
    }
    return m_properties.data();
}

} // namespace librane
