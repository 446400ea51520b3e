// Builds a book's word list topic by topic: each topic's places of a word
// are encoded when the topic ends, so that what is held grows with the
// encoded postings rather than with every place found.
#include "word_list.h"

#include "book_format.h"
#include "unicode_text.h"

namespace librane {

// The code page is looked up once here and kept as a pointer, through which add_topic reads each
// byte of the records.
WordListBuilder::WordListBuilder(std::uint16_t code_page) : m_page(CodePage::get(code_page)) {}

// Topics are numbered by the count of calls, from 0, so a topic without words must still be passed
// or the later ones shift.
void WordListBuilder::add_topic(const std::vector<std::string>& records) {
    std::string key;
    std::uint32_t record = 0;
    for (const std::string& rec : records) {
        ++record;
        RecordKind kind = classify_record(rec);
        // Skips the lead bytes of the record's kind. Other kinds start at their end, so no word is
        // taken from them.
        std::size_t from = kind == RecordKind::Text ? 3 : kind == RecordKind::Title ? 4 : kind == RecordKind::Indexed ? 2 : rec.size();
        std::size_t i = from;
        while (i < rec.size()) {
            while (i < rec.size() && !is_word_char(m_page->to_unicode(static_cast<std::uint8_t>(rec[i]))))
                ++i;
            std::size_t start = i;
            key.clear();
            while (i < rec.size() && is_word_char(m_page->to_unicode(static_cast<std::uint8_t>(rec[i])))) {
                append_utf8(key, upper_char(m_page->to_unicode(static_cast<std::uint8_t>(rec[i]))));
                ++i;
            }
            // A longer run is dropped whole, not cut. The length counts record bytes, not the
            // UTF-8 bytes of the key.
            if (i > start && i - start <= MAX_WORD_CHARS) {
                Entry& entry = m_words[key];
                // No places yet means the word is new in this topic, so it is queued once. The
                // display form is the book's first spelling.
                if (entry.places.empty()) {
                    if (entry.groups == 0)
                        entry.display = rec.substr(start, i - start);
                    // Map nodes do not move on insertion, so the pointer holds until the topic
                    // ends.
                    m_in_topic.push_back(&entry);
                }
                entry.places.push_back({ record, static_cast<std::uint8_t>(start + 1), posting_code(kind) });
            }
        }
    }
    for (Entry* entry : m_in_topic) {
        // Topics are stored as differences: a word in topics 3 and 7 gets 3, then 4.
        put_posting_group(entry->postings, m_topic - entry->last_topic, entry->places);
        entry->places.clear();
        entry->last_topic = m_topic;
        ++entry->groups;
    }
    m_in_topic.clear();
    ++m_topic;
}

std::vector<ImageWord> WordListBuilder::finish() {
    std::vector<ImageWord> out;
    out.reserve(m_words.size());
    for (auto& [word, entry] : m_words)
        out.push_back({ word, std::move(entry.display), std::move(entry.postings), entry.groups });
    m_words.clear();
    return out;
}

} // namespace librane
