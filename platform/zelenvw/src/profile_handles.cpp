// Open profiles by handle.
#include "profile_handles.h"

#include "zelenvw.h"

#include "win/dos.h"

#include <map>

namespace zelenv {

namespace {

struct Table {
    std::map<DWORD, std::string> files;
    DWORD next { 1 };
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

// A profile can be opened when its name forms a file in an existing
// directory; the file itself is made by the first write.
DWORD open_profile(const char* file) {
    if (!file || !*file)
        return 0;
    dos::Resolved where = dos::resolve(file);
    if (where.error != dos::ERR_OK)
        return 0;
    BYTE attr = 0;
    if (dos::get_attributes(where.dos, attr) == dos::ERR_OK && (attr & dos::A_SUBDIR))
        return 0;
    Table& t = table();
    DWORD handle = t.next++;
    t.files.emplace(handle, where.dos);
    return handle;
}

bool close_profile(DWORD handle) { return table().files.erase(handle) != 0; }

std::optional<std::string> profile_file(DWORD handle) {
    if (handle == 0) {
        char buffer[256];
        DWORD size = sizeof buffer;
        if (GETINFO("INIFILE", buffer, &size) != ZELINFO_OK)
            return std::nullopt;
        return dos::full_path(buffer);
    }
    const Table& t = table();
    auto it = t.files.find(handle);
    if (it == t.files.end())
        return std::nullopt;
    return it->second;
}

} // namespace zelenv
