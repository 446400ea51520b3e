// External verbs through the test verb library KAVTEST.DLL.
#include "script_fixture.h"

#include <gtest/gtest.h>

namespace {

class ExternalVerbs : public kavtest::ScriptTest {};

TEST_F(ExternalVerbs, RegisteredVerbGetsWordArgumentsAndInterpreter) {
    kavtest::Outcome o = RunLines({"ASSIGN COUNT, 7", "EXTVERB \"tally\", \"KAVTEST\", \"TallyEntry\"",
                                   "tally \"a\", , COUNT", "SAY RESULT"});
    EXPECT_EQ(o.exit, 0);
    EXPECT_EQ(Text("TALLY"), "TALLY:3:a||7");
    EXPECT_EQ(o.program, "3\n");
    // The same loaded program runs again and calls the entry again.
    interp->RunProgram();
    kavtest::Pump();
    EXPECT_EQ(interp->GetExitCode(), 0);
    EXPECT_EQ(Variable("TALLYCALLS"), 2);
}

TEST_F(ExternalVerbs, Failures) {
    struct Case {
        std::vector<std::string> lines;
        const char* event;
        LONG exit;
    } cases[] = {
        // used before it is registered
        {{"TALLY \"a\"", "EXTVERB \"TALLY\", \"KAVTEST\", \"TALLYENTRY\""},
         "Unknown statement \"TALLY\" in line 1",
         -1},
        {{"EXTVERB \"TALLY\", \"KAVTEST\", \"TALLYENTRY\"", "TALLY \"fail\"", "SAY \"no\""},
         "Statement TALLY failed with code 5",
         -1},
        {{"EXTVERB \"TALLY\", \"NOSUCH\"", "TALLY"},
         "Library NOSUCH.DLL cannot be loaded (error 2) \"\".",
         -1},
        {{"EXTVERB \"TALLY\", \"KAVTEST\", \"NOENTRY\"", "TALLY"},
         "Entry NOENTRY not found in library KAVTEST.DLL (0).",
         -1},
        // a symbol of the library's dependencies (the C library, the
        // interpreter) is not one of its entries
        {{"EXTVERB \"PUTS\", \"KAVTEST\", \"puts\"", "PUTS"},
         "Entry PUTS not found in library KAVTEST.DLL (0).",
         -1},
        {{"EXTVERB \">X\", \"KAVTEST\", \"system\"", ">X"},
         "Entry SYSTEM not found in library KAVTEST.DLL (0).",
         -1},
        {{"EXTVERB \"BOOM\", \"ZELCOPY\", \"abort\"", "BOOM"},
         "Entry ABORT not found in library ZELCOPY.DLL (0).",
         -1},
        // an empty verb name or library is refused, not a hard fail
        {{"EXTVERB \"\", \"KAVTEST\"", "SAY \"no\""},
         "Statement extverb in line 1 is called incorrectly.",
         -1},
        {{"EXTVERB \"X\", \"\"", "SAY \"no\""}, "Statement extverb in line 1 is called incorrectly.", -1},
    };
    for (const Case& c : cases) {
        interp = std::make_unique<Interpreter>();
        kavtest::Outcome o = RunLines(c.lines);
        EXPECT_TRUE(o.Has(c.event)) << c.event << "\n" << o.Texts(ECAT_FATAL) << o.Texts(ECAT_ERROR);
        EXPECT_EQ(o.exit, c.exit) << c.event;
        EXPECT_EQ(o.program, "") << c.event;
    }
}

TEST_F(ExternalVerbs, ABuiltInVerbCannotBeReplaced) {
    kavtest::Outcome o = RunLines({"EXTVERB \"SAY\", \"KAVTEST\", \"TALLYENTRY\"", "SAY \"built in\""});
    EXPECT_EQ(o.program, "built in\n");
    EXPECT_EQ(Text("TALLY"), "");
}

} // namespace
