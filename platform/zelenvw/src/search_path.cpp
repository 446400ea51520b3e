// Finding a file along a ';'-separated list of DOS directories.
#include "zelenvw.h"

#include "win/dos.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// unusable means the name cannot be resolved at all; absent means it resolves but no file is
// there, or a directory has that name.
enum class Probe { found, absent, unusable };

Probe probe(const std::string& dir, std::string_view file, std::string& full) {
    std::string name = dir;
    // "C:\BIN" needs a separator before the file name. After "C:" one would change the meaning
    // from the drive's current directory to its root.
    if (!name.empty() && !name.ends_with('\\') && !name.ends_with('/') && !name.ends_with(':'))
        name += '\\';
    name += file;
    dos::Resolved where = dos::resolve(name);
    if (where.error != dos::ERR_OK)
        return Probe::unusable;
    BYTE attr = 0;
    if (dos::get_attributes(where.dos, attr) != dos::ERR_OK || (attr & dos::A_SUBDIR))
        return Probe::absent;
    full = where.dos;
    return Probe::found;
}

WORD answer(const std::string& full, char* buffer, DWORD size) {
    // A name that does not fit with its NUL is not cut; the buffer stays as it was.
    if (full.size() + 1 > size)
        return ZELSP_BUFFER_TOO_SMALL;
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    return ZELSP_FOUND;
}

} // namespace

WORD ZELSEARCHPATH(DWORD flags, const char* path, const char* file, DWORD, char* buffer, DWORD size) {
    if (!file || !*file || !buffer || size == 0)
        return ZELSP_BAD_ARGUMENT;
    std::string full;
    if (flags & ZELSP_CURDIR) {
        // Only a hit counts here. An unusable current directory is passed over even without
        // ZELSP_SKIPBAD.
        if (probe(dos::get_cwd(), file, full) == Probe::found)
            return answer(full, buffer, size);
    }
    const char* list = path;
    // With this flag path is a variable's name. An unset variable gives null, hence an empty list
    // and ZELSP_NOT_FOUND.
    if (path && (flags & ZELSP_ENVVAR))
        list = std::getenv(path);
    std::string_view rest = list ? list : "";
    while (!rest.empty()) {
        std::size_t semi = rest.find(';');
        std::string dir(rest.substr(0, semi));
        // "C:\A;;C:\B" yields C:\A, an empty entry that is skipped, then C:\B.
        rest = semi == std::string_view::npos ? std::string_view {} : rest.substr(semi + 1);
        if (dir.empty())
            continue;
        switch (probe(dir, file, full)) {
        case Probe::found:
            return answer(full, buffer, size);
        case Probe::unusable:
            if (!(flags & ZELSP_SKIPBAD))
                return ZELSP_BAD_PATH;
            break;
        case Probe::absent:
            break;
        }
    }
    return ZELSP_NOT_FOUND;
}
