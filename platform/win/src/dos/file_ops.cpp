// Creating, removing and renaming files and directories.
#include "dos/machine_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace dos {
namespace detail {

// Each service resolves its DOS path first, then makes its checks in an order that settles which
// DOS error the program sees, and changes the host last. A failing host call goes through
// error_from_errno with the not-found code that fits the service. creation_host and check_writable
// also serve OpenFile, so their rules hold for opening files too.
static std::string last_component(const std::string& dos) { return split_dir(dos).second; }

// An existing entry keeps its host spelling; otherwise only the last component is raised, so a
// missing "/c/Docs/new.txt" becomes "/c/Docs/NEW.TXT". lstat makes a dangling link count as
// existing.
std::string creation_host(const Resolved& r) {
    struct stat st {};
    if (::lstat(r.host.c_str(), &st) == 0)
        return r.host;
    std::size_t slash = r.host.rfind('/');
    return r.host.substr(0, slash + 1) + upper_name(r.host.substr(slash + 1));
}

// A missing file passes, so the caller may create it, unless the name holds a wildcard.
WORD check_writable(const Resolved& r) {
    struct stat st {};
    if (::stat(r.host.c_str(), &st) != 0)
        return has_wildcard(last_component(r.dos)) ? ERR_PATH_NOT_FOUND : ERR_OK;
    // The owner's write bit is the read-only attribute here, so mode 0444 is refused whatever
    // rights the process has.
    if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))
        return ERR_ACCESS_DENIED;
    if (host_in_use(r.host))
        return ERR_SHARING_VIOLATION;
    return ERR_OK;
}

} // namespace detail

using namespace detail;

WORD make_dir(std::string_view path) {
    Resolved r = resolve(path);
    if (r.error)
        return r.error;
    struct stat st {};
    if (::lstat(r.host.c_str(), &st) == 0 || r.host == "/dev/null")
        return ERR_ACCESS_DENIED; // DOS answers "access denied" for a name that exists
    if (has_wildcard(last_component(r.dos)))
        return ERR_PATH_NOT_FOUND;
    // If another process makes the name after the lstat, EEXIST falls to the default case and
    // gives the same "access denied".
    if (::mkdir(creation_host(r).c_str(), 0777) != 0)
        return error_from_errno(errno, ERR_PATH_NOT_FOUND);
    return ERR_OK;
}

// Only the directory itself is compared, on each mapped drive. A parent of a current directory
// passes here, but rmdir then fails because it is not empty.
static bool is_some_current_dir(const std::string& dos) {
    for (int d = 1; d <= DRIVE_COUNT; ++d)
        if (drive_mapped(d) && upper_name(get_cwd(d)) == upper_name(dos))
            return true;
    return false;
}

WORD remove_dir(std::string_view path) {
    Resolved r = resolve(path);
    if (r.error)
        return r.error;
    struct stat st {};
    // lstat does not follow links, so a link to a directory is not removed as one.
    if (::lstat(r.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return ERR_PATH_NOT_FOUND;
    if (last_component(r.dos).empty())
        return ERR_ACCESS_DENIED; // a drive's root
    if (is_some_current_dir(r.dos))
        return ERR_CURRENT_DIRECTORY;
    if (::rmdir(r.host.c_str()) != 0)
        return error_from_errno(errno, ERR_PATH_NOT_FOUND);
    // The identity comes from the stat taken before rmdir. The host may give the inode number to a
    // new file, which would otherwise inherit the old records.
    forget_identity(st.st_dev, st.st_ino);
    return ERR_OK;
}

WORD remove_file(std::string_view path) {
    Resolved r = resolve(path);
    if (r.error)
        return r.error;
    struct stat st {};
    if (r.host == "/dev/null" || has_wildcard(last_component(r.dos)))
        return ERR_FILE_NOT_FOUND;
    if (::lstat(r.host.c_str(), &st) != 0)
        return error_from_errno(errno, ERR_FILE_NOT_FOUND);
    if (S_ISDIR(st.st_mode))
        return ERR_ACCESS_DENIED;
    // A link to a directory gets past the lstat test above, but check_writable follows it and
    // refuses it.
    if (WORD err = check_writable(r))
        return err;
    // This must come before unlink, as the identity is found through the path.
    forget_host_file(r.host);
    if (::unlink(r.host.c_str()) != 0)
        return error_from_errno(errno, ERR_FILE_NOT_FOUND);
    return ERR_OK;
}

WORD rename_file(std::string_view from, std::string_view to) {
    Resolved src = resolve(from);
    if (src.error)
        return src.error;
    Resolved dst = resolve(to);
    if (dst.error)
        return dst.error;
    // Drive letters decide, even when both drives lie on one host file system.
    if (src.drive != dst.drive)
        return ERR_NOT_SAME_DEVICE;
    struct stat sst {};
    if (src.host == "/dev/null" || ::lstat(src.host.c_str(), &sst) != 0)
        return ERR_FILE_NOT_FOUND;
    if (has_wildcard(last_component(dst.dos)) || dst.host == "/dev/null")
        return ERR_PATH_NOT_FOUND;
    if (host_in_use(src.host))
        return ERR_SHARING_VIOLATION;
    std::string target = creation_host(dst);
    struct stat dst_st {};
    if (::lstat(dst.host.c_str(), &dst_st) == 0) {
        if (dst_st.st_dev != sst.st_dev || dst_st.st_ino != sst.st_ino)
            return ERR_ACCESS_DENIED; // DOS never replaces a file by renaming
        // The same file under another case: it takes the upper-case name.
        std::size_t slash = dst.host.rfind('/');
        // creation_host would keep the existing spelling, so the name is built from the DOS path:
        // renaming "readme.txt" to "README.TXT" resolves to the old entry, yet gives the target
        // "README.TXT".
        target = dst.host.substr(0, slash + 1) + upper_name(last_component(dst.dos));
        if (target == src.host)
            return ERR_OK;
    }
    if (std::rename(src.host.c_str(), target.c_str()) != 0)
        return error_from_errno(errno, ERR_PATH_NOT_FOUND);
    return ERR_OK;
}

} // namespace dos
