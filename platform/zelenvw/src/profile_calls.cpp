// The profile calls: handles over INI files, values as text, integers or
// bytes, and the key list of a section.
#include "zelenvw.h"

#include "profile_data.h"
#include "profile_handles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

using zelenv::profile_file;

namespace {

// A null key and an empty one mean the same: the section as a whole. Queries then answer with its
// key list, deletions remove it, and other writes are refused.
bool whole_section(const char* key) { return !key || !*key; }

// The key list as the callers receive it: each name NUL ended, then one NUL.
std::string key_list(const std::string& file, const char* section) {
    // Keys Path and Count give "Path\0Count\0\0", 12 bytes. A section without keys gives no bytes
    // at all, not a lone NUL, which entry_bytes reads as a missing entry.
    std::string list;
    if (auto keys = zelenv::read_keys(file, section))
        for (const std::string& k : *keys) {
            list += k;
            list += '\0';
        }
    if (!list.empty())
        list += '\0';
    return list;
}

// The bytes a (section, key) names: the key's data or the section's key list.
std::optional<std::string> entry_bytes(DWORD handle, const char* section, const char* key) {
    auto file = profile_file(handle);
    if (!file || !section)
        return std::nullopt;
    if (whole_section(key)) {
        std::string list = key_list(*file, section);
        if (list.empty())
            return std::nullopt;
        return list;
    }
    return zelenv::read_data(*file, section, key);
}

bool write(DWORD handle, const char* section, const char* key, const std::optional<std::string_view>& bytes) {
    auto file = profile_file(handle);
    if (!file || !section)
        return false;
    // write_data tests the key only for null, so an empty key has to become null here to reach the
    // section.
    return zelenv::write_data(*file, section, whole_section(key) ? nullptr : key, bytes);
}

} // namespace

// The first argument is ignored. A result of 0 means failure, yet 0 passed as a handle names the
// default profile, so callers must check before using it.
DWORD ZELOPENPROFILE(DWORD, const char* file) { return zelenv::open_profile(file); }

BOOL ZELCLOSEPROFILE(DWORD handle) { return zelenv::close_profile(handle); }

BOOL ZELQUERYPROFILESIZE(DWORD handle, const char* section, const char* key, DWORD* size) {
    auto bytes = entry_bytes(handle, section, key);
    // For a value stored as text the size counts the NUL that decode_value puts back: "C:\APP"
    // gives 7.
    if (size)
        *size = bytes ? static_cast<DWORD>(bytes->size()) : 0;
    return bytes.has_value();
}

BOOL ZELQUERYPROFILEDATA(DWORD handle, const char* section, const char* key, void* buffer, DWORD* size) {
    if (!size)
        return FALSE;
    auto bytes = entry_bytes(handle, section, key);
    if (!bytes) {
        *size = 0;
        return FALSE;
    }
    // Without a buffer nothing fits, so n is 0 and the call fails for any value that has bytes;
    // *size then becomes 0, not the size needed.
    DWORD n = static_cast<DWORD>(std::min<std::size_t>(bytes->size(), buffer ? *size : 0));
    // With n at 0 the buffer may be null, so it is not handed to memcpy.
    if (n)
        std::memcpy(buffer, bytes->data(), n);
    *size = n;
    return n == bytes->size();
}

DWORD ZELQUERYPROFILESTRING(DWORD handle, const char* section, const char* key, const char* def, char* buffer,
                            DWORD size) {
    if (!buffer || size == 0)
        return 0;
    std::string text = def ? def : "";
    if (auto bytes = entry_bytes(handle, section, key)) {
        // A key list reads as it is; a value up to its first NUL.
        text = whole_section(key) ? *bytes : bytes->substr(0, bytes->find('\0'));
    }
    // The text may take the whole buffer. The NUL is added only when a byte is left over, so a
    // text of 3 in a size of 3 comes back unterminated and callers must use the returned length.
    DWORD n = static_cast<DWORD>(std::min<std::size_t>(text.size(), size));
    std::memcpy(buffer, text.data(), n);
    if (n < size)
        buffer[n] = '\0';
    return n;
}

LONG ZELQUERYPROFILEINT(DWORD handle, const char* section, const char* key, LONG def) {
    auto bytes = entry_bytes(handle, section, key);
    if (!bytes || whole_section(key))
        return def;
    std::string text = bytes->substr(0, bytes->find('\0'));
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would look
    // like a failure here.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // No digits at all gives the default, while text after the digits is ignored: "12 items" reads
    // as 12. The explicit bounds matter where long is wider than 32 bits.
    if (end == text.c_str() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return def;
    return static_cast<LONG>(value);
}

BOOL ZELWRITEPROFILEDATA(DWORD handle, const char* section, const char* key, const void* data, DWORD length) {
    if (!data && length == 0)
        return write(handle, section, key, std::nullopt);
    if (!data || whole_section(key))
        return FALSE;
    return write(handle, section, key, std::string_view(static_cast<const char*>(data), length));
}

BOOL ZELWRITEPROFILESTRING(DWORD handle, const char* section, const char* key, const char* text) {
    if (whole_section(key))
        return !text && write(handle, section, nullptr, std::nullopt);
    if (!text)
        return write(handle, section, key, std::nullopt);
    // The NUL is counted in, since encode_value stores only NUL-ended bytes as plain text.
    return write(handle, section, key, std::string_view(text, std::strlen(text) + 1));
}

BOOL ZELWRITEPROFILEINT(DWORD handle, const char* section, const char* key, LONG value) {
    return !whole_section(key) && ZELWRITEPROFILESTRING(handle, section, key, std::to_string(value).c_str());
}
