// Reading a TextLine from a stream: a whole line, or one word.
#include "kit/text_line.h"

#include <istream>
#include <string>

static constexpr std::size_t PIECE = 499; // one read of the 500-character buffer

// A line up to its line feed (consumed, not kept), read in pieces.
static bool read_line(std::istream& in, std::string& text) {
    text.clear();
    bool any = false;
    char piece[PIECE + 1];
    for (;;) {
        in.get(piece, sizeof piece, '\n');
        const std::streamsize got = in.gcount();
        if (got > 0) {
            text.append(piece, static_cast<std::size_t>(got));
            any = true;
        }
        if (in.eof())
            break;
        if (in.fail()) // an empty piece: the line feed comes next
            in.clear();
        if (in.peek() == '\n') {
            in.get();
            return true;
        }
        if (got == 0)
            break;
    }
    return any;
}

static bool read_word(std::istream& in, std::string& text, bool skip_ws) {
    text.clear();
    bool any = false;
    bool begun = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        any = true;
        const char ch = static_cast<char>(c);
        if (ch == '\n' || static_cast<unsigned char>(ch) == 0xFF)
            break;
        if (IsKitWhite(ch)) {
            if (begun) {
                in.unget();
                break;
            }
            if (!skip_ws)
                text += ' ';
            continue;
        }
        begun = true;
        text += ch;
    }
    if (in.eof() && any)
        in.clear(std::ios::eofbit);
    return any;
}

std::istream& TextLine::Extract(std::istream& in) {
    std::string text;
    const bool read = bOneWord ? read_word(in, text, bSkipWS != 0) : read_line(in, text);
    if (read)
        SetContents(text.c_str());
    else
        in.setstate(std::ios::failbit);
    bOneWord = 0;
    bSkipWS = 0;
    return in;
}

std::istream& operator>>(std::istream& in, TextLine& text) {
    if (text.F_SkipWS())
        in >> std::ws;
    return text.Extract(in);
}
