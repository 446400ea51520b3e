// Reads a book source: dot directives, text lines with inline markup.
#include "book_source.h"

#include "unicode_text.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace librane {

namespace {

// Turns book source text into a BookSource, one line at a time. parse_lines cuts the text into
// lines and hands them to line(), which sorts them into directives, markup text and blanks;
// finish() must follow the last line. Directives either fill fields of the book, open a topic or
// footnote, or add to the one that is open, while body items pass through add_item. The state
// flags decide where an item lands and which directives are allowed. Problems are collected with
// their line numbers and parsing goes on, so one run can report several.
class Parser {
public:
    Parser(BookSource& book, std::vector<CompileError>& errors, SourceDetail detail)
        : m_book(book), m_errors(errors), m_detail(detail) {}
    // A line and where it starts in the source text.
    void line(int number, std::size_t offset, std::u32string text);
    // end: where the text parsed ends.
    void finish(std::size_t end);

private:
    // Uses the line most recently given to line(), so finish() has to set m_line itself before it
    // reports an unclosed footnote.
    void error(std::string message) { m_errors.push_back({ m_line, std::move(message) }); }
    void directive(const std::string& name, const std::u32string& arg);
    bool book_directive(const std::string& name, const std::u32string& arg);
    void start_topic(SourceTopic::Special special, const std::u32string& arg);
    // The list that new items go to: the open footnote's first, else the current topic's, else
    // null.
    std::vector<BodyItem>* body();
    void add_item(BodyItem item);
    void text_line(const std::u32string& text);

    BookSource& m_book;
    std::vector<CompileError>& m_errors;
    SourceDetail m_detail;
    int m_line { 0 };
    // Counted from the start of the whole source text, even when a single topic is parsed again,
    // so it can be stored as a topic's source_begin or source_end.
    std::size_t m_offset { 0 };
    // Ends the topic's header part. While it is false, .id, .level and the like are accepted and
    // .label names the topic itself instead of a place in its text.
    bool m_topic_has_items { false };
    // The topic and footnote being filled are always the last ones.
    bool m_topic { false };
    bool m_footnote { false };
    // Fetched anew at each use, because a push_back on the vector can move its elements and leave
    // a kept reference dangling. It needs a non-empty vector, which m_topic guarantees.
    SourceTopic& topic() { return m_book.topics.back(); }
    SourceFootnote& footnote() { return m_book.footnotes.back(); }
    // Set by .menu and cleared by the next topic; in between, the topic's own body takes no more
    // items.
    bool m_in_menu { false };
    // Set by .mark and copied into each text item that follows, until .end or a new topic puts the
    // blank back.
    char32_t m_marker { U' ' };
};

// Replaces each character outside ASCII with one '?', so the result has as many characters as the
// input.
std::string ascii(const std::u32string& s) {
    std::string out;
    for (char32_t c : s)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Strips blanks and tabs at both ends; a string of nothing else becomes empty, since substr
// accepts a start equal to the size.
std::u32string trim(std::u32string s) {
    while (!s.empty() && (s.back() == U' ' || s.back() == U'\t'))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == U' ' || s[i] == U'\t'))
        ++i;
    return s.substr(i);
}

// Splits off the first blank-separated word.
std::u32string first_word(const std::u32string& s, std::u32string* rest) {
    // A tab does not end the word, and a leading blank would give an empty one. The rest is
    // trimmed, so "picture  MAP I" gives "picture" and "MAP I", and calls can be chained on the
    // rest.
    std::size_t end = s.find(U' ');
    if (rest)
        *rest = end == std::u32string::npos ? std::u32string {} : trim(s.substr(end + 1));
    return end == std::u32string::npos ? s : s.substr(0, end);
}

// Labels and names hold 1 to 56 printable ASCII characters without a blank, braces, angle brackets
// or ';'.
bool valid_name(const std::string& name) {
    if (name.empty() || name.size() > 56)
        return false;
    for (char c : name)
        if (c <= ' ' || c > '~' || c == '{' || c == '}' || c == '<' || c == '>' || c == ';')
            return false;
    return true;
}

