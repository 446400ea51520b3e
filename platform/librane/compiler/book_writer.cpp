// Writes a book image as a page-structured file: header page, version page,
// picture directory and pictures, then one page-aligned section per table.
#include "book_image.h"

#include "byte_io.h"
#include "code_page.h"
#include "postings.h"
#include "unicode_text.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace librane {

static void pad_to_page(std::string& out) {
    out.resize((out.size() + PAGE_SIZE - 1) / PAGE_SIZE * PAGE_SIZE, '\0');
}

static std::uint8_t ascii_to_ebcdic(char c) {
    // Code page 037 for the characters a picture name may hold.
    static const std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::uint8_t upper_codes[26] = { 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9,
                                                  0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9,
                                                  0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9 };
    if (c >= 'a' && c <= 'z')
        return static_cast<std::uint8_t>(upper_codes[c - 'a'] - 0x40);
    if (auto at = letters.find(c); at != std::string_view::npos)
        return upper_codes[at];
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(0xF0 + (c - '0'));
    switch (c) {
    case '_': return 0x6D;
    case '-': return 0x60;
    case '$': return 0x5B;
    case '#': return 0x7B;
    case '@': return 0x7C;
    default: throw std::invalid_argument("picture name character");
    }
}

namespace {
// A word of the list while the records are read in order: the posting
// groups of the topics read before, already encoded, and the places in the
// topic being read.
struct WordEntry {
    std::string display;
    std::string postings;
    std::uint32_t groups { 0 };
    std::uint32_t last_topic { 0 };
    std::vector<Posting> places;
};
}

// The word list of a book: every word of its text records, titles and
// indexed-term records, keyed by its upper-case form. Each topic's places
// are encoded when the topic ends, so that what is held grows with the
// encoded postings rather than with every place found.
static std::vector<ImageWord> build_words(const BookImage& image) {
    const CodePage* page = CodePage::get(image.code_page);
    std::map<std::string, WordEntry> words;
    std::vector<WordEntry*> in_topic;
    std::string key;
    for (std::uint32_t t = 0; t < image.topics.size(); ++t) {
        std::uint32_t record = 0;
        for (const std::string& rec : image.topics[t]) {
            ++record;
            RecordKind kind = classify_record(rec);
            std::size_t from = kind == RecordKind::Text ? 3 : kind == RecordKind::Title ? 4 : kind == RecordKind::Indexed ? 2 : rec.size();
            std::size_t i = from;
            while (i < rec.size()) {
                while (i < rec.size() && !is_word_char(page->to_unicode(static_cast<std::uint8_t>(rec[i]))))
                    ++i;
                std::size_t start = i;
                key.clear();
                while (i < rec.size() && is_word_char(page->to_unicode(static_cast<std::uint8_t>(rec[i])))) {
                    append_utf8(key, upper_char(page->to_unicode(static_cast<std::uint8_t>(rec[i]))));
                    ++i;
                }
                if (i > start && i - start <= MAX_WORD_CHARS) {
                    WordEntry& entry = words[key];
                    if (entry.places.empty()) {
                        if (entry.groups == 0)
                            entry.display = rec.substr(start, i - start);
                        in_topic.push_back(&entry);
                    }
                    entry.places.push_back({ record, static_cast<std::uint8_t>(start + 1), posting_code(kind) });
                }
            }
        }
        for (WordEntry* entry : in_topic) {
            put_posting_group(entry->postings, t - entry->last_topic, entry->places);
            entry->places.clear();
            entry->last_topic = t;
            ++entry->groups;
        }
        in_topic.clear();
    }
    std::vector<ImageWord> out;
    out.reserve(words.size());
    for (auto& [word, entry] : words)
        out.push_back({ word, std::move(entry.display), std::move(entry.postings), entry.groups });
    return out;
}

namespace {
struct Section {
    std::string_view id;
    std::string bytes;
};
}

static std::string anchor_table(std::vector<ImageAnchor> anchors, std::string& strings) {
    std::sort(anchors.begin(), anchors.end(), [](const ImageAnchor& a, const ImageAnchor& b) { return a.key < b.key; });
    std::string table;
    for (const ImageAnchor& a : anchors) {
        put_le32(table, static_cast<std::uint32_t>(strings.size()));
        put_le16(table, static_cast<std::uint16_t>(a.key.size()));
        put_le16(table, a.topic);
        put_le32(table, a.gap);
        strings += a.key;
    }
    return table;
}

