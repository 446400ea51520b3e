// A bookshelf's search index: its topics and identification, the check of
// its books on open, and searches over books inside and outside it.
#include "book_fixture.h"

#include "index_builder.h"

#include <sys/stat.h>
#include <utime.h>

#include <filesystem>

namespace librane_test {
namespace {

// Builds four one-topic books for each test and puts three of them into an index file, then opens
// that index and searches it through the library. The fourth, D.BOO, stays outside so that a
// search can mix indexed books with a book read from its own file. book_source() fixes the build
// time, which is the identification the index keeps and compares when it checks its books. Tests
// may change or delete the files freely, as SetUp() writes them again each time.
std::string book_source(const char* docnum, const char* text, const char* built = "01/02/03 04:05:06") {
    return std::string(".title Book ") + docnum + "\n.docnum " + docnum + "\n.built " + built + "\n.topic 1 One\n" + text + "\n";
}

class IndexTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        // The texts hold "apples" 3, 1, 0 and 2 times in A, B, C and D, so the order of the hits
        // shows the ranking. B also has "apple", which must count as another word.
        make_book("A.BOO", book_source("DA", "red apples, apples and apples"));
        make_book("B.BOO", book_source("DB", "one apple: apples"));
        make_book("C.BOO", book_source("DC", "no fruit here"));
        make_book("D.BOO", book_source("DD", "apples and red apples"));
        build({ "A.BOO", "B.BOO", "C.BOO" });
    }
    void build(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& n : names)
            paths.push_back(drive_c() + "/" + n);
        librane::IndexOptions options;
        options.title = "Shelf";
        // This time is also the name that LbrGetIndexName() returns for the index.
        options.built = "05/06/07 08:09:10";
        std::string bytes;
        std::vector<std::string> errors;
        ASSERT_TRUE(librane::build_index(paths, options, bytes, errors));
        write_host_file("SHELF.BKI", bytes);
    }
    // Mode 'Y' compares the books with the index on opening, 'N' leaves them alone, and another
    // letter is refused.
    LBRRC open_index(char mode, LBRDOC* doc) { return LbrOpenIndex(m_session, "C:\\SHELF.BKI", mode, doc); }

    // Returns the ordinals of the books found, best first, with blanks between them; an empty
    // string means no hits. An error comes back as "rc n", so one comparison can check results and
    // refusals alike. A null part or outside leaves that side out of the search.
    std::string search(const std::string& request, const LBRINDEXPART* part, const LBRBOOKNODE* outside) {
        std::vector<uint16_t> query(request.size() + 1);
        LbrToBookText(m_session, query.data(), request.c_str());
        LBRINDEXQUERY q {};
        q.text = query.data();
        q.match = LBR_MATCH_EXACT;
        q.scope = LBR_SCOPE_TEXT;
        LBRBOOKSET set {};
        set.outsideCount = outside ? 1 : 0;
        set.outside = outside;
        set.insideCount = part ? part->count : 0;
        set.index = part;
        uint16_t count = 0, hits[8] = {};
        LBRRC rc = LbrRunIndexSearch(m_session, &q, 0, LBR_BOOKSET_KIND, &set, &count, hits, nullptr, nullptr);
        if (rc != LBR_OK)
            return "rc " + std::to_string(rc);
        std::string out;
        for (uint16_t i = 0; i < count; ++i)
            out += (i ? " " : "") + std::to_string(hits[i]);
        return out;
    }
};

TEST_F(IndexTest, EachBookIsATopicWithTheRecordsTheBookshelfReads) {
    LBRDOC doc = 0;
    ASSERT_EQ(open_index('N', &doc), LBR_OK);
    uint16_t name[LBR_INDEXNAME_UNITS];
    ASSERT_EQ(LbrGetIndexName(doc, name), LBR_OK);
    EXPECT_EQ(text(name), "05/06/07 08:09:10");
    // Topic t holds book t in the order given to build(): its document number, its file name
    // without the extension and its build time.
    const char* expected[][3] = { { "DA", "A", "01/02/03 04:05:06" }, { "DB", "B", "01/02/03 04:05:06" }, { "DC", "C", "01/02/03 04:05:06" } };
    for (uint16_t t = 1; t <= 3; ++t) {
        ASSERT_EQ(LbrGoToTopic(doc, t), LBR_OK);
        EXPECT_EQ(find(doc, "SH"), expected[t - 1][0]);
        EXPECT_EQ(find(doc, "BKNAME="), expected[t - 1][1]);
        EXPECT_EQ(find(doc, "BKDATETIME="), expected[t - 1][2]);
    }
    EXPECT_EQ(LbrGoToTopic(doc, 4), LBR_NONE);
    EXPECT_EQ(LbrGetBookProperties(doc), nullptr);
    EXPECT_EQ(LbrOpenBook(m_session, "C:\\SHELF.BKI", &doc), LBR_E_NOTINDEX);
    // A.BOO exists and opens as a book, so the answer is about its kind; the file that does not
    // exist gets another code.
    EXPECT_EQ(LbrOpenIndex(m_session, "C:\\A.BOO", 'N', &doc), LBR_INDEX_NOTINDEX);
    EXPECT_EQ(LbrOpenIndex(m_session, "C:\\NONE.BKI", 'N', &doc), LBR_NOTFOUND);
    EXPECT_EQ(open_index('X', &doc), LBR_INDEX_MODE);
}

