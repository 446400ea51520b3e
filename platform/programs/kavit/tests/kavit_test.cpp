// kavit end to end: real scripts run by the program in a temporary machine
// root; output, exit status and the files left behind are compared.
#include "groupwel.h"
#include "machine_fixture.h"
#include "run_program.h"

#include "win/user.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Result = w16test::ProgramRun;

// Runs the built kavit program on small scripts and compares its exit status, both output streams
// and the files it leaves. Most tests use Script, which writes C:\RUN.KVS and runs it; the others
// pass their own words through Kavit_. Files on the machine's drive C are prepared and read back
// from the host side. Many messages are compared in full, so a change of wording in kavit or the
// interpreter has to be made here too. Variables a run depends on are set before the program
// starts and put back afterwards.
class Kavit : public w16test::MachineTest {
protected:
    // Runs kavit with the arguments.
    Result Kavit_(const std::vector<std::string>& args) {
        return w16test::run_program(w16test::built_program("kavit"), args, root());
    }
    // Writes C:\RUN.KVS and runs it.
    Result Script(const std::string& text, bool trace = false) {
        // The file stays after the run, so a test that wants the script to be missing has to
        // remove it first.
        write_host_file("RUN.KVS", text);
        return trace ? Kavit_({"/T", "C:\\RUN.KVS"}) : Kavit_({"C:\\RUN.KVS"});
    }
};

TEST_F(Kavit, OutputProgressAndExitCode) {
    // The "+" that ends the comment line continues it, so the next line belongs to the comment and
    // is not run as a statement. SAY without a value writes an empty line, and EXIT ends the run
    // before the last SAY.
    Result r =
        Script("* greeting +\r\nthis line is swallowed\r\nASSIGN NAME, \"World\"\r\nSAY \"Hello, \"\r\n"
               "SAY NAME\r\nSAY\r\nEXIT 7\r\nSAY \"not reached\"\r\n");
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(r.out, "Hello, \nWorld\n\n");
    // Without /T on_event lets through the interpreter's own notices but not the statement lines,
    // which start with "> ".
    EXPECT_EQ(r.err,
              "Program C:\\RUN.KVS loaded.\nRunning program C:\\RUN.KVS.\nProgram ended with exit code 7.\n");

    // The same notices again, now with the traced statements, their results and the progress text
    // of the verb between them.
    r = Script("ASSIGN X, \"a\"\r\nINSSTRING X, \"b\", 1\r\n", true);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "Program C:\\RUN.KVS loaded.\nRunning program C:\\RUN.KVS.\n"
                     ">    1: ASSIGN X, \"a\"\n>    2: INSSTRING X, \"b\", 1\nExecuting insstring.\n   R(1)\n"
                     "Program ended with exit code 0.\n");
}

TEST_F(Kavit, ExitStatusOfRunsAndOfScriptsThatCannotBeLoaded) {
    struct Case {
        const char* script; // nullptr: no script file at all
        int status;
    } cases[] = {
        {"SAY 1\r\n", 0}, {"EXIT 3\r\n", 3},        {"SAY NOVALUE\r\n", 255},
        {"", 2},          {"* nothing\r\n\r\n", 2}, {"ASSIGN \"X\", 1\r\nSAY 1\r\n", 2},
        {nullptr, 2},
    };
    for (const Case& c : cases) {
        // Otherwise the row without a script would find the file of the row before it.
        std::filesystem::remove(drive_c() + "/RUN.KVS");
        const Result r = c.script ? Script(c.script) : Kavit_({"C:\\RUN.KVS"});
        EXPECT_EQ(r.status, c.status) << (c.script ? c.script : "(missing)") << r.err;
        // A script is loaded as a whole before its first statement runs: the correct SAY 1 after
        // the bad ASSIGN must print nothing.
        if (c.status == 2) {
            EXPECT_EQ(r.out, "");
        }
    }
    // No script name at all gives the usage text and the same status as a script that cannot be
    // loaded.
    EXPECT_EQ(Kavit_({}).status, 2);
}

