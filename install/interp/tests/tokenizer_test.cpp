// The statement tokenizer: arguments, their kinds and values, and events.
#include "script_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Tokenizer : public kavtest::ScriptTest {
protected:
    std::unique_ptr<ArgList> Parse(const char* statement) {
        kavtest::Capture(*interp, events);
        return std::make_unique<ArgList>(3, TextLine(statement), interp->GetVarPool(),
                                         interp->GetConstPool());
    }
    kavtest::Outcome events;
};

// "kind:value" per argument, "null" for an empty one.
std::string describe(const ArgList& args) {
    std::string out;
    for (DWORD n = 1; n <= args.QueryNArgs(); ++n) {
        if (n > 1)
            out += ' ';
        // An empty argument still takes up a number, so it is shown as "null" and the ones after
        // it keep their places.
        if (!args.QueryArgPresent(n)) {
            out += "null";
            continue;
        }
        // Starts empty for each argument, so a variable without a value is shown as "variable:"
        // with nothing after it.
        TextLine v;
        args.GetValue(n, v);
        out += std::string(ArgRecord::Text(static_cast<ar_arg_t>(args.QueryArgType(n)))) + ":" + v.c_str();
    }
    return out;
}

TEST_F(Tokenizer, SplitsClassifiesAndReports) {
    interp->GetVarPool()->Set(TextLine("B"), LONG{7});
    interp->GetVarPool()->Set(TextLine("MY VAR"), TextLine("mv"));
    // An empty place between commas or before the first one counts as an argument, but a comma at
    // the end adds none. A string loses its first and last character whether or not the last is a
    // quote, so an unclosed "abc gives "ab". A character that is not allowed outside quotes drops
    // all arguments, even a valid B before it, while inside a string it is only reported. Names
    // may contain blanks and are looked up in upper case: "my var" finds MY VAR.
    struct Case {
        const char* statement;
        const char* args;
        const char* events; // the event texts, in order
    } cases[] = {
        {"SAY", "", ""},
        {"SAY   ", "", ""},
        {"SAY A,,B", "variable: null variable:7", "Variable A has no value (3).\n"},
        {"SAY ,B", "null variable:7", ""},
        {"SAY B,", "variable:7", ""},
        {"SAY \"x, y\"", "string:x, y", ""},
        {"SAY \"a\"\"b\"\"\"", "string:a\"\"b\"\"", ""},
        {"SAY \"abc", "string:ab", "String not closed correctly in line 3.\n"},
        {"SAY \"a\"b\"", "string:a\"b", "String not closed correctly in line 3.\n"},
        {"SAY +", "number:0", ""},
        {"SAY -12", "number:-12", ""},
        // past 32 bits a number saturates, as strtol does, instead of wrapping
        {"SAY 99999999999999999999999", "number:2147483647", ""},
        {"SAY 4294967296", "number:2147483647", ""},
        {"SAY -4294967297", "number:-2147483648", ""},
        {"SAY 12AB", "number:12", "Bad number \"12AB\" in line 3.\nBad number \"12AB\" in line 3.\n"},
        {"SAY my var , total", "variable:mv variable:", "Variable TOTAL has no value (3).\n"},
        {"SAY _x, B", "", "Character \"_\" is not allowed in line 3.\n"},
        {"SAY B, (x)", "", "Character \"(\" is not allowed in line 3.\n"},
        {"SAY \"caf\xe9\"", "string:caf\xe9", "Character \"\xe9\" is not allowed in line 3.\n"},
        {"SAY\t\"tab\"\t,\t5", "string:tab number:5", ""},
    };
    for (const Case& c : cases) {
        events = {};
        auto args = Parse(c.statement);
        // Reading the values can raise events as well, so this has to come before the event texts
        // are joined.
        const std::string got = describe(*args);
        std::string ids;
        for (const kavtest::Event& e : events.events)
            ids += e.text;
        EXPECT_EQ(got, c.args) << c.statement;
        EXPECT_EQ(ids, c.events) << c.statement;
    }
}

TEST_F(Tokenizer, VariableNamesAreCaseInsensitiveAndLiteralsExact) {
    auto args = Parse("SAY Total, TOTAL, \"abc\", \"ABC\", \"abc\", 007");
    // These compare record pointers: arguments that mean the same variable or the same literal
    // share one record, and literals that differ only in case do not.
    EXPECT_EQ(args->GetArgRec(1)->GetVarRec(), args->GetArgRec(2)->GetVarRec());
    EXPECT_NE(args->GetArgRec(3)->GetVarRec(), args->GetArgRec(4)->GetVarRec());
    EXPECT_EQ(args->GetArgRec(3)->GetVarRec(), args->GetArgRec(5)->GetVarRec());
    TextLine name;
    args->GetArgText(1, name);
    EXPECT_STREQ(name.c_str(), "TOTAL");

    // A number and a string with the same text share one record: the one
    // parsed last sets it.
    auto later = Parse("SAY \"007\"");
    TextLine v;
    // Argument 6 was parsed as the number 007, but the later string "007" has set the shared
    // record, so its leading zeros are back. The record therefore outlasts a single parse.
    args->GetValue(6, v);
    EXPECT_STREQ(v.c_str(), "007");
    auto other = Parse("SAY 0042, \"0042\", 0042");
    // The other way round: the last 0042 is a number and sets the record to 42, so the quoted
    // argument 2 reads "42" too.
    other->GetValue(2, v);
    EXPECT_STREQ(v.c_str(), "42");
}

