/*
 * Checks how long handles live and what the engine does with bad ones. A session owns its books
 * and a book its views, so ending an owner ends everything below it, and the old handles must be
 * refused from then on. The tests therefore keep using handles after the close, and also pass live
 * handles of one kind to calls that expect another.
 */
#include "book_objects.h"
#include "book_view.h"
#include "engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using Handles = EngineTest;

// A null label and an empty one both give the default.
TEST_F(Handles, SessionLabelDefaultsToSubtopics) {
    const struct {
        const char* given;
        const char* label;
    } cases[] = { { nullptr, "Subtopics" }, { "", "Subtopics" }, { "Weitere Themen", "Weitere Themen" } };
    for (const auto& c : cases) {
        BKSESSION session = 0;
        ASSERT_EQ(BkCreateSession(m_library, 850, c.given, &session), BKRC_OK);
        EXPECT_STREQ(BkGetSessionLabel(session), c.label);
        EXPECT_EQ(BkDestroySession(session), BKRC_OK);
    }
}

TEST_F(Handles, DestroyingASessionClosesItsBooksAndKillsTheirHandles) {
    BKSESSION session = 0;
    ASSERT_EQ(BkCreateSession(m_library, 850, "x", &session), BKRC_OK);
    BKBOOK books[3] {};
    BKVIEW view = 0;
    // One file may be open several times in a session; each open has a handle of its own and
    // counts separately.
    for (BKBOOK& b : books)
        ASSERT_EQ(BkOpenBook(session, book_path("ENGTEST.BOO").c_str(), &b), BKRC_OK);
    ASSERT_EQ(BkCreateView(books[1], nullptr, 20000, &view), BKRC_OK);
    EXPECT_EQ(BkGetSessionBookCount(session), 3u);
    ASSERT_EQ(BkCloseBook(books[0]), BKRC_OK);
    EXPECT_EQ(BkGetSessionBookCount(session), 2u);

    EXPECT_EQ(BkDestroySession(session), BKRC_OK);
    EXPECT_EQ(BkDestroySession(session), BKRC_BADHANDLE);
    // This call returns the count itself and has no room for an error, so a dead session reads as
    // 0 books.
    EXPECT_EQ(BkGetSessionBookCount(session), 0u);
    std::uint32_t count = 0;
    // books[0] was closed by hand and the other two by the session, and all three must give the
    // same answer.
    for (BKBOOK b : books)
        EXPECT_EQ(BkGetTopicCount(b, &count), BKRC_BADHANDLE);
    EXPECT_EQ(BkDestroyView(view), BKRC_BADHANDLE);
}

TEST_F(Handles, NullStaleAndWronglyKindedHandlesAreRefused) {
    const BKBOOK book = open_book("ENGTEST.BOO");
    BKVIEW view = 0;
    ASSERT_EQ(BkCreateView(book, nullptr, 20000, &view), BKRC_OK);
    BKVIEW dead = 0;
    ASSERT_EQ(BkCreateView(book, nullptr, 20000, &dead), BKRC_OK);
    ASSERT_EQ(BkDestroyView(dead), BKRC_OK);

    std::uint32_t count = 0;
    LBRDOC document = 0;
    BKLINE line;
    // The view and the session are live but of the wrong kind. BkIsReflowAllowed returns no error
    // code, so a bad handle reads as not allowed.
    for (const std::uint32_t bad : { BK_NULL_HANDLE, 0u, view, dead, m_session }) {
        EXPECT_EQ(BkGetTopicCount(bad, &count), BKRC_BADHANDLE) << bad;
        EXPECT_EQ(BkGetLibraryDocument(bad, &document), BKRC_BADHANDLE) << bad;
        EXPECT_EQ(BkIsReflowAllowed(bad), 0) << bad;
        EXPECT_EQ(BkCloseBook(bad), BKRC_BADHANDLE) << bad;
    }
    // The live view is left out here, as these calls would accept it; the book takes its place as
    // the wrong kind.
    for (const std::uint32_t bad : { BK_NULL_HANDLE, dead, book, m_session }) {
        EXPECT_EQ(BkGetDisplayLine(bad, 0, &line), BKRC_BADHANDLE) << bad;
        EXPECT_EQ(BkDestroyView(bad), BKRC_BADHANDLE) << bad;
    }
    EXPECT_EQ(BkDestroySession(book), BKRC_BADHANDLE);
    EXPECT_EQ(BkFreeLinkList(0), BKRC_BADHANDLE);
    EXPECT_EQ(BkCloseFootnote(0), BKRC_BADHANDLE);
    // The live objects are untouched by all of that.
    EXPECT_EQ(BkGetTopicCount(book, &count), BKRC_OK);
    EXPECT_EQ(BkDestroyView(view), BKRC_OK);
}

// A second close is refused like any dead handle, so closing twice does no more than return an
// error.
TEST_F(Handles, ClosingABookDestroysItsViews) {
    const BKBOOK book = open_book("ENGTEST.BOO");
    BKVIEW views[2] {};
    for (BKVIEW& v : views)
        ASSERT_EQ(BkCreateView(book, nullptr, 20000, &v), BKRC_OK);
    ASSERT_EQ(BkCloseBook(book), BKRC_OK);
    for (BKVIEW v : views)
        EXPECT_EQ(BkDestroyView(v), BKRC_BADHANDLE);
    EXPECT_EQ(BkCloseBook(book), BKRC_BADHANDLE);
}

} // namespace
