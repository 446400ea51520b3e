// Copying through the exports: what cannot be copied now is staged, with the
// stage log line and the updater line in AUTOEXEC.BAT, and undone again when
// a later copy succeeds; bad input gives the code and the index of the file.
#include "service_fixture.h"

#include "stage.h"
#include "zelcopy.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zelcopy {
namespace {

// Source and destination start with different bytes, so reading APP/NEW.DLL tells whether a call
// copied at once ("new bytes") or only staged ("old bytes").
class CopyStage : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        write_host_file("SRC/NEW.DLL", "new bytes");
        write_host_file("APP/NEW.DLL", "old bytes");
    }
};

TEST_F(CopyStage, CopyOverAFileInUseIsStagedAndALaterCopyUndoesTheStage) {
    dos::set_in_use("C:\\APP\\NEW.DLL", true);
    // The flags are 0, so it is the file in use that sends this copy to the stage. The caller
    // still gets ZC_OK.
    EXPECT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "c:\\app\\new.dll", 0, ""), ZC_OK);

    EXPECT_EQ(read_host_file("APP/NEW.DLL"), "old bytes");
    // The destination was passed in lower case but is logged in upper case. Flags of 0 give the
    // default marks: set archive, leave the other three alone.
    EXPECT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\NEW.DLL|C:\\APP\\NEW.DLL|+A*H*R*S\r\n");
    EXPECT_EQ(read_host_file("LOCAL/ZELSTAGE/NEW.DLL"), "new bytes");
    EXPECT_EQ(read_host_file("LOCAL/ZELSTAGE/ZELUPDTF.EXE"), testing::UPDATER_BYTES);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), testing::UPDATER_LINE + testing::AUTOEXEC_BEFORE);

    dos::set_in_use("C:\\APP\\NEW.DLL", false);
    // The direct copy now succeeds, so the staged one must go; otherwise the next start would put
    // the staged bytes over whatever is installed by then. Removing the only line empties the log,
    // which deletes the log file and takes the updater line out again.
    EXPECT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", 0, nullptr), ZC_OK);
    EXPECT_EQ(read_host_file("APP/NEW.DLL"), "new bytes");
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/ZELSTAGE.LOG"));
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/NEW.DLL"));
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), testing::AUTOEXEC_BEFORE);
}

TEST_F(CopyStage, AnEmptiedLogThatIsAlreadyGoneCountsAsDeleted) {
    dos::set_in_use("C:\\APP\\NEW.DLL", true);
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", 0, nullptr), ZC_OK);
    ASSERT_EQ(dos::remove_file("C:\\LOCAL\\ZELSTAGE\\ZELSTAGE.LOG"), dos::ERR_OK);
    LogFile emptied;
    // Only a changed log is written back, so the flag is set by hand to send an empty log through
    // the saving path.
    emptied.changed = true;
    // The log file was removed above. Its absence must not count as a failed delete, or the
    // updater line would stay in AUTOEXEC.BAT with no work left for it.
    EXPECT_EQ(write_log_file(emptied), ZC_OK);
    EXPECT_FALSE(emptied.changed);
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/ZELSTAGE.LOG"));
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), testing::AUTOEXEC_BEFORE);
}

// Archive is set unless it is cleared by flag, while hidden, read-only and system stay "*" without
// a flag. When both set and clear are given, set wins: the second row yields "+S".
TEST_F(CopyStage, StagedCopiesCarryTheAttributeMarksOfTheFlags) {
    struct Case {
        DWORD flags;
        const char* marks;
    } cases[] = {
        { CF_STAGE, "+A*H*R*S" },
        { CF_STAGE | CF_SETSYSTEM | CF_CLEARSYSTEM, "+A*H*R+S" },
        { CF_STAGE | CF_CLEARARCHIVE | CF_SETHIDDEN | CF_CLEARREADONLY, "-A+H-R*S" },
        { CF_STAGE | CF_SETREADONLY | CF_CLEARHIDDEN | CF_CLEARSYSTEM, "+A-H+R-S" },
    };
    // Tracks which of the two names is free. The new copy is made before the older one is removed,
    // so the names alternate: NEW.DLL, then NEW.001, then NEW.DLL again.
    bool first = true;
    for (const Case& c : cases) {
        ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", static_cast<int32_t>(c.flags), ""), ZC_OK);
        // A new line for the destination replaces the old one, and the new
        // copy the older, which held the name until then.
        const char* staged = first ? "NEW.DLL" : "NEW.001";
        const char* older = first ? "NEW.001" : "NEW.DLL";
        EXPECT_EQ(stage_log(), std::string("Copy|C:\\LOCAL\\ZELSTAGE\\") + staged + "|C:\\APP\\NEW.DLL|" + c.marks + "\r\n");
        EXPECT_FALSE(host_exists(std::string("LOCAL/ZELSTAGE/") + older));
        first = !first;
    }
    // CF_STAGE holds the copy back even though the destination was free in every round.
    EXPECT_EQ(read_host_file("APP/NEW.DLL"), "old bytes");
}

