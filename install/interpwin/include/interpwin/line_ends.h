// The pane and the trace file both write a line feed as CR LF, as a DOS
// text stream and a multi-line edit want it.
#pragma once

#include <string>
#include <string_view>

// The text with a carriage return before every line feed (one that already
// follows a carriage return gets one more).
inline std::string CrBeforeEveryLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 1);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
