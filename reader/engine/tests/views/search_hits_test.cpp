// Moving a view from search hit to search hit: first, next and previous
// with wrapping around the book, hits in index-entry records, hits in the
// contents, and hits marked on the lines.
#include "search_request.h"
#include "view_fixture.h"

#include <memory>
#include <tuple>

namespace {

class SearchHits : public ViewTest {
protected:
    void TearDown() override {
        if (m_search)
            BkDestroySearch(m_search);
        ViewTest::TearDown();
    }
    // A view with the results of a search for `text` attached.
    BKVIEW searched(const char* text, std::uint8_t scope = 0x08) {
        const BKSEARCHREQUEST request = search_request(m_library, text, scope);
        if (!m_search) {
            EXPECT_EQ(BkCreateSearch(m_search), BKRC_OK);
        }
        std::uint16_t hits = 0;
        LBRRESULTS results = 0;
        EXPECT_EQ(BkRunSearch(m_book, *m_search, request, &hits, &results, nullptr, nullptr), BKRC_SEARCHDONE);
        const BKVIEW view = view_at("PARA");
        BKVIEWOPTION option;
        option.kind = 1;
        option.value = 1;
        option.results = results;
        EXPECT_EQ(BkSetViewOption(view, option), BKRC_OK);
        return view;
    }

public:
    struct Place {
        BKRC rc;
        std::uint16_t topic;
        std::int32_t first;
        std::uint16_t wrapped;
    };
protected:
    Place go(BKVIEW view, std::int32_t direction) {
        Place place {};
        std::int32_t count = 0;
        place.rc = BkGoToSearchHit(view, -1, direction, &place.wrapped, &count, &place.first);
        BkGetViewTopic(view, &place.topic);
        return place;
    }
    std::unique_ptr<BKSEARCH> m_search;
};

void expect_place(const SearchHits::Place& got, BKRC rc, std::uint16_t topic, std::int32_t first,
                  std::uint16_t wrapped, const char* step) {
    EXPECT_EQ(got.rc, rc) << step;
    EXPECT_EQ(got.topic, topic) << step;
    EXPECT_EQ(got.first, first) << step;
    EXPECT_EQ(got.wrapped, wrapped) << step;
}

TEST_F(SearchHits, NextAndPreviousWrapAroundTheBook) {
    // "two": "one two three four five six" (topic 2, line 5) and "Menu text
    // two." (topic 4, line 2).
    const BKVIEW view = searched("two");
    const struct {
        std::int32_t direction;
        std::uint16_t topic;
        std::int32_t first;
        std::uint16_t wrapped;
        const char* step;
    } steps[] = {
        { BK_HIT_FIRST, 2, 5, 0, "first" },
        { BK_HIT_NEXT, 4, 2, 0, "next" },
        { BK_HIT_NEXT, 2, 5, 1, "next wraps to the book's start" },
        { BK_HIT_PREVIOUS, 4, 2, 1, "previous wraps from the book's end" },
        { BK_HIT_PREVIOUS, 2, 5, 0, "previous" },
    };
    for (const auto& s : steps) {
        expect_place(go(view, s.direction), BKRC_OK, s.topic, s.first, s.wrapped, s.step);
        BKLINE line;
        ASSERT_EQ(BkGetDisplayLine(view, 0, &line), BKRC_OK) << s.step;
        EXPECT_NE(std::string(line.text).find("two"), std::string::npos) << s.step;
    }
}

TEST_F(SearchHits, HitsAreMarkedOnTheLinesWhileMarkingIsOn) {
    const BKVIEW view = searched("two");
    ASSERT_EQ(go(view, BK_HIT_FIRST).rc, BKRC_OK);
    BKLINE line;
    ASSERT_EQ(BkGetDisplayLine(view, 0, &line), BKRC_OK);
    EXPECT_EQ(attribute_letters(line), "....HHH....................");
    BKVIEWOPTION option;
    option.kind = 0;
    option.value = 0;
    ASSERT_EQ(BkSetViewOption(view, option), BKRC_OK);
    ASSERT_EQ(BkGetDisplayLine(view, 0, &line), BKRC_OK);
    EXPECT_EQ(attribute_letters(line), "...........................");
}

TEST_F(SearchHits, SeveralHitsOfOneLineAreVisitedInTurn) {
    // "w1a w1b w1c w1d": four hits of "w1*" on one line, then "w10a ..." and on.
    const BKVIEW view = searched("w1*");
    std::int32_t count = 0, first = 0;
    std::uint16_t wrapped = 0;
    ASSERT_EQ(BkGoToSearchHit(view, -1, BK_HIT_FIRST, &wrapped, &count, &first), BKRC_OK);
    EXPECT_EQ(first, 1);
    std::vector<std::int32_t> lines { first };
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(BkGoToSearchHit(view, -1, BK_HIT_NEXT, &wrapped, &count, &first), BKRC_OK);
        lines.push_back(first);
    }
    EXPECT_EQ(lines, (std::vector<std::int32_t> { 1, 1, 1, 1, 10 }));
}

