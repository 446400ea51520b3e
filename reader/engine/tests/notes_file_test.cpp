/*
 * Checks how notes files are opened, read, added to, rewritten and deleted, down to the exact
 * bytes on disk. A test usually writes a file from the host side, opens it through its DOS path
 * and then compares both the file and the entries held in memory. New notes at the end are
 * appended, while inserting, replacing and deleting rewrite the file by way of a side file. An
 * open notes object keeps a writable file locked, so a test must drop or close it before opening
 * the same file again.
 */
#include "book_notes.h"

#include <machine_fixture.h>
#include <win/dos.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace {

// Lines joined with CR LF, as the files are on disk.
std::string dos_lines(std::initializer_list<std::string> lines) {
    // Every line gets its CR LF, the last one too, so header and records can simply be joined.
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

// A header is four lines long, and records begin right after it, at offset HEADER_42.size(). The
// fixed 1994 date lets a test tell whether the header has been rewritten.
const std::string HEADER_42 = dos_lines({
    "Internal Version 4.2;",
    "Notes: Document GUIDE; Docnum SC09-1234;",
    "       User ANONYMUS; Date 19940301; Time 10:20:30; Node LUMORAWIN;",
    "Security Confidential",
});

// The engine gets DOS paths, while REL names the same file below the host directory that stands
// for drive C.
const char* PATH = "C:\\NOTES\\GUIDE.NTF";
// Side file for rewrites; it must be gone after a successful one.
const char* TMP = "C:\\NOTES\\GUIDE.TMP";
const std::string REL = "NOTES/GUIDE.NTF";

class NotesFileTest : public w16test::MachineTest {
protected:
    // Returns null if the open fails, because the check here only records the failure. Callers
    // therefore assert on the pointer before using it.
    std::unique_ptr<BKNOTES> open_ok(const std::string& bytes) {
        write_host_file(REL, bytes);
        std::unique_ptr<BKNOTES> notes;
        EXPECT_EQ(BkOpenNotes(PATH, notes), 0);
        return notes;
    }
    std::string file() const { return read_host_file(REL); }
    bool exists() const { return std::filesystem::exists(drive_c() + "/" + REL); }
};

TEST_F(NotesFileTest, OpenRefusesFilesThatAreNotNotesFiles) {
    // The first line may have at most 84 characters: the version text has 21, and 64 more make 85.
    // The last two cases have a good header and fail on the record line.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "empty file", "" },
        { "first line of 85 characters", dos_lines({ "Internal Version 4.2;" + std::string(64, 'x') }) },
        { "lower-case first word", dos_lines({ "internal Version 4.2;", "a", "b", "c" }) },
        { "version 4.3", dos_lines({ "Internal Version 4.3;", "a", "b", "c" }) },
        { "version without ';'", dos_lines({ "Internal Version 4.2", "a", "b", "c" }) },
        { "other first word", dos_lines({ "Internals Version 4.2;", "a", "b", "c" }) },
        { "record line that is not one", HEADER_42 + dos_lines({ "1.1&01,02 garbage" }) },
        { "negative line count", HEADER_42 + dos_lines({ "1.1&01,02 000000.000000.000000.000003.000001 -1" }) },
    };
    for (const auto& c : cases) {
        write_host_file(REL, c.bytes);
        std::unique_ptr<BKNOTES> notes;
        // A refused file gives -2 and no object, unlike a missing file, which gives -3 and an
        // empty object.
        EXPECT_EQ(BkOpenNotes(PATH, notes), -2) << c.name;
        EXPECT_EQ(notes, nullptr) << c.name;
    }
}