TEST_F(Tokenizer, ValueAccessors) {
    interp->GetVarPool()->Set(TextLine("S"), TextLine("hello"));
    auto args = Parse("SAY \"12\", \"1 2\", S, , 9");
    LONG n = -1;
    EXPECT_EQ(args->GetValue(1, n), AL_OK);
    EXPECT_EQ(n, 12);
    // "1 2" is not a number as a whole, and the failed read leaves n at the 12 from before.
    EXPECT_EQ(args->GetValue(2, n), AL_DOMAINERROR);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(args->GetValue(4, n), AL_NOSUCHARG);
    // A number past the last argument is answered with 0, just like an empty argument.
    EXPECT_EQ(args->QueryArgPresent(9), 0);
    EXPECT_EQ(args->QueryArgType(4), 0);

    char buffer[4];
    int size = sizeof buffer;
    // Four bytes hold "hel" and the ending null. On overflow size returns what the whole value
    // needs: 5 characters of "hello" plus the null, 6.
    EXPECT_EQ(args->GetValue(3, buffer, size), AL_BUFFEROVERFLOW);
    EXPECT_STREQ(buffer, "hel");
    EXPECT_EQ(size, 6);
    char letter = 0;
    // A single-letter read gives the first character in upper case, so "hello" yields H.
    EXPECT_EQ(args->GetValue(3, letter), AL_OK);
    EXPECT_EQ(letter, 'H');

    DWORD argc = 0;
    char** argv = nullptr;
    // The array has argc + 1 entries, the last one null, and an empty argument becomes an empty
    // string. The caller owns each string and the array itself, and frees them with delete[].
    args->GetArgStruct(argc, argv);
    ASSERT_EQ(argc, 5u);
    const char* expected[] = {"12", "1 2", "hello", "", "9"};
    for (DWORD i = 0; i < argc; ++i) {
        EXPECT_STREQ(argv[i], expected[i]);
        delete[] argv[i];
    }
    EXPECT_EQ(argv[argc], nullptr);
    delete[] argv;
}

// The expected lines follow the order of the calls. QueryNArgs counts the empty third argument and
// gives 4. Reading a char goes through the string read, so that one call traces three lines. The
// parse before tracing is switched on and the read after it is switched off must leave nothing.
TEST_F(Tokenizer, AccessorsAreTracedOnlyForTheTracedComponent) {
    interp->GetVarPool()->Set(TextLine("S"), TextLine("hello"));
    auto args = Parse("SAY \"12\", S, , 9");
    EXPECT_EQ(events.Texts(ECAT_DEBUG), "");
    interp->EnableComponentTrace(kb_ArgList, ESTATE_ENABLE);
    LONG n = 0;
    TextLine text;
    char letter = 0;
    args->QueryNArgs();
    args->QueryArgPresent(3);
    args->GetValue(1, n);
    args->GetValue(3, n);
    args->GetValue(2, letter);
    args->GetArgText(2, text);
    args->QueryEvalLength(2);
    interp->EnableComponentTrace(kb_ArgList, ESTATE_DISABLE);
    args->GetValue(2, text);
    EXPECT_EQ(events.Traces(), "[ArgList] QueryNArgs 4 \n"
                               "[ArgList] QueryArgPresent 3: 0 \n"
                               "[ArgList] GetValue<int>... 1 ...\n"
                               "[ArgList] ...GetValue<int> 12 \n"
                               "[ArgList] GetValue<int>... 3 ...\n"
                               "[ArgList] ...GetValue<int> no value \n"
                               "[ArgList] GetValue<string>... 2 ...\n"
                               "[ArgList] ...GetValue<string> hello \n"
                               "[ArgList] GetValue<char> 2: H \n"
                               "[ArgList] GetArgText... 2 ...\n"
                               "[ArgList] ...GetArgText S \n"
                               "[ArgList] QueryEvalLength... 2 ...\n"
                               "[ArgList] ...QueryEvalLength 5 \n");
}

TEST_F(Tokenizer, EveryTokenIsTracedANumberWithItsValue) {
    interp->EnableComponentTrace(kb_ArgList, ESTATE_ENABLE);
    auto args = Parse("SAY 12, , \"x\"");
    interp->EnableComponentTrace(kb_ArgList, ESTATE_DISABLE);
    const std::string traces = events.Traces();
    // Offsets count from 0 in the statement: "12" starts at 4 and ends at 5, so its length is 5 -
    // 4 + 1 = 2. Traces leaves "[0]" and "[12]" alone because they have no letter in front of the
    // digits.
    EXPECT_NE(traces.find("pToken[0]=[1]\npEnd[0]=[2]\nStart=[4]\nLength=[2]\nAsciiToken=[12]\nIntToken=[12]\n"),
              std::string::npos)
        << traces;
    // For the empty argument the start is the comma at 8 and the end is the blank before it at 7,
    // which gives length 0.
    EXPECT_NE(traces.find("pToken[0]=[,]\npEnd[0]=[ ]\nStart=[8]\nLength=[0]\npToken[0]=[\"]"), std::string::npos)
        << traces;
    // The length of a string token includes both quotes, so "x" at offset 10 has length 3.
    EXPECT_NE(traces.find("Start=[10]\nLength=[3]\nAsciiToken=[\"x\"]\n"), std::string::npos) << traces;
    EXPECT_EQ(describe(*args), "number:12 null string:x");
}

// The 600 characters are dropped with an event, but the argument keeps its number as an empty one,
// so the 5 is still argument 2.
TEST_F(Tokenizer, AnArgumentTooLongIsLeftOut) {
    const std::string statement = "SAY \"" + std::string(600, 'x') + "\", 5";
    auto args = Parse(statement.c_str());
    EXPECT_TRUE(events.Has("Argument too long in line 3."));
    EXPECT_EQ(describe(*args), "null number:5");
}

} // namespace
