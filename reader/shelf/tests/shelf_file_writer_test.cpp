// Writing bookshelf files: the bytes of a new bookshelf, of books added,
// removed and added again, the time stamp's line, and writers that meet.
#include "shelf_fixture.h"

#include "shelf/book_scan.h"
#include "shelf/shelf_file.h"

#include <win/dos.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace shelf_test;

namespace {

// Creates bookshelves, adds and removes books through the writer functions and compares the
// resulting files with lines put together here. Each test starts from two compiled books and an
// empty shelf. add_scanned reads the shelf and scans the books anew on each call, so from one step
// to the next only the file carries state. Stamps taken from the clock are masked before
// comparing. Other tests cover stamp formats, and the last one lets two processes add to one
// shelf.
const std::vector<std::string> NEW_HEADER = { "",           "BKSHELF=MYSHELF",    "BKSTITLE=My shelf",
                                              "BKSDATETIME=<stamp>", "BKSINDEX=", "BKIDATETIME=",
                                              "BKSLEXIS=",  "BKIBOOKS=0" };

// The lines the writer gives a book made by make_book. Number, title and date have to agree with
// the book specifications in SetUp and with the default build date in BookSpec. The DOSNAME= line
// holds the full path of the book.
std::vector<std::string> written_record(const std::string& name, const std::string& flag = "I")
{
    return { "SH" + name + "-DOC", "ST  The " + name + " book", "BKNAME=" + name, "BKDATETIME=11/05/93 10:00:00",
             "DOSNAME=C:\\BOOKS\\" + name + ".BOO", "BKFLAG=" + flag };
}

// The expected bytes are masked like the real ones, which also turns each BKDATETIME= value into
// <stamp>. The <stamp> already in NEW_HEADER does not match the pattern and stays as it is.
std::string shelf_bytes(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> lines = NEW_HEADER;
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return mask_stamps(dos_lines(lines));
}

// Gives each test C:\BOOKS with ALPHA and BETA and the empty bookshelf C:\SHELF\MY.BKS.
class ShelfFileWriterTest : public ShelfTest {
protected:
    void SetUp() override
    {
        // The base class has to go first, since the books and the directory are written to the
        // drive it sets up.
        ShelfTest::SetUp();
        for (const char* name : { "ALPHA", "BETA" })
            make_book("BOOKS", { name, std::string(name) + "-DOC", std::string("The ") + name + " book" });
        ASSERT_EQ(dos::make_dir("C:\\SHELF"), dos::ERR_OK);
        SHELFCREATE create { "C:\\SHELF\\MY.BKS", "", "MYSHELF", "My shelf", "", "" };
        ASSERT_EQ(CreateShelfFile(create), SHELFRC_OK);
    }

    // Adds the scanned books of C:\BOOKS at name positions to C:\SHELF\MY.BKS.
    SHELFRC add_scanned(std::vector<std::uint16_t> positions, std::uint16_t* failed)
    {
        SHELFLIST shelf;
        const SHELFRC read = ReadShelfFile("C:\\SHELF\\MY.BKS", "", shelf);
        // A shelf just created reads as SHELFRC_NOBOOKS, which is no obstacle to adding.
        EXPECT_TRUE(read == SHELFRC_OK || read == SHELFRC_NOBOOKS) << read;
        SHELFLIST scan;
        EXPECT_EQ(ScanBookDirectories("C:\\BOOKS", "", nullptr, scan), SHELFRC_OK);
        // The null second argument means that the books go to the shelf just read, not to another
        // file. Positions count in name order, so 0 is ALPHA and 1 is BETA.
        return AddShelfBooks(positions.data(), nullptr, static_cast<std::uint16_t>(positions.size()), SHELFKEY_NAME,
                             true, &scan, "", false, failed, shelf);
    }

