// The position model: what the next read returns after each positioning
// call, record numbers, ordinals, finds within a topic, "LAST" and saved
// positions, on a small compiled book.
#include "book_fixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace librane_test {
namespace {

// Topic 1 records: 1 CTOPIC 1, 2 SH1, 3 CHDLEVEL:H1, 4 ST, 5 CSUMMARY,
// 6 Line one, 7 Line two, 8 (empty), [MID], 9 CFONT, 10 Bold three,
// 11 CZ, 12 Line four, 13 CMENU, 14 CMITEM. Topic 2: ... 6 Only line, 7 CEND.
const char* const POSITIONS_SOURCE = R"(.title Positions
.docnum POS1
.topic 1 First
.label ONE
Line one
Line two

.label MID
{font:B|Bold} three
.format flow
Line four
.menu
.item TWO Second topic
.topic 2 Second
.label TWO
Only line
)";

class PositionsTest : public BookTest {
public:
    LBRRC label(const char* l, bool id = false) {
        std::u16string u = units(l);
        return id ? LbrGoToId(m_doc, reinterpret_cast<const uint16_t*>(u.c_str()))
                  : LbrGoToLabel(m_doc, reinterpret_cast<const uint16_t*>(u.c_str()));
    }

protected:
    void SetUp() override {
        BookTest::SetUp();
        m_doc = open(make_book("POS.BOO", POSITIONS_SOURCE));
    }
    LBRDOC m_doc { 0 };
};

struct Case {
    const char* name;
    std::function<LBRRC(PositionsTest&, LBRDOC)> move;
    LBRRC rc;
    int32_t topic, record, ordinal;
    const char* next;
};

