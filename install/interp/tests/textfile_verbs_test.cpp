// The text-file verbs against real files on the machine.
#include "script_fixture.h"

#include "interp/verbs_textfile.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

class TextFiles : public kavtest::ScriptTest {};

// The last line has no line end and "files" is in lower case. The backup must keep both exactly,
// while the rewritten file gets a CR LF after its last line.
const char* const CONFIG = "DEVICE=C:\\DOS\\HIMEM.SYS\r\nfiles=20\r\nBUFFERS=15";

TEST_F(TextFiles, RemarkInsertListAndWriteWithBackup) {
    write_host_file("CONFIG.SYS", CONFIG);
    kavtest::Outcome o = RunLines(
        {"MKDIR \"C:\\SAVE\"", "RF \"C:\\CONFIG.SYS\"", "REMARKALL \"FILES=\", \"changed by setup\"",
         "GREP \"^REM files=\", \"I\"", "INSLINE \"FILES=40\"", "ECHOFILE", "WF \"BAK\", \"C:\\SAVE\""});
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_ERROR) << o.Texts(ECAT_FATAL);
    EXPECT_EQ(o.program, "---- start of file ----\n"
                         "   1   DEVICE=C:\\DOS\\HIMEM.SYS\n"
                         "   2 * REM files=20 - changed by setup\n"
                         "   3   FILES=40\n"
                         "   4   BUFFERS=15\n"
                         "---- end of file ----\n");
    EXPECT_EQ(read_host_file("SAVE/CONFIG.BAK"), CONFIG);
    EXPECT_EQ(read_host_file("CONFIG.SYS"),
              "DEVICE=C:\\DOS\\HIMEM.SYS\r\nREM files=20 - changed by setup\r\nFILES=40\r\nBUFFERS=15\r\n");
    // Remarking again changes nothing more.
    o = RunLines({"RF \"C:\\CONFIG.SYS\"", "REMARKALL \"FILES=\"", "WF \"OLD\""});
    // The line remarked by the first script keeps its single REM. FILES=40 was inserted after that
    // REMARKALL, so it is remarked only now, and without a note because no second argument was
    // given.
    EXPECT_EQ(
        read_host_file("CONFIG.SYS"),
        "DEVICE=C:\\DOS\\HIMEM.SYS\r\nREM files=20 - changed by setup\r\nREM FILES=40\r\nBUFFERS=15\r\n");
}

// GREP stops at SET TEMP and FINDNEXT at SET SOUND, so KAVHOME goes in below the last line. FIND
// with "B" then searches back up to PATH. INSLINE with "B" inserts above the current line and
// without it below. The GREP for NOTTHERE finds nothing and leaves PATH current, so "REM after
// path" still lands right under it.
TEST_F(TextFiles, SearchesMoveTheCurrentLine) {
    write_host_file("AUTOEXEC.BAT",
                    "@ECHO OFF\r\nSET TEMP=C:\\TEMP\r\nPATH C:\\DOS;C:\\WIN\r\nSET SOUND=A220\r\n");
    kavtest::Outcome o = RunLines({"RF \"C:\\AUTOEXEC.BAT\"", "GREP \"^SET \", \"I\"", "FINDNEXT",
                                   "INSLINE \"SET KAVHOME=C:\\KAV\"", "FIND \"^PATH\", \"R\", \"B\"",
                                   "INSLINE \"REM path follows\", \"B\"", "GREP \"NOTTHERE\"",
                                   "INSLINE \"REM after path\"", "WF \"OLD\""});
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_ERROR) << o.Texts(ECAT_FATAL);
    // The script has two GREP statements; the third event comes from another of its searches.
    EXPECT_EQ(o.Count("Executing grep."), 3);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), "@ECHO OFF\r\nSET TEMP=C:\\TEMP\r\nREM path follows\r\n"
                                              "PATH C:\\DOS;C:\\WIN\r\nREM after path\r\nSET SOUND=A220\r\n"
                                              "SET KAVHOME=C:\\KAV\r\n");
    EXPECT_EQ(read_host_file("AUTOEXEC.OLD"),
              "@ECHO OFF\r\nSET TEMP=C:\\TEMP\r\nPATH C:\\DOS;C:\\WIN\r\nSET SOUND=A220\r\n");
}

