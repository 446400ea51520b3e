/*
 * Treats File as a list of lines in memory with a cursor and a modified flag, loaded from disk and
 * written back on request. Edits and searches work from the cursor, and WritePhysicalFile touches
 * the disk only when the flag is set, saving the old contents to a backup first if a name is
 * given. CONFIG.SYS is created afresh before each test. Signalled events pile up in the fixture's
 * list during a test, so the checks either look at the last one or clear the list beforehand.
 */
#include "kit_test_support.h"

#include "kit/file.h"
#include "kit/file_contents.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class FileTest : public KitTest {
protected:
    void SetUp() override {
        // An override replaces the base set-up, so it has to be called explicitly. The last line
        // written here has no line end, which tells the untouched original from a file written by
        // File, where every line gets one.
        KitTest::SetUp();
        write_host_file("CONFIG.SYS", "FILES=30\r\nBUFFERS=20\r\nrem old\r\nDEVICE=X.SYS");
    }
    std::string current(File& f) { return f.CurrLine() ? f.CurrLine()->c_str() : "<none>"; }
};

TEST_F(FileTest, ReadsLinesAndWritesThemBackWithLineEnds) {
    File f(FileName("c:\\config.sys"), File::text, File::load);
    // The drive letter is raised to upper case, while the rest of the name stays as typed.
    EXPECT_STREQ(static_cast<const FileName&>(f).c_str(), "C:\\config.sys");
    // The unterminated last line counts as a line too.
    EXPECT_EQ(f.Length(), 4);
    EXPECT_EQ(current(f), "FILES=30");
    f.MoveTo(File::move_bottom);
    EXPECT_EQ(current(f), "DEVICE=X.SYS");
    EXPECT_TRUE(f.At(File::bottom));
    // Inserting after the last line leaves the cursor on DEVICE=X.SYS, although that line is then
    // no longer the last.
    f.InsLine("NEW=1", File::ins_after);
    EXPECT_EQ(current(f), "DEVICE=X.SYS");
    EXPECT_TRUE(f.IsModified());
    EXPECT_EQ(f.WritePhysicalFile(FileName("C:\\CONFIG.BAK")), File::io_ok);
    EXPECT_FALSE(f.IsModified());
    EXPECT_EQ(read_host_file("CONFIG.SYS"), "FILES=30\r\nBUFFERS=20\r\nrem old\r\nDEVICE=X.SYS\r\nNEW=1\r\n");
    // The backup is a copy of the old file on disk and not of the lines in memory, so it has
    // neither NEW=1 nor a final line end.
    EXPECT_EQ(read_host_file("CONFIG.BAK"), "FILES=30\r\nBUFFERS=20\r\nrem old\r\nDEVICE=X.SYS");
    EXPECT_EQ(current(f), "DEVICE=X.SYS"); // writing does not move the cursor
    BYTE attr = 0;
    ASSERT_EQ(dos::get_attributes("C:\\CONFIG.SYS", attr), dos::ERR_OK);
    EXPECT_TRUE(attr & dos::A_ARCH);
}

TEST_F(FileTest, UnchangedFileIsNotWritten) {
    File f(FileName("C:\\CONFIG.SYS"), File::text, File::load);
    EXPECT_EQ(f.WritePhysicalFile(FileName("C:\\CONFIG.BAK")), File::io_ok);
    // Exactly one event also shows that loading the file signalled nothing.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].category, ECAT_PROGRESS);
    EXPECT_EQ(events[0].text, "File C:\\CONFIG.SYS was not changed and is not written.\n");
    EXPECT_FALSE(FileName("C:\\CONFIG.BAK").FileExists());
}

TEST_F(FileTest, RemarksAndLineEdits) {
    File f(FileName("C:\\CONFIG.SYS"), File::text, File::load);
    struct Case {
        const char* line;
        const char* comment;
        const char* after;
    };
    // Blanks around the line are trimmed before REM goes in front, and a comment follows after " -
    // ", so " abc " with x gives "REM abc - x". A line that is already a remark, in either case,
    // stays as it is and still returns 0. An empty comment adds no dash.
    const Case cases[] = { { " abc ", "x", "REM abc - x" }, { "rem old", "y", "rem old" }, { "", "", "REM " } };
    for (const Case& c : cases) {
        f.InsLine(c.line, File::ins_top);
        // RemarkCurrLine works on the current line, so the cursor has to be brought to the new
        // line first.
        f.MoveTo(File::move_top);
        EXPECT_EQ(f.RemarkCurrLine(c.comment), 0);
        EXPECT_EQ(current(f), c.after) << c.line;
    }
    // A new first line before the current first line; the cursor stays.
    EXPECT_EQ(f.InsLine("TOP", File::ins_before), 0);
    EXPECT_EQ(current(f), "REM ");
    f.MoveTo(File::move_top);
    EXPECT_EQ(current(f), "TOP");
    // Deleting the current line makes the next one current, here the empty remark left by the last
    // table row.
    EXPECT_EQ(f.DelLine(), 0);
    EXPECT_EQ(current(f), "REM ");

    // Loading a missing file gives an empty list. DelLine then returns 1, and the first line
    // inserted becomes current even with ins_before, which has no line to refer to.
    File empty(FileName("C:\\NONE.TXT"), File::text, File::load);
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_EQ(empty.DelLine(), 1);
    EXPECT_EQ(empty.InsLine("only", File::ins_before), 0);
    EXPECT_EQ(current(empty), "only");
}

