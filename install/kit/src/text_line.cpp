// TextLine: construction, assignment, comparison, queries and edits.
#include "kit/text_line.h"

#include "kit/find_spec.h"
#include "kit/hard_fail.h"
#include "trace.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

using kit_trace::Args;
using kit_trace::CallTrace;

// The file name and line numbers given to KitRequire are literals, so they stay the same when code
// here moves.
static constexpr const char* SOURCE = "textline.cpp";

const char* const TextLine::ClassName = "TextLine";
// Shown in traces in place of a null pointer, which keeps null apart from an empty text.
const char* const TextLine::NULLREP = "\xE8";

// Tests a fixed set instead of calling isspace, so the locale has no effect and a char with a
// negative value is simply not white.
bool IsKitWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

static std::string num(int n) { return std::to_string(n); }
static std::string chr(char c) { return std::string(1, c); }
// A std::string can't be built from a null pointer, so null is replaced before the conversion.
static std::string text_or_rep(const char* s) { return s ? s : TextLine::NULLREP; }

// The words of a text as (first, last) offsets.
struct WordSpan {
    std::size_t first;
    std::size_t last;
};
// Offsets count from 0 and last is inclusive: " ab c" gives {1, 2} and {4, 4}. A text that is
// empty or all white gives no spans.
static std::vector<WordSpan> word_spans(const std::string& s) {
    std::vector<WordSpan> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsKitWhite(s[i]))
            ++i;
        // White space at the end of the text leads here; without the break a span starting past
        // the end would be stored.
        if (i >= s.size())
            break;
        std::size_t first = i;
        while (i < s.size() && !IsKitWhite(s[i]))
            ++i;
        words.push_back({ first, i - 1 });
    }
    return words;
}

TextLine::TextLine() {
    if (Traced(kb_TextLine))
        kit_trace::Ctor(*this, kb_TextLine, "");
}

TextLine::TextLine(const TextLine& other)
    : KitBase(), m_text(other.m_text) {
    if (Traced(kb_TextLine))
        kit_trace::Ctor(*this, kb_TextLine, m_text.c_str());
}

TextLine::TextLine(TextLine&& other)
    : KitBase(), m_text(std::move(other.m_text)) {
    // A moved-from std::string has unspecified contents, so clearing it is what guarantees that
    // the source ends up empty.
    other.m_text.clear();
    if (Traced(kb_TextLine))
        kit_trace::Ctor(*this, kb_TextLine, m_text.c_str());
}

TextLine::TextLine(const char* text)
    : m_text(text ? text : "") {
    // Traces the pointer as it was passed, so a null shows as NULLREP although the stored text is
    // empty.
    if (Traced(kb_TextLine))
        kit_trace::Ctor(*this, kb_TextLine, text);
}

TextLine::TextLine(const unsigned char* text)
    : TextLine(reinterpret_cast<const char*>(text)) { }

// A NUL character gives an empty text, not a text of length 1.
TextLine::TextLine(char c)
    : m_text(c ? std::string(1, c) : std::string()) {
    if (Traced(kb_TextLine))
        kit_trace::Ctor(*this, kb_TextLine, m_text.c_str());
}

TextLine::~TextLine() {
    if (Traced(kb_TextLine))
        kit_trace::Dtor(*this, kb_TextLine);
}

const char* TextLine::GetClassName() const { return ClassName; }

const TextLine& TextLine::TLNULL() {
    // Built on the first call and then shared by all callers, so the reference stays usable
    // between calls.
    static const TextLine empty;
    return empty;
}

const char* TextLine::Text(stripopt_t option) {
    switch (option) {
    case stripleft:
        return "stripleft";
    case stripright:
        return "stripright";
    default:
        return "stripboth";
    }
}

// Passes a C string on, so the copy ends at the first NUL character of the other text.
TextLine& TextLine::SetContents(const TextLine& other) { return SetContents(other.m_text.c_str()); }

TextLine& TextLine::SetContents(const char* text) {
    CallTrace t(*this, kb_TextLine, "SetContents", [&] { return text_or_rep(text); });
    m_text = text ? text : "";
    t.Exit([&] { return m_text; });
    return *this;
}

