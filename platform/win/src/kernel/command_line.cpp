// Splitting a command line into words at blanks outside double quotes.
#include "win/command_line.h"

namespace dos {

std::vector<std::string> split_command_line(const char* line) {
    std::vector<std::string> out;
    std::string word;
    bool quoted = false, any = false;
    for (const char* p = line ? line : ""; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            any = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (any)
                out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += *p;
            any = true;
        }
    }
    if (any)
        out.push_back(word);
    return out;
}

} // namespace dos
