// Directory scans: book files listed once each, titles from nearby bookshelf
// files when there are more than 60 books, and bookshelf files with their headers.
#include "shelf_fixture.h"

#include "shelf/book_scan.h"

#include <win/dos.h>

#include <gtest/gtest.h>

using namespace shelf_test;

namespace {

// Runs the directory scans on small DOS trees and checks what ends up in the lists. The book tests
// cover where titles come from, which directory wins when a name occurs twice, how paths are
// stored and what a scan without finds returns; the last test covers bookshelf files in the same
// way. Where a list holds several entries, a particular one is fetched through the sorted index or
// by name, so the stored order does not matter.
class BookScanTest : public ShelfTest {};

// Books MANY0... with their own titles, and a bookshelf beside them that
// gives each a title of its own (and lists the first book twice).
std::string many_shelf(int books)
{
    std::string shelf = "\r\nBKSHELF=MANY\r\nBKIBOOKS=0\r\n";
    for (int i = 0; i < books; ++i) {
        const std::string name = "MANY" + std::to_string(i);
        // The day cycles through 01 to 09, which keeps it at two digits: book 0 gets 01/01/94, and
        // book 9 gets it again.
        shelf += dos_lines({ "SHSHELF-" + std::to_string(i), "ST  Shelf title " + std::to_string(i), "BKNAME=" + name,
                             "BKDATETIME=01/0" + std::to_string(1 + i % 9) + "/94 10:00:00", "BKFLAG=I" });
    }
    // Repeats MANY0 at the end with another title and date; were the last record to win, the
    // expected 01/01/94 would not appear.
    shelf += dos_lines({ "SHLATER", "ST  Later title", "BKNAME=MANY0", "BKDATETIME=09/09/99 09:09:09", "BKFLAG=I" });
    return shelf;
}

TEST_F(BookScanTest, MoreThanSixtyBooksTakeTheirTitlesFromBookshelfFiles)
{
    struct ScanCase {
        int books;
        const char* first_title;
        const char* first_date;
        bool unread;
    };
    // Both sides of the limit: 60 books give their own titles, while 61 take the shelf's texts and
    // stay unread.
    const std::vector<ScanCase> cases = { { 60, "Book title 0", "11/05/93 10:00:00", false },
                                          { 61, "Shelf title 0", "01/01/94 10:00:00", true } };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.books);
        // A directory for each case, so that the books of the first do not mix into the second.
        const std::string dir = "MANY" + std::to_string(c.books);
        for (int i = 0; i < c.books; ++i)
            make_book(dir, { "MANY" + std::to_string(i), "BOOK-" + std::to_string(i), "Book title " + std::to_string(i) });
        write_file(dir + "/MANY.BKS", many_shelf(c.books));

        SHELFLIST list;
        // Starts at 9 to show that the scan itself writes the zero.
        std::uint16_t not_books = 9;
        ASSERT_EQ(ScanBookDirectories(dos_path(dir).c_str(), nullptr, &not_books, list), SHELFRC_OK);
        EXPECT_EQ(not_books, 0);
        ASSERT_EQ(list.count(), c.books);
        const SHELFBOOK* first = nullptr;
        for (const SHELFBOOK& entry : list.entries)
            if (std::string(entry.name) == "MANY0")
                first = &entry;
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first->shelf_title, c.first_title);
        EXPECT_STREQ(first->shelf_date, c.first_date) << "the first record of a book listed twice fills it";
        EXPECT_EQ((first->flags & SHELFBOOK_UNREAD) != 0, c.unread);
        EXPECT_EQ(list.outside_index, c.books);
    }
}

TEST_F(BookScanTest, EachNameIsListedOnceFromItsFirstDirectory)
{
    make_book("D1", { "SAME", "D1-DOC", "From one" });
    make_book("D2", { "SAME", "D2-DOC", "From two" });
    make_book("D2", { "OTHER", "D2-OTHER", "Other" });
    write_file("D2/JUNK.BOO", "not a book at all");
    SHELFLIST list;
    std::uint16_t not_books = 0;
    ASSERT_EQ(ScanBookDirectories("C:\\D1;C:\\D2", nullptr, &not_books, list), SHELFRC_OK);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(not_books, 1);
    // Sorted by name the three are JUNK, OTHER and SAME, hence positions 0 and 2. The file that is
    // no book is listed as well as counted.
    const SHELFBOOK* junk = GetSortedEntry(SHELFKEY_NAME, 0, false, list);
    EXPECT_STREQ(junk->name, "JUNK");
    EXPECT_NE(junk->flags & SHELFBOOK_NOTABOOK, 0);
    const SHELFBOOK* same = GetSortedEntry(SHELFKEY_NAME, 2, false, list);
    EXPECT_STREQ(same->name, "SAME");
    EXPECT_STREQ(same->directory, "C:\\D1");
    EXPECT_STREQ(same->path, "C:\\D1\\SAME.BOO");
    EXPECT_STREQ(same->shelf_title, "From one");
    EXPECT_STREQ(same->shelf_docnum, "D1-DOC");
}