TextLine& TextLine::SetContents(char c) {
    const char text[2] = { c, '\0' };
    return SetContents(text);
}

TextLine& TextLine::operator=(const TextLine& other) {
    // Self-assignment returns before the other overload is reached, so it leaves no trace either.
    if (this == &other)
        return *this;
    return *this = other.m_text.c_str();
}

TextLine& TextLine::operator=(const char* text) {
    // Asked once and kept, so the traces before and after the assignment appear as a pair or not
    // at all.
    const bool traced = Traced(kb_TextLine);
    if (traced)
        kit_trace::BinaryOp(*this, kb_TextLine, "=op...", text, m_text);
    // Compares addresses, not characters: assigning a text its own buffer changes nothing. Null
    // differs from any buffer address, so it gets through and empties the text.
    if (text != m_text.c_str())
        m_text = text ? text : "";
    if (traced)
        kit_trace::BinaryOp(*this, kb_TextLine, "...=op", text, m_text);
    return *this;
}

// The pointer leads into this object's own buffer. It is good only until the text is next changed
// or the object is destroyed.
TextLine::operator const char*() const {
    CallTrace t(*this, kb_TextLine, "op const char*", [] { return Args({}); });
    t.Exit([&] { return m_text; });
    return m_text.c_str();
}

TextLine::operator const unsigned char*() const {
    CallTrace t(*this, kb_TextLine, "op const unsigned char*", [] { return Args({}); });
    t.Exit([&] { return m_text; });
    return reinterpret_cast<const unsigned char*>(m_text.c_str());
}

TextLine& TextLine::Append(const TextLine& other) {
    CallTrace t(*this, kb_TextLine, "Append", [&] { return other.m_text; });
    m_text += other.m_text;
    t.Exit([&] { return m_text; });
    return *this;
}

// Works on a copy, so neither operand changes; the Append trace comes from the copy, not from this
// object.
TextLine TextLine::operator+(const TextLine& other) const {
    TextLine sum(*this);
    sum.Append(other);
    return sum;
}

TextLine& TextLine::operator+=(const TextLine& other) { return Append(other); }

bool TextLine::operator==(const TextLine& other) const {
    const bool equal = m_text == other.m_text;
    // One comparison gives two traces: the first identifies the left side by object, the second by
    // its text. The result is written as 1 or 0.
    if (Traced(kb_TextLine)) {
        kit_trace::BinaryOp(*this, kb_TextLine, "==op", other.m_text.c_str(), num(equal));
        kit_trace::BinaryOpActual(*this, kb_TextLine, m_text.c_str(), "==op(actual)", other.m_text.c_str(),
                                  num(equal));
    }
    return equal;
}

int TextLine::Length() const {
    CallTrace t(*this, kb_TextLine, "Length", [] { return Args({}); });
    const int n = static_cast<int>(m_text.size());
    t.Exit([&] { return num(n); });
    return n;
}

int TextLine::Words() const {
    CallTrace t(*this, kb_TextLine, "Words", [] { return Args({}); });
    const int n = static_cast<int>(word_spans(m_text).size());
    t.Exit([&] { return num(n); });
    return n;
}

// Returns the 1-based position of the first character not in the set, or 0 if there is none:
// "12a4" against "0123456789" gives 3. A null set counts as empty, so any non-empty text then
// gives 1.
int TextLine::Verify(const char* set) const {
    CallTrace t(*this, kb_TextLine, "Verify", [&] { return text_or_rep(set); });
    const std::size_t at = m_text.find_first_not_of(set ? set : "");
    const int r = at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    t.Exit([&] { return num(r); });
    return r;
}

// Positions count from 1 and 0 means not found. In "abcabc", looking for "bc" from 3 searches from
// offset 2, finds offset 4 and returns 5.
int TextLine::Pos(const char* needle, int start) const {
    KitRequire(needle != nullptr, SOURCE, 581, "(pNeedle != NULL)");
    KitRequire(needle[0] != '\0', SOURCE, 582, "(pNeedle[0] != '\\0')");
    KitRequire(start > 0, SOURCE, 583, "(Start > 0)");
    // The checks above must come first, because a traced call builds a std::string from needle,
    // which can't be null.
    CallTrace t(*this, kb_TextLine, "Pos", [&] { return Args({ needle, num(start) }); });
    int r = 0;
    if (static_cast<std::size_t>(start) <= m_text.size()) {
        const std::size_t at = m_text.find(needle, static_cast<std::size_t>(start) - 1);
        r = at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    }
    t.Exit([&] { return num(r); });
    return r;
}

