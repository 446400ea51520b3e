// Whole host files: reading, atomic replacement, creation that never
// overwrites, and the DOS error numbers of host failures.
#include "dos/machine_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace dos::detail {

WORD error_from_errno(int err, WORD not_found) {
    switch (err) {
    case ENOENT:
        return not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
        return ERR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return ERR_TOO_MANY_OPEN;
    case EXDEV:
        return ERR_NOT_SAME_DEVICE;
    default:
        return ERR_ACCESS_DENIED;
    }
}

namespace {

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes now, so that a failing close is seen.
    bool close() {
        int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd { -1 };
};

} // namespace

static bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

static std::string parent_of(const std::string& host) {
    std::size_t slash = host.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : host.substr(0, slash);
}

// A new, empty file beside `host` under a name no one else uses.
static int open_temporary(const std::string& host, mode_t mode, std::string& temp) {
    static std::atomic<unsigned> counter { 0 };
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = host_join(parent_of(host), ".w16-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(counter++) + ".tmp");
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes `bytes` to a temporary file beside `host`; the caller renames or
// links it into place.
static WORD write_temporary(const std::string& host, std::string_view bytes, const struct stat* old,
                            std::string& temp) {
    int raw = open_temporary(host, old ? (old->st_mode & 07777) : 0666, temp);
    if (raw < 0)
        return error_from_errno(errno, ERR_PATH_NOT_FOUND);
    Fd fd(raw);
    bool ok = write_all(fd.get(), bytes);
    if (ok && old)
        ok = ::fchmod(fd.get(), old->st_mode & 07777) == 0; // open() applied the umask
    ok = fd.close() && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return ERR_ACCESS_DENIED;
    }
    return ERR_OK;
}

WORD read_host_file(const std::string& host, std::string& bytes) {
    int raw = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (raw < 0)
        return error_from_errno(errno, ERR_FILE_NOT_FOUND);
    Fd fd(raw);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode))
        return ERR_ACCESS_DENIED;
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ERR_ACCESS_DENIED;
        if (n == 0)
            break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    bytes = std::move(out);
    return ERR_OK;
}

WORD replace_file(const std::string& host_given, std::string_view bytes) {
    std::string host = host_given;
    struct stat old {};
    bool existed = ::stat(host.c_str(), &old) == 0;
    struct stat link {};
    if (existed && ::lstat(host.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // Replace the file the link names, not the link.
        char* real = ::realpath(host.c_str(), nullptr);
        if (!real)
            return ERR_ACCESS_DENIED;
        host = real;
        std::free(real);
    }
    std::optional<BYTE> bits = existed ? stored_bits(host) : std::nullopt;

    std::string temp;
    if (WORD err = write_temporary(host, bytes, existed ? &old : nullptr, temp))
        return err;
    if (::rename(temp.c_str(), host.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        return error_from_errno(e, ERR_PATH_NOT_FOUND);
    }
    if (existed)
        forget_identity(old.st_dev, old.st_ino);
    if (bits)
        store_bits(host, static_cast<BYTE>(*bits | A_ARCH));
    return ERR_OK;
}

bool create_if_absent(const std::string& host, std::string_view bytes) {
    // Most calls find the file there (every start finds machine.ini): look
    // before writing a temporary file that would only be thrown away.
    struct stat st {};
    if (::lstat(host.c_str(), &st) == 0)
        return false;
    std::string temp;
    if (write_temporary(host, bytes, nullptr, temp) != ERR_OK)
        return false;
    // link() fails when the name exists, so a file another process made in
    // the meantime is kept.
    bool made = ::link(temp.c_str(), host.c_str()) == 0;
    ::unlink(temp.c_str());
    return made;
}

} // namespace dos::detail
