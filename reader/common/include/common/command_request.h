// The command line of the reader programs: a book or bookshelf name with
// options, read by a small lexer and parser into the program's one request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Token numbers of the command-line lexer (262 is declared and never made).
enum CommandToken : int {
    TOKEN_END = 0,
    TOKEN_TO = 257,
    TOKEN_FOR = 258,
    TOKEN_S = 259,
    TOKEN_B = 260,
    TOKEN_GT = 261,
    TOKEN_UNUSED = 262,
    TOKEN_FBS = 263,
    TOKEN_F = 264,
    TOKEN_NI = 265,
    TOKEN_NT = 266,
    TOKEN_P = 267,
    TOKEN_WILDNAME = 268,
    TOKEN_BKSNAME = 269,
    TOKEN_BOONAME = 270,
    TOKEN_WORD = 271,
};

class CCmdRequest {
public:
    CCmdRequest() = default;

    void AddDefaultExtension();

    const std::string& GetName() const { return m_strName; }
    const std::string& GetSearchText() const { return m_strSearch; }
    const std::string& GetTopic() const { return m_strTopic; }
    std::int16_t IsBook() const { return m_bBook; }
    std::int16_t IsShelf() const { return m_bShelf; }
    std::int16_t HasNoKind() const { return m_bNoKind; }
    std::int16_t IsWildcard() const { return m_bWildcard; }
    std::int16_t HasSyntaxError() const { return m_bSyntaxError; }
    std::int16_t WantsIndex() const { return m_bOptNI; }
    std::int16_t WantsTopics() const { return m_bOptNT; }
    std::int16_t HasTopic() const { return m_bTopic; }
    std::int16_t HasShelfSearch() const { return m_bShelfSearch; }
    std::int16_t HasSearch() const { return m_bSearch; }
    std::int16_t HasOptionP() const { return m_bOptP; }

    // Their users pass 0 to mark an option as done.
    void SetHasTopic(std::int16_t flag) { m_bTopic = flag; }
    void SetHasShelfSearch(std::int16_t flag) { m_bShelfSearch = flag; }
    void SetHasSearch(std::int16_t flag) { m_bSearch = flag; }

    std::string m_strName;
    std::string m_strSearch;
    std::string m_strTopic;
    std::int16_t m_bShelf { 0 };
    std::int16_t m_bBook { 0 };
    std::int16_t m_bTopic { 0 };
    std::int16_t m_bShelfSearch { 0 };
    std::int16_t m_bSearch { 0 };
    std::int16_t m_bOptNI { 0 };
    std::int16_t m_bOptNT { 0 };
    std::int16_t m_bOptP { 0 };
    std::int16_t m_bNoKind { 0 };
    std::int16_t m_bWildcard { 0 };
    std::int16_t m_bSyntaxError { 0 };
};

// Parses the text into the program's one request and returns it (never
// null). Each call starts from an empty request.
CCmdRequest* ParseCommandRequest(std::string_view text);

// The lexer over the text last given to ParseCommandRequest: the next token
// number; its text is in CommandTokenValue().
int NextCommandToken();
const std::string& CommandTokenValue();
// Makes the text the lexer's input, from its start.
void SetCommandInput(std::string_view text);

// The parser: 0 accepted, 1 rejected (the request's syntax-error flag set).
int ParseCommandLine();

// Removes trailing, then leading characters whose code is 32 or less.
void TrimBlanks(std::string& text);

// The program's one request.
CCmdRequest& CommandRequest();