int TextLine::LastPos(const char* needle, int start) const {
    KitRequire(needle != nullptr, SOURCE, 654, "(pNeedle != NULL)");
    KitRequire(needle[0] != '\0', SOURCE, 655, "(pNeedle[0] != NULL)");
    KitRequire(start > 0, SOURCE, 656, "(Start > 0)");
    CallTrace t(*this, kb_TextLine, "LastPos", [&] { return Args({ needle, num(start) }); });
    const std::size_t at = m_text.rfind(needle);
    const int r = at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    t.Exit([&] { return num(r); });
    return r;
}

// The other overload requires a start above 0, which the size of an empty text would not meet;
// hence the lower bound of 1.
int TextLine::LastPos(const char* needle) const { return LastPos(needle, std::max(1, static_cast<int>(m_text.size()))); }

char TextLine::Subchar(int n) const {
    CallTrace t(*this, kb_TextLine, "Subchar", [&] { return num(n); });
    // The test for n >= 1 comes before the cast, since a negative n would turn into a huge
    // unsigned value. Out of range gives NUL instead of a hard fail.
    const char c = n >= 1 && static_cast<std::size_t>(n) <= m_text.size() ? m_text[static_cast<std::size_t>(n) - 1]
                                                                           : '\0';
    t.Exit([&] { return chr(c); });
    return c;
}

TextLine TextLine::Word(int n) const {
    KitRequire(n > 0, SOURCE, 926, "(Index > 0)");
    CallTrace t(*this, kb_TextLine, "Word", [&] { return num(n); });
    const auto words = word_spans(m_text);
    TextLine word;
    // An index past the last word leaves the result empty. In "one two three", word 2 has the span
    // {4, 6}, so three characters are taken from offset 4.
    if (static_cast<std::size_t>(n) <= words.size()) {
        const WordSpan& w = words[static_cast<std::size_t>(n) - 1];
        word.m_text = m_text.substr(w.first, w.last - w.first + 1);
    }
    t.Exit([&] { return word.m_text; });
    return word;
}

TextLine TextLine::RightWord(int n) const {
    KitRequire(n > 0, SOURCE, 944, "(Index > 0)");
    CallTrace t(*this, kb_TextLine, "RightWord", [&] { return num(n); });
    TextLine word(*this);
    // Turns a count from the right into one from the left: with three words, n = 1 gives index 3.
    // Subword requires an index above 0, so n must not exceed the number of words.
    word.Subword(static_cast<int>(word_spans(m_text).size()) - n + 1, 1);
    t.Exit([&] { return word.m_text; });
    return word;
}

int TextLine::Grep(FindSpec& pattern, int& start, int& end) const {
    CallTrace t(*this, kb_TextLine, "Grep", [&] { return num(start); });
    const int found = pattern.Match(*this, start, end);
    // Reads start and end after Match has run, while the entry trace holds the start that came in.
    t.Exit([&] { return Args({ num(found), num(start), num(end) }); });
    return found;
}

// The result has exactly length characters, filled up on the right: "abcde" with index 4, length 4
// and pad '.' gives "de..". An index past the end gives nothing but padding, and a length of 0 or
// less gives an empty text.
TextLine& TextLine::Substr(int index, int length, char pad) {
    KitRequire(index > 0, SOURCE, 775, "(Index > 0)");
    CallTrace t(*this, kb_TextLine, "Substr", [&] { return Args({ num(index), num(length), chr(pad) }); });
    if (length <= 0) {
        m_text.clear();
    } else {
        const std::size_t from = static_cast<std::size_t>(index) - 1;
        std::string part = from < m_text.size() ? m_text.substr(from, static_cast<std::size_t>(length)) : "";
        // substr returns at most length characters, so this subtraction can't wrap.
        part.append(static_cast<std::size_t>(length) - part.size(), pad);
        m_text = std::move(part);
    }
    t.Exit([&] { return m_text; });
    return *this;
}