TEST_F(Kavit, WordsAfterTheScriptAreItsArgumentsAndLeftUnused) {
    write_host_file("RUN.KVS", "SAY \"ran\"\r\nEXIT 4\r\n");
    // run_kavit skips all words once it has the script. A /T taken as an option would add trace
    // lines to standard error, and --help would print the usage instead of "ran".
    for (const std::vector<std::string>& args :
         { std::vector<std::string>{ "C:\\RUN.KVS", "/Q" }, { "C:\\RUN.KVS", "/T", "--help", "B.KVS" } }) {
        const Result r = Kavit_(args);
        EXPECT_EQ(r.status, 4) << r.err;
        EXPECT_EQ(r.out, "ran\n");
        EXPECT_EQ(r.err, "Program C:\\RUN.KVS loaded.\nRunning program C:\\RUN.KVS.\nProgram ended with exit code 4.\n");
    }
}

TEST_F(Kavit, ALinuxPathNamesTheScript) {
    // The path has no drive letter and the script's line ends in a bare newline, so both host
    // forms have to be accepted.
    const std::string host = root() + "/linux.kvs";
    std::ofstream(host) << "SAY \"from linux\"\n";
    const Result r = Kavit_({host});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "from linux\n");
}

// The last line has no line end and one key is in lower case: the edited file gains the line end,
// the backup must not, and REMARKALL "FILES=" must still match.
const char* const CONFIG = "DEVICE=C:\\DOS\\HIMEM.SYS\r\nfiles=20\r\nBUFFERS=15";
const char* const AUTOEXEC = "@ECHO OFF\r\nSET TEMP=C:\\TEMP\r\nPATH C:\\DOS;C:\\WIN\r\nSET SOUND=A220\r\n";

TEST_F(Kavit, EditsStartupFilesAndProfilesAndGroups) {
    write_host_file("CONFIG.SYS", CONFIG);
    write_host_file("AUTOEXEC.BAT", AUTOEXEC);
    // APP.INI lies in the second directory of DPATH, so the bare name in the script is found only
    // if the search goes on past C:\CFG.
    write_host_file("ETC/APP.INI", "[Settings]\r\n");
    ::setenv("DPATH", "C:\\CFG;C:\\ETC", 1);
    // INSLINE adds after the line last found. In CONFIG.SYS that is the remarked files line; in
    // AUTOEXEC.BAT, GREP stops at SET TEMP and FINDNEXT moves on to SET SOUND, so SET KAVHOME
    // becomes the last line. INSSTRING without a position puts its text in front of HOME's value.
    // WF saves the old file under the given extension, in C:\SAVE when that is named and otherwise
    // beside the file.
    const Result r =
        Script("MKDIR \"C:\\SAVE\"\r\n"
               "RF \"C:\\CONFIG.SYS\"\r\n"
               "REMARKALL \"FILES=\", \"changed by setup\"\r\n"
               "GREP \"^REM files=\", \"I\"\r\n"
               "INSLINE \"FILES=40\"\r\n"
               "WF \"BAK\", \"C:\\SAVE\"\r\n"
               "RF \"C:\\AUTOEXEC.BAT\"\r\n"
               "GREP \"^SET \", \"I\"\r\n"
               "FINDNEXT\r\n"
               "ASSIGN HOME, \"C:\\KAV\"\r\n"
               "INSSTRING HOME, \"SET KAVHOME=\"\r\n"
               "INSLINE HOME\r\n"
               "WF \"OLD\"\r\n"
               "ADDINI \"APP.INI\", \"Settings\", \"Mode\", \"Fast\"\r\n"
               "GETINI \"APP.INI\", \"Settings\", \"Mode\", MODE\r\n"
               "SAY MODE\r\n"
               "CREATEWINOBJECT \"Kav Tools\"\r\n"
               "CREATEWINOBJECT \"Kav Tools\", \"Kav\", \"C:\\KAV\\KAVIW.EXE\", \"C:\\KAV\"\r\n");
    ::unsetenv("DPATH");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_host_file("CONFIG.SYS"),
              "DEVICE=C:\\DOS\\HIMEM.SYS\r\nREM files=20 - changed by setup\r\nFILES=40\r\nBUFFERS=15\r\n");
    EXPECT_EQ(read_host_file("SAVE/CONFIG.BAK"), CONFIG);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), "@ECHO OFF\r\nSET TEMP=C:\\TEMP\r\nPATH C:\\DOS;C:\\WIN\r\n"
                                              "SET SOUND=A220\r\nSET KAVHOME=C:\\KAV\r\n");
    EXPECT_EQ(read_host_file("AUTOEXEC.OLD"), AUTOEXEC);
    EXPECT_EQ(read_host_file("ETC/APP.INI"), "[Settings]\r\nMode=Fast\r\n");
    // The notices of ADDINI and GETINI go to standard output, in between the script's own text.
    EXPECT_EQ(r.out, "Writing [Settings] Mode=Fast to C:\\ETC\\APP.INI.\n"
                     "Reading [Settings] Mode from C:\\ETC\\APP.INI.\nFast\n");
    // The second CREATEWINOBJECT names the same group, so it must add its item there and not make
    // another group.
    const auto groups = groupwel::ReadStore();
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].items.size(), 1u);
    EXPECT_EQ(groups[0].items[0].command_line, "C:\\KAV\\KAVIW.EXE");
}