const std::map<std::string, Span::Kind> SPAN_KINDS = {
    { "font", Span::Kind::Font }, { "id", Span::Kind::Id },     { "topic", Span::Kind::Topic },
    { "book", Span::Kind::Book }, { "run", Span::Kind::Run }, { "fn", Span::Kind::Footnote },
};

} // namespace

// Copies the line into one text item, replacing markup with its visible text and recording a span
// over it. "See {topic:INTRO|the intro}." becomes "See the intro." with a Topic span at start 4,
// length 9, and target INTRO. At the first markup error the whole line is dropped, so a line
// yields at most one such message.
void Parser::text_line(const std::u32string& raw) {
    BodyItem item;
    item.kind = BodyItem::Kind::Text;
    item.line = m_line;
    item.marker = m_marker;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char32_t c = raw[i];
        // Doubled braces must be tested first; otherwise "{{" would be taken as the start of
        // markup and "}}" as an unmatched brace.
        if ((c == U'{' || c == U'}') && i + 1 < raw.size() && raw[i + 1] == c) {
            item.text.push_back(c);
            ++i;
            continue;
        }
        if (c == U'}') {
            error("unmatched '}' (write '}}' for a brace)");
            return;
        }
        if (c != U'{') {
            item.text.push_back(c == U'\t' ? U' ' : c);
            continue;
        }
        // The first of each character counts. Further colons may therefore stand in the target or
        // the text, and further bars in the text, but the first '}' closes the markup even when it
        // is doubled.
        std::size_t colon = raw.find(U':', i);
        std::size_t bar = raw.find(U'|', i);
        std::size_t close = raw.find(U'}', i);
        std::size_t open = raw.find(U'{', i + 1);
        if (colon == std::u32string::npos || bar == std::u32string::npos || close == std::u32string::npos ||
            !(colon < bar && bar < close)) {
            error("markup must read {kind:target|text}");
            return;
        }
        // Looks only as far as the closing brace, so a later markup on the same line is no
        // nesting.
        if (open != std::u32string::npos && open < close) {
            error("markup cannot be nested");
            return;
        }
        std::string kind = ascii(raw.substr(i + 1, colon - i - 1));
        auto it = SPAN_KINDS.find(kind);
        if (it == SPAN_KINDS.end()) {
            error("unknown markup kind '" + kind + "'");
            return;
        }
        Span span;
        span.kind = it->second;
        span.arg = ascii(trim(raw.substr(colon + 1, bar - colon - 1)));
        std::u32string text = raw.substr(bar + 1, close - bar - 1);
        if (text.empty() || span.arg.empty()) {
            error("markup needs a target and a text");
            return;
        }
        // Start and length count characters of the finished text, not of the source line, so they
        // stay right after earlier markup or doubled braces have shortened it.
        span.start = item.text.size();
        span.length = text.size();
        item.text += text;
        item.spans.push_back(std::move(span));
        // Resumes at the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    add_item(std::move(item));
}

std::vector<BodyItem>* Parser::body() {
    // The footnote has to be asked first, because m_topic stays true while a footnote is open
    // inside a topic.
    if (m_footnote)
        return &footnote().body;
    if (m_topic)
        return &topic().body;
    return nullptr;
}

// The gate for everything that goes into a body. It checks that a place is open, keeps the header
// state up to date and drops what the requested detail does not need.
void Parser::add_item(BodyItem item) {
    std::vector<BodyItem>* items = body();
    if (!items) {
        error("text before the first topic");
        return;
    }
    // A footnote has its own body, so it may still be written after the menu.
    if (m_in_menu && !m_footnote) {
        error("text after .menu (only .item lines may follow)");
        return;
    }
    if (!m_footnote) {
        // Set for blank lines too: an empty line after .topic already ends the header part. It is
        // set before the detail check below, so the same source gives the same errors at either
        // detail.
        m_topic_has_items = true;
        // Zero means that no line has been recorded yet; blank lines do not count as the first
        // item.
        if (item.kind != BodyItem::Kind::Empty && topic().first_item_line == 0)
            topic().first_item_line = item.line;
    }
    // Labels, terms, images, figures and tables are kept at any detail. Text, blank lines and
    // layout changes are stored only for Full, and parse_source_topic can read them again later
    // from the topic's source range.
    const bool names = item.kind != BodyItem::Kind::Text && item.kind != BodyItem::Kind::Empty &&
                       item.kind != BodyItem::Kind::Layout;
    if (m_detail == SourceDetail::Full || names)
        items->push_back(std::move(item));
}