TextLine& TextLine::Substr(int index, int length) { return Substr(index, length, ' '); }

TextLine& TextLine::Substr(int index) {
    KitRequire(index > 0, SOURCE, 775, "(Index > 0)");
    // The number of characters from index to the end: 5 - 4 + 1 = 2 for "abcde" and index 4. Past
    // the end it falls to 0 or below, and the text becomes empty.
    const int rest = static_cast<int>(m_text.size()) - index + 1;
    return Substr(index, std::max(rest, 0), ' ');
}

TextLine& TextLine::Subword(int index, int count) {
    KitRequire(index > 0, SOURCE, 836, "(Index > 0)");
    CallTrace t(*this, kb_TextLine, "Subword", [&] { return Args({ num(index), num(count) }); });
    const auto words = word_spans(m_text);
    const std::size_t first = static_cast<std::size_t>(index);
    // Also covers a text without words, and must come before words[first - 1] is read.
    if (first > words.size() || count <= 0) {
        m_text.clear();
    } else {
        const std::size_t last_word = first + static_cast<std::size_t>(count) - 1;
        const std::size_t from = words[first - 1].first;
        // White space between the kept words stays. If count reaches beyond the last word, the
        // rest of the text is kept with its trailing white space: for "a b ", Subword(2, 1) gives
        // "b" but Subword(2, 2) gives "b ".
        const std::size_t to = last_word > words.size() ? m_text.size() - 1 : words[last_word - 1].last;
        m_text = m_text.substr(from, to - from + 1);
    }
    t.Exit([&] { return m_text; });
    return *this;
}

TextLine& TextLine::Subword(int index) { return Subword(index, static_cast<int>(word_spans(m_text).size())); }

TextLine& TextLine::Left(int n, char pad) {
    CallTrace t(*this, kb_TextLine, "Left", [&] { return Args({ num(n), chr(pad) }); });
    // Substr does the cutting and padding and writes its own traces, nested between those of Left.
    Substr(1, n, pad);
    t.Exit([&] { return m_text; });
    return *this;
}

// A negative count keeps nothing.
TextLine& TextLine::Right(int n, char pad) {
    CallTrace t(*this, kb_TextLine, "Right", [&] { return Args({ num(n), chr(pad) }); });
    const std::size_t want = static_cast<std::size_t>(std::max(n, 0));
    // Keeps the end of the text and pads in front: "abc" becomes "bc" for 2 and, with pad '0',
    // "00abc" for 5. Each branch subtracts the smaller size from the larger.
    if (m_text.size() > want)
        m_text.erase(0, m_text.size() - want);
    else
        m_text.insert(0, want - m_text.size(), pad);
    t.Exit([&] { return m_text; });
    return *this;
}

template <typename IsStripped>
static void strip(std::string& s, stripopt_t option, IsStripped is_stripped) {
    // For an empty text, size() - 1 below would wrap around.
    if (s.empty())
        return;
    std::size_t first = 0;
    std::size_t last = s.size() - 1;
    if (option == stripleft || option == stripboth)
        while (first < s.size() && is_stripped(s[first]))
            ++first;
    // Uses first as its lower bound, so the scan from the left has to be finished by now.
    if (option == stripright || option == stripboth)
        while (last > first && is_stripped(s[last]))
            --last;
    // If the left scan removed everything, first equals the size and the text becomes empty.
    // Otherwise both ends are kept: "  ab " stripped on both sides has first 2 and last 3.
    s = first > last || first >= s.size() ? std::string() : s.substr(first, last - first + 1);
}

TextLine& TextLine::Strip(char c, stripopt_t option) {
    CallTrace t(*this, kb_TextLine, "Strip", [&] { return Args({ chr(c), Text(option) }); });
    strip(m_text, option, [c](char x) { return x == c; });
    t.Exit([&] { return m_text; });
    return *this;
}

