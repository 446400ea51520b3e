// The preprocessor and tokenizer of resource scripts.
#include "source_reader.h"

#include "compile_error.h"
#include "expression.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace rc {

namespace {

// Turns a script and the files it includes into one flat token list, with macros expanded and
// positions kept for errors. read() starts read_file(), which blanks comments and then works line
// by line: directive lines go to directive(), which calls read_file() again for an #include, and
// other lines pass through tokenize() and expand() into m_tokens. The macro table, the condition
// stack and the token list are shared by the nested files, so a file sees what earlier ones
// defined. Faults are thrown as CompileError and end the reading.
constexpr int INCLUDE_DEPTH_LIMIT = 32;

// The cast matters: isalpha and isalnum are undefined for negative values, and a byte above 127 is
// negative where char is signed.
bool ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Blanks out comments, keeping line breaks and string literals.
std::string strip_comments(const std::string& text) {
    // The copy keeps its length and is overwritten in place, so line numbers counted later still
    // match the file.
    std::string out = text;
    bool in_string = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        char c = out[i];
        if (in_string) {
            // Steps over the escaped character, so that \" does not end the string.
            if (c == '\\' && i + 1 < out.size() && out[i + 1] != '\n')
                ++i;
            else if (c == '"' || c == '\n')
                in_string = false; // a doubled quote reopens on the next pass
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            for (; i < out.size() && out[i] != '\n'; ++i)
                out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            out[i] = out[i + 1] = ' ';
            // A comment turns into spaces, which keeps the words on either side apart. Without a
            // closing mark the rest of the text is blanked and i ends at its size.
            for (i += 2; i < out.size() && !(out[i] == '*' && i + 1 < out.size() && out[i + 1] == '/'); ++i)
                if (out[i] != '\n')
                    out[i] = ' ';
            // With i in range the loop stopped at the closing mark, so out[i + 1] exists as well.
            if (i < out.size())
                out[i] = out[i + 1] = ' ';
            ++i;
        }
    }
    return out;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Decodes the string literal that starts at line[i] == '"'; i ends after it.
std::string decode_string(const std::string& line, std::size_t& i, const Position& at) {
    std::string out;
    ++i;
    for (;;) {
        if (i >= line.size())
            throw CompileError(*at.file, at.line, "unterminated string");
        char c = line[i++];
        if (c == '"') {
            if (i < line.size() && line[i] == '"') { // "" stands for one quote
                out += '"';
                ++i;
                continue;
            }
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i >= line.size())
            throw CompileError(*at.file, at.line, "unterminated string");
        char e = line[i++];
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\x08'; break; // menus: right-align what follows
        case 'b': out += '\b'; break;
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
            // Takes up to three octal digits, the first already in e: \101 gives 1, then 8, then
            // 65, the letter A. Three digits can reach 511, so only the low 8 bits are kept and
            // \777 gives 255.
            int v = e - '0';
            for (int n = 0; n < 2 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++n)
                v = v * 8 + (line[i++] - '0');
            out += static_cast<char>(v & 0xFF);
            break;
        }
        case 'x': {
            // At most two digits are taken, so the value fits a byte and text may follow at once:
            // \x41B gives A and then B.
            int v = 0, n = 0;
            for (; n < 2 && i < line.size() && hex_value(line[i]) >= 0; ++n)
                v = v * 16 + hex_value(line[i++]);
            if (n == 0)
                throw CompileError(*at.file, at.line, "\\x without hex digits");
            out += static_cast<char>(v);
            break;
        }
        default: out += e; break; // \\ \" \' and any other character stand for themselves
        }
    }
}

std::uint32_t read_number(const std::string& line, std::size_t& i, const Position& at) {
    std::size_t start = i;
    // Summed in 64 bits, so that 4294967296 is seen as too large below instead of wrapping to 0.
    std::uint64_t v = 0;
    if (line[i] == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        i += 2;
        std::size_t digits = i;
        for (; i < line.size() && hex_value(line[i]) >= 0; ++i)
            v = (v << 4) | static_cast<std::uint64_t>(hex_value(line[i]));
        if (i == digits)
            throw CompileError(*at.file, at.line, "bad number '" + line.substr(start, i - start) + "'");
    } else {
        // A leading zero does not select octal: 010 reads as ten.
        for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
            v = v * 10 + static_cast<std::uint64_t>(line[i] - '0');
    }
    if (v > 0xFFFFFFFFull)
        throw CompileError(*at.file, at.line, "number too large '" + line.substr(start, i - start) + "'");
    while (i < line.size() && (line[i] == 'L' || line[i] == 'l' || line[i] == 'U' || line[i] == 'u'))
        ++i;
    // Refuses 12ab as a whole instead of splitting it into the number 12 and the name ab.
    if (i < line.size() && ident_char(line[i]))
        throw CompileError(*at.file, at.line, "bad number '" + line.substr(start, i + 1 - start) + "'");
    return static_cast<std::uint32_t>(v);
}