TEST_F(SearchHits, AHitInAnIndexEntryIsReportedAsOne) {
    // "gamma": the text of topic 2, then the index term of topic 4.
    const BKVIEW view = searched("gamma", 0x0A);
    expect_place(go(view, BK_HIT_FIRST), BKRC_OK, 2, 1, 0, "first");
    const SearchHits::Place in_index = go(view, BK_HIT_NEXT);
    EXPECT_EQ(in_index.rc, BKRC_HITININDEX);
    EXPECT_EQ(in_index.topic, 4);
    // From the index entry both ways lead on, never to the same entry again.
    expect_place(go(view, BK_HIT_PREVIOUS), BKRC_OK, 2, 1, 0, "previous from the entry");
    EXPECT_EQ(go(view, BK_HIT_NEXT).rc, BKRC_HITININDEX);
    expect_place(go(view, BK_HIT_NEXT), BKRC_OK, 2, 1, 1, "next from the entry");
    EXPECT_EQ(go(view, BK_HIT_PREVIOUS).rc, BKRC_HITININDEX);   // wraps back to it
    expect_place(go(view, BK_HIT_PREVIOUS), BKRC_OK, 2, 1, 0, "previous again");
}

TEST_F(SearchHits, ATopicArgumentOrARecordAsDirectionStartsTheStepThere) {
    const BKVIEW view = searched("gamma", 0x0A);
    std::int32_t count = 0, first = -1;
    std::uint16_t wrapped = 9;
    // From the start of topic 4 the next hit is its index entry.
    EXPECT_EQ(BkGoToSearchHit(view, 4, BK_HIT_NEXT, &wrapped, &count, &first), BKRC_HITININDEX);
    std::uint16_t topic = 0;
    BkGetViewTopic(view, &topic);
    EXPECT_EQ(topic, 4);
    EXPECT_EQ(wrapped, 0);
    // Record 6 of topic 2 is the "CZ" in front of "alpha beta gamma": the
    // hit in the record after it.
    ASSERT_EQ(BkGoToSearchHit(view, 2, 6, &wrapped, &count, &first), BKRC_OK);
    BkGetViewTopic(view, &topic);
    EXPECT_EQ(topic, 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(text(view, 0), "  alpha beta gamma");
    EXPECT_EQ(BkGoToSearchHit(view, 0x7FFF, BK_HIT_NEXT, &wrapped, &count, &first), BKRC_END);
    EXPECT_EQ(BkGoToSearchHit(view, -5, BK_HIT_NEXT, &wrapped, &count, &first), BKRC_ABSENT);
}

TEST_F(SearchHits, AReflowedViewShowsTheLineOfEachHit) {
    const BKVIEW view = searched("two");
    ASSERT_EQ(BkSetReflow(view, [](void*, const char*, std::uint16_t n, std::uint8_t) { return n; }, nullptr, 20),
              BKRC_OK);
    for (const auto& [direction, topic, line] : { std::tuple { BK_HIT_FIRST, 2, "one two three four " },
                                                 std::tuple { BK_HIT_NEXT, 4, "Menu text two." },
                                                 std::tuple { BK_HIT_NEXT, 2, "one two three four " },
                                                 std::tuple { BK_HIT_PREVIOUS, 4, "Menu text two." } }) {
        SCOPED_TRACE(line);
        const Place place = go(view, direction);
        EXPECT_EQ(place.rc, BKRC_OK);
        EXPECT_EQ(place.topic, topic);
        BKLINE shown;
        ASSERT_EQ(BkGetDisplayLine(view, 0, &shown), BKRC_OK);
        EXPECT_EQ(std::string(shown.text, shown.text_length), line);
        EXPECT_EQ(shown.kind, 2 * (topic == 2));   // a flowing line, or one as it comes
        EXPECT_NE(attribute_letters(shown).find("HHH"), std::string::npos);
    }
}

TEST_F(SearchHits, AHitInTheContentsShowsTheLineAfterTheEntries) {
    const BKVIEW view = searched("order");
    expect_place(go(view, BK_HIT_FIRST), BKRC_OK, 1, 7, 0, "first");
    EXPECT_EQ(text(view, 0), "Read the topics in order.");
}

TEST_F(SearchHits, WithoutResultsThereAreNoHits) {
    const BKVIEW view = view_at("PARA");
    std::int32_t count = 0, first = 0;
    std::uint16_t wrapped = 9;
    EXPECT_EQ(BkGoToSearchHit(view, -1, BK_HIT_NEXT, &wrapped, &count, &first), BKRC_NOHITS);
    EXPECT_EQ(BkGoToSearchHit(BK_NULL_HANDLE, -1, BK_HIT_NEXT, &wrapped, &count, &first), BKRC_BADHANDLE);
}

} // namespace
