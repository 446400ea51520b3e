// The general verbs and the string-variable verbs, run as scripts.
#include "script_fixture.h"

#include "interp/verbs_general.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class Verbs : public kavtest::ScriptTest {};

// Positions count from 0: DELSTRING S, 2, 3 takes "cde" out of "abcdefg" and leaves "abfg".
// Without a count nothing is removed. A count of 65537 removes one character, which is its value
// modulo 65536. INSSTRING pads up to the position first, so position 5 in "ab" gives three dots
// before "XY". The pad letter is raised to upper case: "x" at position 4 gives "ab", "XX", "XY".
TEST_F(Verbs, StringVerbs) {
    struct Case {
        const char* statement;
        const char* before;
        const char* after;
        LONG result;
    } cases[] = {
        {"DELSTRING S", "abcdefg", "abcdefg", 1},
        {"DELSTRING S, 2, 3", "abcdefg", "abfg", 1},
        {"DELSTRING S, 5", "abc", "abc", 1},
        {"DELSTRING S, 2", "abcdefg", "abcdefg", 1},
        {"DELSTRING S, 0, 65537", "abc", "bc", 1},
        {"INSSTRING S, \"XY\"", "ab", "XYab", 1},
        {"INSSTRING S, \"XY\", 5, \".\"", "ab", "ab...XY", 1},
        {"INSSTRING S, \"XY\", 4, \"x\"", "ab", "abXXXY", 1},
        {"INSSTRING S, \"XY\", 4, \"\"", "ab", "ab  XY", 1}, // an empty pad pads with blanks
        {"INSSTRING S, \"\\BIN\", 6", "C:\\APP", "C:\\APP\\BIN", 1},
    };
    for (const Case& c : cases) {
        // All cases share one interpreter, so S is assigned anew in each script and no case sees
        // the text left by the one before.
        const std::string script = std::string("ASSIGN S, \"") + c.before + "\"\r\n" + c.statement + "\r\n";
        kavtest::Outcome o = Run(script);
        EXPECT_EQ(o.exit, 0) << c.statement;
        EXPECT_EQ(Text("S"), c.after) << c.statement;
        EXPECT_EQ(Variable("RESULT"), c.result) << c.statement;
    }
}

TEST_F(Verbs, StringVerbRefusals) {
    struct Case {
        const char* script;
        const char* event;
    } cases[] = {
        {"ASSIGN S, \"ab\"\r\nASSIGN P, 1\r\nDELSTRING S, P\r\n",
         "Statement delstring in line 3 is called incorrectly."},
        {"ASSIGN S, \"ab\"\r\nASSIGN P, 1\r\nINSSTRING S, \"X\", P\r\n",
         "Statement insstring in line 3 is called incorrectly."},
        {"INSSTRING NONE, \"X\"\r\n", "Argument NONE in line 1 could not be read (result 2)."},
    };
    for (const Case& c : cases) {
        kavtest::Outcome o = Run(c.script);
        EXPECT_TRUE(o.Has(c.event)) << c.script;
        EXPECT_EQ(o.exit, -1) << c.script;
        EXPECT_EQ(Variable("RESULT"), 0) << c.script;
    }
    // The third script never touches S, so this is the value the second one assigned, read after
    // its refused INSSTRING.
    EXPECT_EQ(Text("S"), "ab");
    // A literal as the target is caught while loading, so the check is on load and not on the exit
    // code.
    EXPECT_EQ(Run("DELSTRING \"ab\"\r\n").load, II_OTHER_ERROR);
}

TEST_F(Verbs, AssignSayEnvvarExit) {
    ::setenv("KAVTEST_HOME", "C:\\KAV", 1);
    ::unsetenv("KAVTEST_UNSET");
    kavtest::Outcome o = RunLines({"ASSIGN NAME, \"World\"", "SAY \"Hello, \"", "SAY NAME", "SAY",
                                   "ENVVAR HOMEDIR, \"KAVTEST_HOME\"", "SAY HOMEDIR",
                                   "ASSIGN OTHER, \"kept\"", "ENVVAR OTHER, \"KAVTEST_UNSET\"", "SAY RESULT",
                                   "SAY OTHER", "ASSIGN N, 4", "ASSIGN M, N", "EXIT M"});
    // The "1" is RESULT after ENVVAR on an unset environment variable, and "kept" shows that OTHER
    // was not overwritten.
    EXPECT_EQ(o.program, "Hello, \nWorld\n\nC:\\KAV\n1\nkept\n");
    EXPECT_EQ(o.exit, 4);
    // SAY with an argument raises the text and the line end as two events.
    int texts = 0;
    for (const kavtest::Event& e : o.events)
        texts += e.category == ECAT_PROGRAM;
    // Five SAY statements have an argument and give two events each, and the bare SAY gives one: 5
    // * 2 + 1 = 11.
    EXPECT_EQ(texts, 11);
}

TEST_F(Verbs, AssignFromAVariableWithoutValueEndsTheRun) {
    kavtest::Outcome o = RunLines({"ASSIGN A, NEVER", "SAY \"no\""});
    EXPECT_TRUE(o.Has("Variable NEVER has no value (?)."));
    EXPECT_EQ(o.program, "");
    EXPECT_EQ(o.exit, -1);
}