TEST_F(NotesFileTest, OpenAcceptsBothVersionsAndBothFirstWords) {
    // The separator follows the version and not the first word: 4.2 goes with '&' and 4.1 with
    // '-'.
    const struct {
        std::string first;
        char separator;
    } cases[] = {
        { "Internal Version 4.2;", '&' },
        { "Internal Version 4.1;", '-' },
        { "BETATEST Version 4.1;", '-' },
        { "Internal Version 4.2;" + std::string(63, 'x'), '&' },   // 84 characters
    };
    for (const auto& c : cases) {
        // The object goes away at the end of each pass and releases the file, so the next case can
        // write and open it.
        auto notes = open_ok(dos_lines({ c.first, "a", "b", "c" }));
        ASSERT_NE(notes, nullptr) << c.first;
        EXPECT_EQ(notes->separator, c.separator) << c.first;
        EXPECT_EQ(BkGetNoteCount(*notes), 0) << c.first;
    }
}

TEST_F(NotesFileTest, MissingFileGivesAnEmptyObject) {
    std::unique_ptr<BKNOTES> notes;
    // The result is -3, yet an object is handed out, because writing the first note needs one.
    EXPECT_EQ(BkOpenNotes(PATH, notes), -3);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(BkGetNoteCount(*notes), 0);
    EXPECT_EQ(BkDeleteNote(BkNotePlace(1, 1), 0, PATH, TMP, 0, *notes), -3);
}

TEST_F(NotesFileTest, LoadsPositionedAndUnpositionedRecordsWithOffsets) {
    const std::string records = dos_lines({
        "2.1&03,04 000000.000000.000000.000007.000003 2",
        "first line",
        "second line",
        "OLD 000000.000000.000000.000009. 1",
        "unpositioned",
    });
    auto notes = open_ok(HEADER_42 + records);
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(BkGetNoteCount(*notes), 2);
    // Just the first of the two records has a place.
    EXPECT_EQ(notes->positioned, 1u);
    const BKNOTEENTRY& a = notes->entries[0];
    EXPECT_EQ(a.topic, 7);
    EXPECT_EQ(a.line, 3);
    EXPECT_EQ(a.column, 4);
    // Offsets are byte positions in the file and point at the start of the record line.
    EXPECT_EQ(a.offset, HEADER_42.size());
    const BKNOTEENTRY& b = notes->entries[1];
    EXPECT_EQ(b.topic, 9);
    EXPECT_EQ(b.line, 0);
    // A missing line and column are loaded as 0, and the topic is still taken from its group.
    EXPECT_EQ(b.column, 0);
    EXPECT_EQ(file().substr(b.offset, 3), "OLD");

    std::uint16_t entry = 0;
    // An offset of 0 means the note is looked up by place and column. Text comes back with LF
    // where the file has CR LF, and entry gets the note's number, counted from 1.
    EXPECT_EQ(BkReadNote(BkNotePlace(7, 3), 4, &entry, 0, *notes), "first line\nsecond line\n");
    EXPECT_EQ(entry, 1);
    // An offset inside a note starts no entry.
    EXPECT_EQ(BkReadNote(0, 0, &entry, a.offset + 3, *notes), std::nullopt);
}

TEST_F(NotesFileTest, NoteTextGivesPrefixAndFirstLineWithCarriageReturnBlanked) {
    // The text line ends in CR CR LF. The last two characters are the line end, and the CR left
    // over comes back as a blank.
    auto notes = open_ok(HEADER_42 + "1.2.3&01,00 000000.000000.000000.000002.000001 1\r\nedit text\r\r\n");
    ASSERT_NE(notes, nullptr);
    BKNOTETEXT record;
    ASSERT_EQ(BkGetNoteText(*notes, 1, record), 0);
    EXPECT_STREQ(record.prefix, "1.2.3");
    EXPECT_STREQ(record.text, "edit text \n");
    // Notes are numbered from 1, so with one note both 2 and 0 are past the end.
    EXPECT_EQ(BkGetNoteText(*notes, 2, record), BKRC_END);
    EXPECT_EQ(BkGetNoteText(*notes, 0, record), BKRC_END);
}

