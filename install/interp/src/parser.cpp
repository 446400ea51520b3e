// Parser: joins continued lines, drops comments and blank lines, and makes
// one statement object a statement.
#include "interp/parser.h"

#include "kit/file.h"
#include "kit/hard_fail.h"

#include "win/dos.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

const char* const Parser::ClassName = "Parser";

Parser::Parser(VariablePool* vars, VariablePool* consts)
    : pVId(std::make_unique<VerbIdentifier>()), pVars(vars), pConsts(consts) {
    KitRequire(vars != nullptr, "parser", 57, "(pVars != NULL)");
    KitRequire(consts != nullptr, "parser", 58, "(pConsts != NULL)");
    TraceCtor(kb_Parser, "");
}

Parser::~Parser() {
    TraceDtor(kb_Parser);
}

const char* Parser::GetClassName() const {
    return ClassName;
}

static void strip_trailing_blanks(std::string& line) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
}

static bool is_white(char c) {
    return IsKitWhite(c);
}

// The text's lines one at a time, as a text file reads them: CR LF or LF
// ends a line, a last line without an end still counts, Ctrl-Z ends the
// text. A line holds its text up to its first NUL, as the kit's text lines
// do, so a line that starts with NUL is a blank line. Reading each line as
// the parse reaches it passes over the script once, while it is still in
// the caches.
class ScriptLines {
public:
    explicit ScriptLines(const std::string& text) : m_text(text), m_end(text.size()) {}
    // A Ctrl-Z where the next line would start ends the text there.
    bool AtEnd() const { return m_next >= m_end || m_text[m_next] == '\x1a'; }
    std::string_view Next() {
        std::size_t nl = m_text.find('\n', m_next);
        if (nl == std::string::npos)
            nl = m_end;
        std::string_view line(m_text.data() + m_next, nl - m_next);
        // A Ctrl-Z within the line ends the line and the text.
        if (const std::size_t z = line.find('\x1a'); z != std::string_view::npos) {
            line = line.substr(0, z);
            m_end = m_next + z;
            nl = m_end;
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_next = nl + 1;
        return line.substr(0, line.find('\0'));
    }

private:
    const std::string& m_text;
    std::size_t m_end;
    std::size_t m_next{0};
};

WORD Parser::ParseProgram(const char* file_name, VerbList& verbs) {
    TraceCall(kb_Parser, "ParseProgram...", [&] { return file_name; });
    std::string text;
    WORD result = PAR_PROGRAM_UNREADABLE;
    if (dos::read_text_file(file_name, text) == dos::ERR_OK)
        result = ParseText(text, verbs);
    TraceCall(kb_Parser, "...ParseProgram",
              [&] { return std::string(file_name) + "|" + std::to_string(result); });
    return result;
}

WORD Parser::ParseText(const std::string& text, VerbList& verbs) {
    ScriptLines lines(text);
    WORD result = PAR_NOERROR;
    bool seen = false;
    // One buffer holds each statement's text in turn.
    std::string line;
    DWORD number = 0;
    while (!lines.AtEnd()) {
        const DWORD start = ++number;
        line.assign(lines.Next());
        strip_trailing_blanks(line);
        while (!line.empty() && line.back() == '+') {
            if (lines.AtEnd()) {
                // Nothing left to join: the statement ends here without its "+".
                SigEvent(ECAT_FATAL, kb_Parser, KAV_PARSE_EOF, 0);
                line.pop_back();
                strip_trailing_blanks(line);
                break;
            }
            ++number;
            line.back() = ' ';
            line += lines.Next();
            strip_trailing_blanks(line);
        }
        std::size_t w = 0;
        while (w < line.size() && is_white(line[w]))
            ++w;
        std::size_t e = w;
        while (e < line.size() && !is_white(line[e]))
            ++e;
        const std::string word = line.substr(w, e - w);
        if (word.empty() || word == "*")
            continue;
        // The statement takes over the text and the argument list: each is
        // numbered as the copy it replaces, and the texts are not copied.
        TextLine prog_line(line.c_str());
        ArgList args(start, prog_line, pVars, pConsts);
        std::unique_ptr<Verb> verb(pVId->LocateVerb(word.c_str(), start, std::move(prog_line), std::move(args)));
        if (!verb) {
            SigEvent(ECAT_FATAL, kb_Parser, KAV_UNKNOWN_KEYWORD, 2, dat_pchar, word.c_str(), dat_ulong,
                     static_cast<LONG>(start));
            return PAR_ILLEGAL_PROGRAM;
        }
        if (verb->ValidateArgs(1) == VRB_ERROR)
            result = PAR_VERB_ERROR;
        verbs.push_back(std::move(verb));
        seen = true;
    }
    if (!seen && result == PAR_NOERROR)
        result = PAR_EMPTY_PROGRAM;
    return result;
}