// Opens a topic from its directive line. ".topic 1.2 Setting up" gives number "1.2" and title
// "Setting up", and "-" in place of the number leaves it empty; the special topics take a label
// there instead. If the heading is rejected, the previous topic stays current.
void Parser::start_topic(SourceTopic::Special special, const std::u32string& arg) {
    if (m_footnote) {
        error("a topic inside a footnote (missing .end)");
        // Closing the footnote here sends the lines that follow to the topic instead of the
        // footnote's body.
        m_footnote = false;
    }
    SourceTopic made;
    made.special = special;
    made.line = m_line;
    std::u32string rest;
    std::u32string first = first_word(arg, &rest);
    if (special == SourceTopic::Special::None) {
        if (first.empty()) {
            error(".topic needs a heading number (or -) and a title");
            return;
        }
        made.number = first == U"-" ? std::string {} : ascii(first);
    } else {
        if (!valid_name(ascii(first))) {
            error("this topic needs a label");
            return;
        }
        made.labels.push_back(ascii(first));
        // Kept in step with labels: entry n is the line where label n was given.
        made.label_lines.push_back(m_line);
    }
    made.title = rest;
    // The range runs from this directive line up to the next accepted topic line, or to the end of
    // the text, which finish() fills in. It includes the directive itself, so parsing the range
    // again rebuilds the topic.
    made.source_begin = m_offset;
    if (!m_book.topics.empty())
        m_book.topics.back().source_end = m_offset;
    m_book.topics.push_back(std::move(made));
    m_topic = true;
    m_topic_has_items = false;
    m_in_menu = false;
    m_marker = U' ';
}

// Handles the directives that describe the book as a whole. It returns true once the name is
// known, even if the argument was rejected, so that directive() does not report an unknown
// directive as well.
bool Parser::book_directive(const std::string& name, const std::u32string& arg) {
    // Maps a name to a member pointer, so a further plain text field needs just one more entry.
    // These fields must come before the first topic; the directives tested after the map may stand
    // anywhere.
    static const std::map<std::string, std::u32string BookSource::*> texts = {
        { "title", &BookSource::title },         { "short-title", &BookSource::short_title },
        { "docnum", &BookSource::docnum },       { "builder", &BookSource::builder },
        { "date", &BookSource::date },           { "language", &BookSource::language },
        { "restriction", &BookSource::restriction }, { "security", &BookSource::security },
        { "copyright", &BookSource::copyright }, { "basenum", &BookSource::basenum },
        { "doclevel", &BookSource::doclevel },
    };
    if (auto it = texts.find(name); it != texts.end()) {
        if (m_topic)
            error("." + name + " belongs before the first topic");
        m_book.*(it->second) = arg;
        return true;
    }
    if (name == "author") {
        m_book.authors.push_back(arg);
    } else if (name == "reflow") {
        if (arg != U"on" && arg != U"off")
            error(".reflow takes on or off");
        m_book.reflow = arg == U"on";
    } else if (name == "built") {
        std::string b = ascii(arg);
        if (!is_identification(b))
            error(".built takes MM/DD/YY HH:MM:SS");
        m_book.built = b;
    } else if (name == "codepage") {
        if (arg != U"437" && arg != U"850")
            error(".codepage takes 437 or 850");
        else
            m_book.code_page = arg == U"437" ? 437 : 850;
    } else if (name == "picture") {
        std::u32string rest, file;
        std::u32string pic = first_word(arg, &rest);
        // The file is whatever follows the kind, so its name may contain blanks.
        std::u32string kind = first_word(rest, &file);
        if (pic.empty() || kind.size() != 1 || (kind != U"I" && kind != U"G" && kind != U"M") || file.empty())
            error(".picture takes a name, a kind (I, G or M) and a file");
        else
            m_book.pictures.push_back({ m_line, ascii(pic), static_cast<char>(kind[0]), ascii(file) });
    } else if (name == "footnotes") {
        std::u32string rest;
        std::string label = ascii(first_word(arg, &rest));
        if (!valid_name(label))
            error(".footnotes takes a label and a title");
        m_book.footnotes_label = label;
        if (!rest.empty())
            m_book.footnotes_title = rest;
    } else {
        return false;
    }
    return true;
}

