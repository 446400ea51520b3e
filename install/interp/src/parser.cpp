// Parser: joins continued lines, drops comments and blank lines, and makes
// one statement object a statement.
#include "interp/parser.h"

#include "kit/file.h"
#include "kit/hard_fail.h"

#include "win/dos.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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

// The text's lines as a text file reads: CR LF or LF ends a line, a last
// line without an end still counts, Ctrl-Z ends the text. A line holds its
// text up to its first NUL, as the kit's text lines do, so a line that
// starts with NUL is a blank line.
static std::vector<std::string_view> split_lines(const std::string& text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    const std::size_t end = text.find('\x1a') == std::string::npos ? text.size() : text.find('\x1a');
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n')) + 1);
    while (start < end) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos || nl > end)
            nl = end;
        std::string_view line(text.data() + start, nl - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line.substr(0, line.find('\0')));
        start = nl + 1;
    }
    return lines;
}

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
    const std::vector<std::string_view> lines = split_lines(text);
    WORD result = PAR_NOERROR;
    bool seen = false;
    // At most a statement a line; one buffer holds each statement's text in turn.
    verbs.reserve(verbs.size() + lines.size());
    std::string line;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DWORD start = static_cast<DWORD>(i + 1);
        line.assign(lines[i]);
        strip_trailing_blanks(line);
        while (!line.empty() && line.back() == '+') {
            if (i + 1 == lines.size()) {
                // Nothing left to join: the statement ends here without its "+".
                SigEvent(ECAT_FATAL, kb_Parser, KAV_PARSE_EOF, 0);
                line.pop_back();
                strip_trailing_blanks(line);
                break;
            }
            ++i;
            line.back() = ' ';
            line += lines[i];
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
        const TextLine prog_line(line.c_str());
        const ArgList args(start, prog_line, pVars, pConsts);
        std::unique_ptr<Verb> verb(pVId->LocateVerb(word.c_str(), start, prog_line, args));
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
