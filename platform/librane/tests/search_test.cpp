// Searching a book: operators, wildcards, match types, scopes, orders, the
// hit walk, hit data and the words for Word Check.
#include "book_fixture.h"

#include <algorithm>

namespace librane_test {
namespace {

// Compiles a small book of four topics and checks what the library's search finds in it, marks in
// its records and refuses. The fixture opens the book into m_doc before each test; run() turns a
// request into book text, searches and notes the result set in m_results, so that TearDown can
// free what a test leaves. topics() and topics_and_hits() build on run() and return the results as
// a string to compare. The expected strings rest on this source's words, letter case and
// punctuation.
const char* const SEARCH_SOURCE = R"(.title Search
.docnum S1
.topic 1 Apples and pears
Red apples grow on trees.
The apple tree blooms.
.term orchard
.topic 2 Pears
Pears are sweet; apples are sour.
Café au lait.
.topic 3 Bananas
Yellow bananas, not apples.
The quick brown fox.
.topic 4 Cherries
Cherries are red. APPLES in capitals.
)";

class SearchTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_doc = open(make_book("SEARCH.BOO", SEARCH_SOURCE));
    }
    void TearDown() override {
        // The result sets are freed first, while their document is still there, and the base class
        // tears down after them.
        for (LBRRESULTS r : m_results)
            LbrFreeSearchResults(m_doc, r);
        BookTest::TearDown();
    }
    LBRRC run(const std::string& request, uint8_t match, uint8_t scope, uint8_t order, LBRRESULTS* results,
              uint16_t* count) {
        // The caller's text becomes book text through the library, as the engine does it.
        std::vector<uint16_t> query(request.size() + 1);
        // Each byte of the request becomes one unit and a zero closes the text, so "apples" needs
        // the 7 units that size() + 1 gives.
        EXPECT_EQ(LbrToBookText(m_session, query.data(), request.c_str()), LBR_OK);
        LBRQUERY q {};
        q.text = query.data();
        q.match = match;
        q.scope = scope;
        q.order = order;
        LBROPTIONS options {};
        LBRRC rc = LbrRunSearch(m_doc, &q, &options, 0, count, results, 0, 0, 0, 0, nullptr, nullptr);
        if (rc == LBR_OK)
            m_results.push_back(*results);
        return rc;
    }
    // The topics of the results in result order, each with its hit count,
    // the results freed at once.
    std::string topics_and_hits(const std::string& request, uint8_t match, uint8_t scope) {
        LBRRESULTS results = 0;
        uint16_t count = 0;
        if (run(request, match, scope, LBR_ORDER_BOOK, &results, &count) != LBR_OK)
            return "failed";
        std::string out;
        for (uint16_t i = 0; i < count; ++i) {
            uint16_t location = 0, hits = 0;
            // The third argument is 1 for the first result and 0 for each step on from it.
            EXPECT_EQ(LbrGoToHit(m_doc, results, i == 0, 1), LBR_OK);
            EXPECT_EQ(LbrGetHitLocation(m_doc, results, 0, &location, &hits), LBR_OK);
            out += std::to_string(LbrGetTopicNumber(m_doc)) + ":" + std::to_string(hits) + " ";
        }
        EXPECT_EQ(LbrFreeSearchResults(m_doc, results), LBR_OK);
        // run() put this handle last, so pop_back() takes out the right one; left in, it would be
        // freed again in TearDown.
        m_results.pop_back();
        return out;
    }
    // The topics of the results in result order, or the failure code.
    std::string topics(const std::string& request, uint8_t match = LBR_MATCH_EXACT, uint8_t scope = LBR_SCOPE_TEXT,
                       uint8_t order = LBR_ORDER_BOOK) {
        LBRRESULTS results = 0;
        uint16_t count = 0;
        LBRRC rc = run(request, match, scope, order, &results, &count);
        // The prefix keeps a failure apart from a list of topics; an empty string means a search
        // that succeeded and found none.
        if (rc != LBR_OK)
            return "rc " + std::to_string(rc);
        std::string out;
        for (uint16_t i = 0; i < count; ++i) {
            EXPECT_EQ(LbrGoToHit(m_doc, results, i == 0, 1), LBR_OK);
            out += std::to_string(LbrGetTopicNumber(m_doc));
        }
        // After count steps there must be no further result, so the count and the walk check each
        // other.
        EXPECT_EQ(LbrGoToHit(m_doc, results, 0, 1), LBR_NONE);
        return out;
    }
    // Byte 0 of the hit data is the number of flags, and one flag per character follows, so the
    // string lines up with the record's text: "   Red apples" gives seven dots and six carets. The
    // flags need a record read with these results; otherwise the answer is "none".
    std::string hit_flags(LBRRESULTS results) {
        uint8_t data[LBR_HITDATA_BYTES];
        if (LbrReadData(m_doc, results, data, 0) != LBR_OK)
            return "none";
        std::string out;
        for (int k = 1; k <= data[0]; ++k)
            out.push_back(data[k] ? '^' : '.');
        return out;
    }
    LBRDOC m_doc { 0 };
    std::vector<LBRRESULTS> m_results;
};