TEST_F(PositionsTest, EachPositioningCallLeavesTheGapTheModelSays) {
    auto topic1 = [](PositionsTest&, LBRDOC d) { return LbrGoToTopic(d, 1); };
    const Case cases[] = {
        { "topic start", topic1, 0, 1, 1, 1, "SH1" },
        { "book start", [](PositionsTest&, LBRDOC d) { return LbrGoToTopic(d, 0); }, 0, 0, 1, 1, "CBLDVERS=2.1" },
        { "topic entry", [](PositionsTest&, LBRDOC d) { return LbrGoToTopicEntry(d, 2); }, 0, 2, 1, 1, "SH2" },
        { "label in any case", [](PositionsTest& t, LBRDOC) { return t.label("one"); }, 0, 1, 1, 1, "SH1" },
        { "mid-topic label, leading blanks", [](PositionsTest& t, LBRDOC) { return t.label("  MID"); }, 0, 1, 8, 4, "CFONT 3 4 B " },
        { "heading-number label", [](PositionsTest& t, LBRDOC) { return t.label("2"); }, 0, 2, 1, 1, "SH2" },
        { "HDR id of a label", [](PositionsTest& t, LBRDOC) { return t.label("HDRTWO", true); }, 0, 2, 1, 1, "SH2" },
        { "TOP id of a label", [](PositionsTest& t, LBRDOC) { return t.label("TOPMID", true); }, 0, 1, 8, 4, "CFONT 3 4 B " },
        { "HDR id of a mid-topic label", [](PositionsTest& t, LBRDOC) { return t.label("HDRMID", true); }, 0, 1, 8, 4, "CFONT 3 4 B " },
        { "HDR id of LAST", [](PositionsTest& t, LBRDOC) { return t.label("HDRLAST", true); }, 0, 2, 7, 2, "<rc 1>" },
        { "LAST", [](PositionsTest& t, LBRDOC) { return t.label("LAST"); }, 0, 2, 7, 2, "<rc 1>" },
        { "seek", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrSeekRecord(d, 5); }, 0, 1, 5, 1, "   Line one" },
        { "ordinal 1: the records after the title", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrGoToOrdinal(d, 1); }, 0, 1, 4, 1, "CSUMMARY 5 1" },
        { "ordinal 2", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrGoToOrdinal(d, 2); }, 0, 1, 6, 2, "   Line two" },
        { "ordinal 4: its font record first", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrGoToOrdinal(d, 4); }, 0, 1, 8, 4, "CFONT 3 4 B " },
        { "ordinal 5: its layout record first", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrGoToOrdinal(d, 5); }, 0, 1, 10, 5, "CZ  P" },
        { "advance to an empty record", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrAdvance(d); }, 0, 1, 7, 3, "" },
        { "advance to a layout record", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); LbrSeekRecord(d, 7); return LbrAdvance(d); }, 0, 1, 10, 5, "CZ  P" },
        { "previous record", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); LbrSeekRecord(d, 7); return LbrPreviousRecord(d); }, 0, 1, 6, 2, "   Line two" },
        { "end of topic", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrGoToEnd(d); }, 0, 1, 14, 6, "<rc 1>" },
        { "step back from LAST reaches the last record", [](PositionsTest& t, LBRDOC d) { t.label("LAST"); return LbrPreviousRecord(d); }, 0, 2, 6, 2, "CEND" },
        // Refusals leave the position where it was (topic 1, record 1).
        { "no such topic", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrGoToTopic(d, 3); }, 1, 1, 1, 1, "SH1" },
        { "no such label", [](PositionsTest& t, LBRDOC d) { LbrGoToTopic(d, 1); return t.label("NOPE"); }, 1, 1, 1, 1, "SH1" },
        { "LAST is no id", [](PositionsTest& t, LBRDOC d) { LbrGoToTopic(d, 1); return t.label("LAST", true); }, 1, 1, 1, 1, "SH1" },
        { "seek past the end", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrSeekRecord(d, 15); }, 1, 1, 1, 1, "SH1" },
        { "ordinal 0", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrGoToOrdinal(d, 0); }, 1, 1, 1, 1, "SH1" },
        { "ordinal past the last line", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); return LbrGoToOrdinal(d, 6); }, 1, 1, 1, 1, "SH1" },
        { "advance past the last paragraph", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); LbrSeekRecord(d, 10); return LbrAdvance(d); }, 1, 1, 10, 5, "CZ  P" },
        { "previous before record 1", [](PositionsTest&, LBRDOC d) { LbrGoToTopic(d, 1); LbrSeekRecord(d, 0); return LbrPreviousRecord(d); }, 1, 1, 0, 1, "CTOPIC 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.move(*this, m_doc), c.rc);
        EXPECT_EQ(LbrGetTopicNumber(m_doc), c.topic);
        EXPECT_EQ(LbrGetRecordNumber(m_doc), c.record);
        EXPECT_EQ(LbrGetOrdinal(m_doc), c.ordinal);
        EXPECT_EQ(read(m_doc), c.next);
    }
}

TEST_F(PositionsTest, ReadsAdvanceRecordByRecordAndStopAtTheTopicEnd) {
    ASSERT_EQ(LbrGoToTopic(m_doc, 2), LBR_OK);
    const char* expected[] = { "SH2", "CHDLEVEL:H1", "ST  Second", "CSUMMARY 1 0", "   Only line", "CEND", "<rc 1>", "<rc 1>" };
    for (const char* e : expected)
        EXPECT_EQ(read(m_doc), e);
    EXPECT_EQ(LbrGetRecordNumber(m_doc), 7);
}

