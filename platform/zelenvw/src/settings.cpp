// Named settings: the machine root's [zelenvw] section, with DOS defaults
// for the settings the install group relies on.
#include "zelenvw.h"

#include "win/dos.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

namespace {

struct Default {
    std::string_view name;
    std::string_view value;
};

constexpr std::array DEFAULTS {
    Default { "INIFILE", "C:\\WINDOWS\\ZEL.INI" },
    Default { "OLDCONFIG", "C:\\ZELOLD" },
    Default { "TEMP", "C:\\TEMP" },
    Default { "LOCAL", "C:\\ZEL" },
    Default { "REMOTE", "C:\\ZELSRV" },
};

std::string upper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// A setting no default covers is unknown unless the settings file has it;
// an empty value counts as unset.
std::string lookup(const std::string& name) {
    for (const Default& d : DEFAULTS)
        if (d.name == name)
            return dos::machine_setting("zelenvw", name, d.value);
    return dos::machine_setting("zelenvw", name, "");
}

} // namespace

WORD GETINFO(const char* name, char* buffer, DWORD* size) {
    if (!name || !*name || !buffer || !size)
        return ZELINFO_BAD_ARGUMENT;
    const std::string value = lookup(upper(name));
    if (value.empty())
        return ZELINFO_UNKNOWN;
    if (value.size() + 1 > *size) {
        *size = static_cast<DWORD>(value.size() + 1);
        return ZELINFO_BUFFER_TOO_SMALL;
    }
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    *size = static_cast<DWORD>(value.size());
    return ZELINFO_OK;
}