TEST_F(NotesFileTest, FirstNoteCreatesFileWithHeader) {
    std::unique_ptr<BKNOTES> notes;
    ASSERT_EQ(BkOpenNotes(PATH, notes), -3);
    // Opening gave -3 even without the directory, but writing does not create it, so it has to
    // exist before the first note.
    std::filesystem::create_directories(drive_c() + "/NOTES");
    ASSERT_EQ(BkWriteNote(BkNotePlace(12, 5), 7, "Hello\nworld\n", "3.4", PATH, TMP, 0, *notes), 0);
    const std::string bytes = file();
    const std::regex expected("Internal Version 4\\.2;\r\n"
                              "Notes: Document GUIDE; Docnum ;\r\n"
                              "       User ANONYMUS; Date \\d{8}; Time \\d\\d:\\d\\d:\\d\\d; Node LUMORAWIN;\r\n"
                              "Security \r\n"
                              "3\\.4&05,07 000000\\.000000\\.000000\\.000012\\.000005 2\r\n"
                              "Hello\r\nworld\r\n");
    EXPECT_TRUE(std::regex_match(bytes, expected)) << bytes;
    ASSERT_EQ(BkGetNoteCount(*notes), 1);
    // The offset already includes the header written in the same call.
    EXPECT_EQ(notes->entries[0].offset, bytes.find("3.4&"));
}

TEST_F(NotesFileTest, FileThatCannotBeCreatedGivesMinusSix) {
    std::unique_ptr<BKNOTES> notes;
    const char* nowhere = "C:\\NODIR\\GUIDE.NTF";
    // A missing directory looks like a missing file when opening; the difference shows only when
    // the file is to be created.
    ASSERT_EQ(BkOpenNotes(nowhere, notes), -3);
    EXPECT_EQ(BkWriteNotesHeader(nowhere, *notes), -6);
    EXPECT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "a\n", "A", nowhere, "C:\\NODIR\\GUIDE.TMP", 0, *notes), -6);
    // A note that could not be written must not stay in memory either.
    EXPECT_EQ(BkGetNoteCount(*notes), 0);
}

TEST_F(NotesFileTest, FileMadeMeanwhileIsNotOverwritten) {
    std::unique_ptr<BKNOTES> notes;
    ASSERT_EQ(BkOpenNotes(PATH, notes), -3);
    const std::string theirs = HEADER_42 + "T&01,00 000000.000000.000000.000001.000001 1\r\ntheirs\r\n";
    // The file appears after the open has reported it missing, so the object still takes it for
    // absent. Creating it must then fail with -6 and leave the other contents alone.
    write_host_file(REL, theirs);
    EXPECT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "mine\n", "M", PATH, TMP, 0, *notes), -6);
    EXPECT_EQ(file(), theirs);
}

TEST_F(NotesFileTest, AppendKeepsHeaderAndVersion41KeepsItsSeparator) {
    const std::string header41 = dos_lines({ "Internal Version 4.1;", "Notes: Document GUIDE; Docnum X;",
                                             "       User ANONYMUS; Date 19940301; Time 10:20:30; Node N;",
                                             "Security " });
    auto notes = open_ok(header41);
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(BkWriteNote(BkNotePlace(1, 2), 3, "note\n", "1", PATH, TMP, 0, *notes), 0);
    // The header stays byte for byte as it was, and the new record uses '-' because the file is
    // version 4.1.
    EXPECT_EQ(file(), header41 + "1-02,03 000000.000000.000000.000001.000002 1\r\nnote\r\n");
}