// Tried before the single characters, since << would otherwise come out as two < tokens. A lone =
// is in neither list and is refused.
constexpr const char* PUNCT_2[] = { "||", "&&", "==", "!=", "<=", ">=", "<<", ">>" };
constexpr const char PUNCT_1[] = ",|&+-*/%()~!^<>{}";

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    // Blank text needs its own exit, because substr throws when its start is npos.
    if (a == std::string::npos)
        return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool is_header(const fs::path& p) {
    // Compared in lower case, so IDS.H counts as a header just as ids.h does.
    std::string ext = p.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".h" || ext == ".hpp" || ext == ".hh";
}

} // namespace

SourceReader::SourceReader(std::vector<fs::path> include_dirs, std::map<std::string, std::uint32_t> predefined)
    : m_include_dirs(std::move(include_dirs)) {
    // Each predefined name acts like a #define whose body is one number. The position given here
    // is replaced by that of the use when expand() copies the token.
    auto builtin = std::make_shared<const std::string>("<built-in>");
    for (const auto& [name, value] : predefined) {
        Token t { TokenKind::number, std::to_string(value), value, { builtin, 0 } };
        m_defines[name] = { { t }, false };
    }
}

std::vector<Token> SourceReader::read(const fs::path& script) {
    m_tokens.clear();
    read_file(script, false, 0);
    // The stack spans the script and its includes, so an #if opened in an included file can be
    // closed after it. Entries store no line, hence the 0.
    if (!m_conditions.empty())
        throw CompileError(script.string(), 0, "#if without #endif");
    Position end_at { std::make_shared<const std::string>(script.string()), 0 };
    // The end token borrows the line of the last token, or 1 when there is none. Adding it also
    // keeps the list from being empty, which TokenCursor relies on.
    end_at.line = m_tokens.empty() ? 1 : m_tokens.back().at.line;
    m_tokens.push_back({ TokenKind::end, "", 0, end_at });
    return m_tokens;
}

fs::path SourceReader::find(const std::string& name, const fs::path& from) const {
    std::error_code ec;
    fs::path given(name);
    // An absolute name skips the search. With the error_code form, exists() answers false on a
    // failure instead of throwing.
    if (given.is_absolute())
        return fs::exists(given, ec) ? given : fs::path();
    fs::path beside = from.parent_path() / given;
    if (fs::exists(beside, ec))
        return beside;
    for (const fs::path& dir : m_include_dirs)
        if (fs::exists(dir / given, ec))
            return dir / given;
    return {};
}

void SourceReader::read_file(const fs::path& file, bool directives_only, int depth) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw CompileError(file.string(), 0, "cannot open the file");
    // The absolute, normalised form gives two spellings of one path, such as a/../b.h and b.h, a
    // single entry.
    m_files.insert(fs::absolute(file).lexically_normal().string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Done on the whole text before it is split, because a block comment can run over several
    // lines and may hide a # at the start of one.
    std::string text = strip_comments(buffer.str());

    auto name = std::make_shared<const std::string>(file.string());
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::string pending;
    int pending_line = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Drops the CR of a CRLF ending; otherwise a continuing backslash would not be the last
        // character and would be missed.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A backslash at the end of a directive line continues it.
        if (!pending.empty() || trim(line).starts_with("#")) {
            if (pending.empty())
                pending_line = number;
            if (!line.empty() && line.back() == '\\') {
                pending += line.substr(0, line.size() - 1) + " ";
                continue;
            }
            pending += line;
            // Directives are handled in skipped branches too, since the #else or #endif that ends
            // the skipping must be seen. A continued one is reported at its first line.
            directive(trim(pending).substr(1), { name, pending_line }, directives_only, depth, file);
            pending.clear();
            continue;
        }
        // Decided before tokenizing, so C declarations in a header or odd characters in a skipped
        // branch raise no error.
        if (directives_only || !active())
            continue;
        std::vector<Token> raw;
        tokenize(line, { name, number }, raw);
        std::set<std::string> expanding;
        for (const Token& t : raw) {
            // Marks where this token's output begins. A macro with an empty body adds nothing, so
            // first can equal the size and is checked before m_tokens[first] is read.
            std::size_t first = m_tokens.size();
            expand(t, m_tokens, expanding);
            // Adjacent literals, on one line or across lines, join into one text.
            if (first > 0 && first < m_tokens.size() && m_tokens[first].kind == TokenKind::string &&
                m_tokens[first - 1].kind == TokenKind::string) {
                m_tokens[first - 1].text += m_tokens[first].text;
                m_tokens.erase(m_tokens.begin() + static_cast<std::ptrdiff_t>(first));
            }
        }
    }
}