TEST_F(Kavit, BadInputIsReportedAndChangesNothing) {
    // 1,048,576 characters stay below kavit's own limit of 16 MiB for a script, so it is the
    // interpreter's check of the argument that answers.
    const std::string big = "ASSIGN X, \"" + std::string(1 << 20, 'x') + "\"\r\n";
    struct Case {
        std::string script;
        // 2 when loading refuses the script, 255 when the run stops at a statement, 0 when the
        // fault is only reported and the script still runs to its end.
        int status;
        const char* err; // a text standard error holds
    } cases[] = {
        {"RF \"C:\\KEEP.TXT\"\r\nINSLINE (bad)\r\nWF \"BAK\"\r\n", 2,
         "Character \"(\" is not allowed in line 2."},
        {"RF \"C:\\KEEP.TXT\"\r\nINSLINE \"x\"\r\nWF \"BAK\" +\r\n", 0,
         "The last line of the program ends with \"+\"."},
        {"RF \"C:\\KEEP.TXT\"\r\nNOSUCHVERB 1\r\nINSLINE \"x\"\r\nWF \"BAK\"\r\n", 255,
         "Unknown statement \"NOSUCHVERB\" in line 2."},
        {"COPYFILE \"C:\\MISSING.TXT\", \"C:\\KEEP.TXT\"\r\n", 255,
         "Source file C:\\MISSING.TXT not found (line 1)."},
        // reported while loading; the statement still runs
        {"SAY \"caf\xe9\"\r\n", 0, "Character \"\xe9\" is not allowed in line 1."},
        // the value is left out, so the statement lacks an argument
        {big + "COPYFILE \"C:\\KEEP.TXT\", \"C:\\COPY.TXT\"\r\n", 2, "Argument too long in line 1."},
    };
    for (const Case& c : cases) {
        // The row with status 0 really rewrites KEEP.TXT and leaves KEEP.BAK, so both are reset
        // before each row.
        write_host_file("KEEP.TXT", "keep\r\n");
        std::filesystem::remove(drive_c() + "/KEEP.BAK");
        const Result r = Script(c.script);
        // Only the start of each text is shown on failure, since the last script is over a
        // megabyte long.
        EXPECT_EQ(r.status, c.status) << c.script.substr(0, 60) << "\n" << r.err.substr(0, 300);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.script.substr(0, 60) << "\n"
                                                        << r.err.substr(0, 300);
        // With status 0 the WF statement did run, so only the other rows must leave the file as it
        // was and make no backup.
        if (c.status != 0) {
            EXPECT_EQ(read_host_file("KEEP.TXT"), "keep\r\n") << c.script.substr(0, 60);
            EXPECT_FALSE(std::filesystem::exists(drive_c() + "/KEEP.BAK"));
        }
        EXPECT_FALSE(std::filesystem::exists(drive_c() + "/COPY.TXT"));
    }
}

