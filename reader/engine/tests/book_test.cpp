/*
 * Checks what the engine tells about a book as a whole: the identification read from a file by its
 * path, the refusal to open some versions, and the titles, parts, reflow setting and version code
 * of an open book. The tests run on the compiled test books, reached through book_path, and each
 * gets its own library and session from EngineTest. Queries go through the session and a path,
 * while the property calls need the handle that open_book returns. Books a test leaves open are
 * closed with their session.
 */
#include "book_engine.h"
#include "book_view.h"
#include "engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using Books = EngineTest;

// The query gives the exact reason for a missing file, where the open is just required to fail.
// Neither refused open may count as a book of the session. The last call names a good book, so its
// error can come from the null session alone.
TEST_F(Books, OpenRefusesMissingAndOldBooksAndQueryTellsWhy) {
    BKBOOK book = 0;
    BKBOOKFILEINFO info;
    EXPECT_EQ(BkQueryBookFile(m_session, book_path("NOSUCH.BOO").c_str(), &info), BKRC_NOTFOUND);
    EXPECT_NE(BkOpenBook(m_session, book_path("NOSUCH.BOO").c_str(), &book), BKRC_OK);
    EXPECT_EQ(BkQueryBookFile(m_session, book_path("OLDVER.BOO").c_str(), &info), BKRC_BADVERSION);
    EXPECT_EQ(BkOpenBook(m_session, book_path("OLDVER.BOO").c_str(), &book), BKRC_BADVERSION);
    EXPECT_EQ(BkGetSessionBookCount(m_session), 0u);
    EXPECT_EQ(BkQueryBookFile(BK_NULL_HANDLE, book_path("PLAIN.BOO").c_str(), &info), BKRC_BADHANDLE);
}

// The version is refused at the view and not at the open, and the handle must be reset from 12345
// to null, so that a caller cannot go on with a leftover value.
TEST_F(Books, UnknownVersionOpensButGetsNoView) {
    const BKBOOK book = open_book("NEWVER.BOO");
    BKVIEW view = 12345;
    EXPECT_EQ(BkCreateView(book, nullptr, 20000, &view), BKRC_FORMAT);
    EXPECT_EQ(view, BK_NULL_HANDLE);
}

// Date and time are the digits of the id read as decimal numbers, the year first: "03/01/94
// 10:20:30" gives 19940301 and 102030. The two-digit year 94 becomes 1994 and 05 becomes 2005. A
// document number without a level counts whole, as the 7 characters of "PLAIN-1" with level length
// 0.
TEST_F(Books, QueryBookFileReadsIdentification) {
    const struct {
        const char* name;
        const char* title;
        const char* docnum;
        std::uint16_t basenum, level;
        std::int32_t date, time;
        const char* id;
    } cases[] = {
        { "ENGTEST.BOO", "Engine Test Book", "SC09-0001-00", 4, 2, 19940301, 102030, "03/01/94 10:20:30" },
        { "PLAIN.BOO", "Plain Book", "PLAIN-1", 7, 0, 20051231, 235958, "12/31/05 23:59:58" },
    };
    for (const auto& c : cases) {
        BKBOOKFILEINFO info;
        ASSERT_EQ(BkQueryBookFile(m_session, book_path(c.name).c_str(), &info), BKRC_OK) << c.name;
        EXPECT_STREQ(info.title, c.title);
        EXPECT_STREQ(info.docnum, c.docnum);
        EXPECT_EQ(info.basenum_length, c.basenum) << c.name;
        EXPECT_EQ(info.level_length, c.level) << c.name;
        EXPECT_EQ(info.date, c.date) << c.name;
        EXPECT_EQ(info.time, c.time) << c.name;
        EXPECT_STREQ(info.id, c.id);
    }
}

TEST_F(Books, PropertiesComeFromTheFrontMatter) {
    const BKBOOK book = open_book("ENGTEST.BOO");
    char title[512];
    ASSERT_EQ(BkGetBookTitle(book, title), BKRC_OK);
    EXPECT_STREQ(title, "Engine Test");
    // The buffer holds two strings, the title at 0 and the restriction at 256.
    EXPECT_STREQ(title + 256, "Internal Use Only");

    BKBOOKINFO info;
    ASSERT_EQ(BkGetBookInfo(book, &info), BKRC_OK);
    EXPECT_STREQ(info.title, "Engine Test Book");
    EXPECT_STREQ(info.language, "ENU");
    EXPECT_STREQ(info.docnum, "SC09-0001-00");
    EXPECT_STREQ(info.id, "03/01/94 10:20:30");
    EXPECT_STREQ(info.restriction, "Internal Use Only");
    EXPECT_STREQ(info.date, "1994-03-01");
    EXPECT_STREQ(info.version, "2.1");
    // The names run together with a blank after each, the last one included.
    EXPECT_STREQ(info.authors, "Ann Writer Bob Editor ");

    std::uint32_t topics = 0;
    ASSERT_EQ(BkGetTopicCount(book, &topics), BKRC_OK);
    EXPECT_EQ(topics, 4u);
    EXPECT_EQ(BkIsReflowAllowed(book), 1);

    BKBOOKPARTS parts;
    ASSERT_EQ(BkGetBookParts(book, &parts), BKRC_OK);
    EXPECT_EQ(parts.contents, 1);
    EXPECT_EQ(parts.figures, 0);
    EXPECT_EQ(parts.tables, 0);
    EXPECT_EQ(parts.index, 0);
    EXPECT_EQ(parts.revisions, 0);
}