struct SearchCase {
    const char* request;
    uint8_t match, scope;
    const char* topics;
};

TEST_F(SearchTest, RequestsFindTheTopicsWhereTheyHold) {
    const uint8_t text = LBR_SCOPE_TEXT, titles = LBR_SCOPE_TITLES, indexed = LBR_SCOPE_INDEXED;
    // Topic 1 has pears in its title alone, so "apples & pears" in the text gives just 2, while
    // titles | text finds pears in 1 and 2. Matching case drops topic 4, which has APPLES. A space
    // between words asks for both, a comma for either. The word orchard comes from a .term line,
    // so the indexed scope finds it and the text scope does not.
    const SearchCase cases[] = {
        { "apples", LBR_MATCH_EXACT, text, "1234" },
        { "apples", LBR_MATCH_CASE, text, "123" },
        { "APPLES", LBR_MATCH_CASE, text, "4" },
        { "Apples", LBR_MATCH_CASE, titles, "1" },
        { "pears", LBR_MATCH_EXACT, titles | text, "12" },
        { "apples & pears", LBR_MATCH_EXACT, text, "2" },
        { "apples | cherries", LBR_MATCH_EXACT, text, "1234" },
        { "apples ! pears", LBR_MATCH_EXACT, text, "134" },
        { "! bananas", LBR_MATCH_EXACT, text, "124" },
        { "(pears | bananas) & sour", LBR_MATCH_EXACT, text, "2" },
        { "apples bananas", LBR_MATCH_EXACT, text, "3" },
        { "sweet, yellow", LBR_MATCH_EXACT, text, "23" },
        { "'quick brown'", LBR_MATCH_EXACT, text, "3" },
        { "\"brown quick\"", LBR_MATCH_EXACT, text, "" },
        { "appl*", LBR_MATCH_EXACT, text, "1234" },
        { "*ana*", LBR_MATCH_EXACT, text, "3" },
        { "?ears", LBR_MATCH_EXACT, text, "2" },
        { "cafe", LBR_MATCH_EXACT, text, "" },
        { "cafe", LBR_MATCH_FUZZY, text, "2" },
        { "aples", LBR_MATCH_EXACT, text, "" },
        { "aples", LBR_MATCH_FUZZY, text, "1234" },
        { "orchard", LBR_MATCH_EXACT, indexed, "1" },
        { "orchard", LBR_MATCH_EXACT, text, "" },
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(std::string(c.request) + " match " + std::to_string(c.match));
        EXPECT_EQ(topics(c.request, c.match, c.scope), c.topics);
    }
}

// A search fills again the room of the searches freed before it: whatever
// came before, each request finds the same topics with the same hits as in
// a document of its own.
TEST_F(SearchTest, ASearchAfterFreedOnesFindsTheSame) {
    const std::pair<const char*, uint8_t> requests[] = {
        { "apples", LBR_MATCH_EXACT }, { "apples", LBR_MATCH_CASE },   { "apples & pears", LBR_MATCH_EXACT },
        { "apples | cherries", LBR_MATCH_EXACT }, { "! bananas", LBR_MATCH_EXACT }, { "'quick brown'", LBR_MATCH_EXACT },
        { "(pears | bananas) & sour", LBR_MATCH_EXACT }, { "red", LBR_MATCH_EXACT },
    };
    const uint8_t scope = LBR_SCOPE_TEXT | LBR_SCOPE_TITLES;
    std::vector<std::string> alone;
    const std::string fresh = make_book("ALONE.BOO", SEARCH_SOURCE);
    for (const auto& [request, match] : requests) {
        // The helpers work on m_doc, so it is switched to a new document for one search and then
        // put back. topics_and_hits() frees its set before the document closes.
        const LBRDOC first = m_doc;
        m_doc = open(fresh);
        alone.push_back(topics_and_hits(request, match, scope));
        LbrCloseBook(m_doc);
        m_doc = first;
    }
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < std::size(requests); ++k) {
            // The second pass runs backwards, so the requests follow other searches than in the
            // first: of the 8, k = 0 takes n = 7 and k = 7 takes n = 0.
            const std::size_t n = pass == 0 ? k : std::size(requests) - 1 - k;
            SCOPED_TRACE(requests[n].first);
            EXPECT_EQ(topics_and_hits(requests[n].first, requests[n].second, scope), alone[n]);
        }
    // The comparison above would also hold if both sides went wrong alike, so one answer is fixed.
    // Topic 1 has apples in its title and in one text line; "apple" in the next line does not
    // count.
    EXPECT_EQ(alone[0], "1:2 2:1 3:1 4:1 ");
}