TEST_F(Kavit, HelpAndVersionAreNotScriptNames) {
    for (const char* arg : {"--help", "-h", "/?"}) {
        const Result r = Kavit_({arg});
        EXPECT_EQ(r.status, 0) << arg;
        // Help that was asked for goes to standard output with status 0; the same text for a
        // missing script goes to standard error with status 2.
        EXPECT_EQ(r.out.rfind("usage: kavit [/T] SCRIPT [ARG...]\n", 0), 0u) << arg << r.out << r.err;
    }
    const Result version = Kavit_({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kavit 1.0\n");
}

// A code outside 0-255 would be cut to its low byte (EXIT 256 would read
// as success): it gives 255, and the code is said.
TEST_F(Kavit, ExitCodesThatDoNotFitAStatusGive255AndAreSaid) {
    struct Case {
        const char* line;
        int status;
        const char* said; // kavit's own line on standard error, "" for none
    } cases[] = {
        {"EXIT 255", 255, ""},
        {"EXIT 256", 255, "kavit: exit code 256 does not fit an exit status; status 255.\n"},
        {"EXIT -5", 255, "kavit: exit code -5 does not fit an exit status; status 255.\n"},
        {"EXIT 9999999999999", 255, "kavit: exit code 2147483647 does not fit an exit status; status 255.\n"},
    };
    for (const Case& c : cases) {
        const Result r = Script(std::string(c.line) + "\r\n");
        EXPECT_EQ(r.status, c.status) << c.line;
        // Needed beside the next check, because searching for an empty text always succeeds: this
        // one proves that EXIT 255, which fits, is silent.
        EXPECT_EQ(r.err.find("does not fit") != std::string::npos, *c.said != '\0') << c.line << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.line << r.err;
    }
}

TEST_F(Kavit, LoadFailuresSayWhatTheyMean) {
    // Both the wording and the number are fixed here. A missing file gives "cannot be read" (2),
    // not "was not found", and 5 takes the default text of load_result_text.
    struct Case {
        const char* script; // nullptr: no script file at all
        const char* said;
    } cases[] = {
        {nullptr, "kavit: C:\\RUN.KVS cannot be run: it cannot be read (load result 2).\n"},
        {"* nothing\r\n", "kavit: C:\\RUN.KVS cannot be run: it holds no statement (load result 3).\n"},
        {"SLEEP\r\n", "kavit: C:\\RUN.KVS cannot be run: a statement is called incorrectly (load result 5).\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(drive_c() + "/RUN.KVS");
        const Result r = c.script ? Script(c.script) : Kavit_({"C:\\RUN.KVS"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

// A NUL ends a line's text, as the kit's text lines hold it: a line that
// starts with one is blank. Script text never reaches the kit's hard fail.
TEST_F(Kavit, ANulInAScriptLineEndsTheLinesText) {
    const char text[] = "\0SAY \"x\"\r\nSAY \"y\"\0 \"z\"\r\n";
    // The length is passed because the text starts with a NUL, which would otherwise make an empty
    // string; the -1 leaves out the NUL that ends the literal. The first line is then blank and
    // the second ends after "y", so neither "x" nor "z" may appear.
    const Result r = Script(std::string(text, sizeof text - 1));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "y\n");
    EXPECT_FALSE(std::filesystem::exists(drive_c() + "/ASSERT.LOG"));
}

TEST_F(Kavit, RefusesWhatIsNotAScriptFile) {
    // Reading this device would not end, so the refusal has to come before the interpreter opens
    // it. The message shows that kavit holds the host path in its DOS form by then.
    const Result device = Kavit_({"/dev/zero"});
    EXPECT_EQ(device.status, 2);
    EXPECT_EQ(device.err, "kavit: Z:\\dev\\zero cannot be run: it is not a regular file.\n");

    write_host_file("HUGE.KVS", "");
    // One byte over the limit; a file of exactly 16777216 bytes passes the size check.
    std::filesystem::resize_file(drive_c() + "/HUGE.KVS", 16 * 1024 * 1024 + 1);
    const Result huge = Kavit_({"C:\\HUGE.KVS"});
    EXPECT_EQ(huge.status, 2);
    EXPECT_EQ(huge.err, "kavit: C:\\HUGE.KVS cannot be run: it is larger than 16777216 bytes.\n");
}

// A host file called like a DOS device, outside the machine's own drives,
// is that file.
TEST_F(Kavit, AHostFileNamedNulIsRun) {
    std::filesystem::create_directories(root() + "/host");
    std::ofstream(root() + "/host/nul.kvs") << "SAY \"hi\"\n";
    const Result r = Kavit_({root() + "/host/nul.kvs"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "hi\n");
}

// Said for a DOS path and for a host path (which no drive reaches then).
TEST_F(Kavit, AnUnusableMachineRootIsSaid) {
    const std::string file = root() + "/not-a-root";
    std::ofstream(file) << "x";
    std::ofstream(root() + "/host.kvs") << "SAY 1\n";
    ::setenv("W16_MACHINE", file.c_str(), 1);
    // C:\RUN.KVS is not written, and need not be: run_kavit checks the machine root before it
    // looks at the script, which is why both runs give the same message.
    const Result dos_path = Kavit_({"C:\\RUN.KVS"});
    const Result host_path = Kavit_({root() + "/host.kvs"});
    ::setenv("W16_MACHINE", root().c_str(), 1);
    for (const Result& r : {dos_path, host_path}) {
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "kavit: the machine root " + file + " cannot be used: it is not a directory.\n");
    }
}

// Started as the maintenance program starts it: WinExec finds kavit beside
// the caller, and the caller waits until GetModuleUsage says it has ended.
TEST_F(Kavit, StartedByWinExecRunsTheScriptAndEnds) {
    const auto run = [](const std::string& command) {
        const UINT instance = WinExec(command.c_str(), SW_HIDE);
        EXPECT_GE(instance, 32u) << command;
        // WinExec answers below 32 when it could not start the program, and there is then no
        // instance to wait for.
        if (instance < 32)
            return false;
        // Waits about 10 seconds at most, so a kavit that hangs fails the test and does not block
        // it.
        for (int i = 0; i < 1000; ++i) {
            if (GetModuleUsage(static_cast<HINSTANCE>(instance)) == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    write_host_file("CONFIG.SYS", "FILES=20\r\nBUFFERS=15\r\n");
    // WinExec does not give back the exit code, so the run is judged by its files alone: the MKDIR
    // after EXIT would leave a directory behind.
    write_host_file("FIX.KVS", "RF \"C:\\CONFIG.SYS\"\r\nGREP \"^FILES\"\r\nREMARKALL \"FILES=20\"\r\n"
                               "INSLINE \"FILES=40\"\r\nWF \"OLD\"\r\nEXIT 4\r\nMKDIR \"C:\\NEVER\"\r\n");
    ASSERT_TRUE(run("kavit C:\\FIX.KVS")) << "kavit did not end";
    EXPECT_EQ(read_host_file("CONFIG.SYS"), "REM FILES=20\r\nFILES=40\r\nBUFFERS=15\r\n");
    EXPECT_EQ(read_host_file("CONFIG.OLD"), "FILES=20\r\nBUFFERS=15\r\n");
    EXPECT_FALSE(std::filesystem::exists(drive_c() + "/NEVER")) << "the run ended at EXIT";

    // A script that is not there: kavit ends without touching anything.
    ASSERT_TRUE(run("kavit C:\\MISSING.KVS")) << "kavit did not end";
    // Still the result of the first run.
    EXPECT_EQ(read_host_file("CONFIG.SYS"), "REM FILES=20\r\nFILES=40\r\nBUFFERS=15\r\n");
}

// The exit status also reaches the maintenance library's return-code file,
// where a fix run reads it once kavit has ended.
TEST_F(Kavit, ExitStatusIsLeftInTheReturnCodeFile) {
    EXPECT_EQ(Script("EXIT 7\r\n").status, 7);
    EXPECT_EQ(read_host_file("TEMP/TENDRORC.TMP"), "7\r\n");
    // The status of a script that was not loaded must replace the 7 from before, or a caller would
    // read the code of an earlier run.
    EXPECT_EQ(Kavit_({"C:\\MISSING.KVQ"}).status, 2);
    EXPECT_EQ(read_host_file("TEMP/TENDRORC.TMP"), "2\r\n");
}

} // namespace