void SourceReader::tokenize(const std::string& line, const Position& at, std::vector<Token>& out) const {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '"') {
            std::string s = decode_string(line, i, at);
            out.push_back({ TokenKind::string, s, 0, at });
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t start = i;
            std::uint32_t v = read_number(line, i, at);
            // The spelling is kept beside the value so that messages can quote the script: 0x10 is
            // shown as 0x10, not 16.
            out.push_back({ TokenKind::number, line.substr(start, i - start), v, at });
        } else if (ident_start(c)) {
            std::size_t start = i;
            while (i < line.size() && ident_char(line[i]))
                ++i;
            out.push_back({ TokenKind::identifier, line.substr(start, i - start), 0, at });
        } else {
            std::string two = line.substr(i, 2);
            bool matched = false;
            for (const char* p : PUNCT_2)
                if (two == p) {
                    out.push_back({ TokenKind::punct, two, 0, at });
                    i += 2;
                    matched = true;
                    break;
                }
            if (matched)
                continue;
            if (std::string_view(PUNCT_1).find(c) == std::string_view::npos)
                throw CompileError(*at.file, at.line, std::string("unexpected character '") + c + "'");
            out.push_back({ TokenKind::punct, std::string(1, c), 0, at });
            ++i;
        }
    }
}

void SourceReader::expand(const Token& t, std::vector<Token>& out, std::set<std::string>& expanding) const {
    if (t.kind != TokenKind::identifier) {
        out.push_back(t);
        return;
    }
    auto it = m_defines.find(t.text);
    // A function-like macro stays a plain name, and so does a macro met again inside its own
    // expansion. With A defined as B and B as A, expanding A reaches B, then A, and leaves that A
    // alone instead of recursing without end.
    if (it == m_defines.end() || it->second.function_like || expanding.count(t.text)) {
        out.push_back(t);
        return;
    }
    expanding.insert(t.text);
    for (Token b : it->second.body) {
        b.at = t.at; // errors point at the use
        expand(b, out, expanding);
    }
    // The name is blocked only inside its own body; the next use on the line expands as usual.
    expanding.erase(t.text);
}

bool SourceReader::evaluate_condition(const std::string& text, const Position& at) const {
    std::vector<Token> raw;
    tokenize(text, at, raw);
    // "defined NAME", "defined(NAME)" and "__has_include(...)" before any
    // expansion.
    std::vector<Token> resolved;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i].kind == TokenKind::identifier && raw[i].text == "__has_include") {
            std::size_t close = i + 1;
            while (close < raw.size() && !raw[close].is_punct(")"))
                ++close;
            if (i + 1 >= raw.size() || !raw[i + 1].is_punct("(") || close >= raw.size())
                throw CompileError(*at.file, at.line, "__has_include without (file)");
            std::string wanted;
            for (std::size_t k = i + 2; k < close; ++k)
                wanted += raw[k].text;
            if (raw[i + 2].kind != TokenKind::string && wanted.size() > 2 && wanted.front() == '<')
                wanted = wanted.substr(1, wanted.size() - 2);
            bool found = !find(wanted, *at.file).empty();
            resolved.push_back({ TokenKind::number, found ? "1" : "0", found ? 1u : 0u, at });
            i = close;
            continue;
        }
        if (raw[i].kind == TokenKind::identifier && raw[i].text == "defined") {
            bool paren = i + 1 < raw.size() && raw[i + 1].is_punct("(");
            std::size_t n = i + (paren ? 2 : 1);
            if (n >= raw.size() || raw[n].kind != TokenKind::identifier)
                throw CompileError(*at.file, at.line, "defined without a name");
            // The name must be looked up unexpanded: with NAME defined as 5, expansion would leave
            // only the 5 to look up.
            bool known = m_defines.count(raw[n].text) != 0;
            resolved.push_back({ TokenKind::number, known ? "1" : "0", known ? 1u : 0u, at });
            i = n + (paren ? 1 : 0);
            continue;
        }
        std::set<std::string> expanding;
        expand(raw[i], resolved, expanding);
    }
    resolved.push_back({ TokenKind::end, "", 0, at });
    // The cursor keeps a reference to resolved, so the list must be complete, end token included,
    // before this point.
    TokenCursor in(resolved);
    std::uint32_t v = parse_expression(in, true);
    if (!in.at_end())
        in.fail("unexpected text in #if");
    return v != 0;
}