    std::string shelf() const { return mask_stamps(read_file("SHELF/MY.BKS")); }
};

TEST_F(ShelfFileWriterTest, CreateAddRemoveAddWritesTheseBytes)
{
    EXPECT_EQ(shelf(), shelf_bytes({}));

    // Starts at 9 so that the 0 expected below must have been written by the call.
    std::uint16_t failed = 9;
    ASSERT_EQ(add_scanned({ 0, 1 }, &failed), SHELFRC_OK);
    EXPECT_EQ(failed, 0);
    const std::string added = shelf_bytes({ written_record("ALPHA"), written_record("BETA") });
    EXPECT_EQ(shelf(), added);

    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\SHELF\\MY.BKS", "", list), SHELFRC_OK);
    const std::uint16_t first = 0;
    ASSERT_EQ(RemoveShelfBooks(SHELFKEY_NAME, &first, 1, false, list), SHELFRC_OK);
    EXPECT_EQ(shelf(), shelf_bytes({ written_record("ALPHA", "X"), written_record("BETA") }));
    EXPECT_EQ(LiveCount(list), 1);
    // The removed book no longer takes a position, so BETA moves from 1 to 0.
    ASSERT_NE(GetSortedEntry(SHELFKEY_NAME, 0, false, list), nullptr);
    EXPECT_STREQ(GetSortedEntry(SHELFKEY_NAME, 0, false, list)->name, "BETA");

    // Adding it again rewrites its own flag line: the file keeps its length.
    ASSERT_EQ(add_scanned({ 0 }, &failed), SHELFRC_OK);
    EXPECT_EQ(shelf(), added);
    // A book already on the shelf is not written twice.
    ASSERT_EQ(add_scanned({ 0, 1 }, &failed), SHELFRC_OK);
    EXPECT_EQ(shelf(), added);

    // Read into a new list, to show that the file itself holds two live books and no doubled
    // record.
    SHELFLIST again;
    ASSERT_EQ(ReadShelfFile("C:\\SHELF\\MY.BKS", "", again), SHELFRC_OK);
    EXPECT_EQ(LiveCount(again), 2);
}

TEST_F(ShelfFileWriterTest, AddingKeepsTheOpenListInStep)
{
    SHELFLIST shelf;
    ASSERT_EQ(ReadShelfFile("C:\\SHELF\\MY.BKS", "", shelf), SHELFRC_NOBOOKS);
    SHELFLIST scan;
    ASSERT_EQ(ScanBookDirectories("C:\\BOOKS", "", nullptr, scan), SHELFRC_OK);
    // BETA is given before ALPHA, yet the lookups below have to find them in sorted order, by
    // title and by name.
    const std::uint16_t positions[] = { 1, 0 };
    std::uint16_t failed = 0;
    ASSERT_EQ(AddShelfBooks(positions, nullptr, 2, SHELFKEY_TITLE, true, &scan, "", false, &failed, shelf), SHELFRC_OK);
    ASSERT_EQ(LiveCount(shelf), 2);
    EXPECT_STREQ(GetSortedEntry(SHELFKEY_TITLE, 0, false, shelf)->shelf_title, "The ALPHA book");
    EXPECT_STREQ(GetSortedEntry(SHELFKEY_NAME, 1, false, shelf)->name, "BETA");
    EXPECT_EQ(shelf.outside_index, 2);
}

TEST_F(ShelfFileWriterTest, BooksGoToAnotherShelfUnlessTheirFileIsGone)
{
    std::uint16_t failed = 0;
    ASSERT_EQ(add_scanned({ 0, 1 }, &failed), SHELFRC_OK);
    // Name and title are the same as those of MY.BKS, so that shelf_bytes gives the right header
    // for this file too.
    SHELFCREATE create { "C:\\SHELF\\OTHER.BKS", "", "MYSHELF", "My shelf", "", "" };
    ASSERT_EQ(CreateShelfFile(create), SHELFRC_OK);
    // The record in MY.BKS stays, so the list read next still offers a book whose file is gone.
    ASSERT_EQ(dos::remove_file("C:\\BOOKS\\BETA.BOO"), dos::ERR_OK);

    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\SHELF\\MY.BKS", "", list), SHELFRC_OK);
    const std::uint16_t positions[] = { 0, 1 };
    // No scan list is passed, so the positions refer to the open bookshelf. The result is
    // SHELFRC_OK although one book was left out; a caller learns of that only from the failed
    // count.
    ASSERT_EQ(AddShelfBooks(positions, "C:\\SHELF\\OTHER.BKS", 2, SHELFKEY_NAME, false, nullptr, "", false, &failed,
                            list),
              SHELFRC_OK);
    EXPECT_EQ(failed, 1) << "the book that vanished is reported, not written";
    EXPECT_EQ(mask_stamps(read_file("SHELF/OTHER.BKS")), shelf_bytes({ written_record("ALPHA") }));
    EXPECT_EQ(LiveCount(list), 2) << "the open bookshelf's own list is not changed";
}

TEST_F(ShelfFileWriterTest, UnwritableShelfIsNotFoundAndNotChanged)
{
    // Kept unmasked: even a new time stamp in the file would count as a change.
    const std::string before = read_file("SHELF/MY.BKS");
    ASSERT_EQ(dos::set_attributes("C:\\SHELF\\MY.BKS", dos::A_RDONLY), dos::ERR_OK);
    std::uint16_t failed = 0;
    EXPECT_EQ(add_scanned({ 0 }, &failed), SHELFRC_NOFILE);
    SHELFLIST list;
    // The path is all that is set in this list, and it is where RemoveShelfBooks takes its file
    // from.
    list.full_path = "C:\\SHELF\\MY.BKS";
    const std::uint16_t first = 0;
    EXPECT_EQ(RemoveShelfBooks(SHELFKEY_NAME, &first, 1, false, list), SHELFRC_NOFILE);
    EXPECT_EQ(read_file("SHELF/MY.BKS"), before);
    // Creating over an existing read-only shelf has to fail before the old contents are cut off.
    SHELFCREATE create { "C:\\SHELF\\MY.BKS", "", "NEW", "New", "", "" };
    EXPECT_EQ(CreateShelfFile(create), SHELFRC_NOFILE);
    EXPECT_EQ(read_file("SHELF/MY.BKS"), before);
}

TEST_F(ShelfFileWriterTest, StampIsWrittenOnlyWhereItFits)
{
    struct StampCase {
        const char* what;
        std::string old_line;
        std::string expected;  // the line after a stamp, masked
    };
    // The stamp is written over the old one in place, so the line cannot grow. A stamp takes 17
    // characters: the old value with " and more" has 26, which leaves 9 blanks, while "1/1/90" has
    // only 6 and writing there would run into the next line.
    const std::vector<StampCase> cases = {
        { "same length", "BKSDATETIME=01/01/90 00:00:00", "BKSDATETIME=<stamp>" },
        { "longer old line is padded", "BKSDATETIME=01/01/90 00:00:00 and more", "BKSDATETIME=<stamp>         " },
        { "shorter old line is left", "BKSDATETIME=1/1/90", "BKSDATETIME=1/1/90" },
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("SHELF/MY.BKS", dos_lines({ "", "BKSHELF=S", c.old_line, "BKSINDEX=", "BKIBOOKS=0" }));
        std::uint16_t failed = 0;
        ASSERT_EQ(add_scanned({ 0 }, &failed), SHELFRC_OK);
        // The record is appended in each case, also where the stamp did not fit.
        EXPECT_EQ(shelf(), mask_stamps(dos_lines({ "", "BKSHELF=S", c.expected, "BKSINDEX=", "BKIBOOKS=0" }) +
                                       dos_lines(written_record("ALPHA"))));
    }
}

TEST_F(ShelfFileWriterTest, NewRecordStartsOnALineOfItsOwnAtTheTextsEnd)
{
    struct EndCase {
        const char* what;
        std::string before;
        std::string kept;  // what comes before the new record
    };
    // The first file lacks its last line end, so CR LF is put in before the record, although the
    // file itself uses LF. In the second both Ctrl-Z bytes have to go, because the readers stop at
    // the first one and would not see a record behind it.
    const std::vector<EndCase> cases = {
        { "an unended last line", "BKSHELF=S\nBKIBOOKS=0", "BKSHELF=S\nBKIBOOKS=0\r\n" },
        { "a Ctrl-Z after the text", "BKSHELF=S\r\nBKIBOOKS=0\r\n\x1A\x1A", "BKSHELF=S\r\nBKIBOOKS=0\r\n" },
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("SHELF/MY.BKS", c.before);
        std::uint16_t failed = 0;
        ASSERT_EQ(add_scanned({ 0 }, &failed), SHELFRC_OK);
        // These files have no BKSDATETIME= line, so nothing depends on the clock and the bytes are
        // compared unmasked, the date of the book included.
        EXPECT_EQ(read_file("SHELF/MY.BKS"), c.kept + dos_lines(written_record("ALPHA")));
    }
}

TEST_F(ShelfFileWriterTest, StampsKeepTheYearWithinTheCentury)
{
    std::tm time {};
    // tm_year counts from 1900 and tm_mon from 0, so this is January 5, 2000. The year is written
    // as 00, not 100.
    time.tm_year = 100;
    time.tm_mon = 0;
    time.tm_mday = 5;
    time.tm_hour = 7;
    time.tm_min = 8;
    time.tm_sec = 9;
    EXPECT_EQ(FormatShelfStamp(time), "000105 07:08:09");
    // The stored order is year, month, day, and the display puts the year last. A text without a
    // time, as on the next line, gives a date alone.
    EXPECT_EQ(ShelfStampToDisplay("000105 07:08:09"), "01/05/00 07:08:09");
    EXPECT_EQ(ShelfStampToDisplay("991231"), "12/31/99");
}

// One display object formats a run of texts, repeated and not, each as a
// display of its own would.
TEST_F(ShelfFileWriterTest, DateDisplaysFollowEachTextInTurn)
{
    // Set before the display object is made, so that its output differs visibly from the mm/dd/yy
    // input.
    WriteProfileString("intl", "sShortDate", "dd/MM/yyyy");
    ShelfDateDisplay display;
    // The empty text stands between two equal dates, so a result kept from an earlier call must
    // neither show up for it nor be lost in a wrong form afterwards. Two-digit years go both ways
    // here: 99 gives 1999 and 00 gives 2000.
    const std::pair<const char*, const char*> cases[] = {
        { "12/31/99", "31/12/1999" }, { "12/31/99", "31/12/1999" }, { "01/05/00", "05/01/2000" },
        { "", "" },                   { "12/31/99", "31/12/1999" },
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(display.Format(text), shown) << text;
    // Repeats a text, changes date and time, then gives a date without a time; a new object for
    // each text supplies the expected value.
    for (const char* text : { "01/05/00 07:08:09", "01/05/00 07:08:09", "12/31/99 23:59:00", "01/05/00" })
        EXPECT_EQ(display.Format(text), ShelfDateDisplay().Format(text)) << text;
}

TEST_F(ShelfFileWriterTest, NewShelfCountsTheBooksOfItsIndex)
{
    make_index("BOOKS", "BOOKS", { "C:\\BOOKS\\ALPHA.BOO", "C:\\BOOKS\\BETA.BOO" }, "12/03/93 08:00:00");
    // The index name is given with leading blanks and without a directory: the file gets
    // BKSINDEX=BOOKS, and the index is found through the search path C:\BOOKS. BKIBOOKS= is 2
    // because the index has two books, though the shelf itself has none yet.
    SHELFCREATE create { "C:\\SHELF\\IDX.BKS", "C:\\BOOKS", "IDXSHELF", "Indexed", "  BOOKS", "lexis" };
    ASSERT_EQ(CreateShelfFile(create), SHELFRC_OK);
    EXPECT_EQ(mask_stamps(read_file("SHELF/IDX.BKS")),
              dos_lines({ "", "BKSHELF=IDXSHELF", "BKSTITLE=Indexed", "BKSDATETIME=<stamp>", "BKSINDEX=BOOKS",
                          "BKIDATETIME=<stamp>", "BKSLEXIS=lexis", "BKIBOOKS=2" }));
}

// Two programs add books to one bookshelf at the same time: the lock on the
// file makes each one find and append after the other's records.
TEST_F(ShelfFileWriterTest, TwoProcessesAddingAtOnceLoseNothing)
{
    constexpr int BOOKS_EACH = 30;
    // The directory name is part of each book name, ONE0 to ONE29 and TWO0 to TWO29, so no book is
    // passed over as already on the shelf.
    for (const char* dir : { "ONE", "TWO" })
        for (int i = 0; i < BOOKS_EACH; ++i)
            make_book(dir, { std::string(dir) + std::to_string(i), std::string(dir) + "-" + std::to_string(i), "Book" });
    // Runs in a child process, where a failed EXPECT would not reach the parent's test result, so
    // trouble is reported through the return value.
    auto add_all = [](const char* dir) {
        SHELFLIST scan;
        if (ScanBookDirectories(dir, "", nullptr, scan) != SHELFRC_OK)
            return 1;
        // Adds one book per call and reads the shelf again each time, which gives the two
        // processes many chances to meet between reading and writing.
        for (std::uint16_t i = 0; i < scan.count(); ++i) {
            SHELFLIST shelf;
            const SHELFRC read = ReadShelfFile("C:\\SHELF\\MY.BKS", "", shelf);
            std::uint16_t failed = 0;
            if ((read != SHELFRC_OK && read != SHELFRC_NOBOOKS) ||
                AddShelfBooks(&i, nullptr, 1, SHELFKEY_NAME, true, &scan, "", false, &failed, shelf) != SHELFRC_OK ||
                failed != 0)
                return 1;
        }
        return 0;
    };
    std::vector<pid_t> children;
    for (const char* dir : { "C:\\ONE", "C:\\TWO" }) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves at once with _exit; otherwise it would run on through the rest of the
        // test and the cleanup that belongs to the parent.
        if (child == 0)
            ::_exit(add_all(dir));
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first; a child
        // ended by a signal fails here as well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SHELFLIST shelf;
    ASSERT_EQ(ReadShelfFile("C:\\SHELF\\MY.BKS", "", shelf), SHELFRC_OK);
    // 60 books: a record overwritten by the other process would make the count smaller. ALPHA and
    // BETA from SetUp are never added here.
    EXPECT_EQ(LiveCount(shelf), 2 * BOOKS_EACH);
}

} // namespace
