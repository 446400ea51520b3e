// Command lines and the requests they make.
#include "common/command_request.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A row may stop after syntax_error: the members below carry defaults, so the remaining columns
// then expect empty texts and clear flags. The order of members is the order of the columns in
// CASES, so a new member in the middle would shift the rows.
struct Expected {
    std::string name;
    int shelf, book, nokind, wildcard, syntax_error;
    std::string topic = "";
    std::string search = "";
    int search_flag = 0, shelf_search = 0, ni = 0, nt = 0, p = 0;
};

struct Case {
    const char* line;
    Expected want;
};

// name, shelf, book, nokind, wildcard, syntax error, topic, search, /f, /fbs, /ni, /nt, /p
const Case CASES[] = {
    { "Manual", { "manual", 0, 0, 1, 0, 0 } },
    { "manual /b", { "manual.boo", 0, 1, 0, 0, 0 } },
    { "/B manual", { "manual.boo", 0, 1, 0, 0, 0 } },
    { "manual /s", { "manual.bks", 1, 0, 0, 0, 0 } },
    { "manual /s /b", { "manual", 0, 0, 0, 0, 0 } },
    { "c:\\books\\guide.bks /b", { "c:\\books\\guide.bks", 0, 1, 0, 0, 0 } },
    { "guide.bks", { "guide.bks", 1, 0, 0, 0, 0 } },
    { "guide.boo /s", { "guide.boo", 1, 0, 0, 0, 0 } },
    { "GUIDE.BOO", { "guide.boo", 0, 1, 0, 0, 0 } },
    { "c:\\books\\*.boo", { "c:\\books\\*.boo", 1, 0, 0, 1, 0 } },
    { "shelf? /b", { "shelf?", 1, 0, 0, 1, 0 } },
    { "dir.x\\name /b", { "dir.x\\name.boo", 0, 1, 0, 0, 0 } },
    { "guide.boo /nt /f Fuel  Pump ", { "guide.boo", 0, 1, 0, 0, 0, "", "Fuel  Pump", 1, 0, 0, 1, 0 } },
    { "guide.boo for Valve", { "guide.boo", 0, 1, 0, 0, 0, "", "Valve", 1 } },
    { "guide.boo format", { "guide.boo", 0, 1, 0, 0, 0, "", "", 1 } },
    { "guide.boo /f", { "guide.boo", 0, 1, 0, 0, 0, "", "", 1 } },
    { "guide.boo /fbs 49153", { "guide.boo", 0, 1, 0, 0, 0, "", "49153", 0, 1 } },
    { "guide.boo /NI /p", { "guide.boo", 0, 1, 0, 0, 0, "", "", 0, 0, 1, 0, 1 } },
    { "/gt T1 guide.boo /gt Intro", { "guide.boo", 0, 1, 0, 0, 0, "intro", "", 0, 0 } },
    { "guide.boo to Chap2", { "guide.boo", 0, 1, 0, 0, 0, "chap2" } },
    { "\t guide.boo\n/p\n", { "guide.boo", 0, 1, 0, 0, 0, "", "", 0, 0, 0, 0, 1 } },
    // Syntax errors: a complete request followed by surplus words has run
    // every action but gets no extension; an error before the request is
    // complete leaves the name empty.
    { "manual /b extra", { "manual", 0, 1, 0, 0, 1 } },
    { "guide.boo /gt", { "", 0, 0, 0, 0, 1 } },
    { "guide.boo /gt /p", { "", 0, 0, 0, 0, 1 } },
    { "/fbs 49153 guide.boo", { "", 0, 0, 0, 0, 1 } },
    { "formula.boo", { "", 0, 0, 0, 0, 1 } },
    { "/p", { "", 0, 0, 0, 0, 1, "", "", 0, 0, 0, 0, 1 } },
    { "guide.boo \r", { "guide.boo", 0, 1, 0, 0, 1 } },
    { "to", { "", 0, 0, 0, 0, 1 } },
};

// Runs each line through ParseCommandRequest and compares the whole request, so a row also proves
// that options it does not mention stay off.
TEST(CommandRequest, CommandLinesMakeTheirRequests)
{
    for (const Case& c : CASES) {
        // Names the command line in a failure message, since the checks below are the same for
        // each row.
        SCOPED_TRACE(c.line);
        const CCmdRequest* r = ParseCommandRequest(c.line);
        // Fatal on purpose, because the checks that follow dereference r.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetName(), c.want.name);
        EXPECT_EQ(r->IsShelf(), c.want.shelf);
        EXPECT_EQ(r->IsBook(), c.want.book);
        EXPECT_EQ(r->HasNoKind(), c.want.nokind);
        EXPECT_EQ(r->IsWildcard(), c.want.wildcard);
        EXPECT_EQ(r->HasSyntaxError(), c.want.syntax_error);
        EXPECT_EQ(r->GetTopic(), c.want.topic);
        // Has no column of its own: a topic counts as present exactly when the expected text is
        // not empty.
        EXPECT_EQ(r->HasTopic(), c.want.topic.empty() ? 0 : 1);
        EXPECT_EQ(r->GetSearchText(), c.want.search);
        // Kept apart from the text, because a search can be asked for without words: "guide.boo
        // /f" expects the flag 1 with an empty text.
        EXPECT_EQ(r->HasSearch(), c.want.search_flag);
        EXPECT_EQ(r->HasShelfSearch(), c.want.shelf_search);
        EXPECT_EQ(r->WantsIndex(), c.want.ni);
        EXPECT_EQ(r->WantsTopics(), c.want.nt);
        EXPECT_EQ(r->HasOptionP(), c.want.p);
    }
}

// Drives the lexer without the parser. The input is set once and the tokens are then pulled one by
// one, so the order of the calls is the order of the words.
TEST(CommandRequest, LexerTokens)
{
    SetCommandInput("/S /b /GT to /ni /nt /p a*b x.bks x.boo Word \r");
    // The carriage return is expected as a token with its own character code, 13, while the blanks
    // between words yield none.
    const int expected[] = { TOKEN_S, TOKEN_B, TOKEN_GT, TOKEN_TO, TOKEN_NI, TOKEN_NT, TOKEN_P,
        TOKEN_WILDNAME, TOKEN_BKSNAME, TOKEN_BOONAME, TOKEN_WORD, 13, TOKEN_END };
    for (int token : expected)
        EXPECT_EQ(NextCommandToken(), token);
    // The search option takes the rest of the line as its value, trimmed at both ends but with its
    // capitals kept, so the next token is already the end.
    SetCommandInput("  /F  Mixed Case\t ");
    EXPECT_EQ(NextCommandToken(), TOKEN_F);
    EXPECT_EQ(CommandTokenValue(), "Mixed Case");
    EXPECT_EQ(NextCommandToken(), TOKEN_END);
}

TEST(CommandRequest, TrimBlanksAndOverLongLines)
{
    // Control characters count as blanks at both ends, while the space inside the text must
    // survive.
    std::string text = "\x01 \t text here \x1f\x20";
    TrimBlanks(text);
    EXPECT_EQ(text, "text here");

    // A name far longer than any buffer is kept whole.
    const std::string long_name(5000, 'n');
    // The line is 5000 + 4 + 3000 + 3 = 8007 characters long.
    const CCmdRequest* r = ParseCommandRequest(long_name + " /b " + std::string(3000, ' ') + "/nt");
    EXPECT_EQ(r->GetName(), long_name + ".boo");
    // Shows that the option behind the 3000 blanks is still reached.
    EXPECT_EQ(r->WantsTopics(), 1);
    EXPECT_EQ(r->HasSyntaxError(), 0);
}

} // namespace