TEST_F(SearchTest, MalformedRequestsGiveTheirSearchCodes) {
    // Some requests break two rules and show which code wins: 256 letters are also one overlong
    // word, yet the request's length is reported, and "( & )" is empty rather than short of an
    // operand.
    const std::pair<std::string, LBRRC> cases[] = {
        { "(apples", LBR_S_PARENS },   { "apples)", LBR_S_PARENS },     { "'apples", LBR_S_QUOTES },
        { "apples &", LBR_S_OPERAND }, { "& apples", LBR_S_OPERAND },    { "* ?", LBR_S_WILDCARD },
        { "( & )", LBR_S_EMPTY },      { std::string(256, 'a'), LBR_S_TOOLONG },
        { std::string(64, 'w'), LBR_S_WORDLONG },
    };
    for (const auto& [request, rc] : cases) {
        SCOPED_TRACE(request);
        EXPECT_EQ(topics(request), "rc " + std::to_string(rc));
    }
    EXPECT_EQ(topics("apples", 4), "rc " + std::to_string(LBR_S_OPTIONS));
    EXPECT_EQ(topics("apples", LBR_MATCH_EXACT, 0), "rc " + std::to_string(LBR_S_OPTIONS));
}

TEST_F(SearchTest, OperatorTextsComeFromTheSession) {
    // The texts belong to the session, so they also hold for the document SetUp has already
    // opened.
    ASSERT_EQ(LbrSetSearchChars(m_session, "AND", "OR", "NOT"), LBR_OK);
    EXPECT_EQ(topics("apples AND pears"), "2");
    EXPECT_EQ(topics("apples NOT pears"), "134");
    EXPECT_EQ(topics("sweet OR yellow"), "23");
}

// Equal counts keep book order: 1 and 4 with two hits, then 2 and 3 with one.
TEST_F(SearchTest, OrderByImportancePutsTheMostHitsFirst) {
    // Hits: topic 1 apples + red, 2 apples, 3 apples, 4 APPLES + red.
    EXPECT_EQ(topics("apples | red", LBR_MATCH_EXACT, LBR_SCOPE_TEXT, LBR_ORDER_IMPORTANCE), "1423");
    EXPECT_EQ(topics("apples | red", LBR_MATCH_EXACT, LBR_SCOPE_TEXT, LBR_ORDER_BOOK), "1234");
}

TEST_F(SearchTest, HitsAreWalkedInBookOrderAndMarkedInTheRecord) {
    LBRRESULTS results = 0;
    uint16_t count = 0;
    ASSERT_EQ(run("apples", LBR_MATCH_EXACT, LBR_SCOPE_TEXT | LBR_SCOPE_TITLES, LBR_ORDER_BOOK, &results, &count), LBR_OK);
    ASSERT_EQ(count, 4);

    // The first result: topic 1, before its first hit record (the title).
    ASSERT_EQ(LbrGoToHit(m_doc, results, 1, 1), LBR_OK);
    uint16_t location = 0, hits = 0;
    ASSERT_EQ(LbrGetHitLocation(m_doc, results, 0, &location, &hits), LBR_OK);
    EXPECT_EQ(location, 1);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(LbrGetRecordNumber(m_doc), 3);
    EXPECT_EQ(read(m_doc, results), "ST  Apples and pears");
    EXPECT_EQ(hit_flags(results), "....^^^^^^..........");

    // Next hit record from there: "Red apples" in the same topic.
    ASSERT_EQ(LbrFindNextHit(m_doc, results, 0), LBR_OK);
    EXPECT_EQ(read(m_doc, results), "   Red apples grow on trees.");
    EXPECT_EQ(hit_flags(results), ".......^^^^^^...............");
    ASSERT_EQ(LbrFindNextHit(m_doc, results, 0), LBR_OK);
    EXPECT_EQ(LbrGetTopicNumber(m_doc), 2);
    // Previous from before that record goes back to topic 1's last hit.
    ASSERT_EQ(LbrFindPreviousHit(m_doc, results, 0), LBR_OK);
    EXPECT_EQ(LbrGetTopicNumber(m_doc), 1);
    EXPECT_EQ(read(m_doc), "   Red apples grow on trees.");
    EXPECT_EQ(hit_flags(results), "none") << "read without the results as context";

    // Past the last hit there is none; the position stays.
    LbrGoToTopic(m_doc, 4);
    ASSERT_EQ(LbrFindNextHit(m_doc, results, 0), LBR_OK);
    // The walk goes on from the current position, so the hit must be read first; without that the
    // same record would be found again.
    read(m_doc, results);
    EXPECT_EQ(LbrFindNextHit(m_doc, results, 0), LBR_NONE);
    EXPECT_EQ(LbrGetTopicNumber(m_doc), 4);
    LbrGoToTopic(m_doc, 1);
    // Record 2 lies before record 3, the title with the first hit, so there is nothing to go back
    // to.
    LbrSeekRecord(m_doc, 2);
    EXPECT_EQ(LbrFindPreviousHit(m_doc, results, 0), LBR_NONE);

    // From "LAST" one step back, the previous hit is the book's last one.
    std::u16string last = units("LAST");
    LbrGoToLabel(m_doc, reinterpret_cast<const uint16_t*>(last.c_str()));
    LbrPreviousRecord(m_doc);
    ASSERT_EQ(LbrFindPreviousHit(m_doc, results, 0), LBR_OK);
    EXPECT_EQ(read(m_doc), "   Cherries are red. APPLES in capitals.");
}

