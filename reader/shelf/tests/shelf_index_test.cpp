// The search index of a bookshelf: when it is accepted, when the in-index
// flags are rebuilt from its topics, when it is unusable, and Word Check.
#include "shelf_fixture.h"

#include "shelf/shelf_file.h"
#include "shelf/shelf_index.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace shelf_test;

namespace {

// Writes bookshelves that name an index beside the sample books, reads them and checks what became
// of the in-index flags: kept as read, rebuilt from the index's topics, or cleared. The records
// stay the same and claim to be indexed, while sample_shelf varies the header values that decide
// the matter. index_topic tells the first two outcomes apart, since it stays 0 when the flags are
// taken as read. The last test looks up words in an accepted index.
const std::vector<std::string> SAMPLE_RECORDS = { "SHVQXL2M00", "ST  Guide", "BKNAME=GUIDE",
                                                  "BKDATETIME=12/01/93 09:30:00", "BKFLAG=I", "SHVQXL2M01",
                                                  "ST  Tour",   "BKNAME=TOUR", "BKDATETIME=12/02/93 10:00:00",
                                                  "BKFLAG=I" };

// The three values go into the header as given, so a test can claim a stamp or a book count that
// does not fit the index.
std::string sample_shelf(const std::string& index, const std::string& index_stamp, const std::string& books)
{
    std::vector<std::string> lines = { "", "BKSHELF=S", "BKSTITLE=Samples", "BKSDATETIME=12/04/93 08:00:00",
                                       "BKSINDEX=" + index, "BKIDATETIME=" + index_stamp, "BKSLEXIS=",
                                       "BKIBOOKS=" + books };
    lines.insert(lines.end(), SAMPLE_RECORDS.begin(), SAMPLE_RECORDS.end());
    return dos_lines(lines);
}

class ShelfIndexTest : public ShelfTest {
protected:
    void SetUp() override
    {
        ShelfTest::SetUp();
        // Copied anew for each test, so the one that overwrites SAMPLES.BKI does not disturb the
        // others.
        copy_samples();
    }
};

TEST_F(ShelfIndexTest, IndexMatchingItsStampIsAcceptedAsRead)
{
    // The stamp is the date alone, without the time, and this is enough to match the index.
    write_file("SAMPLES/S.BKS", sample_shelf("SAMPLES", "12/03/93", "2"));
    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\SAMPLES\\S.BKS", "", list), SHELFRC_OK);
    EXPECT_STREQ(list.index_path, "C:\\SAMPLES\\SAMPLES.BKI");
    EXPECT_EQ(list.index_state, SHELFINDEX_VERIFIED);
    EXPECT_EQ(list.inside_index, 2);
    for (const SHELFBOOK& entry : list.entries) {
        EXPECT_NE(entry.flags & SHELFBOOK_INDEXED, 0) << entry.name;
        EXPECT_EQ(entry.index_topic, 0) << "flags were not rebuilt from the topics";
    }
    EXPECT_EQ(AnyChosenInIndex(nullptr, 0, SHELFKEY_NAME, false, list), 1);
}

TEST_F(ShelfIndexTest, IndexWhoseIdentificationChangedRebuildsTheFlags)
{
    struct RebuildCase {
        const char* what;
        std::string shelf;
    };
    // Each stamp fails to match in its own way: other text, one second off, more text than the
    // index has, or nothing. The empty one matters because it could pass as the beginning of any
    // identification.
    const std::vector<RebuildCase> cases = {
        { "the sample bookshelf names its creation stamp", read_file("SAMPLES/SAMPLES.BKS") },
        { "another stamp", sample_shelf("SAMPLES", "12/03/93 08:00:01", "2") },
        { "a stamp longer than the identification", sample_shelf("SAMPLES", "12/03/93 08:00:00 and more", "2") },
        { "no stamp", sample_shelf("SAMPLES", "", "2") },
    };
    for (const RebuildCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("SAMPLES/S.BKS", c.shelf);
        SHELFLIST list;
        ASSERT_EQ(ReadShelfFile("C:\\SAMPLES\\S.BKS", "", list), SHELFRC_OK);
        // A stamp that differs does not make the index unusable; it only means that the flags in
        // the file are not relied on.
        EXPECT_EQ(list.index_state, SHELFINDEX_VERIFIED);
        EXPECT_EQ(list.index_books, 2);
        EXPECT_EQ(list.inside_index, 2);
        EXPECT_EQ(list.outside_index, 0);
        ASSERT_EQ(list.count(), 2);
        // Topics count from 1 in the order Guide, Tour, which leaves 0 for a book without a topic.
        EXPECT_EQ(list.entries[0].index_topic, 1);
        EXPECT_EQ(list.entries[1].index_topic, 2);
        EXPECT_EQ(read_file("SAMPLES/S.BKS"), c.shelf) << "the file is not changed";
    }
}

TEST_F(ShelfIndexTest, IndexOfAnotherShelfFlagsNoBook)
{
    make_book("OTHER", { "XRAY", "X-DOC", "Xray" });
    make_book("OTHER", { "YANKEE", "Y-DOC", "Yankee" });
    // This index is sound and has two books, just as many as the shelf claims, so the count alone
    // cannot show that they are different books.
    make_index("SAMPLES", "OTHER", { "C:\\OTHER\\XRAY.BOO", "C:\\OTHER\\YANKEE.BOO" }, "01/01/94 00:00:00");
    const std::string shelf = sample_shelf("OTHER", "12/03/93 08:00:00", "2");
    write_file("SAMPLES/S.BKS", shelf);
    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\SAMPLES\\S.BKS", "", list), SHELFRC_OK);
    EXPECT_EQ(list.inside_index, 0);
    EXPECT_EQ(list.outside_index, 2);
    for (const SHELFBOOK& entry : list.entries)
        EXPECT_EQ(entry.flags & SHELFBOOK_INDEXED, 0) << entry.name;
    const std::uint16_t both[] = { 0, 1 };
    EXPECT_EQ(AnyChosenInIndex(both, 2, SHELFKEY_NAME, false, list), 0);
    EXPECT_EQ(read_file("SAMPLES/S.BKS"), shelf);

    ShelfWordList words;
    std::string word;
    std::uint16_t count = 0, start = 0, end = 0;
    // With no book of the shelf in the index, the lookup is refused rather than answered with
    // words from other books.
    EXPECT_EQ(LookupIndexWords(1, 3, "book", &count, words, word, start, end, list), SHELFRC_NOTINDEXED);
}

TEST_F(ShelfIndexTest, DamagedIndexLeavesEveryBookOutside)
{
    // 8192 equal bytes in place of the index. The bookshelf still reads as SHELFRC_OK, and only
    // index_state and the counts show the damage.
    write_file("SAMPLES/SAMPLES.BKI", std::string(8192, '\x55'));
    write_file("SAMPLES/S.BKS", sample_shelf("SAMPLES", "12/03/93 08:00:00", "2"));
    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\SAMPLES\\S.BKS", "", list), SHELFRC_OK);
    EXPECT_EQ(list.index_state, SHELFINDEX_UNUSABLE);
    EXPECT_EQ(list.inside_index, 0);
    EXPECT_EQ(list.outside_index, 2);
    // Asking for a rebuild does not help here, as there are no topics to read.
    EXPECT_EQ(RebuildIndexFlags(list), SHELFRC_NOINDEX);
}

TEST_F(ShelfIndexTest, WordCheckGivesItsOwnCopiesOfTheWords)
{
    write_file("SAMPLES/S.BKS", sample_shelf("SAMPLES", "12/03/93", "2"));
    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\SAMPLES\\S.BKS", "", list), SHELFRC_OK);
    ShelfWordList words;
    std::string word;
    std::uint16_t count = 0, start = 0, end = 0;
    ASSERT_EQ(LookupIndexWords(1, 3, "sea", &count, words, word, start, end, list), SHELFRC_OK);
    EXPECT_EQ(word, "sea");
    // Positions count from 1 and include the end, so 1 to 3 covers the three letters of "sea".
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    // Without a hit the loop below would check nothing and the test would pass.
    ASSERT_GT(count, 0);
    ASSERT_EQ(words.words.size(), count);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::string found;
        ASSERT_EQ(GetIndexWord(words, i, found), SHELFRC_OK);
        // The words found have to begin with the text looked up, whatever their case. The cast
        // below is needed because tolower is not defined for negative char values.
        std::string folded = found.substr(0, 3);
        for (char& c : folded)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(folded, "sea") << found;
    }
    std::string beyond;
    // Valid positions run from 0 to count - 1, so count is the first one refused.
    EXPECT_EQ(GetIndexWord(words, count, beyond), SHELFRC_BADINDEX);
}

} // namespace