TEST_F(NotesFileTest, TextWithoutFinalLineEndKeepsNextRecordIntact) {
    auto notes = open_ok(HEADER_42);
    ASSERT_NE(notes, nullptr);
    // The text gets a line end and counts as one line. Otherwise the record line of the next note
    // would run on from "no end" and be lost at the next open.
    ASSERT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "no end", "A", PATH, TMP, 0, *notes), 0);
    ASSERT_EQ(BkWriteNote(BkNotePlace(2, 1), 0, "second\n", "B", PATH, TMP, 0, *notes), 0);
    EXPECT_EQ(file(), HEADER_42 + "A&01,00 000000.000000.000000.000001.000001 1\r\nno end\r\n"
                                  "B&01,00 000000.000000.000000.000002.000001 1\r\nsecond\r\n");
    std::unique_ptr<BKNOTES> again;
    // The first object has to go before the file is opened again, or the open would be locked out
    // with -7.
    notes.reset();
    ASSERT_EQ(BkOpenNotes(PATH, again), 0);
    EXPECT_EQ(BkGetNoteCount(*again), 2);
}

TEST_F(NotesFileTest, AppendAfterALastLineWithoutLineEndStartsANewLine) {
    std::string header = HEADER_42;
    // Cuts the final CR LF off the header, so its fourth line is left open.
    header.resize(header.size() - 2);
    auto notes = open_ok(header);
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "a\n", "A", PATH, TMP, 0, *notes), 0);
    EXPECT_EQ(file(), HEADER_42 + "A&01,00 000000.000000.000000.000001.000001 1\r\na\r\n");
    // The offset counts the two bytes added to end the open line, so it equals the size of the
    // full header.
    EXPECT_EQ(notes->entries[0].offset, HEADER_42.size());
}

TEST_F(NotesFileTest, ShortHeaderIsFilledUpSoAppendedNotesAreFoundAgain) {
    auto notes = open_ok("Internal Version 4.2;");
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "a\n", "A", PATH, TMP, 0, *notes), 0);
    // The single line is ended and three empty lines follow, which makes the four header lines.
    // Without them the record would be read as part of the header.
    EXPECT_EQ(file(), "Internal Version 4.2;\r\n\r\n\r\n\r\nA&01,00 000000.000000.000000.000001.000001 1\r\na\r\n");
    notes.reset();
    std::unique_ptr<BKNOTES> again;
    ASSERT_EQ(BkOpenNotes(PATH, again), 0);
    ASSERT_EQ(BkGetNoteCount(*again), 1);
    std::uint16_t entry = 0;
    EXPECT_EQ(BkReadNote(BkNotePlace(1, 1), 0, &entry, 0, *again), "a\n");
}

TEST_F(NotesFileTest, SamePlaceInsertsWithFlagAndReplacesWithout) {
    auto notes = open_ok(HEADER_42);
    ASSERT_NE(notes, nullptr);
    const std::uint32_t place = BkNotePlace(4, 2);
    ASSERT_EQ(BkWriteNote(place, 1, "first\n", "P", PATH, TMP, 0, *notes), 0);
    // With the flag set to 1, a note at an occupied place goes in front of the one already there.
    ASSERT_EQ(BkWriteNote(place, 1, "second\n", "P", PATH, TMP, 1, *notes), 0);
    ASSERT_EQ(BkGetNoteCount(*notes), 2);
    std::uint16_t entry = 0;
    // Both notes share one place, so only the offset can tell them apart.
    EXPECT_EQ(BkReadNote(0, 0, &entry, notes->entries[0].offset, *notes), "second\n");
    EXPECT_EQ(BkReadNote(0, 0, &entry, notes->entries[1].offset, *notes), "first\n");

    // With the flag at 0 the first note found at the place is replaced: "second" goes and "first"
    // stays.
    ASSERT_EQ(BkWriteNote(place, 1, "third\nline\n", "P", PATH, TMP, 0, *notes), 0);
    ASSERT_EQ(BkGetNoteCount(*notes), 2);
    EXPECT_EQ(BkReadNote(0, 0, &entry, notes->entries[0].offset, *notes), "third\nline\n");
    EXPECT_EQ(BkReadNote(0, 0, &entry, notes->entries[1].offset, *notes), "first\n");
    // The entry offsets are those of the file as rewritten.
    const std::string bytes = file();
    for (const BKNOTEENTRY& e : notes->entries)
        EXPECT_EQ(bytes.substr(e.offset, 2), "P&");
    EXPECT_FALSE(std::filesystem::exists(drive_c() + "/NOTES/GUIDE.TMP"));
}