TEST_F(IndexTest, CheckingTheBooksFlagsAMissingRebuiltOrNewerBook) {
    LBRDOC doc = 0;
    EXPECT_EQ(open_index('Y', &doc), LBR_OK);
    // A newer file with the same identification.
    struct utimbuf later { 4000000000, 4000000000 };
    // 4000000000 seconds is in the year 2096, later than the index whenever the test runs. The
    // book's content and identification stay the same.
    ASSERT_EQ(utime((drive_c() + "/A.BOO").c_str(), &later), 0);
    EXPECT_EQ(open_index('Y', &doc), LBR_INDEX_STALE);
    EXPECT_EQ(open_index('N', &doc), LBR_OK) << "mode N does not check";
    // A rebuilt book has another identification; it counts for more.
    make_book("B.BOO", book_source("DB", "one apple: apples", "02/02/03 04:05:06"));
    // A.BOO is still newer at this point. The changes pile up from step to step, so each answer
    // also shows which finding outranks the earlier ones.
    EXPECT_EQ(open_index('Y', &doc), LBR_INDEX_CHANGED);
    // A missing book counts for most; the index is still open.
    std::filesystem::remove(drive_c() + "/C.BOO");
    // Cleared so that the jump below works only if this call has set the document, although it
    // reports a missing book.
    doc = 0;
    EXPECT_EQ(open_index('Y', &doc), LBR_INDEX_MISSING);
    EXPECT_EQ(LbrGoToTopic(doc, 1), LBR_OK);
}

TEST_F(IndexTest, SearchesBooksInsideAndOutsideTheIndexAtOnce) {
    // The entries count from 1 and the first is a filler: A, B and C get 10, 20 and 30.
    const uint16_t ordinals[] = { 0, 10, 20, 30 };
    LBRINDEXPART part {};
    part.indexPath = "C:\\SHELF.BKI";
    part.count = 3;
    part.ordinals = ordinals;
    LBRBOOKNODE outside { 0, "C:\\D.BOO", 40, nullptr };
    // Hits: A 3, D 2, B 1 (apple is another word), C none.
    EXPECT_EQ(search("apples", &part, &outside), "10 40 20");
    EXPECT_EQ(search("apples", &part, nullptr), "10 20");
    // A and D also contain "red" and drop out, which leaves B.
    EXPECT_EQ(search("apples ! red", &part, &outside), "20");
    EXPECT_EQ(search("fruit | apple", &part, nullptr), "20 30");

    // A topic map chooses topics 2 and 3 (B and C), paired in order with the ordinals.
    const uint8_t map[] = { 0x30 };
    // The map's highest bit is topic 0, so 0x30 sets topics 2 and 3. The count and the ordinals
    // must then cover the chosen books alone: B becomes 21 and C 31.
    const uint16_t chosen[] = { 0, 21, 31 };
    part.topicMap = map;
    part.count = 2;
    part.ordinals = chosen;
    EXPECT_EQ(search("apples | fruit", &part, &outside), "40 21 31");

    // A phrase is exact where the book file is given, and its words joined
    // by and where it is not.
    const uint16_t all[] = { 0, 10, 20, 30 };
    // Entry 0 is again a filler, so the path belongs to A. Without it "apples red" finds A because
    // both words occur there; with it the words must stand in that order, and only "red apples"
    // does.
    const char* paths[] = { nullptr, "C:\\A.BOO", nullptr, nullptr };
    LBRINDEXPART phrase {};
    phrase.indexPath = "C:\\SHELF.BKI";
    phrase.count = 3;
    phrase.ordinals = all;
    EXPECT_EQ(search("'apples red'", &phrase, nullptr), "10");
    phrase.paths = paths;
    EXPECT_EQ(search("'apples red'", &phrase, nullptr), "");
    EXPECT_EQ(search("'red apples'", &phrase, nullptr), "10");
    EXPECT_EQ(search("(apples", &phrase, nullptr), "rc " + std::to_string(LBR_S_PARENS));
}

TEST_F(IndexTest, WordCheckOnAnIndexListsTheWordsOfAllItsBooks) {
    LBRDOC doc = 0;
    ASSERT_EQ(open_index('Y', &doc), LBR_OK);
    std::u16string query = units("fr");
    uint16_t count = 0, buffer[LBR_FETCH_BYTES / 2];
    uint8_t flags[LBR_FLAGS_BYTES];
    ASSERT_EQ(LbrFetchSearchResults(doc, reinterpret_cast<const uint16_t*>(query.c_str()), 2, 3, &count, buffer, flags), LBR_OK);
    // One word begins with "fr", and it occurs in C alone, so the list is drawn from the whole
    // index and not from its first book.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(text(buffer + 1), "fruit");
    EXPECT_EQ(flags[0], 2);
    EXPECT_EQ(flags[1] + flags[2], 2);
}

} // namespace
} // namespace librane_test
