// Header check and bounds-checked table access for book and index files.
#include "book_file.h"

#include "code_page.h"

#include <algorithm>
#include <cerrno>

namespace librane {

// A missing file or path gives the positive LBR_NOTFOUND. Other errors, such as refused
// permission, count as a failed read.
LBRRC BookFile::open_failure(int error) { return error == ENOENT || error == ENOTDIR ? LBR_NOTFOUND : LBR_E_READ; }

std::shared_ptr<const BookFile> BookFile::open(const std::string& host_path, LBRRC* rc) {
    int error = 0;
    auto mapped = MappedFile::open(host_path, &error);
    return checked(std::move(mapped), error, rc);
}

std::shared_ptr<const BookFile> BookFile::adopt(int fd, LBRRC* rc) {
    int error = 0;
    auto mapped = MappedFile::adopt(fd, &error);
    return checked(std::move(mapped), error, rc);
}

// Common end of open and adopt. The caller gets a file exactly when *rc is LBR_OK; on failure the
// half-made object and its mapping are released here.
std::shared_ptr<const BookFile> BookFile::checked(std::unique_ptr<MappedFile> mapped, int error, LBRRC* rc) {
    if (!mapped) {
        *rc = open_failure(error);
        return nullptr;
    }
    std::shared_ptr<BookFile> file(new BookFile);
    // The view points into the mapping, not at the unique_ptr, so it stays valid when the pointer
    // is moved into the file below.
    file->m_all = ByteView(mapped->data(), mapped->size());
    file->m_modified = mapped->modified();
    file->m_mapped = std::move(mapped);
    *rc = file->parse_header();
    return *rc == LBR_OK ? file : nullptr;
}

// Lookups in tables outside the opened part call this before they touch them. The once-flag lets
// threads share one const file, and a file made from bytes has no mapping and nothing to read.
void BookFile::need_rest() const {
    if (m_mapped)
        std::call_once(m_rest_read, [this] { m_mapped->load(m_mapped->size()); });
}

// The first page is checked before anything else is read; opening a book
// reads no further than its records, their index and its topics, the rest
// comes in with the first call that needs it. An index is read whole: its
// search needs all of it.
LBRRC BookFile::load_opened_part(std::size_t end) const {
    // Asking again for a part already loaded costs no read, so parse_header can call this in
    // stages with a growing end.
    if (m_mapped && m_mapped->loaded() < end && !m_mapped->load(end))
        return LBR_E_READ;
    return LBR_OK;
}

std::shared_ptr<const BookFile> BookFile::from_bytes(std::string bytes, LBRRC* rc) {
    std::shared_ptr<BookFile> file(new BookFile);
    file->m_owned = std::move(bytes);
    // The view is taken only after the move, since a short string keeps its characters inside the
    // object and they would have changed address.
    file->m_all = ByteView(reinterpret_cast<const std::uint8_t*>(file->m_owned.data()), file->m_owned.size());
    *rc = file->parse_header();
    return *rc == LBR_OK ? file : nullptr;
}

// The order of the checks matters: each one makes the untested reads after it valid, and decides
// which result a damaged file gives.
LBRRC BookFile::parse_header() {
    if (LBRRC rc = load_opened_part(PAGE_SIZE); rc != LBR_OK)
        return rc;
    if (m_all.chars(HDR_MAGIC, MAGIC.size()) != MAGIC)
        return LBR_E_FORMAT;
    // The magic matched, so this is a book cut off within its first page, a read failure rather
    // than a foreign file. From here on the fixed header fields can be read without testing each.
    if (m_all.size() < PAGE_SIZE)
        return LBR_E_READ;
    auto length = m_all.le32(HDR_FILE_LENGTH);
    // With a recorded length of 10000, a file of 8192 bytes is truncated and gives LBR_E_READ,
    // while one of 12000 gives LBR_E_FORMAT.
    if (*length != m_all.size())
        return *length > m_all.size() ? LBR_E_READ : LBR_E_FORMAT;
    // Only the first page is loaded by now, so the checksum must not reach beyond it.
    if (header_checksum(m_all.data()) != *m_all.le32(HDR_CHECKSUM))
        return LBR_E_FORMAT;
    // Tested after the checksum, so that a damaged version field is reported as damage and not as
    // an unreadable version.
    if (*m_all.le16(HDR_FORMAT) != FORMAT_VERSION)
        return LBR_E_VERSION;
    auto kind = *m_all.le16(HDR_KIND);
    if (kind != static_cast<std::uint16_t>(FileKind::Book) && kind != static_cast<std::uint16_t>(FileKind::Index))
        return LBR_E_FORMAT;
    m_kind = static_cast<FileKind>(kind);
    m_code_page = *m_all.le16(HDR_CODE_PAGE);
    if (!CodePage::get(m_code_page))
        return LBR_E_FORMAT;
    // The header checksum doubles as the file's identity.
    m_identity = *m_all.le32(HDR_CHECKSUM);
    // The picture directory the book window reads must lie inside the file.
    std::uint64_t directory = *m_all.be32(HDR_DIRECTORY);
    // Both values are held in 64 bits, so a huge 32-bit count cannot wrap the product below and
    // pass the test.
    std::uint64_t pictures = *m_all.be32(HDR_PICTURE_COUNT);
    if (directory + pictures * DIRECTORY_ENTRY > m_all.size())
        return LBR_E_FORMAT;

    auto sections = *m_all.le16(HDR_SECTION_COUNT);
    // The loop below dereferences each section entry's offset and size untested and relies on this
    // cap.
    if (sections > MAX_SECTIONS)
        return LBR_E_FORMAT;
    // Ties a section id to the view it fills and to its entry size, which is 1 for plain bytes.
    struct Slot {
        std::string_view id;
        ByteView* view;
        std::size_t entry;
    };
    const Slot slots[] = {
        { SEC_RECORDS, &m_records, 1 },   { SEC_RECORD_INDEX, &m_record_index, RIDX_ENTRY },
        { SEC_TOPICS, &m_topics, TOPIC_ENTRY }, { SEC_LABELS, &m_labels, ANCHOR_ENTRY },
        { SEC_IDS, &m_ids, ANCHOR_ENTRY }, { SEC_STRINGS, &m_strings, 1 },
        { SEC_WORDS, &m_words, WORD_ENTRY }, { SEC_WORD_STRINGS, &m_word_strings, 1 },
        { SEC_POSTINGS, &m_postings, 1 }, { SEC_BOOKS, &m_books, BOOK_ENTRY },
    };
    for (std::size_t i = 0; i < sections; ++i) {
        std::size_t at = HDR_SECTIONS + i * SECTION_ENTRY;
        std::string_view id = m_all.chars(at, 4);
        auto offset = *m_all.le32(at + 4);
        auto size = *m_all.le32(at + 8);
        auto view = m_all.slice(offset, size);
        if (!view)
            return LBR_E_FORMAT;
        // An unknown id is passed over, a repeated one replaces the earlier view, and a section
        // not listed leaves its view empty.
        for (const Slot& slot : slots) {
            if (slot.id == id) {
                // Whole entries only: the readers get their counts by division and then
                // dereference fields without a test.
                if (size % slot.entry != 0)
                    return LBR_E_FORMAT;
                *slot.view = *view;
            }
        }
    }
    if (m_topics.size() < TOPIC_ENTRY || m_record_index.size() == 0)
        return LBR_E_FORMAT;
    if (m_kind == FileKind::Index)
        return load_opened_part(m_all.size());
    // Finds the furthest end of the three tables, as sections may come in any order. With records
    // ending at 9000, their index at 9600 and topics at 9700, the first 9700 bytes are loaded,
    // whatever else lies among them.
    std::size_t opened_part = 0;
    for (const ByteView* view : { &m_records, &m_record_index, &m_topics })
        if (view->size() > 0)
            opened_part = std::max(opened_part, static_cast<std::size_t>(view->data() - m_all.data()) + view->size());
    return load_opened_part(opened_part);
}

std::uint32_t BookFile::topic_count() const {
    return static_cast<std::uint32_t>(m_topics.size() / TOPIC_ENTRY);
}

// Topic entries are checked on each call, not at opening, so one damaged topic does not make the
// whole book unusable.
std::optional<TopicInfo> BookFile::topic(std::uint32_t t) const {
    if (t >= topic_count())
        return std::nullopt;
    std::size_t at = static_cast<std::size_t>(t) * TOPIC_ENTRY;
    TopicInfo info { *m_topics.le32(at), *m_topics.le32(at + 4), *m_topics.le32(at + 8) };
    std::size_t records = m_record_index.size() / RIDX_ENTRY;
    // The first test keeps the subtraction from going below zero, and subtracting avoids a sum
    // that could wrap. With 10 records and first 8, a count of 2 passes and 3 is refused.
    if (info.first > records || info.count > records - info.first || info.count == 0)
        return std::nullopt;
    return info;
}

// Unlike topic(), this shortens a range that runs too far instead of refusing it, because the walk
// gets a bare pointer. With 10 records held, first 8 and count 5 give a walk of 2.
BookFile::TopicRecords BookFile::topic_records(const TopicInfo& topic) const {
    const std::size_t held = m_record_index.size() / RIDX_ENTRY;
    TopicRecords walk;
    walk.records = m_records;
    if (topic.first < held) {
        walk.entries = m_record_index.data() + static_cast<std::size_t>(topic.first) * RIDX_ENTRY;
        walk.count = static_cast<std::uint32_t>(std::min<std::size_t>(topic.count, held - topic.first));
    }
    return walk;
}

// Records count from 1 within a topic: with first 20, record 3 is entry 22 of the whole index.
std::optional<RecordInfo> BookFile::record(const TopicInfo& topic, std::uint32_t r) const {
    if (r < 1 || r > topic.count)
        return std::nullopt;
    return record_at(topic.first + r - 1);
}

std::optional<RecordInfo> BookFile::record_at(std::uint32_t index) const {
    std::string_view units;
    if (!units_at(index, units))
        return std::nullopt;
    // units_at succeeded, so the index entry exists and this read needs no test of its own.
    const auto lines = m_record_index.le16(static_cast<std::size_t>(index) * RIDX_ENTRY + 4);
    return RecordInfo { units, classify_record(units), *lines };
}

// Looks for the last topic that starts at or before the index, which needs the topics' first
// records in ascending order. With starts 0, 10 and 25, index 12 narrows the range to topic 1.
std::optional<std::uint32_t> BookFile::topic_of(std::uint32_t index) const {
    std::uint32_t lo = 0, hi = topic_count();
    while (hi - lo > 1) {
        std::uint32_t mid = lo + (hi - lo) / 2;
        auto first = m_topics.le32(static_cast<std::size_t>(mid) * TOPIC_ENTRY);
        if (*first <= index)
            lo = mid;
        else
            hi = mid;
    }
    // The search never compares topic 0 and knows no topic's end, so the result is confirmed here.
    // An index before the first topic or in a gap between two gives nothing.
    auto info = topic(lo);
    if (!info || index < info->first || index - info->first >= info->count)
        return std::nullopt;
    return lo;
}

// Binary search, so the table must be sorted by the bytes of its keys, and the key must be spelled
// exactly as stored.
std::optional<Anchor> BookFile::find_anchor(ByteView table, std::string_view key) const {
    need_rest();
    std::size_t lo = 0, hi = table.size() / ANCHOR_ENTRY;
    while (lo < hi) {
        std::size_t mid = lo + (hi - lo) / 2;
        std::size_t at = mid * ANCHOR_ENTRY;
        std::string_view entry = m_strings.chars(*table.le32(at), *table.le16(at + 4));
        int cmp = entry.compare(key);
        if (cmp == 0) {
            // An empty key finds nothing, even where an entry's text is empty.
            if (entry.empty() && key.empty())
                return std::nullopt;
            return Anchor { *table.le16(at + 6), *table.le32(at + 8) };
        }
        if (cmp < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return std::nullopt;
}

std::optional<Anchor> BookFile::find_label(std::string_view key) const { return find_anchor(m_labels, key); }
std::optional<Anchor> BookFile::find_id(std::string_view key) const { return find_anchor(m_ids, key); }

// Also brings the rest of the file in, which word() relies on before it reads the tables.
std::uint32_t BookFile::word_count() const {
    need_rest();
    return static_cast<std::uint32_t>(m_words.size() / WORD_ENTRY);
}

std::optional<WordInfo> BookFile::word(std::uint32_t i) const {
    if (i >= word_count())
        return std::nullopt;
    std::size_t at = static_cast<std::size_t>(i) * WORD_ENTRY;
    std::uint32_t key_at = *m_words.le32(at);
    std::uint8_t key_len = *m_words.u8(at + 4);
    std::uint8_t display_len = *m_words.u8(at + 5);
    std::uint32_t post_at = *m_words.le32(at + 8);
    std::uint32_t count = *m_words.le32(at + 12);
    // A word's postings have no stored length: they end where the next word's begin, so starts of
    // 100 and 140 give 40 bytes. The last word, or one whose successor starts earlier, runs to the
    // section's end.
    std::size_t post_end = m_postings.size();
    if (i + 1 < word_count()) {
        std::uint32_t next = *m_words.le32(at + WORD_ENTRY + 8);
        if (next >= post_at)
            post_end = next;
    }
    std::string_view key = m_word_strings.chars(key_at, key_len);
    // The display form follows the key directly: a key at 50 of length 5 puts it at 55.
    std::string_view display = m_word_strings.chars(static_cast<std::size_t>(key_at) + key_len, display_len);
    auto postings = post_at <= post_end ? m_postings.slice(post_at, post_end - post_at) : std::nullopt;
    // A text that comes back shorter than its recorded length reaches outside the section, so the
    // word is refused.
    if (key.size() != key_len || display.size() != display_len || !postings)
        return std::nullopt;
    return WordInfo { key, display, *postings, count };
}

// Gives the first word not below the key, or word_count() when there is none, so the caller must
// still compare what it finds. Among A, CAT and DOG, the key B gives 1. The order is by bytes, as
// in the map of WordListBuilder.
std::uint32_t BookFile::lower_bound(std::string_view key) const {
    need_rest();
    std::uint32_t lo = 0, hi = word_count();
    while (lo < hi) {
        std::uint32_t mid = lo + (hi - lo) / 2;
        std::size_t at = static_cast<std::size_t>(mid) * WORD_ENTRY;
        std::string_view entry = m_word_strings.chars(*m_words.le32(at), *m_words.u8(at + 4));
        if (entry < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Topic n of an index stands for entry n - 1, and topic 0 has no book. The path is a view into the
// file's memory and must not outlive it.
std::optional<IndexedBook> BookFile::indexed_book(std::uint32_t topic) const {
    need_rest();
    if (topic < 1)
        return std::nullopt;
    std::size_t at = static_cast<std::size_t>(topic - 1) * BOOK_ENTRY;
    auto offset = m_books.le32(at);
    auto length = m_books.le16(at + 4);
    auto modified = m_books.le64(at + 8);
    // These reads also serve as the range check: a topic past the table, or a file without one,
    // ends here.
    if (!offset || !length || !modified)
        return std::nullopt;
    std::string_view path = m_strings.chars(*offset, *length);
    if (path.size() != *length)
        return std::nullopt;
    return IndexedBook { path, static_cast<std::int64_t>(*modified) };
}

} // namespace librane