TEST_F(NotesFileTest, ReplaceOnlyHitsTheNoteAtThePlace) {
    auto notes = open_ok(HEADER_42);
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(BkWriteNote(BkNotePlace(5, 9), 0, "later\n", "L", PATH, TMP, 0, *notes), 0);
    // No note at (5, 2): the later note stays and the new one goes before it.
    ASSERT_EQ(BkWriteNote(BkNotePlace(5, 2), 0, "earlier\n", "E", PATH, TMP, 0, *notes), 0);
    ASSERT_EQ(BkGetNoteCount(*notes), 2);
    EXPECT_EQ(notes->entries[0].line, 2);
    EXPECT_EQ(notes->entries[1].line, 9);
    std::uint16_t entry = 0;
    // The later note is found by its place as number 2, since the entries are kept in order of
    // place.
    EXPECT_EQ(BkReadNote(BkNotePlace(5, 9), 0, &entry, 0, *notes), "later\n");
    EXPECT_EQ(entry, 2);
}

TEST_F(NotesFileTest, HeaderTimeChangesOnRewriteNotOnAppend) {
    auto notes = open_ok(HEADER_42);
    ASSERT_NE(notes, nullptr);
    // The file holds no notes yet, so this is an append and the old header date stays.
    ASSERT_EQ(BkWriteNote(BkNotePlace(3, 3), 0, "a\n", "X", PATH, TMP, 0, *notes), 0);
    EXPECT_NE(file().find("Date 19940301; Time 10:20:30;"), std::string::npos);
    // The same place again means a replacement, which rewrites the file and puts the current date
    // and time in the header. User, node and security line are carried over.
    ASSERT_EQ(BkWriteNote(BkNotePlace(3, 3), 0, "b\n", "X", PATH, TMP, 0, *notes), 0);
    const std::string bytes = file();
    EXPECT_EQ(bytes.find("19940301"), std::string::npos);
    EXPECT_TRUE(std::regex_search(bytes, std::regex("\r\n       User ANONYMUS; Date \\d{8}; Time \\d\\d:\\d\\d:\\d\\d; "
                                                    "Node LUMORAWIN;\r\nSecurity Confidential\r\n")))
        << bytes;
}

TEST_F(NotesFileTest, LongHeaderLinesSurviveARewrite) {
    const std::string line2 = "Notes: Document GUIDE; Docnum " + std::string(170, 'D') + ";";
    // The fixed start has 30 characters, and 170 more plus the semicolon make 201.
    ASSERT_EQ(line2.size(), 201u);
    const std::string header = dos_lines({ "Internal Version 4.2;", line2,
                                           "       User ANONYMUS; Date 19940301; Time 10:20:30; Node LUMORAWIN;",
                                           "Security S" });
    auto notes = open_ok(header + "X&01,00 000000.000000.000000.000001.000001 1\r\n" + std::string(300, 't') + "\r\n");
    ASSERT_NE(notes, nullptr);
    std::uint16_t entry = 0;
    EXPECT_EQ(BkReadNote(BkNotePlace(1, 1), 0, &entry, 0, *notes), std::string(300, 't') + "\n");
    ASSERT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "new\n", "X", PATH, TMP, 0, *notes), 0);
    const std::string bytes = file();
    // 23 is the first line's 21 characters and its CR LF; the 2 at the end is the CR LF of the
    // long line.
    EXPECT_EQ(bytes.substr(0, 23 + line2.size() + 2), "Internal Version 4.2;\r\n" + line2 + "\r\n");
    EXPECT_NE(bytes.find("\r\nSecurity S\r\nX&01,00 000000.000000.000000.000001.000001 1\r\nnew\r\n"),
              std::string::npos);
    EXPECT_EQ(bytes.find("ttt"), std::string::npos);
}

