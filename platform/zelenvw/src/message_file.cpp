// The message file: where it is found, how it is read (see README.md for
// its format), and ZELGETMESSAGE.
#include "message_file.h"

#include "zelenvw.h"

#include "win/dos.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <memory>

namespace zelenv {

namespace {

using Texts = std::map<WORD, std::string>;

// One parsed file with the time and size it had when read. The texts are shared, so a caller can
// go on using them after a later load has replaced the entry.
struct Parsed {
    std::shared_ptr<const Texts> texts;
    long long mtime_ns { 0 };
    long long size { 0 };
};

// The directory that holds this library, in DOS form.
std::string library_dir() {
    Dl_info info {};
    if (!::dladdr(reinterpret_cast<void*>(&ZELGETMESSAGE), &info) || !info.dli_fname)
        return {};
    std::string host = info.dli_fname;
    // Keeps the path up to and including the last slash. Without a slash, npos + 1 wraps to 0 and
    // the directory part is empty.
    return dos::dos_from_host(host.substr(0, host.rfind('/') + 1));
}

// DOS names to try, in order: a bare name beside the library, then in the
// Windows directory; a name with a drive or directory only as given.
std::vector<std::string> candidates(std::string_view file) {
    if (file.find_first_of("\\/:") != std::string_view::npos)
        return { std::string(file) };
    std::vector<std::string> out;
    if (std::string dir = library_dir(); !dir.empty())
        out.push_back(dir + (dir.ends_with('\\') ? "" : "\\") + std::string(file));
    out.push_back("C:\\WINDOWS\\" + std::string(file));
    return out;
}

// "\n", "\t" and "\\" inside a text; any other backslash stays.
std::string unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A doubled backslash is consumed as a pair, so two backslashes and an n give one
        // backslash and the letter n, not a line break. A lone backslash at the end stays.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == 't' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : s[i + 1] == 't' ? '\t' : '\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// "NUMBER TEXT" lines; comments (';') and other lines are skipped, and the
// first text of a number holds.
Texts parse(std::string_view text) {
    Texts texts;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view {} : text.substr(nl + 1);
        std::size_t digits = 0;
        unsigned long number = 0;
        // Stopping at six digits keeps the number small, yet lets 65536 and above be seen and
        // refused. A seventh digit fails the blank test below.
        while (digits < line.size() && digits < 6 && line[digits] >= '0' && line[digits] <= '9')
            number = number * 10 + static_cast<unsigned long>(line[digits++] - '0');
        if (digits == 0 || number > 0xFFFF || (digits < line.size() && line[digits] != ' ' && line[digits] != '\t'))
            continue;
        // Just one blank is skipped, so further blanks belong to the text. The min keeps substr in
        // range for a line that holds only a number, which gets an empty text.
        std::string_view body = line.substr(std::min(digits + 1, line.size()));
        texts.emplace(static_cast<WORD>(number), unescape(body));
    }
    return texts;
}

// Guards the cache. load holds it while reading and parsing too, so two threads do not parse the
// same file at once.
std::mutex cache_lock;
std::map<std::string, Parsed>& cache() {
    static std::map<std::string, Parsed> c;
    return c;
}

// The parsed file at the DOS name, read again when it changed; ZELMSG_ code
// in `error` otherwise.
std::shared_ptr<const Texts> load(const std::string& dos_name, WORD& error) {
    dos::Resolved where = dos::resolve(dos_name);
    struct stat st {};
    if (where.error != dos::ERR_OK || ::stat(where.host.c_str(), &st) != 0) {
        error = ZELMSG_FILE_NOT_FOUND;
        return nullptr;
    }
    const long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    std::lock_guard guard(cache_lock);
    auto it = cache().find(where.host);
    // Time and size must both match for the cached texts to be used again.
    if (it != cache().end() && it->second.mtime_ns == mtime && it->second.size == st.st_size)
        return it->second.texts;
    std::string text;
    WORD err = dos::read_text_file(where.dos, text);
    if (err != dos::ERR_OK) {
        // The two codes steer format_message: not found lets it try the next candidate, unreadable
        // ends the search.
        error = err == dos::ERR_FILE_NOT_FOUND ? ZELMSG_FILE_NOT_FOUND : ZELMSG_FILE_UNREADABLE;
        return nullptr;
    }
    // The time and size were taken before the read. If the file changes in between, the next load
    // finds a different stamp and parses it again.
    Parsed p { std::make_shared<const Texts>(parse(text)), mtime, static_cast<long long>(st.st_size) };
    return cache().insert_or_assign(where.host, std::move(p)).first->second.texts;
}

// Goes over the text once, so a %2 that arrives inside an insert is not replaced in turn. With
// inserts A and B, "%1-%3" becomes "A-%3".
std::string fill_inserts(std::string_view text, const std::vector<std::string_view>& inserts) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
            static_cast<std::size_t>(text[i + 1] - '1') < inserts.size()) {
            out += inserts[static_cast<std::size_t>(text[i + 1] - '1')];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

// The first candidate that loads decides: a number it lacks gives ZELMSG_NOT_FOUND, even if the
// next file has it.
MessageResult format_message(std::string_view file, WORD number, const std::vector<std::string_view>& inserts) {
    WORD error = ZELMSG_FILE_NOT_FOUND;
    for (const std::string& name : candidates(file)) {
        auto texts = load(name, error);
        if (!texts) {
            if (error == ZELMSG_FILE_NOT_FOUND)
                continue;
            return { error, {} };
        }
        auto it = texts->find(number);
        if (it == texts->end())
            return { ZELMSG_NOT_FOUND, {} };
        return { ZELMSG_OK, fill_inserts(it->second, inserts) };
    }
    return { error, {} };
}

} // namespace zelenv

WORD ZELGETMESSAGE(const char* const* inserts, WORD count, char* buffer, WORD size, WORD number, const char* file,
                   WORD* length) {
    if (!buffer || size == 0 || !length || !file)
        return ZELMSG_BAD_ARGUMENT;
    std::vector<std::string_view> table;
    // A null table leaves the placeholders as written, while a null entry within the table
    // replaces its placeholder with nothing.
    for (WORD i = 0; inserts && i < count; ++i)
        table.emplace_back(inserts[i] ? inserts[i] : "");
    zelenv::MessageResult r = zelenv::format_message(file, number, table);
    // Size is at least 1 here, so there is room for the NUL: "Hello" with size 5 gives "Hell" and
    // length 4. On an error the text is empty, so the buffer becomes an empty string.
    std::size_t n = std::min<std::size_t>(r.text.size(), size - 1u);
    std::memcpy(buffer, r.text.data(), n);
    buffer[n] = '\0';
    *length = static_cast<WORD>(n);
    return r.error;
}
