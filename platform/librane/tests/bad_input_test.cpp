// Damaged and foreign files: a clear failure code, never a crash or a read
// past the file.
#include "book_fixture.h"

#include <zlib.h>

#include <cstring>

namespace librane_test {
namespace {

class BadInputTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        make_book("GOOD.BOO", ".title Good\n.docnum G\n.topic 1 One\nSome text with words.\n.topic 2 Two\nMore words.\n");
        m_good = read_host_file("GOOD.BOO");
    }
    // Offset and length of a section's bytes, from the header's section table
    // of `book` (the good book's when not given).
    static std::pair<std::size_t, std::size_t> section_span(const char* id, const std::string& book) {
        uint16_t count = static_cast<uint16_t>(static_cast<unsigned char>(book[22]) | static_cast<unsigned char>(book[23]) << 8);
        for (std::size_t i = 0; i < count; ++i)
            if (book.compare(32 + 12 * i, 4, id) == 0)
                return { le32(book, 32 + 12 * i + 4), le32(book, 32 + 12 * i + 8) };
        ADD_FAILURE() << "no section " << id;
        return { 0, 0 };
    }
    std::pair<std::size_t, std::size_t> section_span(const char* id) const { return section_span(id, m_good); }
    std::size_t section(const char* id) const { return section_span(id).first; }
    static uint32_t le32(const std::string& b, std::size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(b[at + i]);
        return v;
    }
    static void put32(std::string& b, std::size_t at, uint32_t v, bool big = false) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>(v >> (big ? 8 * (3 - i) : 8 * i));
    }
    LBRRC open_bytes(const std::string& bytes, LBRDOC* doc) {
        write_host_file("BAD.BOO", bytes);
        return LbrOpenBook(m_session, "C:\\BAD.BOO", doc);
    }
    std::string m_good;
};

TEST_F(BadInputTest, FilesThatAreNoBookAreRefusedAtOpen) {
    std::string flipped = m_good;
    flipped[40] ^= 0x55; // inside the section table, under the check sum
    std::string version = m_good;
    version[18] = 9;
    const std::pair<const char*, std::string> cases[][1] = {
        { { "empty file", std::string() } },
        { { "plain text", std::string("This is no book at all.\r\n") } },
        { { "truncated to part of the header", m_good.substr(0, 100) } },
        { { "truncated to half", m_good.substr(0, m_good.size() / 2) } },
        { { "header changed under its check sum", flipped } },
        { { "unknown format version", version } },
    };
    const LBRRC expected[] = { LBR_E_FORMAT, LBR_E_FORMAT, LBR_E_READ, LBR_E_READ, LBR_E_FORMAT, LBR_E_FORMAT };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i][0].first);
        LBRDOC doc = 0;
        EXPECT_EQ(open_bytes(cases[i][0].second, &doc), expected[i]);
        EXPECT_EQ(doc, 0u);
    }
    LBRDOC doc = 0;
    EXPECT_EQ(LbrOpenBook(m_session, "C:\\NOSUCH.BOO", &doc), LBR_NOTFOUND);
    EXPECT_EQ(LbrOpenBook(m_session, "Q:\\NOSUCH.BOO", &doc), LBR_NOTFOUND);
}

// Rewrites the header's check sum after a deliberate change of the header.
void reseal(std::string& bytes) {
    std::string page = bytes.substr(0, 4096);
    std::memset(page.data() + 28, 0, 4);
    auto crc = static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(page.data()), 4096));
    for (int i = 0; i < 4; ++i)
        bytes[28 + i] = static_cast<char>(crc >> (8 * i));
}