TEST_F(NotesFileTest, DeleteRemovesNotesAndTheFileWithTheLast) {
    auto notes = open_ok(HEADER_42);
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "one\n", "A", PATH, TMP, 0, *notes), 0);
    ASSERT_EQ(BkWriteNote(BkNotePlace(2, 1), 0, "two\n", "B", PATH, TMP, 0, *notes), 0);
    // No note exactly at the place, and an offset inside a note: nothing goes.
    EXPECT_EQ(BkDeleteNote(BkNotePlace(1, 0), 0, PATH, TMP, 0, *notes), -4);
    EXPECT_EQ(BkDeleteNote(0, 0, PATH, TMP, notes->entries[0].offset + 1, *notes), -4);
    EXPECT_EQ(BkGetNoteCount(*notes), 2);

    ASSERT_EQ(BkDeleteNote(BkNotePlace(1, 1), 0, PATH, TMP, 0, *notes), 0);
    ASSERT_EQ(BkGetNoteCount(*notes), 1);
    std::uint16_t entry = 0;
    EXPECT_EQ(BkReadNote(BkNotePlace(2, 1), 0, &entry, 0, *notes), "two\n");
    // The offset is read from the entry after the first delete has moved this note forward in the
    // file, so it has to be up to date for the note to be found.
    ASSERT_EQ(BkDeleteNote(0, 0, PATH, TMP, notes->entries[0].offset, *notes), 0);
    EXPECT_EQ(BkGetNoteCount(*notes), 0);
    // Removing the last note removes the file, header included.
    EXPECT_FALSE(exists());
}

TEST_F(NotesFileTest, FailedRewriteLosesNothing) {
    auto notes = open_ok(HEADER_42);
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "keep me\n", "K", PATH, TMP, 0, *notes), 0);
    const std::string before = file();
    // The side file cannot be made: a directory stands in its place.
    std::filesystem::create_directories(drive_c() + "/NOTES/GUIDE.TMP");
    // Replacing and deleting both need the side file, so both fail with -5 and leave the file and
    // the entries as they were.
    EXPECT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "replacement\n", "K", PATH, TMP, 0, *notes), -5);
    EXPECT_EQ(BkDeleteNote(BkNotePlace(1, 1), 0, PATH, TMP, 0, *notes), -5);
    EXPECT_EQ(file(), before);
    std::uint16_t entry = 0;
    EXPECT_EQ(BkReadNote(BkNotePlace(1, 1), 0, &entry, 0, *notes), "keep me\n");
}

TEST_F(NotesFileTest, SecondOpenForUpdateIsLockedOut) {
    auto first = open_ok(HEADER_42);
    ASSERT_NE(first, nullptr);
    std::unique_ptr<BKNOTES> second;
    EXPECT_EQ(BkOpenNotes(PATH, second), -7);
    EXPECT_EQ(second, nullptr);
    // The lock holds through a rewrite as well.
    ASSERT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "a\n", "A", PATH, TMP, 0, *first), 0);
    // Writing to the same place replaces the note and so goes through the side file, where the
    // lock could be lost when the files are exchanged.
    ASSERT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "b\n", "A", PATH, TMP, 0, *first), 0);
    EXPECT_EQ(BkOpenNotes(PATH, second), -7);
    // Closing releases the lock although the object itself still exists.
    BkCloseNotes(*first);
    EXPECT_EQ(BkOpenNotes(PATH, second), 0);
    // The second write replaced the first, so one note is left.
    EXPECT_EQ(BkGetNoteCount(*second), 1);
}