// An empty restriction leaves the second string empty. The fallback succeeds with BKRC_OK here; a
// book that lacks the CSTITLE= record gets the same fallback with BKRC_ABSENT.
TEST_F(Books, EmptyShortTitleFallsBackToTitle) {
    const BKBOOK book = open_book("PLAIN.BOO");
    char title[512];
    ASSERT_EQ(BkGetBookTitle(book, title), BKRC_OK);
    EXPECT_STREQ(title, "Plain Book");
    EXPECT_STREQ(title + 256, "");
    EXPECT_EQ(BkIsReflowAllowed(book), 0);
    BKBOOKINFO info;
    ASSERT_EQ(BkGetBookInfo(book, &info), BKRC_OK);
    EXPECT_STREQ(info.authors, "");
    EXPECT_STREQ(info.version, "1.3");
}

// "2.10" is cut to "2.1" and gives code 4, while "2" is too short to match anything. A refused
// text must set the code to 0, which is why it starts at 99.
TEST_F(Books, FormatVersionsByTheirFirstThreeCharacters) {
    const struct {
        const char* text;
        BKRC result;
        std::uint16_t code;
    } cases[] = {
        { "2.1", BKRC_OK, 4 }, { "2.10", BKRC_OK, 4 }, { "1.3", BKRC_OK, 3 }, { "1.2", BKRC_OK, 2 },
        { "1.0", BKRC_OK, 1 }, { "3.0", BKRC_FORMAT, 0 }, { "2", BKRC_FORMAT, 0 }, { "", BKRC_FORMAT, 0 },
    };
    for (const auto& c : cases) {
        std::uint16_t code = 99;
        EXPECT_EQ(BkParseFormatVersion(c.text, &code), c.result) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
    }
}

// Even for a version it does not know, BkCreateCursor makes a cursor, with version 0 beside the
// BKRC_FORMAT. Callers must therefore go by the result and not by the pointer.
TEST_F(Books, CursorCarriesTheVersionAndLeavesThePositionAlone) {
    const struct {
        const char* name;
        BKRC result;
        std::uint16_t version;
    } cases[] = { { "ENGTEST.BOO", BKRC_OK, 4 }, { "PLAIN.BOO", BKRC_OK, 3 }, { "NEWVER.BOO", BKRC_FORMAT, 0 } };
    for (const auto& c : cases) {
        const BKBOOK book = open_book(c.name);
        LBRDOC document = 0;
        ASSERT_EQ(BkGetLibraryDocument(book, &document), BKRC_OK);
        // Topic 1, record 2 is a place that the creation has to restore or leave alone; the Lbr
        // calls answer 0 on success.
        ASSERT_EQ(LbrGoToTopic(document, 1), 0);
        ASSERT_EQ(LbrSeekRecord(document, 2), 0);
        std::unique_ptr<BKCURSOR> cursor;
        EXPECT_EQ(BkCreateCursor(document, m_library, cursor), c.result) << c.name;
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->version, c.version) << c.name;
        EXPECT_EQ(LbrGetTopicNumber(document), 1) << c.name;
        EXPECT_EQ(LbrGetRecordNumber(document), 2) << c.name;
        EXPECT_EQ(BkCloseBook(book), BKRC_OK);
    }
}

} // namespace

namespace {

// Two parts may share a topic: contents and revisions are both 1 here.
TEST_F(Books, PartsAreTheTopicsOfTheirLabels) {
    const BKBOOK book = open_book("PARTS.BOO");
    BKBOOKPARTS parts;
    ASSERT_EQ(BkGetBookParts(book, &parts), BKRC_OK);
    EXPECT_EQ(parts.contents, 1);
    EXPECT_EQ(parts.figures, 2);
    EXPECT_EQ(parts.tables, 3);
    EXPECT_EQ(parts.index, 4);
    EXPECT_EQ(parts.revisions, 1);
}

} // namespace
