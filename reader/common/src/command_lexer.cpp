// The command-line lexer: one white-space separated word at a time,
// lower-cased and classified; a search keyword takes the rest of the line.
#include "common/command_request.h"

#include <windows.h>

namespace {

// Turns the stored command line into tokens for ParseCommandLine, one for each NextCommandToken
// call. SetCommandInput must load the text first; input, position and the last token's text sit in
// one program-wide Lexer, so two parses cannot interleave. CommandTokenValue returns a reference
// into that state, which the next token overwrites, so a caller copies what it needs before moving
// on.
struct Lexer {
    std::string input;
    std::size_t position { 0 };
    std::string value;
};

Lexer& lexer()
{
    static Lexer state;
    return state;
}

// White space as the C library's word reader sees it.
bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool ends_with(const std::string& word, std::string_view tail)
{
    return word.size() >= tail.size() && word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

void TrimBlanks(std::string& text)
{
    // Without the cast, characters above 127 would be negative where char is signed and would be
    // trimmed as blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && blank(text[first]))
        ++first;
    text.erase(0, first);
}

void SetCommandInput(std::string_view text)
{
    lexer().input.assign(text);
    lexer().position = 0;
    lexer().value.clear();
}

const std::string& CommandTokenValue()
{
    return lexer().value;
}

int NextCommandToken()
{
    Lexer& lx = lexer();
    const std::string& in = lx.input;
    while (lx.position < in.size() && (in[lx.position] == ' ' || in[lx.position] == '\t' || in[lx.position] == '\n'))
        ++lx.position;
    if (lx.position >= in.size()) {
        lx.value.clear();
        return TOKEN_END;
    }
    std::size_t start = lx.position;
    while (start < in.size() && is_space(in[start]))
        ++start;
    if (start >= in.size()) {
        // Only white space that the first skip leaves, such as a carriage
        // return: that one character is the token.
        const char c = in[lx.position++];
        lx.value.assign(1, c);
        // The code is 11, 12 or 13, which clashes neither with TOKEN_END nor with the tokens from
        // 257 up; ParseCommandLine rejects it.
        return static_cast<unsigned char>(c);
    }
    std::size_t end = start;
    while (end < in.size() && !is_space(in[end]))
        ++end;
    std::string word = in.substr(start, end - start);
    AnsiLowerBuff(word.data(), static_cast<UINT>(word.size()));
    lx.position = end;

    // Cuts from the input, not from the lower-cased word, so the search text keeps its case: "/F
    // Blue Moon" gives "Blue Moon", and the next call returns TOKEN_END.
    auto rest_of_line = [&](int token) {
        lx.value = in.substr(end);
        TrimBlanks(lx.value);
        lx.position = in.size();
        return token;
    };
    lx.value = word;
    if (word == "/s")
        return TOKEN_S;
    if (word == "/b")
        return TOKEN_B;
    if (word == "/gt")
        return TOKEN_GT;
    if (word == "to")
        return TOKEN_TO;
    if (word == "/fbs")
        return rest_of_line(TOKEN_FBS);
    if (word == "/f")
        return rest_of_line(TOKEN_F);
    if (word.starts_with("for"))
        return rest_of_line(TOKEN_FOR);
    if (word == "/ni")
        return TOKEN_NI;
    if (word == "/nt")
        return TOKEN_NT;
    if (word == "/p")
        return TOKEN_P;
    // Wildcards are tested before the extensions, so "*.boo" is a TOKEN_WILDNAME and not a
    // TOKEN_BOONAME.
    if (word.find_first_of("*?") != std::string::npos)
        return TOKEN_WILDNAME;
    if (ends_with(word, ".bks"))
        return TOKEN_BKSNAME;
    if (ends_with(word, ".boo"))
        return TOKEN_BOONAME;
    return TOKEN_WORD;
}