TEST_F(FileTest, SearchesLeaveTheCursorOnAMiss) {
    File f(FileName("C:\\CONFIG.SYS"), File::text, File::load);
    // GrepNext repeats the pattern of an earlier Grep, so without one it signals an error and
    // returns 0.
    EXPECT_EQ(f.GrepNext(), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].category, ECAT_ERROR);
    EXPECT_EQ(events[0].text, "There is no previous search to repeat.\n");
    f.MoveTo(File::move_next);
    EXPECT_EQ(f.Grep("nothing", File::respect, File::literal, File::forward), 0);
    EXPECT_EQ(current(f), "BUFFERS=20");
    // Grep tries the current line first and so finds BUFFERS=20 itself. GrepNext starts one line
    // further on, since it would otherwise find the same line for ever. It passes "rem old", which
    // has no equals sign, and stops at DEVICE=X.SYS.
    EXPECT_EQ(f.Grep("^[a-z]+=", File::ignore, File::gre, File::forward), 1);
    EXPECT_EQ(current(f), "BUFFERS=20");
    EXPECT_EQ(f.GrepNext(), 1);
    EXPECT_EQ(current(f), "DEVICE=X.SYS");
    // The search ends at the last line and does not wrap round to FILES=30.
    EXPECT_EQ(f.GrepNext(), 0);
    EXPECT_EQ(current(f), "DEVICE=X.SYS");
    EXPECT_EQ(f.Grep("FILES", File::respect, File::literal, File::backward), 1);
    EXPECT_EQ(current(f), "FILES=30");
    EXPECT_EQ(f.Grep("", File::respect, File::gre, File::forward), 0); // an empty pattern finds nothing
    // An unknown search kind is signalled as a fatal event and returns 0, but the process goes on.
    EXPECT_EQ(f.Grep("x", File::respect, static_cast<File::srchtarget_t>(9), File::forward), 0);
    EXPECT_EQ(events.back().category, ECAT_FATAL);
    EXPECT_EQ(events.back().text, "Program error: FC_Text::Grep received the bad value 9.\n");
}

TEST_F(FileTest, ListingMarksAndNumbersLines) {
    File f(FileName("C:\\CONFIG.SYS"), File::text, File::load);
    f.MoveTo(File::move_next);
    f.SetShowCurrent(1);
    f.SetNumberOutput(1);
    std::ostringstream out;
    out << f;
    // A line consists of its number in four columns, a blank, a star or blank for the cursor,
    // another blank and the text. The stream also receives a closing NUL, which is added to a
    // std::string here because a C string would end at it.
    EXPECT_EQ(out.str(),
              std::string("   1   FILES=30\n   2 * BUFFERS=20\n   3   rem old\n   4   DEVICE=X.SYS\n") + '\0');
}

TEST_F(FileTest, FailedWritesAreSignalledAndKeepTheEdits) {
    File f(FileName("C:\\CONFIG.SYS"), File::text, File::load);
    f.DelLine();
    // A backup onto the file itself is refused: nothing is written.
    EXPECT_EQ(f.WritePhysicalFile(FileName("C:\\CONFIG.SYS")), File::backupfailed);
    EXPECT_EQ(events.back().text, "Error 2 copying file C:\\CONFIG.SYS to C:\\CONFIG.SYS.\n");
    EXPECT_EQ(read_host_file("CONFIG.SYS"), "FILES=30\r\nBUFFERS=20\r\nrem old\r\nDEVICE=X.SYS");
    // A file held open elsewhere cannot be replaced.
    ASSERT_EQ(dos::set_attributes("C:\\CONFIG.SYS", dos::A_RDONLY), dos::ERR_OK);
    ASSERT_EQ(dos::set_in_use("C:\\CONFIG.SYS", true), dos::ERR_OK);
    // The read-only bit does not cause this failure: the same call succeeds below with the bit
    // still set, once the file is released.
    EXPECT_EQ(f.WritePhysicalFile(FileName("C:\\CONFIG.BAK")), File::openerror);
    EXPECT_EQ(events.back().category, ECAT_ERROR);
    EXPECT_EQ(events.back().text, "File C:\\CONFIG.SYS cannot be opened for writing; it was not changed.\n");
    EXPECT_TRUE(f.IsModified());
    dos::set_in_use("C:\\CONFIG.SYS", false);
    BYTE attr = 0;
    ASSERT_EQ(dos::get_attributes("C:\\CONFIG.SYS", attr), dos::ERR_OK);
    EXPECT_TRUE(attr & dos::A_RDONLY);
    // The same object is written again without repeating the edit, which shows that the failed
    // attempts lost nothing.
    EXPECT_EQ(f.WritePhysicalFile(FileName("C:\\CONFIG.BAK")), File::io_ok);
    EXPECT_EQ(read_host_file("CONFIG.SYS"), "BUFFERS=20\r\nrem old\r\nDEVICE=X.SYS\r\n");
}

