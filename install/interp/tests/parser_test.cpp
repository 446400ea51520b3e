// The program parser and the verb registry: statements, continuations,
// comments, load results and verb words.
#include "script_fixture.h"

#include "interp/verb_extern.h"
#include "interp/verbs_general.h"
#include "interp/verbs_textfile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class Parsing : public kavtest::ScriptTest {
protected:
    // Loads only; "line:text" per statement.
    std::vector<std::string> Load(const std::string& script, WORD& result) {
        write_host_file("P.KVS", script);
        kavtest::Capture(*interp, events);
        result = interp->LoadProgram("C:\\P.KVS");
        std::vector<std::string> out;
        for (const auto& v : interp->QueryProgVerbs())
            out.push_back(std::to_string(v->QueryLineNum()) + ":" + v->QueryProgLine().c_str());
        return out;
    }
    kavtest::Outcome events;
};

TEST_F(Parsing, StatementsContinuationsAndComments) {
    using namespace std::string_literals;
    struct Case {
        std::string script;
        WORD result;
        std::vector<std::string> statements;
    } cases[] = {
        {"", II_EMPTY_PROGRAM, {}},
        {"* only a comment\r\n\r\n   \r\n", II_EMPTY_PROGRAM, {}},
        {"SAY 1 +\r\n  2 +  \r\n3\r\nSAY 4", II_OK, {"1:SAY 1    2  3", "4:SAY 4"}},
        {"SAY \"a\" +\t\r\n", II_OK, {"1:SAY \"a\" +\t"}},
        {"* comment +\r\nSAY 1\r\nSAY 2\n", II_OK, {"3:SAY 2"}},
        {"*SAY 1\r\n", II_OK, {"1:*SAY 1"}},
        {"SAY 1  \r\nSAY 2 +", II_OK, {"1:SAY 1", "2:SAY 2"}},
        {"ASSIGN \"X\", 1\r\nSAY 2\r\n", II_OTHER_ERROR, {"1:ASSIGN \"X\", 1", "2:SAY 2"}},
        {"SLEEP\r\nCOPYFILE \"A\"\r\nSAY 1\r\n", II_OTHER_ERROR, {"1:SLEEP", "2:COPYFILE \"A\"", "3:SAY 1"}},
        // Ctrl-Z ends the text, within a line or where a line would start;
        // a line ends at its first NUL; LF alone ends a line too.
        {"SAY 1\x1a" "SAY 2\r\nSAY 3", II_OK, {"1:SAY 1"}},
        {"SAY 1 +\r\n\x1a" "SAY 2\r\n", II_OK, {"1:SAY 1"}},
        {"SAY A +\r\nB\x1a" "C\r\nSAY 3", II_OK, {"1:SAY A  B"}},
        {"\0SAY 1\r\nSAY 2\0X\nSAY 3\r"s, II_OK, {"2:SAY 2", "3:SAY 3"}},
    };
    for (const Case& c : cases) {
        WORD result = 99;
        EXPECT_EQ(Load(c.script, result), c.statements) << c.script;
        EXPECT_EQ(result, c.result) << c.script;
    }
    WORD last = 0;
    EXPECT_EQ(Load("SAY 2 +", last), std::vector<std::string>{"1:SAY 2"});
}

TEST_F(Parsing, LoadEventsAndAMissingFile) {
    WORD result = 0;
    Load("SAY 2 +", result);
    EXPECT_TRUE(events.Has("The last line of the program ends with \"+\"."));
    result = interp->LoadProgram("C:\\NOTHERE.KVS");
    EXPECT_EQ(result, II_PROGRAM_UNREADABLE);
    EXPECT_TRUE(interp->QueryProgVerbs().empty());
    events = {};
    Load("EXIT 1, 2\r\n", result);
    EXPECT_TRUE(events.Has("Statement exit in line 1 is called incorrectly."));
    // An ECAT_ERROR event during a load writes RESULT but stops nothing.
    EXPECT_EQ(result, II_OTHER_ERROR);
}