// Tries topic starts first, then book directives, then .end and .mark, and last those that need a
// topic. The order matters: what follows the m_topic check uses topic(), which must not be called
// on an empty list.
void Parser::directive(const std::string& name, const std::u32string& arg) {
    static const std::map<std::string, SourceTopic::Special> starts = {
        { "topic", SourceTopic::Special::None },     { "contents", SourceTopic::Special::Contents },
        { "figures", SourceTopic::Special::Figures }, { "tables", SourceTopic::Special::Tables },
        { "index", SourceTopic::Special::Index },
    };
    if (auto it = starts.find(name); it != starts.end()) {
        start_topic(it->second, arg);
        return;
    }
    if (book_directive(name, arg))
        return;
    if (name == "end") {
        if (!m_footnote)
            error(".end without .footnote");
        m_footnote = false;
        m_marker = U' ';
        return;
    }
    if (name == "mark") {
        if (arg.size() > 1)
            error(".mark takes one character (or nothing)");
        m_marker = arg.empty() ? U' ' : arg[0];
        return;
    }
    if (!m_topic) {
        error("unknown directive ." + name + " before the first topic");
        return;
    }
    // True between the topic line and the first body item or .menu, outside footnotes.
    bool header = !m_topic_has_items && !m_footnote && !m_in_menu;
    std::u32string rest;
    std::string word = ascii(first_word(arg, &rest));
    if (name == "label") {
        // In the header a label becomes another name of the topic; later it turns into a body item
        // that marks its place in the text or footnote.
        if (!valid_name(word) || !rest.empty())
            error(".label takes one name without blanks");
        else if (header) {
            topic().labels.push_back(word);
            topic().label_lines.push_back(m_line);
        }
        else
            add_item({ BodyItem::Kind::Label, m_line, {}, {}, {}, U' ', word });
    } else if (name == "id" || name == "level" || name == "marker" || name == "tsecurity" || name == "revised") {
        if (!header) {
            error("." + name + " must come before the topic's text");
        } else if (name == "id") {
            if (!valid_name(word))
                error(".id takes one name without blanks");
            else
                topic().ids.push_back(word);
        } else if (name == "level") {
            // The length is checked before word[0] is read, and a single digit from '1' to '6'
            // converts by subtracting '0'.
            if (word.size() != 1 || word[0] < '1' || word[0] > '6')
                error(".level takes 1 to 6");
            else
                topic().level = word[0] - '0';
        } else if (name == "marker") {
            if (arg.size() != 1)
                error(".marker takes one character");
            else
                topic().marker = arg[0];
        } else if (name == "tsecurity") {
            topic().security = arg;
        } else {
            // Limited to printable ASCII, so the cast to char loses nothing.
            if (arg.size() != 1 || arg[0] <= U' ' || arg[0] > U'~')
                error(".revised takes one revision character");
            else
                topic().revisions.push_back(static_cast<char>(arg[0]));
        }
    } else if (name == "format") {
        std::u32string args;
        std::string mode = ascii(first_word(arg, &args));
        std::u32string second;
        std::string a = ascii(first_word(args, &second));
        // Takes all that remains, so a surplus word shows up as a blank in b and fails the digit
        // test in column().
        std::string b = ascii(second);
        // An indent column of at most 128 leaves every line record room for
        // at least half its text after the indent's blanks.
        auto column = [](const std::string& s) {
            // At most three digits reach std::stoi, so it cannot throw, and the order of the tests
            // matters for that.
            return !s.empty() && s.size() <= 3 && s.find_first_not_of("0123456789") == std::string::npos &&
                   std::stoi(s) >= 3 && std::stoi(s) <= 128;
        };
        BodyItem item { BodyItem::Kind::Layout, m_line, {}, {}, {}, U' ', {} };
        if (mode == "flow" && args.empty()) {
            item.name = "CZ  P";
        } else if (mode == "lines" && args.empty()) {
            // Columns in the source start at 3, so the stored indents are 3 less: "indent 5 8"
            // gives "CZ  L   IND 5 8" with indents 2 and 5, and "hang 10" gives "CZ  R= 10" with
            // an other_indent of 7.
            item.name = "CZ  F";
        } else if (mode == "indent" && column(a) && column(b)) {
            item.name = "CZ  L   IND " + a + " " + b;
            item.first_indent = static_cast<std::size_t>(std::stoi(a) - 3);
            item.other_indent = static_cast<std::size_t>(std::stoi(b) - 3);
        } else if (mode == "hang" && column(a) && b.empty()) {
            item.name = "CZ  R= " + a;
            item.other_indent = static_cast<std::size_t>(std::stoi(a) - 3);
        } else {
            error(".format takes flow, lines, indent FIRST SECOND or hang N (columns from 3 to 128)");
        }
        // The name is still empty when the arguments were rejected, so no layout item is added for
        // them.
        if (!item.name.empty())
            add_item(item);
    } else if (name == "term") {
        // "printers > setup" gives the term "printers" and the sub-term "setup". Without '>' find
        // returns npos and the substr takes the whole argument; a '>' with nothing after it is an
        // error.
        std::size_t gt = arg.find(U'>');
        std::u32string main = trim(arg.substr(0, gt));
        std::u32string sub = gt == std::u32string::npos ? std::u32string {} : trim(arg.substr(gt + 1));
        if (main.empty() || (gt != std::u32string::npos && sub.empty()) ||
            main.find(U';') != std::u32string::npos || sub.find(U';') != std::u32string::npos)
            error(".term takes a term, optionally '> sub-term', without ';'");
        else
            add_item({ BodyItem::Kind::Term, m_line, main, sub, {}, U' ', {} });
    } else if (name == "image") {
        if (word.empty() || !rest.empty())
            error(".image takes a picture name");
        else
            add_item({ BodyItem::Kind::Image, m_line, {}, {}, {}, U' ', word });
    } else if (name == "figure" || name == "table") {
        if (!valid_name(word) || rest.empty())
            error("." + name + " takes a label and a caption");
        else
            add_item({ name == "figure" ? BodyItem::Kind::Figure : BodyItem::Kind::Table, m_line, rest, {}, {}, U' ', word });
    } else if (name == "menu") {
        if (m_footnote || m_in_menu)
            error(".menu once per topic, outside footnotes");
        m_in_menu = true;
    } else if (name == "item") {
        if (!m_in_menu || !valid_name(word) || rest.empty())
            error(".item takes a label and a text, after .menu");
        else
            topic().menu.push_back({ m_line, word, rest });
    } else if (name == "footnote") {
        if (m_footnote || !valid_name(word) || !rest.empty()) {
            error(".footnote takes one name, and footnotes do not nest");
            return;
        }
        // The last member is the index of the topic that the footnote stands in. From here body()
        // leads to the footnote until .end.
        m_book.footnotes.push_back({ m_line, word, {}, m_book.topics.size() - 1 });
        m_footnote = true;
    } else {
        error("unknown directive ." + name);
    }
}