// The check sum is zlib's CRC-32 of the header page with its own four bytes
// zero, as written and as checked: each byte of the page counts, the stored
// value's bytes count as zeros.
TEST_F(BadInputTest, TheHeaderCheckSumIsTheStandardCrc32) {
    std::string resealed = m_good;
    reseal(resealed);
    EXPECT_EQ(resealed, m_good);
    const std::size_t changed_bytes[] = { 31, 32 + 12 * 20, 2049, 4095 };
    for (const std::size_t at : changed_bytes) {
        SCOPED_TRACE(at);
        std::string changed = m_good;
        changed[at] ^= 0x01;
        LBRDOC doc = 0;
        EXPECT_EQ(open_bytes(changed, &doc), LBR_E_FORMAT);
        if (at < 32)
            continue; // the stored check sum itself
        reseal(changed);
        ASSERT_EQ(open_bytes(changed, &doc), LBR_OK);
        LbrCloseBook(doc);
    }
}

TEST_F(BadInputTest, APictureDirectoryPastTheEndIsRefused) {
    std::string bytes = m_good;
    put32(bytes, 4, 0x00100000, true); // a million directory entries
    reseal(bytes);
    LBRDOC doc = 0;
    EXPECT_EQ(open_bytes(bytes, &doc), LBR_E_FORMAT);
}

