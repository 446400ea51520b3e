// The profile functions over INI files. Every call reads the file afresh, so
// programs see each other's writes; a writer holds an advisory lock on the
// file's directory while it re-reads, changes and atomically replaces it.
#include "win/profile.h"

#include "profile/ini_document.h"
#include "win/dos.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using profile::IniDocument;

namespace {

// An exclusive advisory lock on a directory, held for the object's life.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::string& dir)
        : m_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // flock blocks until the lock is free, and a signal may interrupt the wait, so EINTR tries
        // again.
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                // Ends the loop and makes held() false. Construction does not throw on failure, so
                // the caller has to ask held().
                m_fd = -1;
            }
        }
    }
    ~DirectoryLock() {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    // A copy would close the same descriptor a second time.
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd { -1 };
};

// A bare file name means the Windows directory.
std::string profile_path(LPCSTR file) {
    // The name must not be null here; callers test it first. "WIN.INI" becomes C:\WINDOWS\WIN.INI,
    // while a name with a drive, slash or backslash is used as given.
    std::string_view name = file;
    if (name.find_first_of("\\/:") == std::string_view::npos)
        return "C:\\WINDOWS\\" + std::string(name);
    return std::string(name);
}

// The profile's contents; an empty document for a file that does not exist,
// nothing for one that cannot be read.
std::optional<IniDocument> load(const std::string& path) {
    std::string text;
    WORD err = dos::read_text_file(path, text);
    if (err == dos::ERR_FILE_NOT_FOUND)
        return IniDocument {};
    // An unreadable file must not pass for an empty one, or a write would replace its contents
    // with the new entry alone.
    if (err != dos::ERR_OK)
        return std::nullopt;
    return IniDocument::parse(text);
}

std::optional<IniDocument> load_for_reading(LPCSTR file) {
    if (!file || !*file)
        return std::nullopt;
    return load(profile_path(file));
}

// Needs a size of at least 1, for the NUL. Longer text is cut: "Helvetica" in a buffer of 5 gives
// "Helv" and answers 4.
int copy_string(std::string_view s, LPSTR buffer, int size) {
    std::size_t n = std::min(s.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Names separated by NULs and ended by a second NUL. When they do not fit,
// the last one is cut and the answer is size - 2.
int copy_list(const std::vector<std::string>& names, LPSTR buffer, int size) {
    const std::size_t cap = static_cast<std::size_t>(size);
    std::size_t pos = 0;
    for (const std::string& name : names) {
        // The 2 stands for the name's own NUL and the list's final one. "ab" and "cde" need 8
        // bytes and answer 7; with a size of 7 the second name is cut to "cd" and the answer is 5.
        if (pos + name.size() + 2 > cap) {
            if (cap < 2) {
                buffer[0] = '\0';
                return 0;
            }
            // pos can already be cap - 2 or more, and the unsigned subtraction would then wrap
            // around.
            if (pos < cap - 2)
                std::memcpy(buffer + pos, name.data(), cap - 2 - pos);
            buffer[cap - 2] = '\0';
            buffer[cap - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + pos, name.data(), name.size());
        pos += name.size();
        buffer[pos++] = '\0';
    }
    buffer[pos] = '\0';
    // An empty list gets both NULs too, where there is room, so a caller walking the names stops
    // at once.
    if (pos == 0 && cap > 1)
        buffer[1] = '\0';
    return static_cast<int>(pos);
}

std::string unquoted(std::string value) {
    // One matching pair is removed, and only on reading; a write stores quotes as given. The size
    // test keeps a lone quote character from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<std::string> read_value(LPCSTR section, LPCSTR key, LPCSTR file) {
    auto doc = load_for_reading(file);
    if (!doc || !section || !key)
        return std::nullopt;
    auto value = doc->value(section, key);
    if (!value)
        return std::nullopt;
    return unquoted(*value);
}

std::string_view trimmed(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Text that would end a line, or the file (Ctrl-Z), where it is stored.
bool breaks_lines(std::string_view s) { return s.find_first_of("\r\n\x1A") != std::string_view::npos; }

// A ']' in the name would end it early when read back: "a]b" would be found as "a".
bool valid_section(std::string_view s) {
    return !trimmed(s).empty() && !breaks_lines(s) && s.find(']') == std::string_view::npos;
}

// A stored '=' would split the key, and a leading '[' or ';' would make the line a header or a
// comment. The first character is tested after trimming because the line is trimmed when read.
bool valid_key(std::string_view k) {
    std::string_view t = trimmed(k);
    return !t.empty() && !breaks_lines(k) && k.find('=') == std::string_view::npos && t.front() != '[' &&
           t.front() != ';';
}

// Reads digits up to the first other character: "12abc" gives 12, and text without leading digits
// gives 0. A minus sign wraps the result around in UINT.
UINT parse_int(std::string_view s) {
    bool negative = !s.empty() && s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    unsigned long long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        // Limiting n at every digit keeps the next multiplication from overflowing, however long
        // the number is.
        n = std::min<unsigned long long>(n * 10 + static_cast<unsigned>(c - '0'),
                                         std::numeric_limits<UINT>::max());
    }
    return negative ? static_cast<UINT>(0ULL - n) : static_cast<UINT>(n);
}

} // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size, LPCSTR file) {
    if (!buffer || size <= 0)
        return 0;
    std::string_view fallback = def ? def : "";
    if (!section || !key) {
        auto doc = load_for_reading(file);
        // A null section lists the section names, whatever the key is; a file that cannot be read
        // gives an empty list here, not the default.
        if (!section)
            return copy_list(doc ? doc->section_names() : std::vector<std::string> {}, buffer, size);
        if (auto keys = doc ? doc->key_names(section) : std::nullopt)
            return copy_list(*keys, buffer, size);
        return copy_string(fallback, buffer, size);
    }
    auto value = read_value(section, key, file);
    // A key that is present with an empty value gives an empty string; the default is for a
    // missing one.
    return copy_string(value ? std::string_view(*value) : fallback, buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
    auto value = read_value(section, key, file);
    // The default serves only when no value is found; a value that is not a number gives 0.
    return value ? parse_int(*value) : static_cast<UINT>(def);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!section)
        return !key && !value; // a flush: every write is already on disk
    if (!file || !*file || !valid_section(section) || (key && !valid_key(key)) || (value && breaks_lines(value)))
        return FALSE;
    const std::string path = profile_path(file);
    dos::Resolved where = dos::resolve(path);
    if (where.error)
        return FALSE;
    // The lock is on the directory because replacing the file puts a new one under its name, and a
    // lock on the old file would not hold back the next writer. It is taken before load and kept
    // until the function returns, so no other writer using it can change the file between reading
    // and replacing.
    DirectoryLock lock(where.host.substr(0, where.host.rfind('/') + 1));
    if (!lock.held())
        return FALSE;
    auto doc = load(path);
    if (!doc)
        return FALSE;
    // A null key removes the whole section, and a null value removes the key.
    bool changed = !key ? doc->remove_section(section)
                 : !value ? doc->remove_key(section, key)
                          : doc->set_value(section, key, value);
    // Nothing to change counts as success, so deleting an absent key answers TRUE and leaves the
    // file unwritten.
    if (!changed)
        return TRUE;
    return dos::write_text_file(path, doc->text()) == dos::ERR_OK;
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size) {
    // The bare name leads profile_path to the Windows directory.
    return GetPrivateProfileString(section, key, def, buffer, size, "WIN.INI");
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int def) { return GetPrivateProfileInt(section, key, def, "WIN.INI"); }

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, "WIN.INI");
}