void Parser::line(int number, std::size_t offset, std::u32string text) {
    m_line = number;
    m_offset = offset;
    // Trailing blanks go, and so does the carriage return of a CR LF line end; a line of blanks
    // counts as empty.
    while (!text.empty() && (text.back() == U'\r' || text.back() == U' ' || text.back() == U'\t'))
        text.pop_back();
    // ".#" starts a remark, which leaves no item and does not end a topic's header.
    if (text.size() >= 2 && text[0] == U'.' && text[1] == U'#')
        return;
    // A doubled dot writes a text line that begins with a dot: "..5 mm" becomes ".5 mm". It must
    // be tested before the single dot, which would make it a directive.
    if (text.size() >= 2 && text[0] == U'.' && text[1] == U'.') {
        text_line(text.substr(1));
        return;
    }
    if (!text.empty() && text[0] == U'.') {
        std::u32string arg;
        std::u32string name = first_word(text.substr(1), &arg);
        directive(ascii(name), arg);
        return;
    }
    if (text.empty()) {
        // Blank lines before the first topic or after .menu are skipped, where add_item would
        // report them as misplaced text.
        if ((m_topic && !m_in_menu) || m_footnote)
            add_item({ BodyItem::Kind::Empty, m_line, {}, {}, {}, U' ', {} });
        return;
    }
    text_line(text);
}

