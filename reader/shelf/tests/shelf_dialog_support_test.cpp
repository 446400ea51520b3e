// The checks the bookshelf's creation dialogs make and the texts of the Book
// Description dialog.
#include "shelf_fixture.h"

#include "shelf/shelf_dialog_support.h"

#include <gtest/gtest.h>

using namespace shelf_test;

namespace {

// Runs the dialog helpers on small literal inputs and compares what they hand back. Only the index
// name check uses the machine fixture, because it looks for a real .BKI file along a search path;
// the startup path and description tests create no files and use plain TEST.
class ShelfDialogSupportTest : public ShelfTest {};

TEST_F(ShelfDialogSupportTest, IndexNamesAreCheckedInThisOrder)
{
    write_file("TWO/BOOKS.BKI", "x");
    struct NameCase {
        const char* name;
        IndexNameCheck check;
        const char* directory;
    };
    const std::vector<NameCase> cases = {
        { "BOOKS", IndexNameCheck::found, "C:\\TWO\\" },
        { "books.BKI", IndexNameCheck::found, "C:\\TWO\\" },
        { "BOOKS.bki", IndexNameCheck::found, "C:\\TWO\\" },
        { "BOOKS.IDX", IndexNameCheck::bad_extension, "" },
        { "C:\\TWO\\BOOKS.IDX", IndexNameCheck::qualified, "" },  // the directory part is refused first
        { "TWO\\BOOKS", IndexNameCheck::qualified, "" },
        { "A:BOOKS", IndexNameCheck::qualified, "" },
        { "OTHER", IndexNameCheck::not_found, "" },
    };
    for (const NameCase& c : cases) {
        std::string directory;
        EXPECT_EQ(CheckShelfIndexName(c.name, "C:\\ONE;C:\\TWO", directory), c.check) << c.name;
        EXPECT_EQ(directory, c.directory) << c.name;
    }
}

TEST(ShelfFileDialogTest, NewBookshelfDirectoryIsLookedForInTheStartupPath)
{
    // The match ignores case and a closing backslash: C:\SHELVES fits the second entry,
    // c:\shelves\.
    EXPECT_TRUE(DirectoryInStartupPath("C:\\SHELVES\\NEW.BKS", "C:\\BOOKS;c:\\shelves\\"));
    EXPECT_TRUE(DirectoryInStartupPath("C:\\NEW.BKS", "C:\\"));
    // A listed directory does not cover the ones below it.
    EXPECT_FALSE(DirectoryInStartupPath("C:\\SHELVES\\SUB\\NEW.BKS", "C:\\SHELVES"));
    EXPECT_FALSE(DirectoryInStartupPath("C:\\SHELVES\\NEW.BKS", ""));
}

TEST(ShelfBookDescriptionTest, DescriptionShowsTheEntrysTexts)
{
    SHELFBOOK entry;
    entry.path = "c:\\books\\alpha.boo";
    entry.shelf_docnum = "A-1";
    entry.shelf_title = "Alpha";
    entry.restriction1 = "Security";
    entry.restriction2 = "";
    entry.display_date = "11/5/93 10:00";
    const ShelfBookDescription description = DescribeShelfBook(entry);
    EXPECT_TRUE(description.found);
    EXPECT_EQ(description.file_name, "C:\\BOOKS\\ALPHA.BOO");
    EXPECT_EQ(description.restriction, "Security");
    EXPECT_EQ(description.docnum, "A-1");
    EXPECT_EQ(description.built, "11/5/93 10:00");
    // Without a path the entry counts as not found. A filled second restriction is shown instead
    // of the first, while the empty one above let "Security" through.
    entry.path = nullptr;
    entry.restriction2 = "Copyright";
    EXPECT_FALSE(DescribeShelfBook(entry).found);
    EXPECT_EQ(DescribeShelfBook(entry).restriction, "Copyright");
}

} // namespace