TEST_F(Verbs, SleepWaitsWholeSecondsServingMessagesAndEndsOnStop) {
    LONG now = 100;
    int turns = 0;
    // The clock moves only at each third call, so the wait has to keep asking. Starting from 100,
    // SLEEP 2 must end at 102, after two such steps.
    VERB_SLEEP::Clock old = VERB_SLEEP::SetClock([&] {
        ++turns;
        return turns % 3 == 0 ? ++now : now;
    });
    kavtest::Outcome o = RunLines({"SLEEP 2", "SAY RESULT"});
    EXPECT_EQ(o.exit, 0);
    EXPECT_EQ(o.program, "0\n");
    EXPECT_EQ(now, 102);

    // A variable is refused when the statement runs.
    o = RunLines({"ASSIGN T, 1", "SLEEP T", "SAY \"no\""});
    EXPECT_TRUE(o.Has("Statement sleep in line 2 is called incorrectly."));
    EXPECT_EQ(o.program, "");

    // A stop requested while the clock stands still ends the wait.
    VERB_SLEEP::SetClock([&] {
        interp->StopProgram();
        return LONG{5};
    });
    o = RunLines({"SLEEP 1000", "SAY \"no\""});
    EXPECT_EQ(o.exit, -1);
    EXPECT_EQ(o.program, "");
    // The clocks set here capture locals and the fixture, so the previous one has to be back
    // before the test returns. The checks above are EXPECTs, which do not leave the function
    // early, so a failed check still gets here.
    VERB_SLEEP::SetClock(old);
}

TEST_F(Verbs, DirectoriesAndCopies) {
    write_host_file("SETUP/A.EXE", "a-exe");
    write_host_file("SETUP/B.EXE", "b-exe");
    write_host_file("SETUP/README.TXT", "readme");
    write_host_file("APP/DOC/README.TXT", "old readme");
    // The wildcard copy takes both EXE files and keeps their names. The option "n" leaves the
    // README.TXT already in APP\DOC alone, which is why "old readme" is expected below.
    kavtest::Outcome o = RunLines(
        {"MKDIR \"C:\\APP\\BIN\"", "COPYFILE \"C:\\SETUP\\*.EXE\", \"C:\\APP\\BIN\\*.*\"",
         "COPYFILE \"C:\\SETUP\\README.TXT\", \"C:\\APP\\DOC\", \"n\"", "CHDIR \"C:\\APP\"", "SAY RESULT"});
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_ERROR) << o.Texts(ECAT_FATAL);
    EXPECT_EQ(read_host_file("APP/BIN/A.EXE"), "a-exe");
    EXPECT_EQ(read_host_file("APP/BIN/B.EXE"), "b-exe");
    EXPECT_EQ(read_host_file("APP/DOC/README.TXT"), "old readme");
    EXPECT_EQ(dos::get_cwd(3), "C:\\APP");

    // Only the CHDIR failures leave a nonzero RESULT here: 4 with error 15 and 2 with error 3. The
    // other statements leave 0, so the event text is what tells them apart.
    struct Case {
        const char* statement;
        const char* event;
        LONG result;
    } cases[] = {
        {"CHDIR \"Q:\\NOWHERE\"", "Cannot change to directory Q:\\NOWHERE (error 15).", 4},
        {"CHDIR \"C:\\NOWHERE\"", "Cannot change to directory C:\\NOWHERE (error 3).", 2},
        {"MKDIR \"C:\\NOPARENT\\SUB\"", "Path C:\\NOPARENT\\SUB not found.", 0},
        {"MKDIR \"C:\\APP\"", "Access denied making directory C:\\APP (line 1).", 0},
        {"COPYFILE \"C:\\SETUP\\MISSING.DAT\", \"C:\\APP\"",
         "Source file C:\\SETUP\\MISSING.DAT not found (line 1).", 0},
        // a refused option letter copies nothing
        {"COPYFILE \"C:\\SETUP\\README.TXT\", \"C:\\APP\\DOC\\README.TXT\", \"Z\"",
         "Statement copyfile in line 1 is called incorrectly.", 0},
    };
    for (const Case& c : cases) {
        o = RunLines({c.statement, "SAY \"not reached\""});
        EXPECT_TRUE(o.Has(c.event)) << c.statement << "\n" << o.Texts(ECAT_ERROR) << o.Texts(ECAT_FATAL);
        // The failed statement ends the run before any SAY could print RESULT, so it is read from
        // the variable pool afterwards.
        EXPECT_EQ(Variable("RESULT"), c.result) << c.statement;
        EXPECT_EQ(o.exit, -1);
        EXPECT_EQ(o.program, "");
    }
    EXPECT_EQ(read_host_file("APP/DOC/README.TXT"), "old readme");
    // The failed CHDIR cases, one of them to another drive, must leave the drive and directory set
    // by the first script.
    EXPECT_EQ(dos::get_drive(), 3);
    EXPECT_EQ(dos::get_cwd(3), "C:\\APP");
}

} // namespace