std::string write_book_file(const BookImage& image) {
    std::vector<Section> sections;
    std::string records, record_index, topics;
    std::uint32_t index = 0;
    for (const auto& topic : image.topics) {
        std::uint32_t base = 1, lines = 0;
        for (std::uint32_t r = 0; r < topic.size(); ++r)
            if (classify_record(topic[r]) == RecordKind::Title) {
                base = r + 1;
                break;
            }
        put_le32(topics, index);
        put_le32(topics, static_cast<std::uint32_t>(topic.size()));
        put_le32(topics, base);
        put_le32(topics, 0);
        for (std::uint32_t r = 0; r < topic.size(); ++r) {
            const std::string& rec = topic[r];
            if (r + 1 > base && is_line_bearing(classify_record(rec)))
                ++lines;
            put_le32(record_index, static_cast<std::uint32_t>(records.size()));
            put_le16(record_index, static_cast<std::uint16_t>(lines));
            put_le16(record_index, 0);
            // The compilers refuse longer records; a count byte must never wrap.
            if (rec.size() > MAX_RECORD_UNITS)
                throw std::length_error("a record longer than 254 characters");
            records.push_back(static_cast<char>(rec.size()));
            records += rec;
            ++index;
        }
    }
    std::string strings;
    std::string labels = anchor_table(image.labels, strings);
    std::string ids = anchor_table(image.ids, strings);
    std::string books;
    for (const ImageBook& b : image.books) {
        put_le32(books, static_cast<std::uint32_t>(strings.size()));
        put_le16(books, static_cast<std::uint16_t>(b.path.size()));
        put_le16(books, 0);
        put_le64(books, static_cast<std::uint64_t>(b.modified));
        strings += b.path;
    }
    // A book's own word list is let go word by word as it is laid out.
    std::vector<ImageWord> built;
    const std::vector<ImageWord>& words = image.kind == FileKind::Book ? (built = build_words(image)) : image.words;
    std::string dictionary, word_strings, postings;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const ImageWord& w = words[k];
        put_le32(dictionary, static_cast<std::uint32_t>(word_strings.size()));
        dictionary.push_back(static_cast<char>(w.key.size()));
        dictionary.push_back(static_cast<char>(w.display.size()));
        put_le16(dictionary, 0);
        put_le32(dictionary, static_cast<std::uint32_t>(postings.size()));
        put_le32(dictionary, w.count);
        word_strings += w.key;
        word_strings += w.display;
        postings += w.postings;
        if (!built.empty())
            std::string().swap(built[k].postings);
    }
    sections.push_back({ SEC_RECORDS, std::move(records) });
    sections.push_back({ SEC_RECORD_INDEX, std::move(record_index) });
    sections.push_back({ SEC_TOPICS, std::move(topics) });
    sections.push_back({ SEC_LABELS, std::move(labels) });
    sections.push_back({ SEC_IDS, std::move(ids) });
    sections.push_back({ SEC_STRINGS, std::move(strings) });
    sections.push_back({ SEC_WORDS, std::move(dictionary) });
    sections.push_back({ SEC_WORD_STRINGS, std::move(word_strings) });
    sections.push_back({ SEC_POSTINGS, std::move(postings) });
    if (image.kind == FileKind::Index)
        sections.push_back({ SEC_BOOKS, std::move(books) });

    // Header page, version page, then the picture directory and pictures.
    std::string out(2 * PAGE_SIZE, '\0');
    out[HDR_VERSION_PAGE] = 0;
    out[HDR_VERSION_PAGE + 1] = static_cast<char>(VERSION_PAGE);
    std::size_t version_page = VERSION_PAGE * PAGE_SIZE;
    poke_be32(out, version_page + VERSION_VALUE_AT, VERSION_VALUE);
    for (std::size_t i = 0; i < VERSION_TEXT.size(); ++i)
        out[version_page + VERSION_TEXT_AT + i] = static_cast<char>(VERSION_TEXT[i]);
    std::size_t directory = out.size();
    std::string dir;
    std::size_t data_at = directory + image.pictures.size() * DIRECTORY_ENTRY;
    std::string data;
    for (const ImagePicture& p : image.pictures) {
        std::string name;
        for (std::size_t i = 0; i < 8; ++i)
            name.push_back(static_cast<char>(i < p.name.size() ? ascii_to_ebcdic(p.name[i]) : 0x40));
        dir += name;
        dir.push_back(static_cast<char>(p.kind));
        put_be24(dir, static_cast<std::uint32_t>(p.data.size()));
        put_be32(dir, static_cast<std::uint32_t>(data_at + data.size()));
        data += p.data;
    }
    out += dir;
    out += data;
    pad_to_page(out);
    poke_be32(out, HDR_PICTURE_COUNT, static_cast<std::uint32_t>(image.pictures.size()));
    poke_be32(out, HDR_DIRECTORY, static_cast<std::uint32_t>(directory));

    // The file is laid out in one buffer of its final size, each section let
    // go once it is copied in.
    std::size_t total = out.size();
    for (const Section& s : sections)
        total += (s.bytes.size() + PAGE_SIZE - 1) / PAGE_SIZE * PAGE_SIZE;
    out.reserve(total);
    std::string header;
    header.append(MAGIC);
    put_le16(header, static_cast<std::uint16_t>(image.kind));
    put_le16(header, FORMAT_VERSION);
    put_le16(header, image.code_page);
    put_le16(header, static_cast<std::uint16_t>(sections.size()));
    header.append(8, '\0'); // file length and check sum, filled in below
    for (Section& s : sections) {
        header.append(s.id);
        put_le32(header, static_cast<std::uint32_t>(out.size()));
        put_le32(header, static_cast<std::uint32_t>(s.bytes.size()));
        out += s.bytes;
        std::string().swap(s.bytes);
        pad_to_page(out);
    }
    out.replace(HDR_MAGIC, header.size(), header);
    poke_le32(out, HDR_FILE_LENGTH, static_cast<std::uint32_t>(out.size()));
    poke_le32(out, HDR_CHECKSUM, header_checksum(reinterpret_cast<const std::uint8_t*>(out.data())));
    return out;
}

} // namespace librane
