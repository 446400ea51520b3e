// File attributes. Read-only is the owner write bit; hidden, system and
// archive are one byte in an extended attribute, or in a side table in the
// machine root where the file system refuses extended attributes (or the
// machine's settings ask for the table).
#include "dos/machine_state.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace dos {
namespace detail {

// Translates between DOS attribute bytes and host files. get_attributes() and set_attributes()
// resolve a DOS path, then work on two sources: the host mode for the directory and read-only
// bits, and one stored byte for the others, read by stored_bits() and written by store_bits().
// Both use the extended attribute unless the settings ask for the table or the file system refuses
// it. When nothing is stored, the object's kind and name supply defaults.
static constexpr const char* XATTR_NAME = "user.w16.dosattr";
// Applied on both writing and reading, so the directory and read-only bits cannot come from the
// stored byte.
static constexpr BYTE STORED_BITS = A_HIDDEN | A_SYSTEM | A_ARCH;

// Entries are keyed by identity, not name, so they still apply after a rename within the file
// system. Device 2049 and inode 77 give "attributes/2049-77".
static std::string table_entry(unsigned long long dev, unsigned long long ino) {
    return host_join(machine().root, "attributes/" + std::to_string(dev) + "-" + std::to_string(ino));
}

static std::string table_entry_of(const std::string& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0)
        return "";
    return table_entry(st.st_dev, st.st_ino);
}

static bool xattrs_refused(int err) { return err == ENOTSUP || err == EOPNOTSUPP || err == EPERM; }

// `gone` may be null and is only ever set, so the caller must start it as false. An entry that is
// not exactly one byte long counts as nothing stored.
static std::optional<BYTE> table_bits(const std::string& host, bool* gone) {
    std::string entry = table_entry_of(host);
    if (entry.empty() && gone)
        *gone = true;
    std::string bytes;
    if (entry.empty() || read_host_file(entry, bytes) != ERR_OK || bytes.size() != 1)
        return std::nullopt;
    return static_cast<BYTE>(bytes[0] & STORED_BITS);
}

static WORD store_in_table(const std::string& host, BYTE bits) {
    std::string entry = table_entry_of(host);
    if (entry.empty())
        return ERR_FILE_NOT_FOUND;
    // An error here is not examined; if the directory is missing, the write that follows reports
    // the failure.
    std::error_code ec;
    fs::create_directories(fs::path(entry).parent_path(), ec);
    return replace_file(entry, std::string(1, static_cast<char>(bits)));
}

std::optional<BYTE> stored_bits(const std::string& host, bool* gone) {
    if (machine().attribute_table)
        return table_bits(host, gone);
    unsigned char value = 0;
    // The buffer holds one byte, so a longer value makes the call fail and is treated as nothing
    // stored.
    ssize_t n = ::getxattr(host.c_str(), XATTR_NAME, &value, 1);
    if (n == 1)
        return static_cast<BYTE>(value & STORED_BITS);
    if (n < 0 && xattrs_refused(errno))
        return table_bits(host, gone);
    if (n < 0 && gone && (errno == ENOENT || errno == ENOTDIR))
        *gone = true;
    return std::nullopt;
}

WORD store_bits(const std::string& host, BYTE bits) {
    bits &= STORED_BITS;
    if (machine().attribute_table)
        return store_in_table(host, bits);
    // The flags value 0 creates the attribute or replaces an existing one.
    if (::setxattr(host.c_str(), XATTR_NAME, &bits, 1, 0) == 0)
        return ERR_OK;
    if (xattrs_refused(errno))
        return store_in_table(host, bits);
    return error_from_errno(errno, ERR_FILE_NOT_FOUND);
}

// Host file systems reuse inode numbers; an entry left behind would give its bits to an unrelated
// new file.
void forget_identity(unsigned long long dev, unsigned long long ino) {
    ::unlink(table_entry(dev, ino).c_str());
    forget_in_use(dev, ino);
}

// Has to run while the file still exists, since stat supplies the identity.
void forget_host_file(const std::string& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) == 0)
        forget_identity(st.st_dev, st.st_ino);
}

// The bits stored for a host object, or those it has without them: archive
// for a file, hidden for a name starting with ".".
static BYTE stored_or_default_bits(const std::string& host, bool directory, std::optional<BYTE> bits) {
    if (bits)
        return *bits;
    // A file "/c/.profile" with nothing stored becomes archive and hidden; a directory of that
    // name is only hidden.
    BYTE attr = directory ? 0 : A_ARCH;
    std::size_t slash = host.rfind('/');
    if (slash != std::string::npos && host.size() > slash + 1 && host[slash + 1] == '.')
        attr |= A_HIDDEN;
    return attr;
}

// Attributes of an existing host object; names starting with "." are hidden
// unless bits were stored for them.
BYTE host_attributes(const std::string& host, const struct stat& st) {
    BYTE attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= A_SUBDIR;
    if (!(st.st_mode & S_IWUSR))
        attr |= A_RDONLY;
    return attr | stored_or_default_bits(host, S_ISDIR(st.st_mode), stored_bits(host));
}

// For callers that already know the object is not a directory. The result leaves out read-only, as
// the mode is not looked at; nullopt means that the file was not found.
std::optional<BYTE> plain_file_attributes(const std::string& host) {
    bool gone = false;
    const std::optional<BYTE> bits = stored_bits(host, &gone);
    if (gone)
        return std::nullopt;
    return stored_or_default_bits(host, false, bits);
}

} // namespace detail

using namespace detail;

WORD get_attributes(std::string_view path, BYTE& attr) {
    Resolved r;
    struct stat st {};
    if (WORD err = resolve_existing(path, r, st))
        return err;
    attr = host_attributes(r.host, st);
    return ERR_OK;
}

WORD set_attributes(std::string_view path, BYTE attr) {
    Resolved r;
    struct stat st {};
    if (WORD err = resolve_existing(path, r, st))
        return err;
    // Volume labels cannot be set this way, the directory bit is accepted only for a directory,
    // and character devices refuse any change.
    if ((attr & A_VOLID) || ((attr & A_SUBDIR) && !S_ISDIR(st.st_mode)) || S_ISCHR(st.st_mode))
        return ERR_ACCESS_DENIED;
    mode_t mode = st.st_mode & 07777;
    // Setting read-only removes write permission for everyone, but clearing it returns only the
    // owner's: 0664 becomes 0444 and then 0644.
    mode = (attr & A_RDONLY) ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    if (mode != (st.st_mode & 07777) && ::chmod(r.host.c_str(), mode) != 0)
        return error_from_errno(errno, ERR_FILE_NOT_FOUND);
    return store_bits(r.host, attr);
}

} // namespace dos