TEST_F(CopyStage, TwoStagedFilesOfOneNameGetNumberedCopies) {
    write_host_file("SRC2/NEW.DLL", "second");
    // The directory of a destination has to exist already, even for a staged copy.
    dos::make_dir("C:\\APP2");
    const char* sources[] = { "C:\\SRC\\NEW.DLL", "C:\\SRC2\\NEW.DLL" };
    const char* dests[] = { "C:\\APP\\NEW.DLL", "C:\\APP2\\NEW.DLL" };
    int32_t flags[] = { CF_STAGE, CF_STAGE };
    // A start value that no call here returns, so the -1 below proves that the index was written
    // on success.
    int16_t error_at = 7;
    EXPECT_EQ(ZELCOPYMULTIPLE(2, sources, dests, flags, &error_at, nullptr, nullptr), ZC_OK);
    EXPECT_EQ(error_at, -1);
    // The staged names collide but the destinations differ, so both lines stay, in the order of
    // the calls' files.
    EXPECT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\NEW.DLL|C:\\APP\\NEW.DLL|+A*H*R*S\r\n"
                           "Copy|C:\\LOCAL\\ZELSTAGE\\NEW.001|C:\\APP2\\NEW.DLL|+A*H*R*S\r\n");
    EXPECT_EQ(read_host_file("LOCAL/ZELSTAGE/NEW.001"), "second");
}

TEST_F(CopyStage, TheStageKeepsItsOwnNamesAndItsCopiesInside) {
    write_host_file("SRC/ZELSTAGE.LOG", "not a log");
    dos::make_dir("C:\\SRC\\SUB");
    // The source has the log's own name. Its copy becomes ZELSTAGE.001, since under its own name
    // it would take the place of the log.
    EXPECT_EQ(ZELCOPY("C:\\SRC\\ZELSTAGE.LOG", "C:\\APP\\ZELSTAGE.LOG", CF_STAGE, ""), ZC_OK);
    // "/" separates too, so the staged name is the last component.
    EXPECT_EQ(ZELCOPY("C:\\SRC\\SUB/../NEW.DLL", "C:\\APP\\NEW.DLL", CF_STAGE, ""), ZC_OK);
    EXPECT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\ZELSTAGE.001|C:\\APP\\ZELSTAGE.LOG|+A*H*R*S\r\n"
                           "Copy|C:\\LOCAL\\ZELSTAGE\\NEW.DLL|C:\\APP\\NEW.DLL|+A*H*R*S\r\n");
    EXPECT_EQ(read_host_file("LOCAL/ZELSTAGE/ZELSTAGE.001"), "not a log");
}

TEST_F(CopyStage, ALogLineNeverDeletesOutsideTheStage) {
    write_host_file("IMPORTNT.DAT", "keep me");
    // A log written by hand, whose staged path points outside the stage. The copy below removes
    // the line because its destination matches, yet may delete the named file only if it lies in
    // the stage.
    write_host_file("LOCAL/ZELSTAGE/ZELSTAGE.LOG", "Copy|C:\\IMPORTNT.DAT|C:\\APP\\NEW.DLL|+A*H*R*S\r\n");
    EXPECT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", 0, ""), ZC_OK);
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/ZELSTAGE.LOG"));
    EXPECT_EQ(read_host_file("IMPORTNT.DAT"), "keep me");
}