TEST_F(FileTest, WriteWithoutBackupClearsTheModifiedFlag) {
    File f(FileName("C:\\CONFIG.SYS"), File::text, File::load);
    f.InsLine("LASTDRIVE=Z", File::ins_top);
    EXPECT_EQ(f.WritePhysicalFile(), File::io_ok);
    EXPECT_FALSE(f.IsModified());
    EXPECT_EQ(read_host_file("CONFIG.SYS"),
              "LASTDRIVE=Z\r\nFILES=30\r\nBUFFERS=20\r\nrem old\r\nDEVICE=X.SYS\r\n");
    // Nothing changed since: neither form writes, and no backup appears.
    events.clear();
    EXPECT_EQ(f.WritePhysicalFile(), File::io_ok);
    EXPECT_EQ(f.WritePhysicalFile(FileName("C:\\CONFIG.BAK")), File::io_ok);
    // Each of the two calls reports on its own that nothing was changed.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].text, "File C:\\CONFIG.SYS was not changed and is not written.\n");
    EXPECT_FALSE(FileName("C:\\CONFIG.BAK").FileExists());
    // A file held open elsewhere: signalled, the edit is kept.
    f.DelLine();
    ASSERT_EQ(dos::set_in_use("C:\\CONFIG.SYS", true), dos::ERR_OK);
    EXPECT_EQ(f.WritePhysicalFile(), File::openerror);
    EXPECT_EQ(events.back().text, "File C:\\CONFIG.SYS cannot be opened for writing; it was not changed.\n");
    EXPECT_TRUE(f.IsModified());
}

TEST_F(FileTest, ReadTellsMissingFromUnreadable) {
    // With noload the file is read only by ReadPhysicalFile, whose result can then be checked. A
    // missing directory on the way counts as not found, just like a missing file.
    File f(FileName("C:\\NONE.TXT"), File::text, File::noload);
    EXPECT_EQ(f.ReadPhysicalFile(), File::read_notfound);
    EXPECT_EQ(File(FileName("C:\\NODIR\\NONE.TXT"), File::text, File::noload).ReadPhysicalFile(),
              File::read_notfound);
    // A missing file may be written: there is nothing on disk to lose.
    f.InsLine("new", File::ins_top);
    EXPECT_EQ(f.WritePhysicalFile(), File::io_ok);
    EXPECT_EQ(read_host_file("NONE.TXT"), "new\r\n");

    // A directory in the file's place is there but cannot be read; its
    // empty contents are never written over it, with or without a backup.
    ASSERT_EQ(dos::make_dir("C:\\BUSY.TXT"), dos::ERR_OK);
    File busy(FileName("C:\\BUSY.TXT"), File::text, File::noload);
    EXPECT_EQ(busy.ReadPhysicalFile(), File::read_unreadable);
    // The insert sets the modified flag. Without it both writes would stop at the unchanged check
    // and never reach the refusal tested here.
    busy.InsLine("lost", File::ins_top);
    events.clear();
    EXPECT_EQ(busy.WritePhysicalFile(FileName("C:\\BUSY.BAK")), File::openerror);
    EXPECT_EQ(busy.WritePhysicalFile(), File::openerror);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].category, ECAT_ERROR);
    EXPECT_EQ(events[0].text, "File C:\\BUSY.TXT cannot be opened for writing; it was not changed.\n");
    EXPECT_TRUE(busy.IsModified());
    EXPECT_FALSE(FileName("C:\\BUSY.BAK").FileExists());
    EXPECT_TRUE(FileName("C:\\BUSY.TXT").DirExists());
    // Loading in binary mode gives no lines, so there is none to move to and MoveTo returns null.
    File binary(FileName("C:\\CONFIG.SYS"), File::binary, File::load);
    EXPECT_EQ(binary.Length(), 0);
    EXPECT_EQ(binary.MoveTo(File::move_top), nullptr);
}

} // namespace
