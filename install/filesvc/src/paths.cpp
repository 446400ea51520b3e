// Path texts of the file service: limits, forbidden characters, file-name
// part and the normalised form behind every "same file" decision.
#include "paths.h"

#include <vector>

namespace zelcopy {

// Works on path text alone and never asks the disk. Two small checks reject text that would not
// fit a buffer or a log field, and two others cut a path at its last separator. same_file and
// lies_inside both compare the output of normalised, so c:/a/./b and C:\A\B count as one file,
// while a relative and an absolute spelling of one file stay different.
bool fits_path_buffer(std::string_view path) { return path.size() < PATH_BUFFER; }

bool forges_log_fields(std::string_view path) { return path.find_first_of("|\r\n") != std::string_view::npos; }

// Only a to z change, whatever the locale; accented letters and other bytes pass through as they
// are.
std::string upper_cased(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// The colon counts as a cut, so C:READ.TXT gives READ.TXT. A path ending in a separator gives an
// empty part, which callers must expect. The result points into the caller's text.
std::string_view file_name_part(std::string_view path) {
    std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string_view directory_part(std::string_view path) {
    std::size_t cut = path.rfind('\\');
    return cut == std::string_view::npos ? std::string_view {} : path.substr(0, cut);
}

std::string normalised(std::string_view path) {
    std::string text = upper_cased(path);
    for (char& c : text) {
        if (c == '/')
            c = '\\';
    }
    std::string prefix;
    // The drive is set apart before the split, so no ".." can remove it.
    if (text.size() >= 2 && text[1] == ':') {
        prefix = text.substr(0, 2);
        text.erase(0, 2);
    }
    bool rooted = !text.empty() && text[0] == '\\';
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test is <= so that the last part is handled too; its end is the text's size, and start
    // then becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        // A relative path keeps a leading ".." because its base is unknown: A\..\..\B becomes
        // ..\B. In a rooted path it is dropped: \..\B becomes \B.
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!rooted)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = prefix;
    if (rooted)
        out += '\\';
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += '\\';
        out += parts[i];
    }
    return out;
}

bool same_file(std::string_view a, std::string_view b) { return normalised(a) == normalised(b); }

bool lies_inside(std::string_view path, std::string_view directory) {
    std::string dir = normalised(directory);
    std::string p = normalised(path);
    // The closing backslash keeps C:\STAGE2\X from counting as inside C:\STAGE; the size test then
    // rules out the directory itself.
    if (dir.empty() || dir.back() != '\\')
        dir += '\\';
    return p.size() > dir.size() && p.compare(0, dir.size(), dir) == 0;
}

} // namespace zelcopy