TEST_F(TextFiles, RefusedStatementsChangeNothing) {
    write_host_file("A.TXT", "one\r\ntwo\r\n");
    // Has compares only the start of an event, so the texts stop after the line number. FINDNEXT
    // comes with no successful search before it, and only its exit code is checked.
    struct Case {
        const char* statement;
        const char* event;
    } cases[] = {
        {"INSLINE \"x\", \"Q\"", "Statement insline in line 2"},
        {"REMARKALL \"one\", \"c\", \"X\"", "Statement remarkall in line 2"},
        {"GREP \"one\", \"Q\"", "Statement grep in line 2"},
        {"GREP \"\"", "Statement grep in line 2"},
        {"REMARKALL \"\"", "Statement remarkall in line 2"},
        {"WF \"\"", "Statement writefile in line 2"},
        {"FINDNEXT", nullptr},
    };
    for (const Case& c : cases) {
        // The INSLINE and WF at the end would change A.TXT if the run went on after the refused
        // statement, so an unchanged file shows that it stopped there.
        kavtest::Outcome o = RunLines({"RF \"C:\\A.TXT\"", c.statement, "INSLINE \"late\"", "WF \"BAK\""});
        EXPECT_EQ(o.exit, -1) << c.statement;
        if (c.event) {
            EXPECT_TRUE(o.Has(c.event)) << c.statement << o.Texts(ECAT_FATAL);
        }
        EXPECT_EQ(read_host_file("A.TXT"), "one\r\ntwo\r\n") << c.statement;
    }
    // The old interpreter still holds A.TXT from the loop, and INSLINE would find a file to work
    // on. A new one has had no RF.
    interp = std::make_unique<Interpreter>();
    kavtest::Outcome o = RunLines({"INSLINE \"x\""});
    EXPECT_TRUE(o.Has("Unexpected file type in line 1."));
}

TEST_F(TextFiles, NobackupWritesWithoutABackupAndLowerCaseIsAnExtension) {
    write_host_file("B.TXT", "one\r\n");
    kavtest::Outcome o = RunLines({"RF \"C:\\B.TXT\"", "INSLINE \"two\"", "WF \"NOBACKUP\""});
    EXPECT_TRUE(o.Has("No backup is made."));
    EXPECT_EQ(read_host_file("B.TXT"), "one\r\ntwo\r\n");
    // Counts the regular files whose name starts with "B.", so a backup under any extension would
    // make it 2.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(drive_c()))
        files += entry.is_regular_file() && entry.path().filename().string().rfind("B.", 0) == 0;
    EXPECT_EQ(files, 1) << "no backup was made";
    o = RunLines({"RF \"C:\\B.TXT\"", "INSLINE \"three\"", "WF \"nobackup\""});
    // The keyword is matched by case. Here "nobackup" is taken as the extension of a backup, which
    // holds the two lines from before this edit.
    EXPECT_EQ(read_host_file("B.NOBACKUP"), "one\r\ntwo\r\n");
}

TEST_F(TextFiles, WriteAfterANobackupWriteFindsNothingChanged) {
    write_host_file("C.TXT", "one\r\n");
    kavtest::Outcome o =
        RunLines({"RF \"C:\\C.TXT\"", "INSLINE \"two\"", "WF \"NOBACKUP\"", "WF \"BAK\"", "WF \"NOBACKUP\""});
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_ERROR) << o.Texts(ECAT_FATAL);
    // The first WF writes the file and clears its changed state, so each of the two after it, with
    // and without a backup, reports that there is nothing to write.
    EXPECT_EQ(o.Count("File C:\\C.TXT was not changed and is not written."), 2);
    EXPECT_EQ(read_host_file("C.TXT"), "one\r\ntwo\r\n");
    EXPECT_FALSE(std::filesystem::exists(drive_c() + "/C.BAK"));
    // A further edit is written again, now with its backup.
    o = RunLines({"INSLINE \"three\", \"B\"", "WF \"BAK\""});
    EXPECT_EQ(read_host_file("C.BAK"), "one\r\ntwo\r\n");
    EXPECT_EQ(read_host_file("C.TXT"), "three\r\none\r\ntwo\r\n");
}

