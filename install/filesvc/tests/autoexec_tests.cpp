// The updater line in C:\AUTOEXEC.BAT: recognised by its words, added at the
// top with the file's own line ends, removed again, every other byte kept,
// and backed up only when the file changes.
#include "autoexec.h"

#include "machine_fixture.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelcopy {
namespace {

// The two words are the updater and the backup directory. The second word repeats the directory
// that most tests also pass as the second argument, which is where the backups go.
const std::string LINE = "C:\\LOCAL\\ZELSTAGE\\ZELUPDTF.EXE C:\\OLDCFG";

class AutoexecLine : public w16test::MachineTest {
protected:
    // The backup directory is made here for the tests that count or read backups. Those that need
    // it missing or blocked pass another directory instead.
    void SetUp() override {
        MachineTest::SetUp();
        dos::make_dir("C:\\OLDCFG");
    }
    // Looks at the host file system below drive_c(), so the path is relative and uses forward
    // slashes.
    bool host_exists(const std::string& rel) { return std::filesystem::exists(drive_c() + "/" + rel); }
    // Counts by the prefix "AUTOEXEC.", so AUTOEXEC.BAT and the numbered copies all count. The
    // iterator throws when OLDCFG does not exist, so this helper relies on SetUp.
    int backups() {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(drive_c() + "/OLDCFG"))
            n += e.path().filename().string().starts_with("AUTOEXEC.") ? 1 : 0;
        return n;
    }
};

// Letter case, runs of spaces, outer spaces and the line end are ignored. A tab is not a blank
// here: the last row differs only by a tab between the words and must not match.
TEST(AutoexecCompare, CaseAndBlanksDoNotMatter) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        { "C:\\L\\ZELUPDTF.EXE C:\\OLD", "c:\\l\\zelupdtf.exe c:\\old\n", true },
        { "  C:\\L\\ZELUPDTF.EXE    C:\\OLD  ", "C:\\L\\ZELUPDTF.EXE C:\\OLD\r\n", true },
        { "C:\\L\\ZELUPDTF.EXE C:\\OLD", "C:\\L\\ZELUPDTF.EXE C:\\OLD2", false },
        { "C:\\L\\ZELUPDTF.EXE\tC:\\OLD", "C:\\L\\ZELUPDTF.EXE C:\\OLD", false },
    };
    // Only zero or not zero is checked; the sign of the result is left open.
    for (const Case& c : cases)
        EXPECT_EQ(compare_autoexec_bat_line(c.a, c.b) == 0, c.equal) << c.a << " / " << c.b;
}

// Each call that changes the file saves its previous content first. The add therefore leaves the
// original in OLDCFG/AUTOEXEC.BAT, and the remove leaves the version with the updater line in the
// next free name, AUTOEXEC.001.
TEST_F(AutoexecLine, AddPutsTheLineOnTopAndRemoveRestoresTheFile) {
    const std::string before = "@ECHO OFF\r\nPATH C:\\DOS;C:\\WINDOWS\r\nWIN\r\n";
    write_host_file("AUTOEXEC.BAT", before);

    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\OLDCFG", true), 0);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), LINE + "\r\n" + before);
    EXPECT_EQ(read_host_file("OLDCFG/AUTOEXEC.BAT"), before);

    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\OLDCFG", false), 0);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), before);
    EXPECT_EQ(read_host_file("OLDCFG/AUTOEXEC.001"), LINE + "\r\n" + before);
    // The temporary beside AUTOEXEC.BAT never stays behind.
    EXPECT_FALSE(host_exists("AUTOEXEC.001"));
}

TEST_F(AutoexecLine, OtherLinesKeepTheirBytesLineEndsAndLength) {
    // 3006 characters, so a fixed line buffer that cuts or splits long lines would show up in the
    // comparison.
    const std::string long_line = "SET X=" + std::string(3000, 'A');
    const std::string before = "REM unix\n" + long_line + "\nLAST LINE WITHOUT END";
    write_host_file("AUTOEXEC.BAT", before);
    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\OLDCFG", true), 0);
    // The file ends its lines with a bare line feed, so the added line does too. The last line has
    // no end and must not gain one.
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), LINE + "\n" + before);
    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\OLDCFG", false), 0);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), before);
}