TEST_F(BadInputTest, CorruptTablesFailTheCallThatMeetsThem) {
    // A record index entry pointing past the record store.
    std::string bytes = m_good;
    std::size_t ridx = section("RIDX");
    put32(bytes, ridx + 8 * 1, 0x7FFFFFF0);
    LBRDOC doc = 0;
    ASSERT_EQ(open_bytes(bytes, &doc), LBR_OK);
    ASSERT_EQ(LbrGoToTopic(doc, 0), LBR_OK);
    uint16_t record[LBR_RECORD_UNITS];
    EXPECT_EQ(LbrReadRecord(doc, 0, record, 0), LBR_E_FORMAT);
    uint16_t value[LBR_VALUE_UNITS];
    EXPECT_EQ(LbrFindTag(doc, 0, "CTITLE=", value, 1), LBR_E_FORMAT);
    LbrCloseBook(doc);

    // A topic whose record count runs past the record index.
    bytes = m_good;
    put32(bytes, section("TOPS") + 16 * 1 + 4, 0x00FFFFFF);
    ASSERT_EQ(open_bytes(bytes, &doc), LBR_OK);
    EXPECT_EQ(LbrGoToTopic(doc, 1), LBR_E_FORMAT);
    LbrCloseBook(doc);

    // Postings that do not decode: the search fails, and says so.
    bytes = m_good;
    std::size_t postings = section("WPST");
    for (std::size_t i = 0; i < 64; ++i)
        bytes[postings + i] = '\xFF';
    ASSERT_EQ(open_bytes(bytes, &doc), LBR_OK);
    std::u16string words = units("words");
    LBRQUERY q {};
    q.text = reinterpret_cast<const uint16_t*>(words.c_str());
    q.match = LBR_MATCH_EXACT;
    q.scope = LBR_SCOPE_TEXT;
    uint16_t count = 0;
    LBRRESULTS results = 0;
    EXPECT_EQ(LbrRunSearch(doc, &q, nullptr, 0, &count, &results, 0, 0, 0, 0, nullptr, nullptr), LBR_S_FAILED);
    LbrCloseBook(doc);

    // The hit places of the last word's last topic ("words" in topic 2) cut
    // short: the search counts from the intact group headers, and the hit
    // calls that need those places fail.
    bytes = m_good;
    auto [at, length] = section_span("WPST");
    bytes[at + length - 1] = '\x80';
    ASSERT_EQ(open_bytes(bytes, &doc), LBR_OK);
    ASSERT_EQ(LbrRunSearch(doc, &q, nullptr, 0, &count, &results, 0, 0, 0, 0, nullptr, nullptr), LBR_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(LbrGoToHit(doc, results, 1, 1), LBR_OK);
    EXPECT_EQ(LbrGetTopicNumber(doc), 1);
    EXPECT_EQ(read(doc, results), "   Some text with words.");
    EXPECT_EQ(LbrFindNextHit(doc, results, 0), LBR_E_FORMAT);
    EXPECT_EQ(LbrGoToHit(doc, results, 0, 1), LBR_E_FORMAT);
    EXPECT_EQ(LbrGetTopicNumber(doc), 1);
    LbrCloseBook(doc);
}

// A run of narrow reads meets a damaged record as the single reads meet it:
// the records before it come out alike, then the same failure, the same
// place, and nothing written past the records read.
TEST_F(BadInputTest, ARunOfReadsStopsAtADamagedRecordAsSingleReadsDo) {
    make_book("RUN.BOO", ".title Run\n.docnum R\n.topic 1 One\nfirst\nsecond\nthird\nfourth\nfifth\n");
    const std::string good = read_host_file("RUN.BOO");
    const std::size_t ridx = section_span("RIDX", good).first;
    const auto [recs, recs_size] = section_span("RECS", good);
    // The third record of topic 1.
    const std::size_t entry = ridx + 8 * (le32(good, section_span("TOPS", good).first + 16 * 1) + 2);
    const std::size_t record = recs + le32(good, entry);
    std::string past_store = good, too_long = good, running_out = good;
    put32(past_store, entry, 0x7FFFFFF0);
    too_long[record] = static_cast<char>(255);
    put32(running_out, entry, static_cast<uint32_t>(recs_size - 1));
    running_out[recs + recs_size - 1] = 5;
    const std::pair<const char*, std::string> cases[] = {
        { "its index entry past the record store", past_store },
        { "its count past the longest record", too_long },
        { "its units past the record store", running_out },
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        LBRDOC single = 0, run = 0;
        ASSERT_EQ(open_bytes(bytes, &single), LBR_OK);
        ASSERT_EQ(LbrOpenBook(m_session, "C:\\BAD.BOO", &run), LBR_OK);
        ASSERT_EQ(LbrGoToTopic(single, 1), LBR_OK);
        ASSERT_EQ(LbrGoToTopic(run, 1), LBR_OK);
        std::vector<uint8_t> expected;
        uint8_t one[LBR_RECORD_UNITS];
        LBRRC single_rc = LBR_OK;
        uint16_t records = 0;
        for (; (single_rc = LbrReadRecordBytes(single, 0, one)) == LBR_OK; ++records)
            expected.insert(expected.end(), one, one + one[0] + 2);
        EXPECT_EQ(single_rc, LBR_E_FORMAT);
        EXPECT_GT(records, 0);
        std::vector<uint8_t> buffer(700, 0xA5);
        uint16_t read = 99;
        EXPECT_EQ(LbrReadRecordsBytes(run, buffer.data(), static_cast<uint32_t>(buffer.size()), 10, &read),
                  single_rc);
        EXPECT_EQ(read, records);
        ASSERT_LE(expected.size(), buffer.size());
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected);
        for (std::size_t k = expected.size(); k < buffer.size(); ++k)
            ASSERT_EQ(buffer[k], 0xA5) << "byte " << k;
        EXPECT_EQ(LbrGetRecordNumber(run), LbrGetRecordNumber(single));
        // The run that says where each record starts stops alike.
        LBRDOC at = 0;
        ASSERT_EQ(LbrOpenBook(m_session, "C:\\BAD.BOO", &at), LBR_OK);
        ASSERT_EQ(LbrGoToTopic(at, 1), LBR_OK);
        std::vector<uint8_t> again(700, 0xA5);
        uint32_t starts[11] = {};
        EXPECT_EQ(LbrReadRecordsBytesAt(at, again.data(), static_cast<uint32_t>(again.size()), 10, &read, starts),
                  single_rc);
        EXPECT_EQ(read, records);
        EXPECT_EQ(again, buffer);
        EXPECT_EQ(starts[read], expected.size());
        EXPECT_EQ(LbrGetRecordNumber(at), LbrGetRecordNumber(single));
        LbrCloseBook(at);
        LbrCloseBook(single);
        LbrCloseBook(run);
    }
}

} // namespace
} // namespace librane_test