TEST_F(NotesFileTest, ReadOnlyFileIsReadButNeverWritten) {
    write_host_file(REL, HEADER_42 + "X&01,00 000000.000000.000000.000001.000001 1\r\nold\r\n");
    ASSERT_EQ(dos::set_attributes(PATH, dos::A_RDONLY), dos::ERR_OK);
    std::unique_ptr<BKNOTES> first, second;
    ASSERT_EQ(BkOpenNotes(PATH, first), 0);
    // A read-only file can be opened twice at once, since neither object takes the lock for
    // updating.
    ASSERT_EQ(BkOpenNotes(PATH, second), 0);
    EXPECT_EQ(first->read_only, 1);
    EXPECT_EQ(BkGetNoteCount(*first), 1);
    const std::string before = file();
    // The three calls cover an append, a replacement and a delete; each gives -5.
    EXPECT_EQ(BkWriteNote(BkNotePlace(9, 9), 0, "new\n", "Y", PATH, TMP, 0, *first), -5);
    EXPECT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "new\n", "X", PATH, TMP, 0, *first), -5);
    EXPECT_EQ(BkDeleteNote(BkNotePlace(1, 1), 0, PATH, TMP, 0, *first), -5);
    EXPECT_EQ(file(), before);
    EXPECT_FALSE(std::filesystem::exists(drive_c() + "/NOTES/GUIDE.TMP"));
    EXPECT_EQ(BkGetNoteCount(*first), 1);
}

TEST_F(NotesFileTest, CountsNotesInsideARange) {
    auto notes = open_ok(HEADER_42);
    ASSERT_NE(notes, nullptr);
    // The places sit just inside and just outside the ranges below: a neighbour topic on either
    // side, and columns at 0, 10 and 200.
    const struct {
        std::uint16_t topic, line, column;
    } places[] = { { 1, 5, 0 }, { 2, 1, 10 }, { 2, 3, 0 }, { 2, 3, 200 }, { 2, 4, 0 }, { 3, 3, 0 } };
    for (const auto& p : places)
        ASSERT_EQ(BkWriteNote(BkNotePlace(p.topic, p.line), p.column, "n\n", "N", PATH, TMP, 0, *notes), 0);
    const struct {
        BKNOTERANGE range;
        std::uint16_t count;
    } cases[] = {
        { { 2, 3, 0, 3, 255 }, 2 },
        { { 2, 1, 11, 3, 0 }, 1 },
        { { 2, 0, 0, 9, 255 }, 4 },
        { { 4, 0, 0, 9, 255 }, 0 },
        { { 1, 5, 0, 5, 0 }, 1 },
    };
    for (const auto& c : cases) {
        // Starts at 99 so that a count of 0 must really have been stored.
        std::uint16_t count = 99;
        EXPECT_EQ(BkCountNotesInRange(c.range, &count, *notes), 0);
        EXPECT_EQ(count, c.count) << c.range.topic << " " << c.range.start_line;
    }
}

TEST_F(NotesFileTest, PrefixWithBlanksIsMadeSafe) {
    auto notes = open_ok(HEADER_42);
    ASSERT_NE(notes, nullptr);
    const std::string prefix = "1 2\t3&4\r\n" + std::string(80, 'p');
    ASSERT_EQ(BkWriteNote(BkNotePlace(1, 1), 0, "t\n", prefix.c_str(), PATH, TMP, 0, *notes), 0);
    BKNOTETEXT record;
    ASSERT_EQ(BkGetNoteText(*notes, 1, record), 0);
    // Blank, tab, '&', CR and LF each become '_', because they would break up the record line. The
    // first 9 characters and 50 of the p's remain, so the prefix is cut at 59 characters.
    EXPECT_EQ(std::string(record.prefix), "1_2_3_4__" + std::string(51, 'p').substr(0, 50));
    std::unique_ptr<BKNOTES> again;
    notes.reset();
    ASSERT_EQ(BkOpenNotes(PATH, again), 0);
    // Reading the file afresh shows that the record line can still be taken apart.
    EXPECT_EQ(BkGetNoteCount(*again), 1);
}

} // namespace