TEST_F(AutoexecLine, ALineInOtherCaseOrSpacingIsRecognised) {
    // The line sits second, in lower case, with extra blanks. Adding must find it there and
    // neither move it nor add a second one.
    const std::string existing = "REM first\r\n  c:\\local\\zelstage\\zelupdtf.exe   c:\\oldcfg \r\nWIN\r\n";
    write_host_file("AUTOEXEC.BAT", existing);
    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\OLDCFG", true), 0);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), existing);
    EXPECT_EQ(backups(), 0);

    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\OLDCFG", false), 0);
    // Removal takes the whole line with its outer blanks and its line end, leaving no empty line
    // between its neighbours.
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), "REM first\r\nWIN\r\n");
    EXPECT_EQ(backups(), 1);
}

TEST_F(AutoexecLine, NoChangeNeverRotatesTheBackups) {
    write_host_file("AUTOEXEC.BAT", "WIN\r\n");
    const char* names[] = { "AUTOEXEC.BAT", "AUTOEXEC.001", "AUTOEXEC.002", "AUTOEXEC.003", "AUTOEXEC.004" };
    // Fills all five backup names, each holding its own index, so that the content shows which
    // backup moved where: "0" is the oldest, "4" the newest.
    for (int i = 0; i < 5; ++i)
        write_host_file(std::string("OLDCFG/") + names[i], std::to_string(i));

    // The line is not in the file, so removing it succeeds without a write and without a backup.
    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\OLDCFG", false), 0);
    EXPECT_EQ(read_host_file("OLDCFG/AUTOEXEC.BAT"), "0");

    // The sixth backup drops the oldest.
    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\OLDCFG", true), 0);
    // Every backup moves down one name: "0" is dropped, "1" takes AUTOEXEC.BAT, and the content
    // just replaced goes into AUTOEXEC.004.
    EXPECT_EQ(read_host_file("OLDCFG/AUTOEXEC.BAT"), "1");
    EXPECT_EQ(read_host_file("OLDCFG/AUTOEXEC.004"), "WIN\r\n");
    EXPECT_EQ(backups(), 5);
}

TEST_F(AutoexecLine, AMissingBackupDirectoryIsMade) {
    write_host_file("AUTOEXEC.BAT", "WIN\r\n");
    // SetUp does not make NEWOLD, so the edit has to create it before it can save the old content.
    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\NEWOLD", true), 0);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), LINE + "\r\nWIN\r\n");
    EXPECT_EQ(read_host_file("NEWOLD/AUTOEXEC.BAT"), "WIN\r\n");
}

TEST_F(AutoexecLine, ABackupThatCannotBeWrittenChangesNothing) {
    write_host_file("AUTOEXEC.BAT", "WIN\r\n");
    write_host_file("NOTDIR", "a file where the backup directory should be");
    // The backup comes before the replacement, so when it fails with 25 the edit stops while
    // AUTOEXEC.BAT still has its old content.
    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\NOTDIR", true), 25);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), "WIN\r\n");
    EXPECT_EQ(read_host_file("NOTDIR"), "a file where the backup directory should be");
    EXPECT_FALSE(host_exists("AUTOEXEC.001"));
}

TEST_F(AutoexecLine, MissingAutoexecIsLeftMissing) {
    // A missing file gives 25 as well, and no new file with only the updater line is created.
    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\OLDCFG", true), 25);
    EXPECT_FALSE(host_exists("AUTOEXEC.BAT"));
    EXPECT_EQ(backups(), 0);
}

TEST_F(AutoexecLine, AutoexecInUseStaysAsItWasWithoutABackup) {
    write_host_file("AUTOEXEC.BAT", "WIN\r\n");
    dos::set_in_use("C:\\AUTOEXEC.BAT", true);
    // A file in use has its own code, 24, unlike the 25 for a missing file or a failed backup.
    EXPECT_EQ(edit_autoexec_line(LINE, "C:\\OLDCFG", true), 24);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), "WIN\r\n");
    EXPECT_EQ(backups(), 0);
}

TEST(BatchWords, SettingsThatWouldInjectCommandsAreRefused) {
    // Each text holds something that a batch line would interpret: a command separator, a pipe, a
    // redirection, a variable, a blank that splits the word, or a line break. An empty word is
    // refused too.
    for (const char* bad : { "C:\\OLD&DEL C:\\*.*", "C:\\OLD|X", "C:\\OLD>NUL", "C:\\%PATH%", "C:\\MY DIR",
                             "C:\\OLD\r\nFORMAT C:", "" })
        EXPECT_FALSE(safe_batch_word(bad)) << bad;
    EXPECT_TRUE(safe_batch_word("C:\\APPS\\OLDCFG"));
}

} // namespace
} // namespace zelcopy
