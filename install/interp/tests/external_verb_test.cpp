// External verbs through the test verb library KAVTEST.DLL.
#include "script_fixture.h"

#include <gtest/gtest.h>

namespace {

class ExternalVerbs : public kavtest::ScriptTest { };

TEST_F(ExternalVerbs, RegisteredVerbGetsWordArgumentsAndInterpreter) {
    kavtest::Outcome o = RunLines({ "ASSIGN COUNT, 7", "EXTVERB \"tally\", \"KAVTEST\", \"TallyEntry\"",
                                    "tally \"a\", , COUNT", "SAY RESULT" });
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
        { { "TALLY \"a\"", "EXTVERB \"TALLY\", \"KAVTEST\", \"TALLYENTRY\"" }, "KAV4200E Unknown verb \"TALLY\" on line 1", -1 },
        { { "EXTVERB \"TALLY\", \"KAVTEST\", \"TALLYENTRY\"", "TALLY \"fail\"", "SAY \"no\"" }, "KAV4230E External verb TALLY failed with 5", -1 },
        { { "EXTVERB \"TALLY\", \"NOSUCH\"", "TALLY" }, "KAV4213E Library NOSUCH.DLL could not be loaded", -1 },
        { { "EXTVERB \"TALLY\", \"KAVTEST\", \"NOENTRY\"", "TALLY" }, "KAV4219E Entry NOENTRY not found in library KAVTEST.DLL", -1 },
        // an empty verb name or library is refused, not a hard fail
        { { "EXTVERB \"\", \"KAVTEST\"", "SAY \"no\"" }, "KAV4209E Incorrect call of extverb on line 1", -1 },
        { { "EXTVERB \"X\", \"\"", "SAY \"no\"" }, "KAV4209E Incorrect call of extverb on line 1", -1 },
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
    kavtest::Outcome o = RunLines({ "EXTVERB \"SAY\", \"KAVTEST\", \"TALLYENTRY\"", "SAY \"built in\"" });
    EXPECT_EQ(o.program, "built in\n");
    EXPECT_EQ(Text("TALLY"), "");
}

} // namespace