// Text lines of every length a text record holds: a read copies the units
// in steps that depend on the length, and must give each one whole, its
// NUL after it and nothing written past that.
// Reads of records of many lengths, each made in the book's own code page
// and in one it is translated to.
class RecordLengthsTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        ASSERT_EQ(LbrInit(1000, 437, "", 0, 0, &m_oem437), LBR_OK);
    }
    void TearDown() override {
        LbrTerminate(m_oem437);
        BookTest::TearDown();
    }
    // The book's own code page first, then 437.
    std::array<LBRSESSION, 2> sessions() const { return { m_session, m_oem437 }; }
    // A book of one topic of records of `first`, first + `step`, ... units
    // up to nearly the most a record holds, and a last one `past_ascii`.
    std::string lengths_book(const char* name, std::size_t first, std::size_t step, const char* past_ascii) {
        std::string source = ".title Lengths\n.docnum LEN1\n.topic 1 Lengths\n";
        for (std::size_t n = first; n <= LBR_RECORD_UNITS - 5; n += step)
            source += std::string(n, static_cast<char>('a' + n % 26)) + "\n";
        return make_book(name, source + past_ascii + "\n");
    }
    // Opens the book in `session` at topic 1.
    static bool open_at_topic_1(LBRSESSION session, const std::string& path, LBRDOC& doc) {
        return LbrOpenBook(session, path.c_str(), &doc) == LBR_OK && LbrGoToTopic(doc, 1) == LBR_OK;
    }

    LBRSESSION m_oem437 { 0 };
};