void SourceReader::directive(const std::string& body, const Position& at, bool directives_only, int depth,
                             const fs::path& file) {
    std::string text = trim(body);
    std::size_t name_end = 0;
    while (name_end < text.size() && ident_char(text[name_end]))
        ++name_end;
    std::string name = text.substr(0, name_end);
    std::string rest = trim(text.substr(name_end));
    auto fail = [&](const std::string& message) { throw CompileError(*at.file, at.line, message); };

    if (name == "ifdef" || name == "ifndef" || name == "if") {
        // An entry is pushed in skipped text too, so that each #endif pops its own #if. The
        // condition is not evaluated there, so faults in it go unreported.
        bool outer = active();
        bool value = false;
        if (outer)
            value = name == "if" ? evaluate_condition(rest, at) : (m_defines.count(rest) != 0) == (name == "ifdef");
        m_conditions.push_back({ outer && value, value, outer });
        return;
    }
    if (name == "elif" || name == "else") {
        if (m_conditions.empty())
            fail("#" + name + " without #if");
        Conditional& c = m_conditions.back();
        // The condition is evaluated only while no branch has been taken. After #if 0, an #elif 1
        // sets active and taken; a following #else finds taken set and stays off.
        bool value = name == "else" || (c.outer_active && !c.taken && evaluate_condition(rest, at));
        // Worked out before taken is updated, or the branch just chosen would switch itself off.
        c.active = c.outer_active && !c.taken && value;
        c.taken = c.taken || c.active;
        return;
    }
    if (name == "endif") {
        if (m_conditions.empty())
            fail("#endif without #if");
        m_conditions.pop_back();
        return;
    }
    // The directives below have no effect in skipped text, #error and unknown names included.
    if (!active())
        return;
    if (name == "define") {
        std::size_t n = 0;
        while (n < rest.size() && ident_char(rest[n]))
            ++n;
        if (n == 0 || !ident_start(rest[0]))
            fail("#define without a name");
        Define d;
        // Only a parenthesis directly after the name counts: NESTED (IDS_ONE + 1) has a space
        // there, so it is object-like and the parenthesis belongs to the body.
        d.function_like = n < rest.size() && rest[n] == '(';
        if (!d.function_like)
            tokenize(rest.substr(n), at, d.body);
        // Replaces an earlier definition without complaint. Names in the body are stored
        // unexpanded and looked up at each use, so a later #define of them counts.
        m_defines[rest.substr(0, n)] = std::move(d);
    } else if (name == "undef") {
        m_defines.erase(rest);
    } else if (name == "include") {
        if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') || (rest.front() == '<' && rest.back() == '>')))
            fail("#include needs \"file\" or <file>");
        std::string wanted = rest.substr(1, rest.size() - 2);
        fs::path found = find(wanted, file);
        if (found.empty()) {
            // The platform's own headers are built in; a missing <...>
            // header is taken to be one of them.
            if (rest.front() == '<')
                return;
            fail("cannot find include file '" + wanted + "'");
        }
        // The script has depth 0, so files down to depth 32 are read and an #include found from
        // one of those fails. This stops a file that keeps including itself.
        if (depth >= INCLUDE_DEPTH_LIMIT)
            fail("includes nested too deeply");
        // The flag is passed on, so whatever a header includes adds no tokens either, even a file
        // without a header's extension.
        read_file(found, directives_only || is_header(found), depth + 1);
    } else if (name == "error") {
        fail("#error " + rest);
    } else if (name != "pragma" && name != "line" && !name.empty()) {
        fail("unknown directive #" + name);
    }
}

} // namespace rc