// A search that finds thousands of topics fills room of many pages (made in
// one call where it is fresh), which the next searches reuse: every topic is
// found, with its hits, each time.
TEST_F(SearchTest, RequestsFindEachOfThousandsOfTopics) {
    std::string source = ".title Many\n.docnum M1\n";
    // Odd topics hold "every" once and "odd" twice, even ones "every" once. The name hides the
    // fixture's topics() inside this test.
    const int topics = 3000;
    for (int t = 1; t <= topics; ++t)
        source += ".topic " + std::to_string(t) + " Topic\nEvery topic" + (t % 2 ? " is odd and odd" : "") + ".\n";
    LbrCloseBook(m_doc);
    m_doc = open(make_book("MANY.BOO", source));
    for (int pass = 0; pass < 2; ++pass) {
        // step is the distance between the topics found. hits is the count in each, or 0 where it
        // depends on the topic: "odd | every" has 3 hits in an odd topic and 1 in an even one.
        struct Case {
            const char* request;
            int count, step, hits;
        } cases[] = { { "every", topics, 1, 1 }, { "every & odd", topics / 2, 2, 3 }, { "odd | every", topics, 1, 0 } };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.request);
            LBRRESULTS results = 0;
            uint16_t count = 0;
            ASSERT_EQ(run(c.request, LBR_MATCH_EXACT, LBR_SCOPE_TEXT, LBR_ORDER_BOOK, &results, &count), LBR_OK);
            ASSERT_EQ(count, c.count);
            // The ASSERTs end the test at the first wrong topic; the set is then still in
            // m_results, so TearDown frees it.
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(LbrGoToHit(m_doc, results, i == 0, 1), LBR_OK);
                const int topic = 1 + i * c.step;
                ASSERT_EQ(LbrGetTopicNumber(m_doc), topic);
                uint16_t location = 0, hits = 0;
                ASSERT_EQ(LbrGetHitLocation(m_doc, results, 0, &location, &hits), LBR_OK);
                ASSERT_EQ(hits, c.hits ? c.hits : topic % 2 ? 3 : 1) << topic;
                ASSERT_EQ(read(m_doc, results), topic % 2 ? "   Every topic is odd and odd." : "   Every topic.");
            }
            EXPECT_EQ(LbrGoToHit(m_doc, results, 0, 1), LBR_NONE);
            // Freed inside the loop so that the next search can reuse the room.
            EXPECT_EQ(LbrFreeSearchResults(m_doc, results), LBR_OK);
            m_results.pop_back();
        }
    }
}