TextLine& TextLine::StripWhite(stripopt_t option) {
    CallTrace t(*this, kb_TextLine, "StripWhite", [&] { return std::string(Text(option)); });
    strip(m_text, option, IsKitWhite);
    t.Exit([&] { return m_text; });
    return *this;
}

// Moves the letters `first`..`first + 25` to the other case; nothing else.
static void change_case(std::string& s, char first, char other_first) {
    // The distance from the first letter carries over: 'c' is 2 past 'a' and becomes the letter 2
    // past 'A'. Accented letters are left alone.
    for (char& c : s)
        if (c >= first && c <= first + 25)
            c = static_cast<char>(c - first + other_first);
}

TextLine& TextLine::Upper() {
    CallTrace t(*this, kb_TextLine, "Upper", [] { return Args({}); });
    change_case(m_text, 'a', 'A');
    t.Exit([&] { return m_text; });
    return *this;
}

TextLine& TextLine::Lower() {
    CallTrace t(*this, kb_TextLine, "Lower", [] { return Args({}); });
    change_case(m_text, 'A', 'a');
    t.Exit([&] { return m_text; });
    return *this;
}

// Replaces the text from index on and keeps what lies beyond: "abcdef" with "XY" at 3 and length 0
// gives "abXYef". Length 0 takes over as it is, a positive length cuts or pads it, and a negative
// one overlays nothing.
TextLine& TextLine::Overlay(const char* over, int index, int length, char pad) {
    KitRequire(over != nullptr, SOURCE, 1230, "(pOverText != NULL)");
    KitRequire(index > 0, SOURCE, 1231, "(Index > 0)");
    CallTrace t(*this, kb_TextLine, "Overlay", [&] { return Args({ over, num(index), num(length), chr(pad) }); });
    // Copied before m_text is touched, so over may point into this very text.
    std::string fresh = over;
    if (length != 0) {
        fresh.resize(static_cast<std::size_t>(std::max(length, 0)), pad);
    }
    // Computed as signed, because an overlay that runs past the end makes it negative. In the
    // example it is 6 + 1 - 2 - 3 = 2, which keeps "ef".
    const long right_length = static_cast<long>(m_text.size()) + 1 - static_cast<long>(fresh.size()) - index;
    std::string rest;
    if (right_length > 0)
        rest = m_text.substr(m_text.size() - static_cast<std::size_t>(right_length));
    std::string head = m_text.substr(0, std::min(m_text.size(), static_cast<std::size_t>(index) - 1));
    // An index past the end leaves a gap after the old text, which is filled with pad.
    head.append(static_cast<std::size_t>(index) - 1 - head.size(), pad);
    m_text = head + fresh + rest;
    t.Exit([&] { return m_text; });
    return *this;
}

// A negative position inserts at the front.
TextLine& TextLine::Insert(const TextLine& text, int n, char pad) {
    CallTrace t(*this, kb_TextLine, "Insert", [&] { return Args({ text.m_text, num(n), chr(pad) }); });
    const std::size_t at = static_cast<std::size_t>(std::max(n, 0));
    // std::string::insert throws for a position past the end, so the text is first padded up to
    // it. Here n counts the characters before the insertion: 1 puts "X" into "abc" as "aXbc".
    if (m_text.size() < at)
        m_text.append(at - m_text.size(), pad);
    m_text.insert(at, text.m_text);
    t.Exit([&] { return m_text; });
    return *this;
}

// A negative position counts as 0.
TextLine& TextLine::Delete(int n, int count) {
    CallTrace t(*this, kb_TextLine, "Delete", [&] { return Args({ num(n), num(count) }); });
    const std::size_t at = static_cast<std::size_t>(std::max(n, 0));
    // The position counts from 0, as in Insert but unlike Substr: "abcde" with 1 and 2 becomes
    // "ade". erase stops at the end of the text if count is too large.
    if (at < m_text.size() && count > 0)
        m_text.erase(at, static_cast<std::size_t>(count));
    t.Exit([&] { return m_text; });
    return *this;
}

// Goes out as a std::string, so a width set on the stream applies to the text as a whole.
std::ostream& TextLine::Insert(std::ostream& out) const { return out << m_text; }

std::ostream& operator<<(std::ostream& out, const TextLine& text) { return text.Insert(out); }