void Parser::finish(std::size_t end) {
    if (!m_book.topics.empty())
        m_book.topics.back().source_end = end;
    if (m_footnote) {
        // Points the message at the line that opened the footnote, not at the end of the text.
        m_line = footnote().line;
        error(".footnote without .end");
    }
}

// Checks the 17 characters by position, then the ranges. The length test comes first and stops the
// loop, so field() reads digits within bounds. Any two-digit year passes, and day 31 is accepted
// for any month.
bool is_identification(std::string_view b) {
    bool ok = b.size() == 17;
    for (std::size_t i = 0; ok && i < b.size(); ++i)
        ok = (i == 2 || i == 5) ? b[i] == '/' : i == 8 ? b[i] == ' ' : (i == 11 || i == 14) ? b[i] == ':' : std::isdigit(static_cast<unsigned char>(b[i])) != 0;
    if (!ok)
        return false;
    auto field = [&](std::size_t at) { return (b[at] - '0') * 10 + (b[at + 1] - '0'); };
    return field(0) >= 1 && field(0) <= 12 && field(3) >= 1 && field(3) <= 31 && field(9) <= 23 && field(12) <= 59 &&
           field(15) <= 59;
}

// Parses the lines of text[begin, end), the first of them numbered first_line.
static bool parse_lines(std::string_view text, std::size_t begin, std::size_t end, int first_line, BookSource& book,
                        std::vector<CompileError>& errors, SourceDetail detail) {
    // The caller's list may already hold messages; success means that this call added none.
    const std::size_t errors_before = errors.size();
    Parser parser(book, errors, detail);
    int number = first_line - 1;
    std::size_t at = begin;
    // A final line end closes the last line; it does not start another.
    while (at < end) {
        // find gives npos when no line end is left, and min turns that into end. It also keeps the
        // last line of a topic's range from running on into the next topic.
        std::size_t line_end = std::min(text.find('\n', at), end);
        ++number;
        std::u32string line;
        // A line that does not decode is reported and skipped, but it is still counted, so later
        // line numbers stay right.
        if (!decode_utf8(text.substr(at, line_end - at), line))
            errors.push_back({ number, "the line is not UTF-8" });
        else
            parser.line(number, at, std::move(line));
        at = line_end + 1;
    }
    parser.finish(end);
    return errors.size() == errors_before;
}

// Stricter than parse_source_topic: it also returns false when errors held messages before the
// call.
bool parse_book_source(std::string_view text, BookSource& book, std::vector<CompileError>& errors,
                       SourceDetail detail) {
    return parse_lines(text, 0, text.size(), 1, book, errors, detail) && errors.empty();
}

// Reads one topic again in full detail, using the range and line recorded by an earlier parse.
// text must be that same source, or the offsets no longer fit; messages carry the original line
// numbers.
bool parse_source_topic(std::string_view text, const SourceTopic& topic, BookSource& part,
                        std::vector<CompileError>& errors) {
    return parse_lines(text, topic.source_begin, topic.source_end, topic.line, part, errors, SourceDetail::Full);
}

} // namespace librane
