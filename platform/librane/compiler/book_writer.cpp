// Writes a book as a page-structured file: header page, version page,
// picture directory and pictures, then one page-aligned section per table.
#include "book_file_writer.h"

#include "byte_io.h"
#include "code_page.h"

#include <algorithm>
#include <stdexcept>

namespace librane {

// Bytes laid out before they are handed to a stream.
constexpr std::size_t PASS_ON_BYTES = 1 << 20;

// Rounds up to whole pages: 0 stays 0, an exact multiple stays as it is, and one byte over a page
// gives two pages.
static std::size_t padded(std::size_t size) {
    return (size + PAGE_SIZE - 1) / PAGE_SIZE * PAGE_SIZE;
}

// Throws for a character outside the letters, the digits and the five signs below, a blank
// included.
static std::uint8_t ascii_to_ebcdic(char c) {
    // Code page 037 for the characters a picture name may hold.
    static const std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::uint8_t upper_codes[26] = { 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9,
                                                  0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9,
                                                  0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9 };
    // Lower case lies 0x40 below upper case: 'a' is 0xC1 - 0x40 = 0x81.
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

// Returns 12-byte entries sorted by key and appends the keys to strings, which the caller shares
// between tables. The anchors come by value because they are sorted here; equal keys end up in no
// fixed order.
static std::string anchor_table(std::vector<ImageAnchor> anchors, std::string& strings) {
    std::sort(anchors.begin(), anchors.end(), [](const ImageAnchor& a, const ImageAnchor& b) { return a.key < b.key; });
    std::string table;
    for (const ImageAnchor& a : anchors) {
        // The offset is taken before the key is appended: "AB" and "C" put into an empty pool get
        // offsets 0 and 2.
        put_le32(table, static_cast<std::uint32_t>(strings.size()));
        put_le16(table, static_cast<std::uint16_t>(a.key.size()));
        put_le16(table, a.topic);
        put_le32(table, a.gap);
        strings += a.key;
    }
    return table;
}

// Lays out all that stands in front of the records, so that add_topic can append at once. Only a
// book gathers words from its records; an index is handed its words in finish.
BookFileWriter::BookFileWriter(FileKind kind, std::uint16_t code_page, const std::vector<ImagePicture>& pictures,
                               std::size_t expected_size, std::ostream* file)
    : m_kind(kind), m_code_page(code_page), m_file(file), m_out(2 * PAGE_SIZE, '\0') {
    if (kind == FileKind::Book)
        m_words.emplace(code_page);
    // Header page, version page, then the picture directory and pictures.
    m_out.reserve(file ? 2 * PASS_ON_BYTES : expected_size);
    // The page number is two bytes, high byte first, and the high byte is fixed at 0, so
    // VERSION_PAGE must stay below 256.
    m_out[HDR_VERSION_PAGE] = 0;
    m_out[HDR_VERSION_PAGE + 1] = static_cast<char>(VERSION_PAGE);
    std::size_t version_page = VERSION_PAGE * PAGE_SIZE;
    poke_be32(m_out, version_page + VERSION_VALUE_AT, VERSION_VALUE);
    for (std::size_t i = 0; i < VERSION_TEXT.size(); ++i)
        m_out[version_page + VERSION_TEXT_AT + i] = static_cast<char>(VERSION_TEXT[i]);
    std::size_t directory = m_out.size();
    // The directory's size follows from the picture count, so data offsets are known before any
    // data is laid out. With pictures of 100 and 50 bytes the second starts at data_at + 100.
    std::size_t data_at = directory + pictures.size() * DIRECTORY_ENTRY;
    std::size_t data_size = 0;
    for (const ImagePicture& p : pictures) {
        // A name fills exactly eight bytes: a shorter one is filled up with 0x40, the EBCDIC
        // blank, and a longer one is cut.
        for (std::size_t i = 0; i < 8; ++i)
            m_out.push_back(static_cast<char>(i < p.name.size() ? ascii_to_ebcdic(p.name[i]) : 0x40));
        m_out.push_back(static_cast<char>(p.kind));
        put_be24(m_out, static_cast<std::uint32_t>(p.data.size()));
        put_be32(m_out, static_cast<std::uint32_t>(data_at + data_size));
        data_size += p.data.size();
    }
    poke_be32(m_out, HDR_PICTURE_COUNT, static_cast<std::uint32_t>(pictures.size()));
    poke_be32(m_out, HDR_DIRECTORY, static_cast<std::uint32_t>(directory));
    // The first page is kept aside before pass_on can clear the buffer, because finish still has
    // to fill in the header. Later header values must go into this copy.
    m_header_page = m_out.substr(0, PAGE_SIZE);
    for (const ImagePicture& p : pictures) {
        m_out += p.data;
        pass_on(PASS_ON_BYTES);
    }
    pad_to_page();
    // Record offsets count from here, so this must follow the padding and come before the first
    // topic.
    m_records_at = size();
}

void BookFileWriter::pad_to_page() {
    m_out.append(padded(size()) - size(), '\0');
}

// Without a stream nothing is handed on and m_out grows into the whole file. With 0 the buffer is
// emptied whatever its size. m_written counts what has left the buffer, since file offsets must go
// on rising after the clear.
void BookFileWriter::pass_on(std::size_t at_least) {
    if (!m_file || m_out.size() < at_least)
        return;
    m_file->write(m_out.data(), static_cast<std::streamsize>(m_out.size()));
    m_written += m_out.size();
    m_out.clear();
}

// Appends one topic's records and their index entries; topics are numbered by the order of the
// calls. base is the number, from 1, of the first title record, or 1 when there is none.
void BookFileWriter::add_topic(const std::vector<std::string>& topic) {
    std::uint32_t base = 1, lines = 0;
    for (std::uint32_t r = 0; r < topic.size(); ++r)
        if (classify_record(topic[r]) == RecordKind::Title) {
            base = r + 1;
            break;
        }
    // A topic entry is 16 bytes: the number of its first record in the whole file, its record
    // count, base and a zero.
    put_le32(m_topics, m_index);
    put_le32(m_topics, static_cast<std::uint32_t>(topic.size()));
    put_le32(m_topics, base);
    put_le32(m_topics, 0);
    for (std::uint32_t r = 0; r < topic.size(); ++r) {
        const std::string& rec = topic[r];
        // Only line-bearing records after the title count. With the title as record 3, records 1
        // to 3 get 0 and a text line in record 4 gets 1, as the count includes the record itself.
        if (r + 1 > base && is_line_bearing(classify_record(rec)))
            ++lines;
        put_le32(m_record_index, static_cast<std::uint32_t>(size() - m_records_at));
        put_le16(m_record_index, static_cast<std::uint16_t>(lines));
        put_le16(m_record_index, 0);
        // The compilers refuse longer records; a count byte must never wrap.
        if (rec.size() > MAX_RECORD_UNITS)
            throw std::length_error("a record longer than 254 characters");
        m_out.push_back(static_cast<char>(rec.size()));
        m_out += rec;
        ++m_index;
    }
    if (m_words)
        m_words->add_topic(topic);
    pass_on(PASS_ON_BYTES);
}

// Lays out the tables after the records and completes the header. Call it once, after the last
// add_topic: it empties the writer's tables and buffer. Returns the file's bytes, or an empty
// string when they went to a stream.
std::string BookFileWriter::finish(const std::vector<ImageAnchor>& labels, const std::vector<ImageAnchor>& ids,
                                   const std::vector<ImageWord>& index_words, const std::vector<ImageBook>& books) {
    std::string strings;
    std::string label_table = anchor_table(labels, strings);
    std::string id_table = anchor_table(ids, strings);
    std::string book_table;
    for (const ImageBook& b : books) {
        put_le32(book_table, static_cast<std::uint32_t>(strings.size()));
        put_le16(book_table, static_cast<std::uint16_t>(b.path.size()));
        put_le16(book_table, 0);
        put_le64(book_table, static_cast<std::uint64_t>(b.modified));
        strings += b.path;
    }
    // A book's own word list is let go word by word as it is laid out.
    std::vector<ImageWord> built;
    // Both branches are lvalues, so words refers to built or to index_words without a copy. For a
    // book, index_words is ignored.
    const std::vector<ImageWord>& words = m_words ? (built = m_words->finish()) : index_words;
    std::string dictionary, word_strings;
    std::size_t postings_size = 0;
    // The display form follows its key directly, so one offset and two lengths find both. Postings
    // offsets are only added up here; the loop that writes the postings must keep this order.
    for (const ImageWord& w : words) {
        put_le32(dictionary, static_cast<std::uint32_t>(word_strings.size()));
        dictionary.push_back(static_cast<char>(w.key.size()));
        dictionary.push_back(static_cast<char>(w.display.size()));
        put_le16(dictionary, 0);
        put_le32(dictionary, static_cast<std::uint32_t>(postings_size));
        put_le32(dictionary, w.count);
        word_strings += w.key;
        word_strings += w.display;
        postings_size += w.postings.size();
    }

    std::string header;
    header.append(MAGIC);
    put_le16(header, static_cast<std::uint16_t>(m_kind));
    put_le16(header, FORMAT_VERSION);
    put_le16(header, m_code_page);
    // The number of section entries that follow. It must match the section calls below: nine for a
    // book, and the book table as tenth for an index.
    put_le16(header, static_cast<std::uint16_t>(m_kind == FileKind::Index ? 10 : 9));
    header.append(8, '\0'); // file length and check sum, filled in below
    auto section = [&](std::string_view id, std::size_t at, std::size_t size) {
        header.append(id);
        put_le32(header, static_cast<std::uint32_t>(at));
        put_le32(header, static_cast<std::uint32_t>(size));
    };
    // Noted before the padding, so the size covers the records alone.
    section(SEC_RECORDS, m_records_at, size() - m_records_at);
    pad_to_page();
    // The rest of the file is laid out in the buffer at its final size (when
    // it is kept), each section let go once it is copied in.
    std::string* rest[] = { &m_record_index, &m_topics, &label_table, &id_table, &strings, &dictionary, &word_strings };
    std::size_t total = size() + padded(postings_size) + padded(book_table.size());
    for (const std::string* bytes : rest)
        total += padded(bytes->size());
    if (!m_file)
        m_out.reserve(total);
    // The section entry comes first, while size() is still the aligned start and bytes is still
    // filled. With a stream, the buffer is emptied before the table is written directly, which
    // keeps the bytes in order.
    auto append = [&](std::string_view id, std::string& bytes) {
        section(id, size(), bytes.size());
        if (m_file) {
            pass_on(0);
            m_file->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            m_written += bytes.size();
        } else {
            m_out += bytes;
        }
        // Swapping with an empty string gives the memory back, which clear() need not do.
        std::string().swap(bytes);
        pad_to_page();
    };
    append(SEC_RECORD_INDEX, m_record_index);
    append(SEC_TOPICS, m_topics);
    append(SEC_LABELS, label_table);
    append(SEC_IDS, id_table);
    append(SEC_STRINGS, strings);
    append(SEC_WORDS, dictionary);
    append(SEC_WORD_STRINGS, word_strings);
    section(SEC_POSTINGS, size(), postings_size);
    for (std::size_t k = 0; k < words.size(); ++k) {
        m_out += words[k].postings;
        // built is filled only for a book, where words refers to it, so each entry is freed after
        // its copy. An index's words belong to the caller and stay.
        if (!built.empty())
            std::string().swap(built[k].postings);
        pass_on(PASS_ON_BYTES);
    }
    pad_to_page();
    if (m_kind == FileKind::Index)
        append(SEC_BOOKS, book_table);
    // Possible only now that the last section is entered. Equal lengths are exchanged, so the page
    // keeps its size.
    m_header_page.replace(HDR_MAGIC, header.size(), header);
    poke_le32(m_header_page, HDR_FILE_LENGTH, static_cast<std::uint32_t>(size()));
    // Taken after the file length is in place, as a later change to the page would not be
    // reflected in the sum.
    poke_le32(m_header_page, HDR_CHECKSUM, header_checksum(reinterpret_cast<const std::uint8_t*>(m_header_page.data())));
    if (!m_file) {
        m_out.replace(0, PAGE_SIZE, m_header_page);
        return std::move(m_out);
    }
    pass_on(0);
    // The first page went out unfinished, so the stream must be able to seek back to its start.
    m_file->seekp(0);
    m_file->write(m_header_page.data(), static_cast<std::streamsize>(m_header_page.size()));
    return {};
}

std::string write_book_file(const BookImage& image) {
    // Each record takes a count byte besides its text; the sum only sets how much the writer
    // reserves.
    std::size_t records = 0;
    for (const auto& topic : image.topics)
        for (const std::string& rec : topic)
            records += 1 + rec.size();
    BookFileWriter writer(image.kind, image.code_page, image.pictures, records);
    for (const auto& topic : image.topics)
        writer.add_topic(topic);
    return writer.finish(image.labels, image.ids, image.words, image.books);
}

} // namespace librane