// Paths may have at most 255 characters, counted after expansion. "[LOCAL]\" plus 247 letters is
// 255 as written, but "C:\LOCAL\" is one longer than the placeholder form, so it comes to 256 and
// gives ZC_ERR_TOOLONG.
TEST_F(CopyStage, BadPathsGiveTheirCodeAndTheIndexOfTheFile) {
    const std::string long_path = "C:\\" + std::string(253, 'A');  // 256 characters
    const std::string longest = "C:\\APP\\" + std::string(248, 'B'); // 255 characters
    const std::string expands_too_long = "[LOCAL]\\" + std::string(247, 'D'); // 256 once expanded
    struct Case {
        const char* source;
        const char* dest;
        WORD code;
    } cases[] = {
        { long_path.c_str(), "C:\\APP\\X.DLL", ZC_ERR_SOURCE },
        { "C:\\SRC\\NEW.DLL", long_path.c_str(), ZC_ERR_DEST },
        { nullptr, "C:\\APP\\X.DLL", ZC_ERR_SOURCE },
        { "C:\\SRC\\NEW.DLL", nullptr, ZC_ERR_DEST },
        { "C:\\SRC\\MISSING.DLL", "C:\\APP\\X.DLL", ZC_ERR_SOURCE },
        { "C:\\SRC", "C:\\APP\\X.DLL", ZC_ERR_SOURCE },
        { "C:\\SRC\\NEW.DLL", "C:\\APP", ZC_ERR_DEST },
        { "C:\\SRC\\NEW.DLL", "C:\\NODIR\\X.DLL", ZC_ERR_DEST },
        { "C:\\SRC\\NEW.DLL", "NOSLASH.DLL", ZC_ERR_DEST },
        { "C:\\SRC\\NEW.DLL", longest.c_str(), ZC_OK },
        { "[NOSUCH]\\NEW.DLL", "C:\\APP\\X.DLL", ZC_ERR_UNKNOWNSETTING },
        { expands_too_long.c_str(), "C:\\APP\\X.DLL", ZC_ERR_TOOLONG },
        { "[LOCAL]\\..\\SRC\\NEW.DLL", "[LOCAL]\\..\\APP\\X.DLL", ZC_OK },
        // Texts that would forge stage-log fields.
        { "C:\\SRC\\NEW.DLL|C:\\X", "C:\\APP\\X.DLL", ZC_ERR_SOURCE },
        { "C:\\SRC\\NEW.DLL", "C:\\APP\\X.DLL\nDelete|C:\\COMMAND.COM", ZC_ERR_DEST },
    };
    // The tested pair is always the second file, behind one that is good, so a failure has to
    // report index 1 and not just the start of the list.
    for (const Case& c : cases) {
        const char* sources[] = { "C:\\SRC\\NEW.DLL", c.source };
        const char* dests[] = { "C:\\APP\\FIRST.DLL", c.dest };
        // The second file is only to be staged, which shows that its paths are checked before any
        // staging and not left for the next start to fail on.
        int32_t flags[] = { 0, CF_STAGE };
        int16_t error_at = 7;
        EXPECT_EQ(ZELCOPYMULTIPLE(2, sources, dests, flags, &error_at, "APP", nullptr), c.code)
            << (c.source ? c.source : "null") << " -> " << (c.dest ? c.dest : "null");
        EXPECT_EQ(error_at, c.code == ZC_OK ? -1 : 1);
        // The file before the bad one was copied; nothing was staged.
        EXPECT_EQ(read_host_file("APP/FIRST.DLL"), "new bytes");
        // The last row puts a line feed and a whole Delete command into the destination. If it got
        // through, the log would gain a second command.
        EXPECT_EQ(stage_log().find("Delete"), std::string::npos);
    }
}