TEST_F(RecordLengthsTest, ARecordOfAnyLengthReadsWholeAndNothingPastItsEnd) {
    constexpr std::size_t longest = LBR_RECORD_UNITS - 5; // count 254: a blank, the marker and a blank first
    static constexpr char cycle[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<std::string> lines;
    std::string source = ".title Lengths\n.docnum LEN1\n.topic 1 All lengths\n";
    for (std::size_t n = 1; n <= longest; ++n) {
        std::string line;
        for (std::size_t i = 0; i < n; ++i)
            line.push_back(cycle[(n + i) % (sizeof cycle - 1)]);
        lines.push_back(line);
        source += line + "\n";
    }
    const LBRDOC doc = open(make_book("LEN.BOO", source));
    ASSERT_EQ(LbrGoToTopic(doc, 1), LBR_OK);
    constexpr std::uint16_t untouched = 0xA5A5;
    std::size_t next = 0;
    for (;;) {
        uint16_t record[LBR_RECORD_UNITS];
        std::fill(std::begin(record), std::end(record), untouched);
        if (LbrReadRecord(doc, 0, record, 0) != LBR_OK)
            break;
        const std::size_t c = record[0];
        ASSERT_LE(c, LBR_RECORD_UNITS - 2);
        EXPECT_EQ(record[c + 1], 0);
        for (std::size_t k = c + 2; k < LBR_RECORD_UNITS; ++k)
            ASSERT_EQ(record[k], untouched) << "unit " << k << " of a record of " << c;
        if (c < 4 || record[1] != ' ')
            continue;
        ASSERT_LT(next, lines.size());
        EXPECT_EQ(text(record + 4), lines[next]) << "a line of " << lines[next].size();
        ++next;
    }
    EXPECT_EQ(next, lines.size());
}

// The narrow read gives every record the wide read gives, byte for unit,
// with the same results and places, in the book's own code page and in one
// it is translated to, and writes nothing past the record's NUL.
TEST_F(RecordLengthsTest, TheNarrowReadGivesTheWideReadsRecordsByteForUnit) {
    // o-slash, which 437 lacks
    const std::string path = lengths_book("NARROW.BOO", 1, 7, "S\xC3\xB8ren \xC3\xA9t\xC3\xA9");
    for (const LBRSESSION session : sessions()) {
        LBRDOC wide = 0, narrow = 0;
        ASSERT_TRUE(open_at_topic_1(session, path, wide) && open_at_topic_1(session, path, narrow));
        std::size_t records = 0;
        for (;;) {
            uint16_t units[LBR_RECORD_UNITS];
            uint8_t bytes[LBR_RECORD_UNITS];
            std::fill(std::begin(bytes), std::end(bytes), 0xA5);
            const LBRRC rc = LbrReadRecord(wide, 0, units, 0);
            ASSERT_EQ(LbrReadRecordBytes(narrow, 0, bytes), rc);
            EXPECT_EQ(LbrGetRecordNumber(narrow), LbrGetRecordNumber(wide));
            if (rc != LBR_OK)
                break;
            ++records;
            const std::size_t c = units[0];
            for (std::size_t k = 0; k <= c + 1; ++k)
                ASSERT_EQ(bytes[k], units[k]) << "unit " << k << " of record " << LbrGetRecordNumber(wide);
            for (std::size_t k = c + 2; k < LBR_RECORD_UNITS; ++k)
                ASSERT_EQ(bytes[k], 0xA5) << "byte " << k << " of a record of " << c;
        }
        EXPECT_GT(records, 37u);
        EXPECT_EQ(LbrReadRecordBytes(narrow, 0, nullptr), LBR_E_ARGUMENT);
        LbrCloseBook(narrow);
        EXPECT_EQ(LbrReadRecordBytes(narrow, 0, nullptr), LBR_E_HANDLE);
        LbrCloseBook(wide);
    }
}

// A run of narrow reads gives the records the single narrow reads give, one
// right after the other, stops where fewer bytes than a record may take are
// left or at the topic's end, and leaves the document where the single
// reads would; in the book's own code page and in one it is translated to.
TEST_F(RecordLengthsTest, ARunOfNarrowReadsGivesTheSingleReadsRecords) {
    const std::string path = lengths_book("RUN.BOO", 1, 11, "S\xC3\xB8ren \xC3\xA9t\xC3\xA9");
    for (const LBRSESSION session : sessions()) {
        LBRDOC single = 0, run = 0;
        ASSERT_TRUE(open_at_topic_1(session, path, single) && open_at_topic_1(session, path, run));
        std::vector<uint8_t> expected;
        std::size_t records = 0;
        uint8_t bytes[LBR_RECORD_UNITS];
        while (LbrReadRecordBytes(single, 0, bytes) == LBR_OK) {
            expected.insert(expected.end(), bytes, bytes + bytes[0] + 2);
            ++records;
        }
        ASSERT_GT(records, 20u);
        // Runs of up to 3 records into 700 bytes: some stop at the third
        // record, some when fewer than 256 bytes are left.
        std::vector<uint8_t> got;
        const int32_t first = LbrGetRecordNumber(run);
        std::size_t total = 0;
        bool stopped_short = false;
        for (LBRRC rc = LBR_OK; rc == LBR_OK;) {
            std::vector<uint8_t> buffer(700, 0xA5);
            uint16_t read = 99;
            rc = LbrReadRecordsBytes(run, buffer.data(), static_cast<uint32_t>(buffer.size()), 3, &read);
            ASSERT_TRUE(rc == LBR_OK || rc == LBR_NONE) << rc;
            ASSERT_LE(read, 3);
            std::size_t used = 0;
            for (uint16_t k = 0; k < read; ++k)
                used += buffer[used] + 2u;
            if (rc == LBR_OK && read < 3) {
                EXPECT_LT(buffer.size() - used, std::size_t { LBR_RECORD_UNITS });
                stopped_short = true;
            }
            for (std::size_t k = used; k < buffer.size(); ++k)
                ASSERT_EQ(buffer[k], 0xA5) << "byte " << k << " past " << read << " records";
            got.insert(got.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(used));
            total += read;
            EXPECT_EQ(LbrGetRecordNumber(run), first + static_cast<int32_t>(total));
        }
        EXPECT_TRUE(stopped_short);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(total, records);
        EXPECT_EQ(LbrGetRecordNumber(run), LbrGetRecordNumber(single));
        uint16_t read = 7;
        EXPECT_EQ(LbrReadRecordsBytes(run, bytes, sizeof bytes, 3, &read), LBR_NONE);
        EXPECT_EQ(read, 0);
        EXPECT_EQ(LbrReadRecordsBytes(run, nullptr, 0, 3, &read), LBR_E_ARGUMENT);
        LbrCloseBook(run);
        EXPECT_EQ(LbrReadRecordsBytes(run, bytes, sizeof bytes, 3, &read), LBR_E_HANDLE);
        LbrCloseBook(single);
    }
}

struct FindCase {
    const char* name;
    std::function<void(LBRDOC)> before;
    const char* tag;
    int how; // 0 find, 1 find with flag 1, 2 find from
    const char* value;
    int32_t record;
};

// The run that also gives where each record starts reads what the plain
// run reads (the same records, results and places, nothing written past
// them), and each start is where that record's count is; in the book's own
// code page and in one it is translated to.
TEST_F(RecordLengthsTest, ARunWithStartsReadsThePlainRunsRecordsAndSaysWhereEachStarts) {
    const std::string path = lengths_book("STARTS.BOO", 3, 17, "\xC3\x85" "se \xC3\xA7" "a");
    for (const LBRSESSION session : sessions()) {
        LBRDOC plain = 0, at = 0;
        ASSERT_TRUE(open_at_topic_1(session, path, plain) && open_at_topic_1(session, path, at));
        std::size_t total = 0;
        for (LBRRC rc = LBR_OK; rc == LBR_OK;) {
            std::vector<uint8_t> expected(700, 0xA5), got(700, 0xA5);
            uint16_t expected_read = 99, read = 99;
            uint32_t starts[4] = { 7, 7, 7, 7 };
            rc = LbrReadRecordsBytes(plain, expected.data(), 700, 3, &expected_read);
            ASSERT_EQ(LbrReadRecordsBytesAt(at, got.data(), 700, 3, &read, starts), rc);
            ASSERT_EQ(read, expected_read);
            EXPECT_EQ(got, expected);
            std::size_t used = 0;
            for (uint16_t k = 0; k < read; ++k) {
                EXPECT_EQ(starts[k], used) << "record " << k;
                used += got[used] + 2u;
            }
            EXPECT_EQ(starts[read], used);
            EXPECT_EQ(LbrGetRecordNumber(at), LbrGetRecordNumber(plain));
            total += read;
        }
        EXPECT_GT(total, 14u);
        uint8_t bytes[LBR_RECORD_UNITS];
        uint16_t read = 7;
        uint32_t starts[4] = { 7, 7, 7, 7 };
        EXPECT_EQ(LbrReadRecordsBytesAt(at, bytes, sizeof bytes, 3, &read, nullptr), LBR_E_ARGUMENT);
        EXPECT_EQ(read, 0);
        LbrCloseBook(at);
        EXPECT_EQ(LbrReadRecordsBytesAt(at, bytes, sizeof bytes, 3, &read, starts), LBR_E_HANDLE);
        EXPECT_EQ(starts[0], 0u);
        LbrCloseBook(plain);
    }
}

// The run that also gives ordinals reads what the plain run reads, and after
// each record the ordinal is the one LbrGetOrdinal gives after a single
// read of it: from every place of a topic with a heading, directives, empty
// records and a menu, in runs of every length up to the topic's end.
TEST_F(RecordLengthsTest, ARunWithOrdinalsGivesTheOrdinalAfterEachRecord) {
    const std::string path = make_book("ORD.BOO", ".title Ordinals\n.docnum ORD1\n.topic 1 Lines\none\ntwo\n\n"
                                                  ".label ORD\n.format flow\nthree\nfour\n\n.format indent 3 5\nfive\n"
                                                  ".menu\n.item ORD Back\n");
    for (const LBRSESSION session : sessions()) {
        LBRDOC single = 0, run = 0;
        ASSERT_TRUE(open_at_topic_1(session, path, single) && open_at_topic_1(session, path, run));
        std::vector<int32_t> after;   // after[r]: the ordinal once record r is read
        after.push_back(0);
        uint8_t bytes[LBR_RECORD_UNITS];
        ASSERT_EQ(LbrSeekRecord(single, 0), LBR_OK);
        while (LbrReadRecordBytes(single, 0, bytes) == LBR_OK)
            after.push_back(LbrGetOrdinal(single));
        const uint16_t records = static_cast<uint16_t>(after.size() - 1);
        ASSERT_GT(records, 9);
        ASSERT_GT(after.back(), after[2]);
        for (uint16_t from = 0; from <= records; ++from) {
            for (uint16_t wanted = 1; wanted <= records - from + 1; ++wanted) {
                std::vector<uint8_t> plain(2048), with(2048);
                int32_t ordinals[LBR_RECORD_UNITS] {};
                uint16_t read_plain = 0, read_with = 0;
                ASSERT_EQ(LbrGoToTopic(run, 1), LBR_OK);
                LbrSeekRecord(run, from);
                const LBRRC rc_plain = LbrReadRecordsBytes(run, plain.data(), 2048, wanted, &read_plain);
                LbrSeekRecord(run, from);
                const LBRRC rc_with = LbrReadRecordsOrdinals(run, with.data(), 2048, wanted, ordinals, &read_with);
                EXPECT_EQ(rc_with, rc_plain) << from << "+" << wanted;
                ASSERT_EQ(read_with, read_plain) << from << "+" << wanted;
                EXPECT_EQ(with, plain) << from << "+" << wanted;
                for (uint16_t k = 0; k < read_with; ++k)
                    EXPECT_EQ(ordinals[k], after[from + 1u + k]) << from << "+" << k;
                EXPECT_EQ(LbrGetRecordNumber(run), from + read_with);
            }
        }
        int32_t ordinals[1];
        uint16_t read = 9;
        EXPECT_EQ(LbrReadRecordsOrdinals(run, bytes, sizeof bytes, 1, nullptr, &read), LBR_E_ARGUMENT);
        EXPECT_EQ(read, 0);
        LbrCloseBook(run);
        EXPECT_EQ(LbrReadRecordsOrdinals(run, bytes, sizeof bytes, 1, ordinals, &read), LBR_E_HANDLE);
        LbrCloseBook(single);
    }
}

TEST_F(PositionsTest, FindsStayInTheTopicAndLeaveTheGapAtTheRecordFound) {
    auto topic1 = [](LBRDOC d) { LbrGoToTopic(d, 1); };
    auto at_mid = [this](LBRDOC) { label("MID"); };
    const FindCase cases[] = {
        { "next record with the tag", topic1, "CMITEM", 0, " TWO Second topic", 14 },
        { "tag is a prefix", topic1, "CSUM", 0, "MARY 5 1", 5 },
        { "blank tag finds a text record", at_mid, " ", 0, "  Bold three", 10 },
        { "not before the gap", at_mid, "SH", 0, "<rc 1>", 8 },
        { "flag 1 looks at the whole topic", at_mid, "SH", 1, "1", 2 },
        { "not in the next topic", topic1, "CEND", 0, "<rc 1>", 1 },
        { "find from includes the current record", [](LBRDOC d) { LbrGoToTopic(d, 1); LbrSeekRecord(d, 9); }, "CFONT", 2, " 3 4 B ", 9 },
        { "find excludes the current record", [](LBRDOC d) { LbrGoToTopic(d, 1); LbrSeekRecord(d, 9); }, "CFONT", 0, "<rc 1>", 9 },
        { "front matter in topic 0", [](LBRDOC d) { LbrGoToTopic(d, 0); }, "CTITLE=", 0, "Positions", 4 },
        { "the short title is written even when empty", [](LBRDOC d) { LbrGoToTopic(d, 0); }, "CSTITLE=", 0, "", 5 },
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(m_doc);
        std::string got = c.how == 2 ? find_from(m_doc, c.tag) : find(m_doc, c.tag, c.how == 1 ? 1 : 0);
        EXPECT_EQ(got, c.value);
        EXPECT_EQ(LbrGetRecordNumber(m_doc), c.record);
    }
    // After a find the next read returns the record after the one found.
    LbrGoToTopic(m_doc, 1);
    find(m_doc, "CSUMMARY");
    EXPECT_EQ(read(m_doc), "   Line one");
}

TEST_F(PositionsTest, SavedPositionsComeBackAndAreRefusedByAnotherBook) {
    ASSERT_EQ(label("MID"), LBR_OK);
    uint8_t block[LBR_POSITION_BYTES] = {};
    ASSERT_EQ(LbrSavePosition(m_doc, block), LBR_OK);
    EXPECT_NE(std::count(block, block + LBR_POSITION_BYTES, 0), LBR_POSITION_BYTES);
    LbrGoToTopic(m_doc, 2);
    ASSERT_EQ(LbrRestorePosition(m_doc, block), LBR_OK);
    EXPECT_EQ(read(m_doc), "CFONT 3 4 B ");

    // A second document on the same book accepts it; another book does not.
    LBRDOC same = open("C:\\POS.BOO");
    EXPECT_EQ(LbrRestorePosition(same, block), LBR_OK);
    EXPECT_EQ(LbrGetRecordNumber(same), 8);
    LBRDOC other = open(make_book("OTHER.BOO", ".title Other\n.docnum O\n.topic 1 One\nText\n"));
    LbrGoToTopic(other, 1);
    EXPECT_EQ(LbrRestorePosition(other, block), LBR_E_POSITION);
    EXPECT_EQ(LbrGetTopicNumber(other), 1);
    block[13] ^= 1;
    EXPECT_EQ(LbrRestorePosition(m_doc, block), LBR_E_POSITION);
}

// A view asks before each line whether the document still stands where it
// left it: yes only where a restore of its block would change nothing.
TEST_F(PositionsTest, TheDocumentIsAtASavedPositionOnlyWhereARestoreWouldChangeNothing) {
    ASSERT_EQ(label("MID"), LBR_OK);
    uint8_t block[LBR_POSITION_BYTES] = {};
    ASSERT_EQ(LbrSavePosition(m_doc, block), LBR_OK);
    EXPECT_EQ(LbrIsAtPosition(m_doc, block), 1);
    read(m_doc);
    EXPECT_EQ(LbrIsAtPosition(m_doc, block), 0) << "a read moves on";
    ASSERT_EQ(LbrRestorePosition(m_doc, block), LBR_OK);
    EXPECT_EQ(LbrIsAtPosition(m_doc, block), 1);
    LbrGoToTopic(m_doc, 2);
    EXPECT_EQ(LbrIsAtPosition(m_doc, block), 0) << "another topic";
    // A record read with a result set noted: a restore would forget it.
    ASSERT_EQ(LbrRestorePosition(m_doc, block), LBR_OK);
    read(m_doc, 7);
    ASSERT_EQ(LbrSavePosition(m_doc, block), LBR_OK);
    EXPECT_EQ(LbrIsAtPosition(m_doc, block), 0);
    ASSERT_EQ(LbrRestorePosition(m_doc, block), LBR_OK);
    EXPECT_EQ(LbrIsAtPosition(m_doc, block), 1);

    LBRDOC other = open(make_book("OTHER.BOO", ".title Other\n.docnum O\n.topic 1 One\nText\n"));
    LbrGoToTopic(other, 1);
    LbrSeekRecord(other, 9);
    EXPECT_EQ(LbrIsAtPosition(other, block), 0) << "another book";
    EXPECT_EQ(LbrIsAtPosition(m_doc, nullptr), LBR_E_ARGUMENT);
    ASSERT_EQ(LbrCloseBook(other), LBR_OK);
    EXPECT_EQ(LbrIsAtPosition(other, block), LBR_E_HANDLE);
}

// A view that laid lines out ahead puts the document where the read of a
// line's last record left it: the same place, block and next read as that
// read, from the same topic or another; a record or topic that does not
// exist changes nothing.
TEST_F(PositionsTest, APlaceAfterAReadIsTheReadsPlace) {
    for (const uint16_t topic : { uint16_t { 1 }, uint16_t { 2 } }) {
        for (const uint16_t record : { uint16_t { 1 }, uint16_t { 3 }, uint16_t { 7 } }) {
            ASSERT_EQ(LbrGoToTopic(m_doc, topic), LBR_OK);
            ASSERT_EQ(LbrSeekRecord(m_doc, static_cast<uint16_t>(record - 1)), LBR_OK);
            read(m_doc, 7);
            uint8_t after_read[LBR_POSITION_BYTES] = {};
            ASSERT_EQ(LbrSavePosition(m_doc, after_read), LBR_OK);
            const std::string next = read(m_doc);
            for (const uint16_t from : { topic, static_cast<uint16_t>(3 - topic) }) {
                LbrGoToTopic(m_doc, from);
                uint8_t block[LBR_POSITION_BYTES] = {};
                ASSERT_EQ(LbrSetReadPosition(m_doc, topic, record, block), LBR_OK) << topic << " " << record;
                EXPECT_TRUE(std::equal(block, block + LBR_POSITION_BYTES, after_read)) << topic << " " << record;
                EXPECT_EQ(LbrIsAtPosition(m_doc, after_read), 1) << "no result set noted";
                EXPECT_EQ(LbrGetTopicNumber(m_doc), topic);
                EXPECT_EQ(LbrGetRecordNumber(m_doc), record);
                EXPECT_EQ(read(m_doc), next) << topic << " " << record;
            }
        }
    }
    ASSERT_EQ(label("MID"), LBR_OK);
    const int32_t topic = LbrGetTopicNumber(m_doc), record = LbrGetRecordNumber(m_doc);
    uint8_t block[LBR_POSITION_BYTES] = {};
    for (const auto& [t, r] : { std::pair<uint16_t, uint32_t> { 1, 0 }, { 1, 999 }, { 2, 70'000 }, { 99, 1 } }) {
        EXPECT_EQ(LbrSetReadPosition(m_doc, t, r, block), LBR_NONE) << t << " " << r;
        EXPECT_EQ(LbrGetTopicNumber(m_doc), topic);
        EXPECT_EQ(LbrGetRecordNumber(m_doc), record);
    }
    // Without a block the place is set all the same.
    ASSERT_EQ(LbrSetReadPosition(m_doc, 2, 6, nullptr), LBR_OK);
    EXPECT_EQ(LbrGetTopicNumber(m_doc), 2);
    EXPECT_EQ(read(m_doc), "CEND");
    EXPECT_EQ(LbrSetReadPosition(0xBAD, 1, 1, block), LBR_E_HANDLE);
}

TEST_F(PositionsTest, ADamagedPositionBlockIsRefusedWhicheverByteIsHit) {
    ASSERT_EQ(label("MID"), LBR_OK);
    uint8_t saved[LBR_POSITION_BYTES] = {};
    ASSERT_EQ(LbrSavePosition(m_doc, saved), LBR_OK);
    LbrGoToTopic(m_doc, 2);
    const int32_t record_before = LbrGetRecordNumber(m_doc);
    for (std::size_t at = 0; at < LBR_POSITION_BYTES; ++at) {
        for (uint8_t flip : { uint8_t { 0x01 }, uint8_t { 0x80 }, uint8_t { 0xFF } }) {
            uint8_t block[LBR_POSITION_BYTES];
            std::copy(saved, saved + LBR_POSITION_BYTES, block);
            block[at] ^= flip;
            EXPECT_EQ(LbrRestorePosition(m_doc, block), LBR_E_POSITION) << "byte " << at << " ^ " << int { flip };
            EXPECT_EQ(LbrGetTopicNumber(m_doc), 2);
            EXPECT_EQ(LbrGetRecordNumber(m_doc), record_before);
        }
    }
    EXPECT_EQ(LbrRestorePosition(m_doc, saved), LBR_OK);
}

TEST_F(PositionsTest, ClosedDocumentsAndWrongHandlesAreRefused) {
    uint16_t record[LBR_RECORD_UNITS];
    EXPECT_EQ(LbrReadRecord(m_session, 0, record, 0), LBR_E_HANDLE);
    ASSERT_EQ(LbrCloseBook(m_doc), LBR_OK);
    EXPECT_EQ(LbrGoToTopic(m_doc, 1), LBR_E_HANDLE);
    EXPECT_EQ(LbrCloseBook(m_doc), LBR_E_HANDLE);
    EXPECT_LT(LbrGetRecordNumber(m_doc), 1);
}

} // namespace
} // namespace librane_test
