// Script values: conversions, comparison, assignment and pools.
#include "script_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Exercises script values at two levels: single records, which convert between text and LONG,
// compare and assign, and pools, which find records by name. Tests that need messages or trace
// lines attach an Outcome to the fixture's interpreter first, then act, then read what it
// gathered. The other tests build their own pools or records and check returned codes, pointers
// and stored text directly. The last test repeats the name lookups on thousands of entries.
class Values : public kavtest::ScriptTest {};

// A leading blank is accepted, while a trailing blank or letter gives VAR_DOMAINERROR. Numbers
// beyond the range of LONG still give VAR_OK and stop at the nearest limit: 99999999999 reads as
// 2147483647, and so does a number too long for 64 bits.
TEST_F(Values, ConversionsBetweenTextAndNumber) {
    struct Case {
        const char* text;
        WORD result;
        LONG value;
    } cases[] = {
        {"12", VAR_OK, 12},
        {"", VAR_OK, 0},
        {" 5", VAR_OK, 5},
        {"5 ", VAR_DOMAINERROR, 0},
        {"12x", VAR_DOMAINERROR, 0},
        {"-7", VAR_OK, -7},
        {"99999999999", VAR_OK, 2147483647},
        {"99999999999999999999999", VAR_OK, 2147483647},
        {"-99999999999999999999999", VAR_OK, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        VariableRecord rec(TextLine("v"), TextLine(c.text), VC_NORMAL, TextLine());
        // Starting at 0 means the check of v on refused texts holds whether GetVal writes 0 or
        // leaves v alone.
        LONG v = 0;
        EXPECT_EQ(rec.GetVal(v), c.result) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        TextLine back;
        EXPECT_EQ(rec.GetVal(back), VAR_OK);
        EXPECT_STREQ(back.c_str(), c.text) << "the text form is kept";
    }
    VariableRecord seven(TextLine("n"), LONG{-12}, VC_NORMAL, TextLine());
    // The length counts the sign and both digits of -12, without a terminating NUL.
    EXPECT_EQ(seven.ValLength(), 3);
    TextLine t;
    EXPECT_EQ(seven.GetVal(t), VAR_OK);
    EXPECT_STREQ(t.c_str(), "-12");
    EXPECT_TRUE(seven.IsType(var_type_string));
    // Clearing removes the number and its text form together, so the type becomes none and a later
    // read gives VAR_NOVALUE.
    EXPECT_EQ(seven.ClearVal(), VAR_OK);
    EXPECT_TRUE(seven.IsType(var_type_none));
    EXPECT_EQ(seven.GetVal(t), VAR_NOVALUE);
}

TEST_F(Values, ComparisonAndAssignment) {
    VariableRecord a(TextLine("a"), TextLine("010"), VC_NORMAL, TextLine());
    VariableRecord b(TextLine("b"), TextLine("10"), VC_NORMAL, TextLine());
    VariableRecord lower(TextLine("c"), TextLine("a"), VC_NORMAL, TextLine());
    VariableRecord upper(TextLine("d"), TextLine("A"), VC_NORMAL, TextLine());
    VariableRecord none(TextLine("e"), VC_NORMAL, TextLine());
    // Two numeric texts compare by value: "010" and "10" are both 10, though the strings differ.
    EXPECT_TRUE(a == b);
    // Texts that are not numbers compare with case.
    EXPECT_TRUE(lower != upper);
    EXPECT_FALSE(none == none ? false : none == lower);

    kavtest::Outcome o;
    // Refused assignments return nothing to check, so their messages have to be captured before
    // the first one runs.
    kavtest::Capture(*interp, o);
    VariableRecord target(TextLine("t"), TextLine("old"), VC_NORMAL, TextLine());
    // A source without a value is reported under its own upper-cased name, E, and the target keeps
    // its old text.
    target = none;
    EXPECT_TRUE(o.Has("Variable E has no value (?)"));
    EXPECT_STREQ(static_cast<const char*>(target), "old");
    VariableRecord fixed(TextLine("F"), TextLine("x"), READONLY, TextLine());
    // The message about a read-only target names the source, A, not the target F.
    fixed = a;
    EXPECT_TRUE(o.Has("Variable is read-only; cannot assign A (?)"));
    EXPECT_STREQ(static_cast<const char*>(fixed), "x");
    target = a;
    EXPECT_STREQ(static_cast<const char*>(target), "010");
    // The value comes from a read-only source, the read-only flag does not.
    VariableRecord number(TextLine("n"), LONG{5}, VC_NORMAL, TextLine());
    number = fixed;
    EXPECT_FALSE(number.IsReadOnly());
    EXPECT_STREQ(static_cast<const char*>(number), "x");
    LONG was_five = 0;
    EXPECT_EQ(number.GetVal(was_five), VAR_DOMAINERROR); // the old integer went with its flag
    // This second assignment gets through only because the target did not become read-only in the
    // one before.
    number = a;
    EXPECT_STREQ(static_cast<const char*>(number), "010");
}

TEST_F(Values, PoolAndRecordOperationsAreTraced) {
    kavtest::Outcome o;
    kavtest::Capture(*interp, o);
    VariablePool* pool = interp->GetVarPool();
    // Set runs before tracing is switched on, so creating COUNT adds no lines to the expected
    // trace.
    pool->Set(TextLine("count"), LONG{3});
    interp->EnableComponentTrace(kb_VarPool, ESTATE_ENABLE);
    interp->EnableComponentTrace(kb_VarRecord, ESTATE_ENABLE);
    TextLine text;
    pool->Get(TextLine("Count"), text);
    pool->Get(TextLine("NONE"), text);
    VariableRecord* count = pool->FindByName(TextLine("COUNT"));
    VariableRecord other(TextLine("o"), LONG{3}, VC_NORMAL, TextLine());
    const bool same = *count == other;
    // Tracing stops before other goes out of scope; otherwise its destruction would add a line.
    interp->EnableComponentTrace(kb_VarPool, ESTATE_DISABLE);
    interp->EnableComponentTrace(kb_VarRecord, ESTATE_DISABLE);
    EXPECT_TRUE(same);
    // The whole text is compared, so one more or one fewer traced call fails the test. Dots after
    // a name mark entry and dots before it mark exit, which shows the nesting. The two "destroyed"
    // lines come from inside the comparison, since count and other both outlive it.
    EXPECT_EQ(o.Traces(), "[VariablePool] Get<string>... Count ...\n"
                          "[VariablePool] FindByName... Count ...\n"
                          "[VariablePool] ...FindByName COUNT \n"
                          "[VarRec] GetVal<string>... COUNT ...\n"
                          "[VarRec] ConvertToString... COUNT ...\n"
                          "[VarRec] ...ConvertToString 3 \n"
                          "[VarRec] ...GetVal<string> 3 \n"
                          "[VariablePool] ...Get<string> 3 \n"
                          "[VariablePool] Get<string>... NONE ...\n"
                          "[VariablePool] FindByName... NONE ...\n"
                          "[VariablePool] ...FindByName not found \n"
                          "[VariablePool] ...Get<string> code 1 \n"
                          "[VariablePool] FindByName... COUNT ...\n"
                          "[VariablePool] ...FindByName COUNT \n"
                          "[VarRec] constructed: o 3\n"
                          "[VarRec] CheckName... o,  ...\n"
                          "[VarRec] ...CheckName O \n"
                          "[VarRec] ConvertToInt 3 \n"
                          "[VarRec] ConvertToInt 3 \n"
                          "[VarRec] destroyed\n"
                          "[VarRec] destroyed\n"
                          "[VarRec] == O true\n");
}

TEST_F(Values, PoolFindsNormalisedNamesNewestFirst) {
    VariablePool pool(VP_NORMAL);
    short status = -1;
    VariableRecord* abc = pool.CreateVar(status, TextLine("abc"));
    EXPECT_EQ(status, VP_OK);
    EXPECT_STREQ(abc->NameRef().c_str(), "ABC");
    TextLine v;
    // A variable without a value and an unknown name give the same code, so callers cannot tell
    // them apart by it.
    EXPECT_EQ(pool.Get(TextLine("  abc "), v), VP_VARNOVALUE);
    EXPECT_EQ(pool.Get(TextLine("other"), v), VP_VARNOVALUE);
    EXPECT_EQ(pool.Set(TextLine("ABC"), LONG{5}), VP_OK);
    // Creating a name that exists returns the existing record, and its value 5 survives, as the
    // listing below shows.
    EXPECT_EQ(pool.CreateVar(status, TextLine("Abc")), abc);
    pool.Set(TextLine("X"), TextLine("123456"));

    char buffer[7];
    // "123456" needs 7 bytes with its NUL. Given 6, Get writes five characters and a NUL and sets
    // size to the 7 it needs.
    int size = 6;
    EXPECT_EQ(pool.Get(TextLine("x"), buffer, size), VP_BUFFEROVERFLOW);
    EXPECT_STREQ(buffer, "12345");
    EXPECT_EQ(size, 7);
    size = 7;
    EXPECT_EQ(pool.Get(TextLine("x"), buffer, size), VP_OK);
    EXPECT_STREQ(buffer, "123456");

    std::ostringstream out;
    out << pool;
    // X was created after ABC and so comes first; setting ABC again did not move it.
    EXPECT_EQ(out.str(), "X = 123456\nABC = 5\n");

    VariablePool constants(VP_CONSTANT);
    VariableRecord* c = constants.CreateVar(status, TextLine("K1"), LONG{1});
    // In a constant pool a second creation hands back the first record with VP_VARREADONLY, and
    // the value stays 1.
    EXPECT_EQ(constants.CreateVar(status, TextLine("K1"), LONG{2}), c);
    EXPECT_EQ(status, VP_VARREADONLY);
    EXPECT_EQ(static_cast<LONG>(*c), 1);
}

// Thousands of names, so the index grows many times over: each is found
// again under its own spelling (a literal pool tells case and blanks apart,
// a normal pool folds letters and drops white space at both ends), and the
// pool lists them newest first.
TEST_F(Values, PoolsFindEveryNameAmongThousands) {
    VariablePool literals(VP_LITERAL);
    VariablePool variables(VP_NORMAL);
    short status = -1;
    constexpr int N = 3000;
    // Keeps each record's address from its creation; the lookups below must return the same one,
    // so records may not move as the pool grows.
    std::vector<VariableRecord*> made;
    for (int i = 0; i < N; ++i) {
        const std::string text = "text " + std::to_string(i);
        made.push_back(literals.CreateVar(status, TextLine(text.c_str()), TextLine(text.c_str())));
        variables.CreateVar(status, TextLine(("v" + std::to_string(i)).c_str()), LONG{i});
    }
    VariableRecord* lower = literals.CreateVar(status, TextLine("a"), TextLine("a"));
    VariableRecord* upper = literals.CreateVar(status, TextLine("A"), TextLine("A"));
    VariableRecord* padded = literals.CreateVar(status, TextLine(" a"), TextLine(" a"));
    EXPECT_NE(lower, upper);
    EXPECT_NE(lower, padded);
    EXPECT_EQ(literals.FindByName(TextLine("a ")), nullptr);
    for (int i = 0; i < N; ++i) {
        const std::string text = "text " + std::to_string(i);
        ASSERT_EQ(literals.FindByName(TextLine(text.c_str())), made[static_cast<std::size_t>(i)]) << text;
        EXPECT_EQ(literals.FindByName(TextLine(("TEXT " + std::to_string(i)).c_str())), nullptr);
        // Upper case and white space at both ends must still lead to the variable created as "v"
        // and its number.
        const std::string spelt = "\t V" + std::to_string(i) + " \r\n";
        LONG value = -1;
        ASSERT_EQ(variables.Get(TextLine(spelt.c_str()), value), VP_OK) << spelt;
        EXPECT_EQ(value, i);
    }
    // Only the ends are trimmed: a blank inside the name makes it a different one from V1.
    EXPECT_EQ(variables.FindByName(TextLine("v 1")), nullptr);
    EXPECT_EQ(variables.FindByName(TextLine("")), nullptr);

    std::ostringstream out;
    out << variables;
    const std::string dump = out.str();
    // Nineteen characters cover the first line, its line feed and "V2998 ", enough to show the
    // order without comparing all 3000 lines.
    EXPECT_EQ(dump.substr(0, 19), "V2999 = 2999\nV2998 ");
    EXPECT_EQ(dump.substr(dump.size() - 14), "V1 = 1\nV0 = 0\n");
}

} // namespace