TEST_F(Parsing, VerbWordsAndAliases) {
    WORD result = 0;
    Load(
        "say 1\r\nSay 2\r\nGREPNEXT\r\nREADFILE \"X\"\r\nINSBLANK\r\nREMARKLINE\r\n*X\r\nWRITEFILE \"B\"\r\n",
        result);
    const VerbList& verbs = interp->QueryProgVerbs();
    ASSERT_EQ(verbs.size(), 8u);
    EXPECT_NE(dynamic_cast<VERB_SAY*>(verbs[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<VERB_SAY*>(verbs[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<VERB_FINDNEXT*>(verbs[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<VERB_RF*>(verbs[3].get()), nullptr);
    for (std::size_t i : {4u, 5u, 6u}) {
        auto* ext = dynamic_cast<VERB_EXTERN*>(verbs[i].get());
        ASSERT_NE(ext, nullptr) << i;
        EXPECT_FALSE(ext->IsResolved());
        EXPECT_STREQ(ext->VerbName(), "external");
    }
    EXPECT_NE(dynamic_cast<VERB_WF*>(verbs[7].get()), nullptr);
    EXPECT_EQ(result, II_OK) << "unknown words load without event";

    std::ostringstream line;
    line << *verbs[1];
    EXPECT_EQ(line.str(), "   2: Say 2");
}

// Traces name objects by their running numbers, so a load numbers its
// objects, the ones it keeps and the temporaries it drops, as it always has:
// the numbers below are counted from the last object made before the load.
TEST_F(Parsing, ObjectNumbersOfALoad) {
    write_host_file("N.KVS", "ASSIGN A, \"text\"\r\nSAY A\r\nINSSTRING A, \"xy\", 2\r\n");
    kavtest::Capture(*interp, events);
    // The third load traces the records and texts it makes and drops, and
    // numbers them as the untraced second load does.
    for (int load = 0; load < 3; ++load) {
        const estate_t traced = load == 2 ? ESTATE_ENABLE : ESTATE_DISABLE;
        interp->EnableComponentTrace(kb_ArgRecord, traced);
        interp->EnableComponentTrace(kb_TextLine, traced);
        events = {};
        const long before = KitBase::NumObj;
        ASSERT_EQ(interp->LoadProgram("C:\\N.KVS"), II_OK);
        std::vector<long> numbers;
        for (const auto& v : interp->QueryProgVerbs()) {
            numbers.push_back(static_cast<long>(v->Id()) - before);
            numbers.push_back(static_cast<long>(v->QueryProgLine().Id()) - before);
            numbers.push_back(static_cast<long>(v->QueryArgs().Id()) - before);
            for (DWORD n = 1; n <= v->QueryArgs().QueryNArgs(); ++n) {
                numbers.push_back(static_cast<long>(v->QueryArgs().GetArgRec(n)->Id()) - before);
                numbers.push_back(static_cast<long>(v->QueryArgs().GetArgRec(n)->GetVarRec()->Id()) - before);
            }
        }
        numbers.push_back(static_cast<long>(KitBase::NumObj) - before);
        std::ostringstream seen;
        for (long n : numbers)
            seen << n << ' ';
        // Per statement: the statement, its text, its argument list, then each
        // argument's record and the variable or constant it names; last, all
        // the numbers the load used. The second load finds every variable and
        // constant the first one made.
        const char* const expected[] = {
            "19 20 21 23 6 24 13 31 32 33 35 6 58 59 60 62 6 63 44 64 51 64 ",
            "13 14 15 17 -58 18 -51 25 26 27 29 -58 46 47 48 50 -58 51 -20 52 -13 52 ",
            "13 14 15 17 -110 18 -103 25 26 27 29 -110 46 47 48 50 -110 51 -72 52 -65 52 ",
        };
        EXPECT_EQ(seen.str(), expected[load]) << "load " << load;
    }
    interp->EnableComponentTrace(kb_ArgRecord, ESTATE_DISABLE);
    interp->EnableComponentTrace(kb_TextLine, ESTATE_DISABLE);
    // Every record the traced load made or dropped, the temporaries too,
    // and the records of the program it replaced.
    const std::string debug = events.Texts(ECAT_DEBUG);
    int records = 0;
    for (std::size_t at = debug.find("[ArgRec"); at != std::string::npos; at = debug.find("[ArgRec", at + 1))
        ++records;
    EXPECT_EQ(records, 52);
}

TEST_F(Parsing, ResultMaps) {
    EXPECT_EQ(Verb::MapHandlerRes(15), 4);
    EXPECT_EQ(Verb::MapHandlerRes(3), 2);
    EXPECT_EQ(Verb::MapHandlerRes(99), 9999);
    EXPECT_EQ(Verb::Map(copy_access_denied), 3);
    EXPECT_EQ(Verb::Map(copy_inval_opt), 9999);
}

} // namespace
