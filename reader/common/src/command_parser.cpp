// The command-line parser for
//   request: options name options tail
//   name:    WILDNAME | BKSNAME | BOONAME | WORD
//   options: (empty) | options S | options B | options GT WORD | options TO WORD
//          | options NI | options NT | options P
//   tail:    (empty) | FBS | F | FOR
// written by hand with the behaviour of the table-driven parser it stands
// for: actions run as their rules are reduced, and the state after the last
// options reduces the request by default, so a complete request followed by
// surplus words has run every action when the error is found.
#include "common/command_request.h"

namespace {

bool is_name(int token)
{
    return token == TOKEN_WILDNAME || token == TOKEN_BKSNAME || token == TOKEN_BOONAME || token == TOKEN_WORD;
}

// One option at the lookahead: shifted and reduced with its action. False
// when the lookahead is no option (nothing consumed), or on a syntax error
// inside an option (*error set).
bool take_option(CCmdRequest& request, int& token, bool& error)
{
    switch (token) {
    case TOKEN_S:
        request.m_bShelf = 1;
        break;
    case TOKEN_B:
        request.m_bBook = 1;
        break;
    case TOKEN_NI:
        request.m_bOptNI = 1;
        break;
    case TOKEN_NT:
        request.m_bOptNT = 1;
        break;
    case TOKEN_P:
        request.m_bOptP = 1;
        break;
    case TOKEN_GT:
    case TOKEN_TO:
        token = NextCommandToken();
        if (token != TOKEN_WORD) {
            error = true;
            return false;
        }
        request.m_bTopic = 1;
        request.m_strTopic = CommandTokenValue();
        break;
    default:
        return false;
    }
    token = NextCommandToken();
    return true;
}

void settle_name(CCmdRequest& request, int name_token, const std::string& name)
{
    request.m_strName = name;
    const bool s = request.m_bShelf != 0;
    const bool b = request.m_bBook != 0;
    request.m_bWildcard = 0;
    switch (name_token) {
    case TOKEN_WILDNAME:
        request.m_bShelf = 1;
        request.m_bBook = 0;
        request.m_bWildcard = 1;
        break;
    case TOKEN_BKSNAME:
        request.m_bShelf = b ? 0 : 1;
        break;
    case TOKEN_BOONAME:
        request.m_bBook = s ? 0 : 1;
        break;
    default:
        request.m_bShelf = s && !b;
        request.m_bBook = b && !s;
        request.m_bNoKind = !s && !b;
        break;
    }
}

} // namespace

int ParseCommandLine()
{
    CCmdRequest& request = CommandRequest();
    auto reject = [&] {
        request.m_bSyntaxError = 1;
        return 1;
    };
    bool error = false;
    int token = NextCommandToken();
    while (take_option(request, token, error)) {
    }
    if (error || !is_name(token))
        return reject();
    const int name_token = token;
    const std::string name = CommandTokenValue();
    token = NextCommandToken();
    while (take_option(request, token, error)) {
    }
    if (error)
        return reject();
    if (token == TOKEN_FBS || token == TOKEN_F || token == TOKEN_FOR) {
        if (token == TOKEN_FBS)
            request.m_bShelfSearch = 1;
        else
            request.m_bSearch = 1;
        request.m_strSearch = CommandTokenValue();
        token = NextCommandToken();
    }
    settle_name(request, name_token, name);
    return token == TOKEN_END ? 0 : reject();
}