TEST_F(BookScanTest, TheCurrentDirectoryIsStoredAndItsPathsStayRelative)
{
    make_book("D1", { "HERE", "HERE-DOC", "Here" });
    // Null directories mean the current one, so it has to be set first. The stored directory is a
    // full path, while the book's path stays relative to it.
    ASSERT_EQ(dos::change_dir("C:\\D1"), dos::ERR_OK);
    SHELFLIST list;
    ASSERT_EQ(ScanBookDirectories(nullptr, nullptr, nullptr, list), SHELFRC_OK);
    ASSERT_EQ(list.count(), 1);
    EXPECT_STREQ(list.entries[0].directory, "C:\\D1");
    EXPECT_STREQ(list.entries[0].path, ".\\HERE.BOO");
    EXPECT_STREQ(list.entries[0].shelf_title, "Here");
}

TEST_F(BookScanTest, NoBookFilesIsItsOwnResult)
{
    ASSERT_EQ(dos::make_dir("C:\\EMPTY"), dos::ERR_OK);
    SHELFLIST list;
    // An existing empty directory and a missing one are treated alike.
    EXPECT_EQ(ScanBookDirectories("C:\\EMPTY;C:\\MISSING", nullptr, nullptr, list), SHELFRC_NOBOOKFILES);
}

TEST_F(BookScanTest, ShelvesAreListedWithTheirHeadersAndTheUnreadableApart)
{
    write_file("S1/GOOD.BKS", dos_lines({ "", "BKSHELF=GOOD", "BKSTITLE=Good shelf", "BKIBOOKS=0" }));
    // The title stands ahead of the BKSHELF line, and this is the file expected to be unreadable.
    write_file("S1/BAD.BKS", dos_lines({ "BKSTITLE=No name line", "BKSHELF=BAD" }));
    // Its BKSHELF name differs from the one in S1, yet it counts as the duplicate: the file name
    // decides, and the earlier file stays.
    write_file("S2/GOOD.BKS", dos_lines({ "", "BKSHELF=SECOND", "BKIBOOKS=0" }));
    write_file("S2/ZED.BKS", dos_lines({ "", "BKSHELF=ZED", "BKSTITLE=Zed shelf" }));
    SHELFDIR dir;
    std::uint16_t unreadable = 0;
    ASSERT_EQ(ScanShelves("C:\\S1;C:\\S2", &unreadable, nullptr, dir), SHELFRC_OK);
    EXPECT_EQ(unreadable, 1);
    ASSERT_EQ(dir.unreadable.size(), 1u);
    EXPECT_EQ(dir.unreadable[0].file_name, "BAD");
    EXPECT_EQ(dir.unreadable[0].directory, "C:\\S1");
    EXPECT_EQ(dir.duplicates, 1);
    ASSERT_EQ(dir.count(), 2);
    EXPECT_STREQ(GetSortedShelf(SHELFKEY_NAME, 0, false, dir)->title, "Good shelf");
    EXPECT_STREQ(GetSortedShelf(SHELFKEY_NAME, 1, false, dir)->shelf_name, "ZED");
    // Compares the whole flags value, so no flag but the writable one may be set.
    EXPECT_EQ(GetSortedShelf(SHELFKEY_NAME, 0, false, dir)->flags, SHELFHDR_WRITABLE);

    SHELFDIR only_z;
    // S1 has no match for the pattern, so the single record comes from S2.
    ASSERT_EQ(ScanShelves("C:\\S1;C:\\S2", &unreadable, "Z*", only_z), SHELFRC_OK);
    EXPECT_EQ(only_z.count(), 1);
    SHELFDIR none;
    EXPECT_EQ(ScanShelves("C:\\S3", &unreadable, nullptr, none), SHELFRC_NOSHELVES);
}

} // namespace