TEST_F(CopyStage, NullArraysAndErrorIndexAreRefusedQuietly) {
    // With a count of 1 and no arrays, the missing source is reported first, and the null index
    // pointer is not written to.
    EXPECT_EQ(ZELCOPYMULTIPLE(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ZC_ERR_SOURCE);
    const char* source = "C:\\SRC\\NEW.DLL";
    const char* dest = "C:\\APP\\NEW.DLL";
    // Null flags count as 0 for each file, so this is a plain copy.
    EXPECT_EQ(ZELCOPYMULTIPLE(1, &source, &dest, nullptr, nullptr, nullptr, nullptr), ZC_OK);
    EXPECT_EQ(read_host_file("APP/NEW.DLL"), "new bytes");
    // A count of 0 succeeds without reading the arrays, even with an application named.
    EXPECT_EQ(ZELCOPYMULTIPLE(0, nullptr, nullptr, nullptr, nullptr, "APP", nullptr), ZC_OK);
}

// The callback is a plain function without a context argument, so its calls are collected in a
// global. A test that uses it has to clear the list first.
std::vector<std::pair<int, std::string>> g_calls;
void record_call(int16_t left, const char* path) { g_calls.emplace_back(left, path); }

TEST_F(CopyStage, CopyingWithAnApplicationRegistersAndCallsBackTwicePerFile) {
    write_host_file("SRC/TWO.DLL", "two");
    const char* sources[] = { "[REMOTE]\\..\\SRC\\NEW.DLL", "c:\\src\\two.dll" };
    const char* dests[] = { "C:\\APP\\NEW.DLL", "C:\\APP\\TWO.DLL" };
    int32_t flags[] = { CF_AUTOUPDATE, 0 };
    g_calls.clear();
    EXPECT_EQ(ZELCOPYMULTIPLE(2, sources, dests, flags, nullptr, "Editor", record_call), ZC_OK);
    // The calls come in two full passes over the files, not two in a row for each file. The first
    // argument counts down from 2 to 1 in each pass. Paths arrive expanded and in upper case, with
    // ".." kept as it is.
    std::vector<std::pair<int, std::string>> expected = {
        { 2, "C:\\REMOTE\\..\\SRC\\NEW.DLL" }, { 1, "C:\\SRC\\TWO.DLL" },
        { 2, "C:\\REMOTE\\..\\SRC\\NEW.DLL" }, { 1, "C:\\SRC\\TWO.DLL" } };
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(read_host_file("APP/TWO.DLL"), "two");
    EXPECT_EQ(ZELSOMETHINGCHANGED(), 1);

    // A null buffer with size 0 asks for the space needed, which comes back in size. More than
    // zero shows that there is a registration to return.
    uint16_t size = 0;
    EXPECT_EQ(ZELQUERYAPPFILES("Editor", nullptr, &size), ZC_OK);
    EXPECT_GT(size, 0);
}

TEST_F(CopyStage, WithoutAnApplicationTheRegistryIsNotTouched) {
    // An empty application name means none, just as null does.
    EXPECT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", 0, ""), ZC_OK);
    EXPECT_EQ(ZELSOMETHINGCHANGED(), 0);
    EXPECT_FALSE(host_exists("WINDOWS/ZELAPPS.INI"));
}

TEST_F(CopyStage, StagingWithoutAutoexecStillRecordsTheWork) {
    dos::remove_file("C:\\AUTOEXEC.BAT");
    // Without AUTOEXEC.BAT the updater line has nowhere to go. The copy still succeeds with its
    // log line, and no AUTOEXEC.BAT is created.
    EXPECT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", CF_STAGE, ""), ZC_OK);
    EXPECT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\NEW.DLL|C:\\APP\\NEW.DLL|+A*H*R*S\r\n");
    EXPECT_FALSE(host_exists("AUTOEXEC.BAT"));
}

TEST_F(CopyStage, AnOldConfigThatWouldInjectCommandsGetsNoUpdaterLine) {
    // OLDCONFIG becomes a word of the updater line, where "&" would start a second command. The
    // line is left out, but the staging itself goes on and returns ZC_OK.
    set_setting("OLDCONFIG", "C:\\OLDCFG&DEL");
    EXPECT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", CF_STAGE, ""), ZC_OK);
    EXPECT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\NEW.DLL|C:\\APP\\NEW.DLL|+A*H*R*S\r\n");
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), testing::AUTOEXEC_BEFORE);
}

TEST_F(CopyStage, TheStageGetsTheUpdaterAgainWhenTheShareHasAnother) {
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", CF_STAGE, ""), ZC_OK);
    write_host_file("REMOTE/ZELUPDTF/ZELUPDTF.EXE", "updater, second release");
    // Prepared once while the library stays loaded.
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", CF_STAGE, ""), ZC_OK);
    EXPECT_EQ(read_host_file("LOCAL/ZELSTAGE/ZELUPDTF.EXE"), testing::UPDATER_BYTES);

    // Clears the once-per-load mark, so the next staged copy prepares the stage anew, as after a
    // fresh load of the library.
    forget_stage_prepared();
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\NEW.DLL", CF_STAGE, ""), ZC_OK);
    EXPECT_EQ(read_host_file("LOCAL/ZELSTAGE/ZELUPDTF.EXE"), "updater, second release");
}

TEST_F(CopyStage, AMissingUpdaterOnTheShareFailsTheStagedCopy) {
    dos::remove_file("C:\\REMOTE\\ZELUPDTF\\ZELUPDTF.EXE");
    int16_t error_at = 0;
    const char* source = "C:\\SRC\\NEW.DLL";
    const char* dest = "C:\\APP\\NEW.DLL";
    int32_t flags = CF_STAGE;
    // The failure comes from preparing the stage, yet it is reported against the file that needed
    // it, index 0. Neither a log line nor an updater line is left, since no updater is there to
    // carry them out.
    EXPECT_EQ(ZELCOPYMULTIPLE(1, &source, &dest, &flags, &error_at, nullptr, nullptr), ZC_ERR_COPYUPDATER);
    EXPECT_EQ(error_at, 0);
    EXPECT_EQ(stage_log(), "");
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), testing::AUTOEXEC_BEFORE);
}

} // namespace
} // namespace zelcopy
