// Reading bookshelf files: the results of the whole-file and header readers
// over well-formed, misshapen and hostile files.
#include "shelf_fixture.h"

#include "shelf/shelf_file.h"

#include <gtest/gtest.h>

using namespace shelf_test;

namespace {

// Builds bookshelf files line by line, writes them to drive C: and reads them back with the
// whole-file reader and the header reader. A table runs both readers over the same bytes, so their
// differing verdicts stand side by side. The tests after it look at single fields, at the place
// where the header reader stops, and at missing files.
const std::vector<std::string> HEADER = { "",           "BKSHELF=MYSHELF", "BKSTITLE=My shelf",
                                          "BKSDATETIME=12/01/93 09:30:00", "BKSINDEX=", "BKIDATETIME=",
                                          "BKSLEXIS=",  "BKIBOOKS=0" };

// Appends to a copy of HEADER, so each case starts from the same eight lines and none sees the
// records of another.
std::vector<std::string> with_header(std::vector<std::string> lines)
{
    std::vector<std::string> all = HEADER;
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

// The BKFLAG= line comes last because it closes a record: "I" keeps the book and "X" marks it
// removed. A case that leaves this line out has an unfinished record.
std::vector<std::string> record(const std::string& name, const std::string& flag = "I")
{
    return { "SH" + name + "-DOC", "ST  Title of " + name, "BKNAME=" + name, "BKDATETIME=11/05/93 10:00:00",
             "BKFLAG=" + flag };
}

// Puts the lists one after the other with nothing between them, which lets a case set a stray line
// exactly between two records.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Sets just the parts that name the file; the reader is to fill in the rest. The extension goes
// without its dot, and the directory may be given with or without the closing backslash, as "C:\"
// and "C:" are both used below.
SHELFHDR header_of(const char* directory, const char* name)
{
    SHELFHDR record;
    record.directory = directory;
    record.file_name = name;
    record.extension = "BKS";
    return record;
}

// One file and the verdict of each reader on it. The kept names are compared only where the
// whole-file result is SHELFRC_OK, so an empty list in the other cases says nothing about the
// entries.
struct ReadCase {
    const char* what;
    std::string bytes;
    SHELFRC whole;                    // ReadShelfFile
    SHELFRC header;                   // ReadShelfHeader
    std::vector<std::string> kept;    // names of the books read, in file order
};

class ShelfFileReaderTest : public ShelfTest {};

TEST_F(ShelfFileReaderTest, ReadersGiveEachFileItsResult)
{
    // More characters than a 16-bit length can count (65,535), and the text SHNOTARECORD is put
    // behind them on the same line.
    const std::string long_title(100000, 'x');
    // The readers ask for different things. Records without BKSHELF= satisfy the whole-file reader
    // but not the header reader, while a header without books is SHELFRC_NOBOOKS to the first and
    // fine to the second. An empty file passes as a header too. The binary cases give their
    // length, 18 and 14, because a zero byte would otherwise end the string; the first is split
    // before BKFLAG= since the B would be taken as another hex digit of \x80.
    const std::vector<ReadCase> cases = {
        { "header only", dos_lines(HEADER), SHELFRC_NOBOOKS, SHELFRC_OK, {} },
        { "two books", dos_lines(with_header(join({ record("ALPHA"), record("BETA") }))), SHELFRC_OK, SHELFRC_OK,
          { "ALPHA", "BETA" } },
        { "removed record gives its slot to the next", dos_lines(with_header(join({ record("ALPHA", "X"), record("BETA") }))),
          SHELFRC_OK, SHELFRC_OK, { "BETA" } },
        { "only removed records", dos_lines(with_header(record("ALPHA", "X"))), SHELFRC_NOBOOKS, SHELFRC_OK, {} },
        { "record without flag line at the end", dos_lines(with_header(join({ record("ALPHA"), { "SHLOST", "BKNAME=LOST" } }))),
          SHELFRC_CORRUPT, SHELFRC_OK, {} },
        { "flag line without record", dos_lines(with_header(join({ record("ALPHA"), { "BKFLAG=I" } }))), SHELFRC_CORRUPT,
          SHELFRC_OK, {} },
        { "misplaced BKSHELF=", dos_lines(with_header(join({ record("ALPHA"), { "BKSHELF=OTHER" }, record("BETA") }))),
          SHELFRC_CORRUPT, SHELFRC_OK, {} },
        { "BKSHELF= after the header's first line", dos_lines({ "BKSTITLE=T", "BKSHELF=LATE", "BKIBOOKS=0" }),
          SHELFRC_CORRUPT, SHELFRC_CORRUPT, {} },
        { "no BKSHELF= at all", dos_lines(join({ record("ALPHA") })), SHELFRC_OK, SHELFRC_CORRUPT, { "ALPHA" } },
        { "leading blanks and empty lines", dos_lines({ "", "   BKSHELF=MYSHELF", "", "  BKIBOOKS=0", "",
                                                        "   SHALPHA-DOC", "", "  ST   Title", "  BKNAME=   ALPHA",
                                                        "", "   BKFLAG=I" }),
          SHELFRC_OK, SHELFRC_OK, { "ALPHA" } },
        { "LF line ends", "BKSHELF=LF\nBKIBOOKS=0\nSHA\nBKNAME=ALPHA\nBKFLAG=I\n", SHELFRC_OK, SHELFRC_OK, { "ALPHA" } },
        { "last line without its end", "BKSHELF=LF\r\nSHA\r\nBKNAME=ALPHA\r\nBKFLAG=I", SHELFRC_OK, SHELFRC_OK, { "ALPHA" } },
        { "text after Ctrl-Z is not read", dos_lines(with_header(record("ALPHA"))) + "\x1A" + dos_lines(record("BETA")),
          SHELFRC_OK, SHELFRC_OK, { "ALPHA" } },
        { "empty file", "", SHELFRC_NOBOOKS, SHELFRC_OK, {} },
        { "truncated inside a record", dos_lines(with_header(record("ALPHA"))) + "SHBETA\r\nST  Tit", SHELFRC_CORRUPT,
          SHELFRC_OK, {} },
        { "binary bytes", std::string("SH\x00\xff\x01\r\n\x7f\x1b\x80" "BKFLAG=\x00", 18), SHELFRC_CORRUPT,
          SHELFRC_CORRUPT, {} },
        { "binary bytes without a record", std::string("\x00\xff\x01\r\nBKFLAG=\x80\n", 14), SHELFRC_NOBOOKS,
          SHELFRC_CORRUPT, {} },
        // A long title is one line: its tail is not read as a record of its own.
        { "line of 100,000 characters", dos_lines(with_header(join({ { "SHLONG", "ST  " + long_title + "SHNOTARECORD",
                                                                        "BKNAME=LONG", "BKFLAG=I" } }))),
          SHELFRC_OK, SHELFRC_OK, { "LONG" } },
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("CASE.BKS", c.bytes);
        // A new list for each case, so entries of an earlier file cannot be mistaken for this
        // one's.
        SHELFLIST list;
        EXPECT_EQ(ReadShelfFile("C:\\CASE.BKS", "", list), c.whole);
        if (c.whole == SHELFRC_OK) {
            std::vector<std::string> names;
            for (const SHELFBOOK& entry : list.entries)
                names.push_back(entry.name ? entry.name : "<null>");
            EXPECT_EQ(names, c.kept);
        }
        SHELFDIR dir;
        SHELFHDR record = header_of("C:\\", "CASE");
        EXPECT_EQ(ReadShelfHeader(record, dir), c.header);
        // Compared after both readers have run, and for the corrupt files as well as the good
        // ones.
        EXPECT_EQ(read_file("CASE.BKS"), c.bytes) << "a reader wrote to the file";
    }
}

TEST_F(ShelfFileReaderTest, RecordFieldsAreReadAsTheKeysSay)
{
    // The two records differ on purpose: the first has blanks around its values, an empty date and
    // a path line, the second has no title and no path but a full date.
    write_file("FIELDS.BKS", dos_lines(with_header({ "SHDOC 1 ", "ST   Spaced title", "BKNAME=  NAMED",
                                                     "BKDATETIME=", "QRXNAME=C:\\BOOKS\\NAMED.BOO", "BKFLAG=I",
                                                     "SHDOC2", "BKNAME=SECOND", "BKDATETIME=01/02/03 04:05:06",
                                                     "BKFLAG=I" })));
    SHELFLIST list;
    ASSERT_EQ(ReadShelfFile("C:\\FIELDS.BKS", "", list), SHELFRC_OK);
    ASSERT_EQ(list.entries.size(), 2u);
    const SHELFBOOK& first = list.entries[0];
    EXPECT_STREQ(first.shelf_docnum, "DOC 1 ");   // verbatim
    EXPECT_STREQ(first.shelf_title, "Spaced title");
    EXPECT_STREQ(first.name, "NAMED");
    EXPECT_EQ(first.shelf_date, nullptr);          // an empty date leaves no date
    EXPECT_EQ(first.display_date, nullptr);
    EXPECT_STREQ(first.path, "C:\\BOOKS\\NAMED.BOO");
    // Compared as a whole, so any further bit, such as SHELFBOOK_INDEXED, fails the test.
    EXPECT_EQ(first.flags, SHELFBOOK_UNREAD | SHELFBOOK_DOSNAME);
    EXPECT_EQ(first.ordinal, 0);
    EXPECT_STREQ(list.entries[1].shelf_date, "01/02/03 04:05:06");
    EXPECT_EQ(list.entries[1].ordinal, 1);
    // BKSINDEX= is empty in HEADER, so both books count as outside the index.
    EXPECT_EQ(list.outside_index, 2);
    EXPECT_STREQ(list.shelf_name, "MYSHELF");
    EXPECT_STREQ(list.shelf_title, "My shelf");
    EXPECT_STREQ(list.folder, "C:\\");
    // The longest number is "DOC 1 " with its trailing blank, 6 characters; the field holds one
    // more than that.
    EXPECT_EQ(list.longest_docnum, 7);
}

TEST_F(ShelfFileReaderTest, HeaderReaderStopsAtTheFirstRecord)
{
    // BKIBOOKS=7 stands behind the SH line on purpose: a reader that went on past the first record
    // would report 7 books.
    write_file("HDR.BKS", dos_lines({ "", "BKSHELF=  HDRSHELF", "BKSTITLE=  A title", "BKSDATETIME=12/01/93 09:30:00",
                                     "BKSINDEX= IDX", "BKIDATETIME=12/03/93 08:00:00", "BKSLEXIS= lex", "SHA",
                                     "BKIBOOKS=7" }));
    SHELFDIR dir;
    SHELFHDR record = header_of("C:", "HDR");
    ASSERT_EQ(ReadShelfHeader(record, dir), SHELFRC_OK);
    EXPECT_STREQ(record.shelf_name, "HDRSHELF");
    EXPECT_STREQ(record.title, "A title");
    EXPECT_STREQ(record.stamp, "12/01/93 09:30:00");
    EXPECT_NE(record.display_stamp, nullptr);
    EXPECT_STREQ(record.index_name, "IDX");
    EXPECT_STREQ(record.lexis, "lex");
    EXPECT_EQ(record.index_books, 0) << "BKIBOOKS= after the first record is not read";
    // "A title" has 7 characters and the field again holds one more.
    EXPECT_EQ(dir.longest_title, 8);
}

TEST_F(ShelfFileReaderTest, MissingFileIsNotFound)
{
    SHELFLIST list;
    EXPECT_EQ(ReadShelfFile("C:\\NONE.BKS", "", list), SHELFRC_NOFILE);
    // A null path gives the same result as a file that does not exist.
    EXPECT_EQ(ReadShelfFile(nullptr, "", list), SHELFRC_NOFILE);
    SHELFDIR dir;
    SHELFHDR record = header_of("C:\\", "NONE");
    EXPECT_EQ(ReadShelfHeader(record, dir), SHELFRC_NOFILE);
}

} // namespace
