// An open book or index file: the header checked, the sections located, and
// bounds-checked access to topics, records, anchors, the word list and the
// index's book table. A book's sections other than its records, their index
// and its topics are read when a call first needs them.
#pragma once

#include "book_format.h"
#include "byte_io.h"
#include "librane.h"
#include "mapped_file.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace librane {

struct TopicInfo {
    std::uint32_t first { 0 };  // index of its record 1 in the record index
    std::uint32_t count { 0 };  // records 1..count
    std::uint32_t base { 1 };   // ordinal base record
};

struct RecordInfo {
    std::string_view units;     // stored bytes, one per unit
    RecordKind kind { RecordKind::Control };
    std::uint16_t lines { 0 };  // line-bearing records after the base, up to this one
};

struct Anchor {
    std::uint16_t topic { 0 };
    std::uint32_t gap { 0 };
};

struct WordInfo {
    std::string_view key;       // upper case, UTF-8
    std::string_view display;   // first spelling, stored code page
    ByteView postings;
    std::uint32_t count { 0 };  // occurrences (books for an index)
};

struct IndexedBook {
    std::string_view path;
    std::int64_t modified { 0 };
};

class BookFile {
public:
    // Opens and checks the header; LBR_OK or a failure code in *rc (the index
    // codes when expect is Index).
    static std::shared_ptr<const BookFile> open(const std::string& host_path, LBRRC* rc);
    // The same over a descriptor open for reading, which it takes over.
    static std::shared_ptr<const BookFile> adopt(int fd, LBRRC* rc);
    // The code for a file that would not open (errno-style error).
    static LBRRC open_failure(int error);
    // The same over bytes held by the caller (tests and fuzzing).
    static std::shared_ptr<const BookFile> from_bytes(std::string bytes, LBRRC* rc);

    FileKind kind() const { return m_kind; }
    std::uint16_t code_page() const { return m_code_page; }
    std::uint32_t identity() const { return m_identity; }
    std::int64_t modified() const { return m_modified; }

    // Topics 0..topic_count()-1.
    std::uint32_t topic_count() const;
    std::optional<TopicInfo> topic(std::uint32_t t) const;
    // Record r (1-based) of a topic.
    std::optional<RecordInfo> record(const TopicInfo& topic, std::uint32_t r) const;
    std::optional<RecordInfo> record_at(std::uint32_t index) const;
    // What reading a topic's records one after the other needs, worked out
    // once for the topic: its record-index entries (the part of them inside
    // the index) and the records.
    struct TopicRecords {
        const std::uint8_t* entries { nullptr };
        std::uint32_t count { 0 };  // records 1..count have their entry
        ByteView records;
    };
    TopicRecords topic_records(const TopicInfo& topic) const;
    // The stored bytes of record r (1-based) of such a topic, its kind not
    // told (reading a record needs nothing more); false when the file lacks
    // it as record() would. Only the record's own bytes are checked here:
    // the reader asks this once for every record it reads.
    static bool units_of(const TopicRecords& topic, std::uint32_t r, std::string_view& units) {
        if (r < 1 || r > topic.count)
            return false;
        const std::size_t offset = le32_at(topic.entries + static_cast<std::size_t>(r - 1) * RIDX_ENTRY);
        const std::size_t size = topic.records.size();
        if (offset >= size)
            return false;
        const std::size_t count = topic.records.data()[offset];
        if (count > MAX_RECORD_UNITS || count >= size - offset)
            return false;
        units = { reinterpret_cast<const char*>(topic.records.data() + offset + 1), count };
        return true;
    }
    bool units_at(std::uint32_t index, std::string_view& units) const {
        const TopicInfo whole { 0, static_cast<std::uint32_t>(m_record_index.size() / RIDX_ENTRY), 1 };
        return units_of(topic_records(whole), index + 1, units);
    }
    // The line count of record r (1-based) of such a topic, without reading
    // it; -1 when the record index lacks it. (A plain integer: asked twice a
    // display line, and an optional of 16 bits comes back through memory.)
    static std::int32_t lines_of(const TopicRecords& topic, std::uint32_t r) {
        if (r < 1 || r > topic.count)
            return -1;
        const std::uint8_t* entry = topic.entries + static_cast<std::size_t>(r - 1) * RIDX_ENTRY;
        return entry[4] | entry[5] << 8;
    }
    // The topic that holds record-index entry index (binary search).
    std::optional<std::uint32_t> topic_of(std::uint32_t index) const;

    std::optional<Anchor> find_label(std::string_view key) const;
    std::optional<Anchor> find_id(std::string_view key) const;

    std::uint32_t word_count() const;
    std::optional<WordInfo> word(std::uint32_t i) const;
    // First word whose key is not below key.
    std::uint32_t lower_bound(std::string_view key) const;

    std::optional<IndexedBook> indexed_book(std::uint32_t topic) const;

private:
    BookFile() = default;
    static std::shared_ptr<const BookFile> checked(std::unique_ptr<MappedFile> mapped, int error, LBRRC* rc);
    LBRRC parse_header();
    LBRRC load_opened_part(std::size_t end) const;
    // Reads what the opening left unread (labels, ids, strings, words,
    // postings): each call that reads those sections asks for it first.
    void need_rest() const;
    std::optional<Anchor> find_anchor(ByteView table, std::string_view key) const;

    std::unique_ptr<MappedFile> m_mapped;
    mutable std::once_flag m_rest_read;
    std::string m_owned;
    ByteView m_all;
    FileKind m_kind { FileKind::Book };
    std::uint16_t m_code_page { 437 };
    std::uint32_t m_identity { 0 };
    std::int64_t m_modified { 0 };
    ByteView m_records, m_record_index, m_topics, m_labels, m_ids, m_strings;
    ByteView m_words, m_word_strings, m_postings, m_books;
};

} // namespace librane