// The hits of several words in one record (an or, the words a wildcard
// fits, a phrase) are all marked, whatever order the words were looked up in.
TEST_F(SearchTest, EveryWordOfTheRequestIsMarkedInTheRecord) {
    const struct {
        const char* request;
        int32_t topic;
        const char* record;
        const char* flags;
    } cases[] = {
        { "apples | red", 4, "   Cherries are red. APPLES in capitals.", "................^^^..^^^^^^............." },
        { "red | apples", 4, "   Cherries are red. APPLES in capitals.", "................^^^..^^^^^^............." },
        { "appl*", 1, "   The apple tree blooms.", ".......^^^^^............." },
        { "are & apples", 2, "   Pears are sweet; apples are sour.", ".........^^^........^^^^^^.^^^......" },
        { "'are sour'", 2, "   Pears are sweet; apples are sour.", "...........................^^^.^^^^." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        LBRRESULTS results = 0;
        uint16_t count = 0;
        ASSERT_EQ(run(c.request, LBR_MATCH_EXACT, LBR_SCOPE_TEXT, LBR_ORDER_BOOK, &results, &count), LBR_OK);
        ASSERT_EQ(LbrGoToTopic(m_doc, static_cast<uint16_t>(c.topic)), LBR_OK);
        std::string record;
        // Walks the hits from the start of the topic until the wanted record is the last one read.
        // For "appl*" the first hit is the line with "Red apples", the second the wanted one. If
        // the hits run out or leave the topic, record differs and the check below fails.
        while (LbrFindNextHit(m_doc, results, 0) == LBR_OK && LbrGetTopicNumber(m_doc) == c.topic &&
               (record = read(m_doc, results)) != c.record) {
        }
        ASSERT_EQ(record, c.record);
        EXPECT_EQ(hit_flags(results), c.flags);
    }
}

TEST_F(SearchTest, ResultSetsAreFreedOnceAndOnlyByTheirDocument) {
    LBRRESULTS results = 0;
    uint16_t count = 0;
    // A search without a match still succeeds and gives a set, which has to be freed too.
    ASSERT_EQ(run("nothing", LBR_MATCH_EXACT, LBR_SCOPE_TEXT, 0, &results, &count), LBR_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(LbrGoToHit(m_doc, results, 1, 1), LBR_NONE);
    LBRDOC other = open("C:\\SEARCH.BOO");
    // Tried while the set is live, so the refusal comes from the wrong document and not from a set
    // already gone.
    EXPECT_EQ(LbrFreeSearchResults(other, results), LBR_E_HANDLE);
    EXPECT_EQ(LbrFreeSearchResults(m_doc, results), LBR_OK);
    EXPECT_EQ(LbrFreeSearchResults(m_doc, results), LBR_E_HANDLE);
    EXPECT_EQ(LbrFreeSearchResults(m_doc, 12345), LBR_E_HANDLE);
    EXPECT_EQ(LbrGoToHit(m_doc, results, 1, 1), LBR_E_HANDLE);
    m_results.clear();
}

struct FetchCase {
    const char* query;
    uint16_t caret;
    const char* flags;
    std::vector<std::string> words;
};

// Words are listed as first spelt in the book ("Apples" in a title).
TEST_F(SearchTest, WordCheckListsTheBooksWordsForTheWordAtTheCaret) {
    // The caret belongs to a word when inside it or just behind it: in "red app", 5 is inside
    // "app" and 7 is the end of the text. Between two spaces, as in the third case, nothing is
    // marked or listed.
    const FetchCase cases[] = {
        { "red app", 5, "....^^^", { "apple", "Apples" } },
        { "red app", 7, "....^^^", { "apple", "Apples" } },
        { "red  app", 4, "........", {} },
        { "b*s", 1, "^^^", { "Bananas", "blooms" } },
        { "CHERR", 0, "^^^^^", { "Cherries" } },
    };
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.query);
        std::u16string query = units(c.query);
        // Starts at a value none of the cases expects, so a call that leaves it unset is noticed.
        uint16_t count = 99;
        uint16_t buffer[LBR_FETCH_BYTES / 2];
        uint8_t flags[LBR_FLAGS_BYTES];
        ASSERT_EQ(LbrFetchSearchResults(m_doc, reinterpret_cast<const uint16_t*>(query.c_str()), c.caret, 0, &count,
                                        buffer, flags),
                  LBR_OK);
        std::string marks;
        for (int k = 1; k <= flags[0]; ++k)
            marks.push_back(flags[k] ? '^' : '.');
        EXPECT_EQ(marks, c.flags);
        std::vector<std::string> words;
        // Each entry is a length, the characters and a zero, so it takes length + 2 units: "apple"
        // has its length at 0, letters at 1 to 5, the zero at 6, and the next entry starts at 7.
        for (uint16_t i = 0, at = 0; i < count; ++i) {
            words.push_back(text(buffer + at + 1).substr(0, buffer[at]));
            EXPECT_EQ(buffer[at + 1 + buffer[at]], 0);
            at = static_cast<uint16_t>(at + buffer[at] + 2);
        }
        EXPECT_EQ(words, c.words);
    }
}

} // namespace
} // namespace librane_test
