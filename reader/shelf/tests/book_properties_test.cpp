// Book properties read through the library, books located along the search
// path, and the book of a document number.
#include "shelf_fixture.h"

#include "shelf/book_properties.h"
#include "shelf/shelf_file.h"

#include <gtest/gtest.h>

using namespace shelf_test;

namespace {

// Checks how a bookshelf entry gains its book's path, texts and flags. Each test writes a book
// file and a one-record bookshelf into the fixture's DOS tree, reads the shelf and then resolves,
// reads or searches for that one entry. The shelf's texts and the book's texts are checked in
// separate fields, since reading a book must not overwrite what the shelf said.
class BookPropertiesTest : public ShelfTest {
protected:
    // A bookshelf of one record naming the book ALPHA with the given date.
    SHELFRC read_shelf(const std::string& date, const std::string& path_line, SHELFLIST& list)
    {
        std::vector<std::string> lines = { "BKSHELF=S", "SHALPHA-DOC", "ST  Shelf title", "BKNAME=ALPHA",
                                           "BKDATETIME=" + date };
        // An empty path line leaves the record without DOSNAME, so the book has to be looked up.
        if (!path_line.empty())
            lines.push_back(path_line);
        lines.push_back("BKFLAG=I");
        write_file("SHELF/S.BKS", dos_lines(lines));
        return ReadShelfFile("C:\\SHELF\\S.BKS", "", list);
    }
};

TEST_F(BookPropertiesTest, BookDateIsComparedWithTheShelfsAllowingOneLeadingCharacter)
{
    make_book("BOOKS", { "ALPHA", "ALPHA-DOC", "The alpha book", "11/05/93 10:00:00" });
    struct DateCase {
        const char* shelf_date;
        bool differs;
    };
    // The allowance runs one way. The shelf's "1/05/93" matches the book's "11/05/93" with its
    // first character dropped, but an extra X on the shelf's side counts as a difference, as does
    // another day.
    for (const DateCase& c : { DateCase { "11/05/93 10:00:00", false }, DateCase { "X11/05/93 10:00:00", true },
                               DateCase { "1/05/93 10:00:00", false }, DateCase { "11/06/93 10:00:00", true } }) {
        SCOPED_TRACE(c.shelf_date);
        SHELFLIST list;
        ASSERT_EQ(read_shelf(c.shelf_date, "", list), SHELFRC_OK);
        SHELFBOOK& entry = list.entries[0];
        // The first directory lacks the book, so the path shows that the search went on to the
        // second.
        ASSERT_EQ(ReadShelfEntryProperties(entry, "C:\\NOWHERE;C:\\BOOKS", list), SHELFRC_OK);
        EXPECT_STREQ(entry.path, "C:\\BOOKS\\ALPHA.BOO");
        EXPECT_STREQ(entry.directory, "C:\\BOOKS");
        EXPECT_STREQ(entry.book_title, "The alpha book");
        EXPECT_STREQ(entry.shelf_title, "Shelf title") << "the shelf's own title stays";
        EXPECT_STREQ(entry.book_docnum, "ALPHA-DOC");
        EXPECT_STREQ(entry.book_date, "11/05/93 10:00:00");
        EXPECT_EQ((entry.flags & SHELFBOOK_DATEDIFFERS) != 0, c.differs);
        EXPECT_EQ(entry.flags & (SHELFBOOK_UNREAD | SHELFBOOK_NOTABOOK), 0);
    }
}

TEST_F(BookPropertiesTest, BookThatDoesNotOpenKeepsItsShelfTexts)
{
    write_file("BOOKS/ALPHA.BOO", "not a book");
    SHELFLIST list;
    ASSERT_EQ(read_shelf("11/05/93 10:00:00", "DOSNAME=C:\\BOOKS\\ALPHA.BOO", list), SHELFRC_OK);
    SHELFBOOK& entry = list.entries[0];
    // A file that is no book still gives SHELFRC_OK; the failure shows in the flag and the null
    // book_title.
    ASSERT_EQ(ReadShelfEntryProperties(entry, "C:\\BOOKS", list), SHELFRC_OK);
    EXPECT_NE(entry.flags & SHELFBOOK_NOTABOOK, 0);
    EXPECT_STREQ(entry.shelf_title, "Shelf title");
    EXPECT_EQ(entry.book_title, nullptr);
}

TEST_F(BookPropertiesTest, BookOfAPathThatMovedIsFoundAlongTheSearchPath)
{
    make_book("NEW", { "ALPHA", "ALPHA-DOC", "The alpha book" });
    SHELFLIST list;
    ASSERT_EQ(read_shelf("11/05/93 10:00:00", "DOSNAME=C:\\OLD\\ALPHA.BOO", list), SHELFRC_OK);
    SHELFBOOK& entry = list.entries[0];
    ASSERT_EQ(ReadShelfEntryProperties(entry, "C:\\NEW", list), SHELFRC_OK);
    EXPECT_STREQ(entry.path, "C:\\NEW\\ALPHA.BOO");
    EXPECT_EQ(entry.flags & SHELFBOOK_NOTABOOK, 0);

    // A fresh list without a path line: the search finds no file, gives null and sets the
    // not-found flag.
    SHELFLIST lost;
    ASSERT_EQ(read_shelf("11/05/93 10:00:00", "", lost), SHELFRC_OK);
    EXPECT_EQ(ResolveBookPath(lost.entries[0], "C:\\NOWHERE", lost), nullptr);
    EXPECT_NE(lost.entries[0].flags & SHELFBOOK_NOTFOUND, 0);
}

TEST_F(BookPropertiesTest, DocumentNumberFindsTheFirstBookItBegins)
{
    make_book("SHELF", { "ALPHA", "ALPHA-DOC", "The alpha book" });
    SHELFLIST list;
    ASSERT_EQ(read_shelf("11/05/93 10:00:00", "", list), SHELFRC_OK);
    // Lower-case "alpha" finds ALPHA-DOC, so case is ignored and a beginning is enough. The failed
    // search for "beta" comes first and must not spoil the later one.
    EXPECT_EQ(FindShelfBookByDocNum("beta", "", list), nullptr);
    SHELFBOOK* found = FindShelfBookByDocNum("alpha", "", list);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->path, "C:\\SHELF\\ALPHA.BOO") << "found in the bookshelf's folder";
    EXPECT_EQ(found->flags & SHELFBOOK_UNREAD, 0);
}

} // namespace