TEST_F(TextFiles, MissingFileBecomesEmptyButAnUnreadableOneIsNeverReplaced) {
    // A file that does not exist has nothing to back up: only NOBACKUP
    // writes it.
    kavtest::Outcome o = RunLines({"RF \"C:\\NEW.TXT\"", "INSLINE \"first\"", "WF \"BAK\""});
    EXPECT_TRUE(o.Has("File C:\\NEW.TXT cannot be written (result 3)."));
    EXPECT_FALSE(std::filesystem::exists(drive_c() + "/NEW.TXT"));
    // The refused write did not lose the edit. The interpreter still holds "first", so a script
    // with nothing but WF can write it.
    o = RunLines({"WF \"NOBACKUP\""});
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_ERROR) << o.Texts(ECAT_FATAL);
    EXPECT_EQ(read_host_file("NEW.TXT"), "first\r\n");

    // A directory in the file's place: it is there, but reads fail.
    std::filesystem::create_directory(drive_c() + "/SECRET.TXT");
    o = RunLines({"RF \"C:\\SECRET.TXT\"", "SAY \"no\""});
    EXPECT_TRUE(o.Has("File C:\\SECRET.TXT cannot be read (status 2).")) << o.Texts(ECAT_FATAL);
    EXPECT_EQ(o.exit, -1);
    // The next run on the same interpreter still holds that empty file: it
    // is not written over what is there.
    o = RunLines({"INSLINE \"lost\"", "WF \"BAK\""});
    EXPECT_TRUE(o.Has("File C:\\SECRET.TXT cannot be written (result 2)."));
    EXPECT_TRUE(std::filesystem::is_directory(drive_c() + "/SECRET.TXT"));
}

} // namespace

namespace {

class UnregisteredVerbs : public kavtest::ScriptTest {
protected:
    // Runs one statement object of a class no script can name.
    template <class V> void RunVerb(const char* statement) {
        // Declared before the verb, so that the argument list is destroyed after the verb made
        // from it.
        const ArgList args(1, TextLine(statement), interp->GetVarPool(), interp->GetConstPool());
        std::unique_ptr<Verb> verb(V::CreateInstance(1, TextLine(statement), args));
        // A failed ASSERT leaves only this helper, so the verb is not executed but the calling
        // test goes on.
        ASSERT_EQ(verb->ValidateArgs(1), VRB_NOERROR);
        ASSERT_EQ(verb->ValidateArgs(0), VRB_NOERROR);
        verb->Execute(interp.get());
    }
    // Renders the held file without line numbers, each line after "* " if it is current or two
    // blanks if not. The last character that Insert writes is cut off; the newline of the last
    // line stays.
    std::string Listing() {
        std::ostringstream out;
        interp->CurrentFile()->SetNumberOutput(0);
        interp->CurrentFile()->SetShowCurrent(1);
        interp->CurrentFile()->Insert(out);
        std::string s = out.str();
        return s.substr(0, s.size() - 1);
    }
};

// Two INSBLANK calls leave a single blank line under "one", so a blank line is not doubled. With
// "B" the blank goes above, and the star stays with "one" although its position changes.
// REMARKLINE then works on that line and not on the first one of the file.
TEST_F(UnregisteredVerbs, InsblankAddsOneBlankLineAndRemarklineRemarksTheCurrentOne) {
    write_host_file("C.TXT", "one\r\ntwo\r\n");
    Run("RF \"C:\\C.TXT\"\r\n");
    kavtest::Outcome o;
    // Run has turned the handlers away from its own outcome by the time it returns, so they must
    // be set again for events of verbs executed directly.
    kavtest::Capture(*interp, o);
    RunVerb<VERB_INSBLANK>("INSBLANK");
    RunVerb<VERB_INSBLANK>("INSBLANK \"A\"");
    EXPECT_EQ(Listing(), "* one\n  \n  two\n");
    RunVerb<VERB_INSBLANK>("INSBLANK \"B\"");
    EXPECT_EQ(Listing(), "  \n* one\n  \n  two\n");
    RunVerb<VERB_REMARKLINE>("REMARKLINE \"why\"");
    EXPECT_EQ(Listing(), "  \n* REM one - why\n  \n  two\n");
    EXPECT_EQ(o.Count("Executing INSBLANK."), 3);
}

} // namespace
